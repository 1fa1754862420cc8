/*
 * Reads meter data for the hub list, the new-meter dialog and the person search. Each function
 * splices the kind's table and field names into one query, runs it through the database wrapper
 * and turns the rows into plain structs. A failed execution comes back as a failed Read, while an
 * empty result gives an empty vector. Zaehler_suchen chains three reads, from the person to the
 * first leased garden to that garden's meter, and stops at the first one that finds nothing, with
 * a message naming why.
 */
#include "Zaehlerliste.h"

#include <QSqlQuery>

namespace zelo::billing {

using store::Currency;
using store::Read;
using store::Result;

Read<std::vector<Zaehlerliste>> Zaehlerliste_lesen(const store::Database &db, const Zaehlerart &art)
{
    // Template arguments are the readings table, the column wanted and the reading type;
    // descending ENr with LIMIT 1 picks the newest entry of that type, and a meter without one
    // yields NULL, read later as "" or 0.
    const QString letzterStand = QStringLiteral("(SELECT %2 FROM %1 s WHERE s.ZNr = z.IZNr AND s.Art = '%3' "
                                                "ORDER BY s.ENr DESC LIMIT 1)");
    // %2 is either "NOT IN" or "IN" over the two intermediate bill types, so one template gives
    // both the last ordinary and the last intermediate bill date, the highest RNr counting as the
    // latest.
    const QString letzteRechnung = QStringLiteral("(SELECT a.RDatum FROM %1 a WHERE a.ZNr = z.IZNr AND a.RTyp %2 "
                                                  "('ZwV', 'ZwN') ORDER BY a.RNr DESC LIMIT 1)");
    // The tenant shown is the one with the smallest MNr, so a garden with several tenants shows
    // one. The LEFT JOINs keep meters without a garden or tenant. The arg order fills %1 to %7:
    // yearly date, yearly reading, intermediate date, intermediate reading, ordinary bill,
    // intermediate bill, register table.
    QSqlQuery q = db.prepare(
        QStringLiteral("SELECT z.IZNr, z.ZBez, z.ZNr, z.GNr, COALESCE(g.GBez, ''), COALESCE(g.Kolonie, 0), p.Name, "
                       "p.Vorname, z.Guthaben, z.VPreis, z.TextInd1, z.TextInd2, z.BetragInd1, z.BetragInd2, "
                       "%1, %2, %3, %4, %5, %6 FROM %7 z LEFT JOIN GARTEN g ON g.GNr = z.GNr "
                       "LEFT JOIN PERSON p ON p.PNr = (SELECT MIN(t.MNr) FROM PAECHTER t WHERE t.GNr = z.GNr) "
                       "WHERE COALESCE(z.Geloescht, 0) = 0 ORDER BY z.ZNr")
            .arg(letzterStand.arg(art.staende, QStringLiteral("s.Ablesedatum"), QStringLiteral("j")),
                 letzterStand.arg(art.staende, QStringLiteral("s.Stand"), QStringLiteral("j")),
                 letzterStand.arg(art.staende, QStringLiteral("s.Ablesedatum"), QStringLiteral("z")),
                 letzterStand.arg(art.staende, QStringLiteral("s.Stand"), QStringLiteral("z")),
                 letzteRechnung.arg(art.abrechnung, QStringLiteral("NOT IN")),
                 letzteRechnung.arg(art.abrechnung, QStringLiteral("IN")), art.register_));
    const Result r = db.exec(q);
    if (!r)
        return Read<std::vector<Zaehlerliste>>::failed(r);
    std::vector<Zaehlerliste> zeilen;
    // Column indices follow the select list, so a column added to the query shifts every index
    // after it.
    while (q.next()) {
        Zaehlerliste z;
        z.izNr = q.value(0).toLongLong();
        z.zbez = q.value(1).toString();
        z.znr = q.value(2).toString();
        z.gnr = q.value(3).toString();
        z.gbez = q.value(4).toString();
        z.kolonie = q.value(5).toInt();
        z.name = q.value(6).toString();
        z.vorname = q.value(7).toString();
        z.guthaben = Currency::fromVariant(q.value(8));
        z.vpreis = q.value(9).toInt();
        z.text1 = q.value(10).toString();
        z.text2 = q.value(11).toString();
        z.betrag1 = Currency::fromVariant(q.value(12));
        z.betrag2 = Currency::fromVariant(q.value(13));
        z.jDatum = q.value(14).toString();
        z.jStand = q.value(15).toDouble();
        z.zDatum = q.value(16).toString();
        z.zStand = q.value(17).toDouble();
        z.jRechnung = q.value(18).toString();
        z.zRechnung = q.value(19).toString();
        zeilen.push_back(std::move(z));
    }
    return Read<std::vector<Zaehlerliste>>::of(std::move(zeilen));
}

Read<std::vector<std::pair<QString, QString>>> Gaerten_ohne_Zaehler(const store::Database &db, const Zaehlerart &art)
{
    // A NULL flag counts as 0, so gardens whose flag was never set are offered as being without a
    // meter.
    QSqlQuery q = db.prepare(
        QStringLiteral("SELECT GNr, GBez FROM GARTEN WHERE COALESCE(%1, 0) = 0 ORDER BY GNr").arg(art.gartenfeld));
    const Result r = db.exec(q);
    if (!r)
        return Read<std::vector<std::pair<QString, QString>>>::failed(r);
    std::vector<std::pair<QString, QString>> gaerten;
    while (q.next())
        gaerten.emplace_back(q.value(0).toString(), q.value(1).toString());
    return Read<std::vector<std::pair<QString, QString>>>::of(std::move(gaerten));
}

Read<std::vector<Suchperson>> Suchpersonen_lesen(const store::Database &db)
{
    // The garden shown is the lowest GNr the person leases; a person without a lease gets NULL and
    // so an empty gbez.
    QSqlQuery q = db.prepare(QStringLiteral(
        "SELECT p.PNr, p.Name, p.Vorname, (SELECT g.GBez FROM PAECHTER t JOIN GARTEN g ON g.GNr = t.GNr "
        "WHERE t.MNr = p.PNr ORDER BY t.GNr LIMIT 1) FROM PERSON p WHERE p.Beitragsschluessel IN ('a', 'f', '-') "
        "AND COALESCE(p.Geloescht, 0) = 0 ORDER BY p.Name, p.Vorname"));
    const Result r = db.exec(q);
    if (!r)
        return Read<std::vector<Suchperson>>::failed(r);
    std::vector<Suchperson> personen;
    while (q.next())
        personen.push_back(
            {q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return Read<std::vector<Suchperson>>::of(std::move(personen));
}

Read<qint64> Zaehler_suchen(const store::Database &db, const Zaehlerart &art, qint64 pnr)
{
    // Only the person's lowest-numbered garden is looked at, so for a tenant of several gardens
    // just that garden's meter is found.
    const Read<QVariant> gnr =
        db.read(QStringLiteral("SELECT GNr FROM PAECHTER WHERE MNr = ? ORDER BY GNr LIMIT 1"), {pnr});
    if (!gnr.ok())
        return Read<qint64>::failed(gnr.result);
    if (!gnr.found)
        return Read<qint64>::failed(
            Result::failure(QStringLiteral("Kein Pächter, d.h. keine %1abrechnung!").arg(art.wort)));
    // The count confirms that the garden row itself exists, as the lease row alone does not show
    // it.
    const Read<qint64> garten = db.readCount(QStringLiteral("GARTEN"), QStringLiteral("GNr = ?"), {gnr.value});
    if (!garten.ok())
        return Read<qint64>::failed(garten.result);
    if (garten.value == 0)
        return Read<qint64>::failed(Result::failure(QStringLiteral("Kein Garten zugeordnet!")));
    const Read<QVariant> iz =
        db.read(QStringLiteral("SELECT IZNr FROM %1 WHERE GNr = ? AND COALESCE(Geloescht, 0) = 0").arg(art.register_),
                {gnr.value});
    if (!iz.ok())
        return Read<qint64>::failed(iz.result);
    // The kind's own message, so the water and electricity searches differ only in this text.
    if (!iz.found)
        return Read<qint64>::failed(Result::failure(art.keinZaehler));
    return Read<qint64>::of(iz.value.toLongLong());
}

} // namespace zelo::billing
