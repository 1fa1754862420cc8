/*
 * Builds the garden list of one colony. create reads the rows for the colony number, then the
 * warden's name from KOLONIE and PERSON, and passes the heading from titel, the currency symbol
 * and the rows to build. rows keeps the areas and the flat fee as numbers so that build's flagged
 * columns can sum them. Tenant, mode and meters are stored as text.
 */
#include "TFStammKolonieGaertenDruck.h"

#include "Listendruck.h"
#include "frame/AppContext.h"

#include <QSqlQuery>

namespace zelo::master {

QString TFStammKolonieGaertenDruck::titel(int kolonieNr, const QString &obmann)
{
    // For example, colony 4 gives "Kolonie Nr.4      Obmann: " followed by the warden's text
    // exactly as passed in.
    return QStringLiteral("Kolonie Nr.") + QString::number(kolonieNr) + QStringLiteral("      Obmann: ") + obmann;
}

store::Result TFStammKolonieGaertenDruck::create(frame::AppContext &ctx, int kolonieNr, reports::Report &report)
{
    std::vector<reports::Row> zeilen;
    ZELO_TRY(rows(ctx.db, kolonieNr, zeilen));
    // The warden is found through KOLONIE.MNr. A failed read returns before report is assigned.
    const store::Read<QVariant> obmann =
        ctx.db.read(QStringLiteral("SELECT p.Vorname || ' ' || p.Name FROM KOLONIE k JOIN PERSON p ON p.PNr = k.MNr "
                                   "WHERE k.KolonieNr = ?"),
                    {kolonieNr});
    if (!obmann.ok())
        return obmann.result;
    report = build(titel(kolonieNr, obmann.value.toString()), ctx.currencySymbol, std::move(zeilen), ctx.now());
    return store::Result::success();
}

store::Result TFStammKolonieGaertenDruck::rows(const store::Database &db, int kolonieNr,
                                               std::vector<reports::Row> &rows)
{
    // Tenants only among persons not deleted; meters only those not deleted.
    QSqlQuery q = db.prepare(QStringLiteral(
        "SELECT g.GBez, g.Flaeche, g.Wohnflaeche, g.Grundflaeche, g.Wohnpauschal, "
        "(SELECT p.Vorname || ' ' || p.Name FROM PAECHTER t JOIN PERSON p ON p.PNr = t.MNr "
        " WHERE t.GNr = g.GNr AND (p.Geloescht = 0 OR p.Geloescht IS NULL)), "
        "(SELECT COUNT(*) FROM PAECHTER t WHERE t.GNr = g.GNr), g.WGBerechnung, "
        "(SELECT MIN(w.ZBez) FROM WASSERZAEHLER w WHERE w.GNr = g.GNr AND (w.Geloescht = 0 OR w.Geloescht IS NULL)), "
        "(SELECT MIN(s.ZBez) FROM STROMZAEHLER s WHERE s.GNr = g.GNr AND (s.Geloescht = 0 OR s.Geloescht IS NULL)) "
        "FROM GARTEN g WHERE g.Kolonie = ? ORDER BY g.Kolonie, g.GNr"));
    // The colony number is bound to the query's single placeholder, so the rows come out in GNr
    // order within that one colony.
    q.addBindValue(kolonieNr);
    if (!q.exec())
        return store::Result::failure(store::Database::errorText(q));
    rows.clear();
    while (q.next()) {
        reports::Row r;
        r.insert(QStringLiteral("GBez"), q.value(0).toString());
        r.insert(QStringLiteral("Flaeche"), q.value(1).toDouble());
        r.insert(QStringLiteral("Wohnflaeche"), q.value(2).toDouble());
        r.insert(QStringLiteral("Grundflaeche"), q.value(3).toDouble());
        r.insert(QStringLiteral("Wohnpauschal"), store::Currency::fromVariant(q.value(4)).toDouble());
        // The tenant cell depends on the count of all PAECHTER rows, including those of deleted
        // persons. With none it prints "-". Otherwise it prints the name from the subquery, which
        // is empty when every tenant is deleted, because that subquery yields NULL.
        r.insert(QStringLiteral("Paechter"),
                 q.value(6).toLongLong() == 0 ? QStringLiteral("-") : q.value(5).toString());
        const QString modus = q.value(7).toString();
        // Only "q" and "p" get words here, and any other mode, also an empty one, prints "-". The
        // garden list differs: there everything but "q" counts as flat.
        r.insert(QStringLiteral("WG"), modus == QLatin1String("q")   ? QStringLiteral("qm-abhängig")
                                       : modus == QLatin1String("p") ? QStringLiteral("pauschal")
                                                                     : QStringLiteral("-"));
        // MIN picks the lowest meter label of each kind among meters not deleted. A garden with
        // none gets NULL and prints "-".
        r.insert(QStringLiteral("Wasser"), q.value(8).isNull() ? QStringLiteral("-") : q.value(8).toString());
        r.insert(QStringLiteral("Strom"), q.value(9).isNull() ? QStringLiteral("-") : q.value(9).toString());
        rows.push_back(std::move(r));
    }
    return store::Result::success();
}

reports::Report TFStammKolonieGaertenDruck::build(const QString &titel, const QString &waehrung,
                                                  std::vector<reports::Row> rows, const QDateTime &druckdatum)
{
    // The columns flagged true after the alignment are the summed ones, and their row values are
    // doubles. The flat-fee heading ends with the currency symbol.
    const std::vector<Listenspalte> spalten{
        {QStringLiteral("Garten Nr."), QStringLiteral("GBez"), 0, 20},
        {QStringLiteral("Fläche"), QStringLiteral("Flaeche"), 20, 24, Qt::AlignRight, true},
        {QStringLiteral("Wohnfläche"), QStringLiteral("Wohnflaeche"), 44, 24, Qt::AlignRight, true},
        {QStringLiteral("Grundfläche"), QStringLiteral("Grundflaeche"), 68, 24, Qt::AlignRight, true},
        {QStringLiteral("Wohnentgelt ") + waehrung, QStringLiteral("Wohnpauschal"), 92, 28, Qt::AlignRight, true},
        {QStringLiteral("Pächter"), QStringLiteral("Paechter"), 122, 56},
        {QStringLiteral("Wohnentgelt"), QStringLiteral("WG"), 178, 24},
        {QStringLiteral("Wasserzähler"), QStringLiteral("Wasser"), 202, 30},
        {QStringLiteral("Stromzähler"), QStringLiteral("Strom"), 232, 30},
    };
    // The empty second argument leaves the association's name out of the head, so the heading
    // carries only colony and warden.
    return Listendruck(titel, QString(), spalten, std::move(rows), druckdatum);
}

} // namespace zelo::master
