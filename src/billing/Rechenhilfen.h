#pragma once

#include "Zaehlerart.h"
#include "frame/Allgemein.h"
#include "store/Currency.h"
#include "store/Database.h"
#include "store/Result.h"

#include <QSqlQuery>
#include <QVariantList>
#include <cmath>

// Small pieces the meter-billing runs share: binding a prepared statement and
// the exact integer arithmetic of the bill amounts.
namespace zelo::billing::rechnen {

// Binds the values in order and runs the prepared statement.
inline store::Result ausfuehren(const store::Database &db, QSqlQuery &q, const QVariantList &binds)
{
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds.at(i));
    return db.exec(q);
}

// n / d rounded half away from zero; 0 for d = 0.
inline qint64 geteiltGerundet(__int128 n, __int128 d)
{
    if (d == 0)
        return 0;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const __int128 betrag = n < 0 ? -n : n;
    const __int128 q = (betrag + d / 2) / d;
    return qint64(n < 0 ? -q : q);
}

// A percentage as ten-thousandths of a percent, so that 7 % and 16,5 % are exact.
inline qint64 prozentE4(double prozent)
{
    return std::llround(prozent * 10000.0);
}

// A quantity (cbm, kWh) in hundredths, rounded to two places first.
inline qint64 hundertstel(double menge)
{
    return std::llround(frame::Runden(menge, 2) * 100.0);
}

// A meter with its garden and first tenant, as the bill runs read it.
struct Zaehlerdaten
{
    qint64 izNr = 0;
    QString zbez, znr, gbez;
    store::Currency guthaben;
    int vpreis = 1;
    QString text1, text2;
    store::Currency betrag1, betrag2;
    qint64 pnr = 0;
    QString name, vorname, geschlecht;
};

// SELECT of the meters of the kind with garden and first tenant; further
// columns follow the fourteen that zaehlerdatenAus reads, then the rest
// (WHERE, ORDER BY) of the statement.
inline QString zaehlerdatenAbfrage(const Zaehlerart &art, const QString &weitereSpalten, const QString &rest)
{
    return QStringLiteral("SELECT z.IZNr, z.ZBez, z.ZNr, COALESCE(g.GBez, ''), z.Guthaben, z.VPreis, z.TextInd1, "
                          "z.TextInd2, z.BetragInd1, z.BetragInd2, p.PNr, p.Name, p.Vorname, p.Geschlecht") +
           (weitereSpalten.isEmpty() ? QString() : QStringLiteral(", ") + weitereSpalten) +
           QStringLiteral(" FROM %1 z LEFT JOIN GARTEN g ON g.GNr = z.GNr "
                          "LEFT JOIN PERSON p ON p.PNr = (SELECT MIN(t.MNr) FROM PAECHTER t WHERE t.GNr = z.GNr) ")
               .arg(art.register_) +
           rest;
}

inline Zaehlerdaten zaehlerdatenAus(const QSqlQuery &q)
{
    Zaehlerdaten z;
    z.izNr = q.value(0).toLongLong();
    z.zbez = q.value(1).toString();
    z.znr = q.value(2).toString();
    z.gbez = q.value(3).toString();
    z.guthaben = store::Currency::fromVariant(q.value(4));
    z.vpreis = q.value(5).toInt();
    z.text1 = q.value(6).toString();
    z.text2 = q.value(7).toString();
    z.betrag1 = store::Currency::fromVariant(q.value(8));
    z.betrag2 = store::Currency::fromVariant(q.value(9));
    z.pnr = q.value(10).isNull() ? 0 : q.value(10).toLongLong();
    z.name = q.value(11).toString();
    z.vorname = q.value(12).toString();
    z.geschlecht = q.value(13).toString();
    return z;
}

// One bill row as it is written, by the standard run or by a single bill.
// Quantities are in hundredths.
struct Rechnungszeile
{
    qint64 izNr = 0;
    QString znrSort;
    qint64 pnr = 0;
    int jahr = 0;
    QString rtyp;
    QString rdatum, bezeichnung, anrede;
    qint64 standAlt = 0, standNeu = 0, verbrTage = 365;
    qint64 verbrauch = 0, anteil = 0, verbrSumme = 0;
    double schwund = 0, prozentS = 0;
    store::Currency preis, nVerbr, grund, netto, steuer, brutto, voraus, guthaben, schwundpauschale;
    QString text1, text2;
    store::Currency betrag1, betrag2, rBetrag;
};

// The statement that writes a bill row of the kind; bound by rechnungszeileWerte.
inline QString rechnungszeileEinfuegen(const Zaehlerart &art)
{
    return QStringLiteral("INSERT INTO %1 (ZNr, ZNrSort, PNr, Jahr, RTyp, RDatum, Bezeichnung, Anrede, Stand_Alt, "
                          "Stand_Neu, VerbrTage, Verbrauch, Schwund, Anteil_Sch, VerbrSumme, %2, NVerbrBetrag, %3, "
                          "NettoBetrag, ProzentS, AnteilSteuer, BruttoBetrag, Voraus, Guthaben, Schwundpauschale, "
                          "TextInd1, TextInd2, BetragInd1, BetragInd2, RBetrag, RFNr) VALUES (?, ?, ?, ?, ?, ?, ?, "
                          "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)")
        .arg(art.abrechnung, art.preisfeld, art.grundfeld);
}

inline QVariantList rechnungszeileWerte(const Rechnungszeile &r)
{
    return {r.izNr,
            r.znrSort,
            r.pnr,
            r.jahr,
            r.rtyp,
            r.rdatum,
            r.bezeichnung.left(60),
            r.anrede,
            r.standAlt,
            r.standNeu,
            r.verbrTage,
            r.verbrauch / 100.0,
            r.schwund,
            r.anteil / 100.0,
            r.verbrSumme / 100.0,
            r.preis.toVariant(),
            r.nVerbr.toVariant(),
            r.grund.toVariant(),
            r.netto.toVariant(),
            r.prozentS,
            r.steuer.toVariant(),
            r.brutto.toVariant(),
            r.voraus.toVariant(),
            r.guthaben.toVariant(),
            r.schwundpauschale.toVariant(),
            r.text1,
            r.text2,
            r.betrag1.toVariant(),
            r.betrag2.toVariant(),
            r.rBetrag.toVariant()};
}

} // namespace zelo::billing::rechnen
