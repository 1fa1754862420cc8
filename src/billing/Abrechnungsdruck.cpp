/*
 * Prepares and reads the data for printing the meter bills of one meter kind; the kind's table and
 * column names are inserted into the SQL. The print order lives in the bills' RFNr column.
 * Auswahl_aufheben clears it, Abrechnung_markieren and Abrechnungen_auswaehlen write it, and
 * Abrechnungsbriefe_lesen then reads the bills with RFNr > 0 in that order, together with the
 * address and the old and new readings. Small predicates sort bill types by their RTyp code, and
 * Briefvorgaben_lesen collects the unit and the letter settings of the kind.
 */
#include "Abrechnungsdruck.h"

#include "Zaehler.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace zelo::billing {

using store::Currency;
using store::Read;
using store::Result;

namespace {

// Filter shared by the selection queries, so that Abrechnungen_auswaehlen never numbers bills of
// type ZwV or ZwN.
const QString OhneZwischen = QStringLiteral("RTyp NOT IN ('ZwV', 'ZwN')");

// The person numbers of a query, in its order.
Read<std::vector<qint64>> nummern(const store::Database &db, const QString &sql, const QVariantList &binds)
{
    // Values are bound by position in list order. The query is forward-only because its result is
    // read once, from start to end.
    QSqlQuery q = db.prepare(sql);
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds.at(i));
    q.setForwardOnly(true);
    // A failed query returns its Result and no list.
    if (const Result r = db.exec(q); !r)
        return Read<std::vector<qint64>>::failed(r);
    std::vector<qint64> liste;
    while (q.next())
        liste.push_back(q.value(0).toLongLong());
    return Read<std::vector<qint64>>::of(std::move(liste));
}

} // namespace

bool nurVorauszahlung(const QString &rtyp)
{
    return rtyp == QLatin1String("EoZ") || rtyp == QLatin1String("ZwN");
}

// Covers every advance-charging type except ZwV; EoZ and ZwN are also the nurVorauszahlung types.
bool mitVorauszahlung(const QString &rtyp)
{
    return rtyp == QLatin1String("Std") || rtyp == QLatin1String("EoZ") || rtyp == QLatin1String("EmZ") ||
           rtyp == QLatin1String("ZwN");
}

bool zwischenabrechnung(const QString &rtyp)
{
    return rtyp == QLatin1String("ZwV") || rtyp == QLatin1String("ZwN");
}

Result Auswahl_aufheben(store::Database &db, const Zaehlerart &art)
{
    // Touches only rows that are still marked, across all years in the kind's bill table.
    return db.exec(QStringLiteral("UPDATE %1 SET RFNr = 0 WHERE RFNr <> 0").arg(art.abrechnung));
}

Result Abrechnung_markieren(store::Database &db, const Zaehlerart &art, qint64 rnr)
{
    // The clearing and the single mark run inside one guarded transaction, which is committed only
    // after both succeed.
    store::TransactionGuard guard(db);
    ZELO_TRY(Auswahl_aufheben(db, art));
    // The bill gets RFNr 1 and every other bill has 0, so it is the only letter
    // Abrechnungsbriefe_lesen returns; an unknown rnr leaves nothing marked.
    ZELO_TRY(db.exec(QStringLiteral("UPDATE %1 SET RFNr = 1 WHERE RNr = ?").arg(art.abrechnung), {rnr}));
    return guard.commit();
}

