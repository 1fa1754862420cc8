/*
 * Builds the Kontenrahmen print from the framework table. rows reads every framework row with a
 * nonzero Anfangskonto, joined to the names of its kind, status, tax kind, use and statement item.
 * It also marks the first row of each run of rows with the same item. build then splits each item
 * name over at most two lines with umbrechen and stores them as Posten1 and Posten2. It lays out a
 * detail band whose height and separating rule depend on those fields.
 */
#include "TFBuchStammKRahmenDrucken.h"

#include "frame/AppContext.h"
#include "reports/StandardBands.h"
#include "reports/Textbreite.h"

#include <QSqlQuery>

namespace zelo::accounting {

using reports::BandContext;
using reports::Column;
using reports::Font;

namespace {

// Height in mm of one detail line; a row whose item name needs two lines gets twice this height.
constexpr qreal Zeilenhoehe = 4.2; // mm
const qreal Schrift = 6.5;

// Column positions in mm on the 262 mm of an A4 landscape body.
const std::vector<Column> &spalten()
{
    static const std::vector<Column> columns{
        {QStringLiteral("Abschlußposten"), 0, 54},
        {QStringLiteral("von"), 54, 11, Qt::AlignRight},
        {QStringLiteral("bis"), 65, 11, Qt::AlignRight},
        {QStringLiteral("Bezeichnung"), 77, 70},
        {QStringLiteral("Art"), 147, 17},
        {QStringLiteral("Status"), 164, 22},
        {QStringLiteral("Steuer"), 186, 39},
        {QStringLiteral("Nutzung"), 225, 20},
        {QStringLiteral("änderbar"), 245, 17, Qt::AlignHCenter},
    };
    return columns;
}

// Paired by index with spalten(); the first column shows Posten1, the first line of the item name
// set by build, not the Abschlussposten field itself.
const QStringList Felder{QStringLiteral("Posten1"),     QStringLiteral("von"),     QStringLiteral("bis"),
                         QStringLiteral("Bezeichnung"), QStringLiteral("Art"),     QStringLiteral("Status"),
                         QStringLiteral("Steuer"),      QStringLiteral("Nutzung"), QStringLiteral("Aenderbar")};

// A statement item's name on one line, or on two where the column is too
// narrow for it: the row of the item's first definition grows by a line.
std::pair<QString, QString> umbrechen(const QString &text, qreal breite, const Font &font)
{
    const reports::Textbreite messen(font);
    // Greedy split: words are added to the first line while it fits. The first word is always
    // taken, even when it alone is wider, and all remaining words form the second line without
    // being measured.
    if (messen.mm(text) <= breite)
        return {text, {}};
    const QStringList woerter = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString erste;
    int i = 0;
    for (; i < woerter.size(); ++i) {
        const QString probe = erste.isEmpty() ? woerter[i] : erste + QLatin1Char(' ') + woerter[i];
        if (!erste.isEmpty() && messen.mm(probe) > breite)
            break;
        erste = probe;
    }
    return {erste, woerter.mid(i).join(QLatin1Char(' '))};
}

} // namespace

store::Result TFBuchStammKRahmenDrucken::create(frame::AppContext &ctx, reports::Report &report)
{
    std::vector<reports::Row> gelesen;
    const store::Result r = rows(ctx.db, gelesen);
    if (!r)
        return r;
    report = build(std::move(gelesen), ctx.now());
    return r;
}

store::Result TFBuchStammKRahmenDrucken::rows(const store::Database &db, std::vector<reports::Row> &rows)
{
    // The CASE takes the item's name from the balance-sheet items for kind 'b' and from the result
    // items for kind 'g'; any other kind yields NULL, which becomes an empty name.
    QSqlQuery q = db.prepare(QStringLiteral(
        "SELECT r.Kontenart, r.\"Abschlußposten\", "
        "CASE WHEN r.Kontenart = 'b' THEN vp.Bezeichnung WHEN r.Kontenart = 'g' THEN ep.Bezeichnung END, "
        "r.Anfangskonto, r.Endkonto, r.Bezeichnung, ka.Bezeichnung, ks.Bezeichnung, st.Bezeichnung, kn.Bezeichnung, "
        "r.Pflegbar "
        "FROM KONTENRAHMEN r "
        "LEFT JOIN KONTENART ka ON ka.Kennzeichen = r.Kontenart "
        "LEFT JOIN KONTENSTATUS ks ON ks.Kennzeichen = r.Kontenstatus "
        "LEFT JOIN STEUER st ON st.Kennzeichen = r.Steuerart "
        "LEFT JOIN KONTENNUTZUNG kn ON kn.Kennzeichen = r.Nutzungsschluessel "
        "LEFT JOIN VERMOEGENSPOSTEN vp ON vp.VPNr = r.\"Abschlußposten\" "
        "LEFT JOIN ERGEBNISPOSTEN ep ON ep.EPNr = r.\"Abschlußposten\" "
        "WHERE r.Anfangskonto <> 0 ORDER BY r.Anfangskonto, r.Kgr"));
    if (!q.exec())
        return store::Result::failure(store::Database::errorText(q));
    rows.clear();
    QString letzterPosten;
    while (q.next()) {
        // Items of the balance sheet and of the result statement have their own numbers.
        const QString posten = q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
        const bool neu = rows.empty() || posten != letzterPosten;
        letzterPosten = posten;
        const int von = q.value(3).toInt();
        const int bis = q.value(4).toInt();
        reports::Row row;
        // Only the first row of a run carries the name, so an item whose rows are not adjacent in
        // Anfangskonto order is named again where it reappears.
        row.insert(QStringLiteral("Abschlussposten"), neu ? q.value(2).toString() : QString());
        row.insert(QStringLiteral("NeuerPosten"), neu);
        row.insert(QStringLiteral("von"), QString::number(von));
        // A range of a single account, such as von 300 and bis 300, shows only von.
        row.insert(QStringLiteral("bis"), bis == von ? QString() : QString::number(bis));
        row.insert(QStringLiteral("Bezeichnung"), q.value(5).toString());
        row.insert(QStringLiteral("Art"), q.value(6).toString());
        row.insert(QStringLiteral("Status"), q.value(7).toString());
        row.insert(QStringLiteral("Steuer"), q.value(8).toString());
        row.insert(QStringLiteral("Nutzung"), q.value(9).toString());
        row.insert(QStringLiteral("Aenderbar"), q.value(10).toBool() ? QStringLiteral("X") : QString());
        rows.push_back(std::move(row));
    }
    return store::Result::success();
}

reports::Report TFBuchStammKRahmenDrucken::build(std::vector<reports::Row> rows, const QDateTime &printDate)
{
    reports::Report r;
    r.title = Title;
    r.page = reports::PageSetup::a4Landscape();
    r.printDate = printDate;
    r.rows = std::move(rows);

    reports::addPageHeader(r, reports::continuedTitle(Title));
    reports::addColumnHeader(r, spalten());
    // The captions in the list's smaller size, so that they fit the narrow columns.
    for (reports::Element &e : r.columnHeader.elements)
        if (e.kind == reports::Element::Kind::Text)
            e.font.size = 7.0;
    reports::addPageFooter(r, Title);

    const Font postenSchrift{Schrift, true};
    // One millimetre narrower than the text box, which is the column width minus 2 mm.
    const qreal postenBreite = spalten()[0].width - 3;
    // Names are split before the detail band is built, because heightFn and both text elements
    // read Posten1 and Posten2 from the row.
    for (reports::Row &row : r.rows) {
        const auto [erste, zweite] =
            umbrechen(row.value(QStringLiteral("Abschlussposten")).toString(), postenBreite, postenSchrift);
        row.insert(QStringLiteral("Posten1"), erste);
        row.insert(QStringLiteral("Posten2"), zweite);
    }

    reports::Band &detail = r.addDetail(Zeilenhoehe);
    // A name that fits leaves Posten2 empty and gives a 4.2 mm line; a wrapped name gives 8.4 mm.
    detail.heightFn = [](const BandContext &c) {
        return c.text(QStringLiteral("Posten2")).isEmpty() ? Zeilenhoehe : 2 * Zeilenhoehe;
    };
    // Below the column captions the first item needs no rule of its own.
    detail.rule(0.0, 0.3).showIf(
        [](const BandContext &c) { return c.value(QStringLiteral("NeuerPosten")).toBool() && c.pageRowCount() > 1; });
    for (int i = 0; i < int(spalten().size()); ++i) {
        const Column &c = spalten()[i];
        const QString feld = Felder.at(i);
        reports::Element &e = detail.text(
            QRectF(c.x + 1, 0, c.width - 2, Zeilenhoehe), [feld](const BandContext &b) { return b.text(feld); },
            i == 0 ? postenSchrift : Font::normal(Schrift));
        e.alignment = (c.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    }
    const Column &posten = spalten()[0];
    // The second line of the item name, drawn one line down in the first column; on one-line rows
    // it is empty and heightFn gives it no room.
    detail.text(
        QRectF(posten.x + 1, Zeilenhoehe, posten.width - 2, Zeilenhoehe),
        [](const BandContext &b) { return b.text(QStringLiteral("Posten2")); }, postenSchrift);
    return r;
}

} // namespace zelo::accounting
