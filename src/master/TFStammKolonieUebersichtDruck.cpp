/*
 * Builds the colony overview. create reads one row per KOLONIE entry through rows, then the
 * association's name, and hands both with the current time to build, which places the columns and
 * prints through Listendruck under Titel. Areas, difference and garden count stay numbers so the
 * flagged columns can sum them. QMSumme, Differenz, BerDatum and Gaerten print as stored in
 * KOLONIE; nothing is recomputed here.
 */
#include "TFStammKolonieUebersichtDruck.h"

#include "Listendruck.h"
#include "frame/AppContext.h"

#include <QSqlQuery>

namespace zelo::master {

store::Result TFStammKolonieUebersichtDruck::create(frame::AppContext &ctx, reports::Report &report)
{
    std::vector<reports::Row> zeilen;
    ZELO_TRY(rows(ctx.db, zeilen));
    const store::Read<QVariant> verein = ctx.db.read(QStringLiteral("SELECT Name FROM VEREIN"));
    if (!verein.ok())
        return verein.result;
    report = build(verein.value.toString(), std::move(zeilen), ctx.now());
    return store::Result::success();
}

store::Result TFStammKolonieUebersichtDruck::rows(const store::Database &db, std::vector<reports::Row> &rows)
{
    // The LEFT JOIN keeps colonies that have no warden, or whose MNr matches no person; their name
    // columns come back NULL.
    QSqlQuery q = db.prepare(QStringLiteral(
        "SELECT k.KolonieNr, k.QMSoll, k.QMSumme, k.Differenz, k.BerDatum, k.Gaerten, p.Vorname, p.Name, k.Text "
        "FROM KOLONIE k LEFT JOIN PERSON p ON p.PNr = k.MNr ORDER BY k.KolonieNr"));
    if (!q.exec())
        return store::Result::failure(store::Database::errorText(q));
    rows.clear();
    while (q.next()) {
        reports::Row r;
        r.insert(QStringLiteral("Nummer"), q.value(0).toString());
        r.insert(QStringLiteral("QMSoll"), q.value(1).toDouble());
        r.insert(QStringLiteral("QMSumme"), q.value(2).toDouble());
        r.insert(QStringLiteral("Differenz"), q.value(3).toDouble());
        r.insert(QStringLiteral("BerDatum"), q.value(4).toString());
        r.insert(QStringLiteral("Gaerten"), q.value(5).toInt());
        // The warden shows only when the surname is not NULL. A NULL surname gives an empty cell
        // even if a first name exists. A NULL first name with a surname gives a leading space
        // before the surname.
        r.insert(QStringLiteral("Obmann"),
                 q.value(7).isNull() ? QString() : q.value(6).toString() + QLatin1Char(' ') + q.value(7).toString());
        r.insert(QStringLiteral("Text"), q.value(8).toString());
        rows.push_back(std::move(r));
    }
    return store::Result::success();
}

reports::Report TFStammKolonieUebersichtDruck::build(const QString &verein, std::vector<reports::Row> rows,
                                                     const QDateTime &druckdatum)
{
    // Gaerten holds an int and the three area columns hold doubles, and all four are flagged for
    // summing. BerDatum prints as the stored text.
    const std::vector<Listenspalte> spalten{
        {QStringLiteral("Nummer"), QStringLiteral("Nummer"), 0, 18, Qt::AlignRight},
        {QStringLiteral("Sollfläche (qm)"), QStringLiteral("QMSoll"), 18, 30, Qt::AlignRight, true},
        {QStringLiteral("Istfläche (qm)"), QStringLiteral("QMSumme"), 48, 30, Qt::AlignRight, true},
        {QStringLiteral("Differenz (qm)"), QStringLiteral("Differenz"), 78, 30, Qt::AlignRight, true},
        {QStringLiteral("berechnet am"), QStringLiteral("BerDatum"), 110, 24},
        {QStringLiteral("Gärten"), QStringLiteral("Gaerten"), 134, 16, Qt::AlignRight, true, 0},
        {QStringLiteral("Obmann"), QStringLiteral("Obmann"), 154, 50},
        {QStringLiteral("Bezeichnung"), QStringLiteral("Text"), 204, 58},
    };
    return Listendruck(Titel, verein, spalten, std::move(rows), druckdatum);
}

} // namespace zelo::master