Result Abrechnungen_auswaehlen(store::Database &db, const Zaehlerart &art, int jahr, Druckfolge folge, qint64 einzelRNr,
                               int *anzahl)
{
    // anzahl stays 0 if any later step fails.
    if (anzahl)
        *anzahl = 0;
    // The bills of the year by person, each person's in meter-number order.
    QSqlQuery q = db.prepare(QStringLiteral("SELECT RNr, PNr FROM %1 WHERE Jahr = ? AND %2 ORDER BY ZNrSort, RNr")
                                 .arg(art.abrechnung, OhneZwischen));
    q.bindValue(0, jahr);
    q.setForwardOnly(true);
    ZELO_TRY(db.exec(q));
    QHash<qint64, std::vector<qint64>> jePerson;
    std::vector<qint64> alle;
    // alle keeps the query order, and jePerson holds each person's bills in that same order. For
    // example, rows (5, P1), (7, P2), (9, P1) give alle 5, 7, 9 and P1 → 5, 9.
    while (q.next()) {
        alle.push_back(q.value(0).toLongLong());
        jePerson[q.value(1).toLongLong()].push_back(alle.back());
    }

    std::vector<qint64> folgeRNr;
    QSet<qint64> vergeben;
    // Appends the person's bills that are not yet numbered. A person met a second time, such as a
    // tenant of two gardens or a tenant met again in the name walk, adds nothing. A person without
    // bills in the year also adds nothing.
    const auto person = [&](qint64 pnr) {
        const auto it = jePerson.constFind(pnr);
        if (it == jePerson.constEnd())
            return;
        for (qint64 rnr : *it)
            if (!vergeben.contains(rnr)) {
                vergeben.insert(rnr);
                folgeRNr.push_back(rnr);
            }
    };
    // The two-argument arg fills %1 and %2 and leaves %3 for the ORDER BY columns chosen below.
    // Ending with P.PNr makes the order complete when names are equal.
    const QString personen = QStringLiteral("SELECT P.PNr FROM PERSON P WHERE P.PNr IN "
                                            "(SELECT PNr FROM %1 WHERE Jahr = ? AND %2) ORDER BY %3")
                                 .arg(art.abrechnung, OhneZwischen);
    const QString nachName = personen.arg(QStringLiteral("P.Name, P.Vorname, P.PNr"));
    switch (folge) {
    case Druckfolge::Einzeln:
        // Only a non-intermediate bill of the year gets marked; any other einzelRNr leaves the
        // selection empty with anzahl 0.
        if (std::find(alle.begin(), alle.end(), einzelRNr) != alle.end())
            folgeRNr.push_back(einzelRNr);
        break;
    case Druckfolge::Postleitzahl:
    case Druckfolge::Name: {
        const Read<std::vector<qint64>> p = nummern(
            db, folge == Druckfolge::Name ? nachName : personen.arg(QStringLiteral("P.PLZ, P.Name, P.Vorname, P.PNr")),
            {jahr});
        ZELO_TRY(p.result);
        for (qint64 pnr : p.value)
            person(pnr);
        break;
    }
    case Druckfolge::KolonieGarten: {
        // Tenant numbers T.MNr serve as person numbers. The query is not limited to the year, so
        // person skips tenants who have no bills.
        const Read<std::vector<qint64>> paechter =
            nummern(db,
                    QStringLiteral("SELECT T.MNr FROM GARTEN G JOIN PAECHTER T ON T.GNr = G.GNr "
                                   "ORDER BY G.Kolonie, G.GNr, T.MNr"),
                    {});
        ZELO_TRY(paechter.result);
        for (qint64 pnr : paechter.value)
            person(pnr);
        // Persons with bills but no tenancy follow in name order; persons already handled are
        // skipped.
        const Read<std::vector<qint64>> rest = nummern(db, nachName, {jahr});
        ZELO_TRY(rest.result);
        for (qint64 pnr : rest.value)
            person(pnr);
        break;
    }
    }
    // A bill whose person row is gone still gets its letter, at the end.
    if (folge != Druckfolge::Einzeln)
        for (qint64 rnr : alle)
            if (!vergeben.contains(rnr))
                folgeRNr.push_back(rnr);

    // Numbering starts only after all reads are done. The clearing and every update share one
    // transaction, committed at the end.
    store::TransactionGuard guard(db);
    ZELO_TRY(Auswahl_aufheben(db, art));
    QSqlQuery setzen = db.prepare(QStringLiteral("UPDATE %1 SET RFNr = ? WHERE RNr = ?").arg(art.abrechnung));
    for (std::size_t i = 0; i < folgeRNr.size(); ++i) {
        // Print numbers run from 1 in folgeRNr order, so three bills get 1, 2 and 3.
        setzen.bindValue(0, qint64(i + 1));
        setzen.bindValue(1, folgeRNr[i]);
        ZELO_TRY(db.exec(setzen));
    }
    ZELO_TRY(guard.commit());
    // anzahl is set only once the commit has succeeded.
    if (anzahl)
        *anzahl = int(folgeRNr.size());
    return Result::success();
}

Read<std::vector<Abrechnungswahl>> Abrechnungswahl_lesen(const store::Database &db, const Zaehlerart &art, int jahr)
{
    using Liste = std::vector<Abrechnungswahl>;
    // Left joins keep bills without a register row or person; without a register designation the
    // trimmed ZNrSort is shown, and a missing name reads as an empty string.
    QSqlQuery q = db.prepare(
        QStringLiteral("SELECT B.RNr, COALESCE(Z.ZBez, TRIM(B.ZNrSort)), B.RTyp, B.Bezeichnung, P.Name, P.Vorname "
                       "FROM %1 B LEFT JOIN %2 Z ON Z.IZNr = B.ZNr LEFT JOIN PERSON P ON P.PNr = B.PNr "
                       "WHERE B.Jahr = ? AND B.%3 ORDER BY B.ZNrSort, B.RNr")
            .arg(art.abrechnung, art.register_, OhneZwischen));
    q.bindValue(0, jahr);
    q.setForwardOnly(true);
    if (const Result r = db.exec(q); !r)
        return Read<Liste>::failed(r);
    Liste liste;
    while (q.next())
        liste.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                         q.value(4).toString(), q.value(5).toString()});
    return Read<Liste>::of(std::move(liste));
}

