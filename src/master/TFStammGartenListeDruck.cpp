/*
 * Builds the garden list report. create gets the rows from rows, reads the association's name from
 * VEREIN, and passes both with the current time to build, which lays them out through Listendruck.
 * rows formats every cell as text up front, so build only sets column positions and widths.
 * nurFreie chooses both the filter in the query and, through titel, the title. The currency symbol
 * comes from the context and is appended to flat amounts.
 */
#include "TFStammGartenListeDruck.h"

#include "Listendruck.h"
#include "frame/AppContext.h"

#include <QSqlQuery>

namespace zelo::master {

namespace {

// Maps a calculation mode to its printed word. Only "q" counts as area-dependent; every other
// value prints as flat, including an empty one.
QString modusText(const QString &modus)
{
    return modus == QLatin1String("q") ? QStringLiteral("qm-abhängig") : QStringLiteral("pauschal");
}

} // namespace

store::Result TFStammGartenListeDruck::create(frame::AppContext &ctx, bool nurFreie, reports::Report &report)
{
    std::vector<reports::Row> zeilen;
    // On failure ZELO_TRY returns before anything is assigned to report.
    ZELO_TRY(rows(ctx.db, nurFreie, ctx.currencySymbol, zeilen));
    const store::Read<QVariant> verein = ctx.db.read(QStringLiteral("SELECT Name FROM VEREIN"));
    // A failed read of the name also returns before report is assigned.
    if (!verein.ok())
        return verein.result;
    report = build(nurFreie, verein.value.toString(), std::move(zeilen), ctx.now());
    return store::Result::success();
}

store::Result TFStammGartenListeDruck::rows(const store::Database &db, bool nurFreie, const QString &waehrung,
                                            std::vector<reports::Row> &rows)
{
    // A garden counts as free when Paechter is 0 or NULL. The LEFT JOIN keeps gardens whose colony
    // has no KOLONIE row, and their KolonieText then prints empty.
    QSqlQuery q = db.prepare(
        QStringLiteral("SELECT g.GBez, g.Kolonie, k.Text, g.Flaeche, g.Pachtpreis, g.WGBerechnung, g.Wohnflaeche, "
                       "g.Wohnpauschal, g.GBerechnung, g.Grundflaeche, g.GrundPauschal "
                       "FROM GARTEN g LEFT JOIN KOLONIE k ON k.KolonieNr = g.Kolonie ") +
        (nurFreie ? QStringLiteral("WHERE g.Paechter = 0 OR g.Paechter IS NULL ") : QString()) +
        QStringLiteral("ORDER BY g.GNr"));
    if (!q.exec())
        return store::Result::failure(store::Database::errorText(q));
    // rows is cleared only after the query has succeeded, so a failed query leaves the caller's
    // vector unchanged.
    rows.clear();
    while (q.next()) {
        reports::Row r;
        r.insert(QStringLiteral("GBez"), q.value(0).toString());
        r.insert(QStringLiteral("Kolonie"), q.value(1).toString());
        r.insert(QStringLiteral("KolonieText"), q.value(2).toString());
        r.insert(QStringLiteral("Flaeche"), Zahltext(q.value(3).toDouble()));
        const int preis = q.value(4).toInt();
        // Price classes 1 to 5 print as their digit, and any other value prints "-". For example,
        // 3 gives "3", while 7 gives "-", and so does 0, which also comes from NULL or non-numeric
        // text.
        r.insert(QStringLiteral("Pachtpreis"), preis >= 1 && preis <= 5 ? QString::number(preis) : QStringLiteral("-"));
        const bool wq = q.value(5).toString() == QLatin1String("q");
        r.insert(QStringLiteral("WG"), modusText(q.value(5).toString()));
        // In "q" mode the cell shows the residential area followed by " qm". Otherwise it shows
        // the flat amount as currency text, a space, and the symbol passed in as waehrung.
        r.insert(QStringLiteral("WGWert"),
                 wq ? Zahltext(q.value(6).toDouble()) + QStringLiteral(" qm")
                    : store::Currency::fromVariant(q.value(7)).toText(true) + QLatin1Char(' ') + waehrung);
        const bool gq = q.value(8).toString() == QLatin1String("q");
        r.insert(QStringLiteral("G"), modusText(q.value(8).toString()));
        // Public charges follow the same choice: Grundflaeche in "q" mode, GrundPauschal
        // otherwise.
        r.insert(QStringLiteral("GWert"),
                 gq ? Zahltext(q.value(9).toDouble()) + QStringLiteral(" qm")
                    : store::Currency::fromVariant(q.value(10)).toText(true) + QLatin1Char(' ') + waehrung);
        rows.push_back(std::move(r));
    }
    return store::Result::success();
}

reports::Report TFStammGartenListeDruck::build(bool nurFreie, const QString &verein, std::vector<reports::Row> rows,
                                               const QDateTime &druckdatum)
{
    // Each entry gives heading, row key, left position, width and optional alignment. The two
    // value columns have no heading and sit right after their mode columns, e.g. WG spans 133 to
    // 158, where WGWert begins.
    const std::vector<Listenspalte> spalten{
        {QStringLiteral("Garten Nr."), QStringLiteral("GBez"), 0, 22},
        {QStringLiteral("Kolonie"), QStringLiteral("Kolonie"), 22, 16, Qt::AlignRight},
        {QStringLiteral("Bezeichnung"), QStringLiteral("KolonieText"), 38, 50},
        {QStringLiteral("Fläche (qm)"), QStringLiteral("Flaeche"), 88, 25, Qt::AlignRight},
        {QStringLiteral("Pachtpreis"), QStringLiteral("Pachtpreis"), 113, 20, Qt::AlignHCenter},
        {QStringLiteral("Wohnentgelt"), QStringLiteral("WG"), 133, 25},
        {QString(), QStringLiteral("WGWert"), 158, 30, Qt::AlignRight},
        {QStringLiteral("öffentl. Lasten"), QStringLiteral("G"), 192, 28},
        {QString(), QStringLiteral("GWert"), 220, 30, Qt::AlignRight},
    };
    return Listendruck(titel(nurFreie), verein, spalten, std::move(rows), druckdatum);
}

} // namespace zelo::master