Read<std::vector<Abrechnungsbrief>> Abrechnungsbriefe_lesen(const store::Database &db, const Zaehlerart &art)
{
    using Liste = std::vector<Abrechnungsbrief>;
    // %3 and %4 are the kind's price and base-fee columns. The readings table is joined twice: as
    // A for the old reading and as N for the new one.
    QSqlQuery q = db.prepare(
        QStringLiteral(
            "SELECT B.RNr, B.Jahr, B.RTyp, B.RDatum, B.Bezeichnung, B.Anrede, P.Name, P.Vorname, P.Strasse, P.PLZ, "
            "P.Ort, A.Ablesedatum, A.Stand, N.Ablesedatum, N.Stand, B.Verbrauch, B.Schwund, B.Anteil_Sch, "
            "B.VerbrSumme, B.ProzentS, B.%3, B.NVerbrBetrag, B.%4, B.NettoBetrag, B.AnteilSteuer, B.BruttoBetrag, "
            "B.Voraus, B.Guthaben, B.Schwundpauschale, B.BetragInd1, B.BetragInd2, B.RBetrag, B.TextInd1, "
            "B.TextInd2 FROM %1 B LEFT JOIN PERSON P ON P.PNr = B.PNr "
            "LEFT JOIN %2 A ON A.ENr = B.Stand_Alt LEFT JOIN %2 N ON N.ENr = B.Stand_Neu "
            "WHERE B.RFNr > 0 ORDER BY B.RFNr, B.RNr")
            .arg(art.abrechnung, art.staende, art.preisfeld, art.grundfeld));
    q.setForwardOnly(true);
    if (const Result r = db.exec(q); !r)
        return Read<Liste>::failed(r);
    Liste liste;
    while (q.next()) {
        Abrechnungsbrief b;
        // i counts the columns. Each helper reads column i and then advances it, so the
        // assignments below must keep the SELECT's column order exactly.
        int i = 0;
        const auto t = [&]() { return q.value(i++).toString(); };
        const auto d = [&]() { return q.value(i++).toDouble(); };
        const auto c = [&]() { return Currency::fromVariant(q.value(i++)); };
        b.rnr = q.value(i++).toLongLong();
        b.jahr = q.value(i++).toInt();
        b.rtyp = t();
        b.rdatum = t();
        b.bezeichnung = t();
        b.anrede = t();
        b.name = t();
        b.vorname = t();
        b.strasse = t();
        b.plz = t();
        b.ort = t();
        b.datumAlt = t();
        b.standAlt = d();
        b.datumNeu = t();
        b.standNeu = d();
        b.verbrauch = d();
        b.schwund = d();
        b.anteilSchwund = d();
        b.verbrSumme = d();
        b.prozentS = d();
        b.preis = c();
        b.nVerbrBetrag = c();
        b.grund = c();
        b.nettoBetrag = c();
        b.anteilSteuer = c();
        b.bruttoBetrag = c();
        b.voraus = c();
        b.guthaben = c();
        b.schwundpauschale = c();
        b.betragInd1 = c();
        b.betragInd2 = c();
        b.rBetrag = c();
        b.textInd1 = t();
        b.textInd2 = t();
        liste.push_back(std::move(b));
    }
    return Read<Liste>::of(std::move(liste));
}

Read<Briefvorgaben> Briefvorgaben_lesen(const store::Database &db, const Zaehlerart &art)
{
    Briefvorgaben v;
    // A failed unit read fails the whole call.
    const Read<QString> einheit = Einheit_lesen(db, art);
    if (!einheit.ok())
        return Read<Briefvorgaben>::failed(einheit.result);
    v.einheit = einheit.value;
    QSqlQuery q = db.prepare(QStringLiteral("SELECT Abrechnungsverfahren, Rechnungstext, Jahresrechnung "
                                            "FROM VERBRAUCHSABRECHNUNG WHERE Kennzeichen = ?"));
    q.bindValue(0, art.kennzeichen);
    if (const Result r = db.exec(q); !r)
        return Read<Briefvorgaben>::failed(r);
    // If the kind has no VERBRAUCHSABRECHNUNG row, the result holds the unit, empty texts and
    // jahresrechnung false.
    if (!q.next())
        return Read<Briefvorgaben>::of(v);
    v.verfahren = q.value(0).toString();
    v.rechnungstext = q.value(1).toString();
    v.jahresrechnung = q.value(2).toBool();
    return Read<Briefvorgaben>::of(v);
}

} // namespace zelo::billing
