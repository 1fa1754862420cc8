/*
 * Builds the consumption overview report for one meter kind. create reads the rows for the billing
 * period of the given year, then the club data and the unit stored for the kind, and passes them
 * all to build. build lays out the page header, column header, one detail line per row and a count
 * in the summary. rows and build can also be called apart; rows hands back through its out
 * parameter the consumption year that build puts into the title and subheading. The detail band
 * reads each cell by the field names in Felder, so those must stay in the same order as the
 * columns from spalten.
 */
#include "TFAbWasserAusVerbrDruck.h"

#include "Abrechnungsdruck.h"
#include "Zaehler.h"
#include "master/Verein.h"
#include "reports/StandardBands.h"

#include <QLocale>
#include <QSqlQuery>

namespace zelo::billing {

using reports::BandContext;
using reports::Column;
using reports::Font;
using reports::Row;
using store::Read;
using store::Result;

namespace {

constexpr qreal Zeilenhoehe = 4.6;
constexpr qreal Schrift = 8.0;

// Field names of the row map in column order. build takes the field of column i as Felder.at(i),
// so these nine entries and the nine columns of spalten must be changed together.
const QStringList Felder{QStringLiteral("ZBez"),     QStringLiteral("Kolonie"),   QStringLiteral("GBez"),
                         QStringLiteral("DatumAlt"), QStringLiteral("StandAlt"),  QStringLiteral("DatumNeu"),
                         QStringLiteral("StandNeu"), QStringLiteral("Verbrauch"), QStringLiteral("Vorjahr")};

// Column positions in mm on the 175 mm of an A4 portrait body. "Zählerstand
// vorher" and "nachher" stand over their date and value columns.
std::vector<Column> spalten(const QString &einheit)
{
    // m is the unit in brackets, added as the second title line of each quantity column. For
    // example, einheit "m³" gives "Stand (m³)".
    const QString m = QStringLiteral("(") + einheit + QStringLiteral(")");
    const Qt::Alignment r = Qt::AlignRight;
    return {
        {QStringLiteral("Zählernummer"), 0, 25},
        {QStringLiteral("Kolonie"), 25, 14, r},
        {QStringLiteral("Garten"), 39, 14, r},
        {QString(), 56, 19, Qt::AlignLeft, QStringLiteral("Datum")},
        {QString(), 75, 19, r, QStringLiteral("Stand ") + m},
        {QString(), 97, 19, Qt::AlignLeft, QStringLiteral("Datum")},
        {QString(), 116, 19, r, QStringLiteral("Stand ") + m},
        {QStringLiteral("Verbrauch"), 137, 19, r, m},
        {QStringLiteral("Verbrauch"), 156, 19, r, QStringLiteral("Vorj. ") + m},
    };
}

} // namespace

Read<std::vector<Row>> TFAbWasserAusVerbrDruck::rows(const store::Database &db, const Zaehlerart &art, int jahr,
                                                     int *verbrauchsjahr)
{
    using Liste = std::vector<Row>;
    const Read<Zeitraum> zeitraum = Zeitraum_lesen(db, art, jahr);
    if (!zeitraum.ok())
        return Read<Liste>::failed(zeitraum.result);
    if (!zeitraum.found)
        return Read<Liste>::failed(Result::failure(AbrechnungszeitraumFehlt));
    // The rows are taken for zaehler2 of the period, not for jahr itself. That year is passed back
    // so the title names the year actually listed.
    const int y = zeitraum.value.zaehler2;
    if (verbrauchsjahr)
        *verbrauchsjahr = y;
    // Gives one row per consumption entry of that year for each meter not marked deleted, ordered
    // by meter number and then entry number. The LEFT JOINs keep a row when the garden or either
    // reading is missing, and those values then read as null. The previous year's consumption is
    // the entry with the highest ENr for the same meter and Jahr - 1, or null when there is none.
    QSqlQuery q = db.prepare(
        QStringLiteral("SELECT Z.ZBez, G.Kolonie, G.GBez, A.Ablesedatum, A.Stand, N.Ablesedatum, N.Stand, V.Verbrauch, "
                       "(SELECT W.Verbrauch FROM %3 W WHERE W.ZNr = V.ZNr AND W.Jahr = V.Jahr - 1 "
                       " ORDER BY W.ENr DESC LIMIT 1) "
                       "FROM %3 V JOIN %1 Z ON Z.IZNr = V.ZNr LEFT JOIN GARTEN G ON G.GNr = Z.GNr "
                       "LEFT JOIN %2 A ON A.ENr = V.Stand_Alt LEFT JOIN %2 N ON N.ENr = V.Stand_Neu "
                       "WHERE V.Jahr = ? AND COALESCE(Z.Geloescht, 0) = 0 ORDER BY Z.ZNr, V.ENr")
            .arg(art.register_, art.staende, art.verbrauch));
    q.bindValue(0, y);
    q.setForwardOnly(true);
    if (const Result r = db.exec(q); !r)
        return Read<Liste>::failed(r);
    const QLocale de(QLocale::German, QLocale::Germany);
    // Null stays an empty cell rather than 0,00. Other numbers get German separators and two
    // decimals, so 1234.5 becomes "1.234,50".
    const auto zahl = [&de](const QVariant &v) { return v.isNull() ? QString() : de.toString(v.toDouble(), 'f', 2); };
    Liste liste;
    while (q.next()) {
        Row row;
        row.insert(QStringLiteral("ZBez"), q.value(0).toString());
        row.insert(QStringLiteral("Kolonie"), q.value(1).isNull() ? QString() : q.value(1).toString());
        row.insert(QStringLiteral("GBez"), q.value(2).toString());
        row.insert(QStringLiteral("DatumAlt"), q.value(3).toString());
        row.insert(QStringLiteral("StandAlt"), zahl(q.value(4)));
        row.insert(QStringLiteral("DatumNeu"), q.value(5).toString());
        row.insert(QStringLiteral("StandNeu"), zahl(q.value(6)));
        row.insert(QStringLiteral("Verbrauch"), zahl(q.value(7)));
        row.insert(QStringLiteral("Vorjahr"), zahl(q.value(8)));
        liste.push_back(std::move(row));
    }
    return Read<Liste>::of(std::move(liste));
}

reports::Report TFAbWasserAusVerbrDruck::build(const Zaehlerart &art, const QString &einheit, int verbrauchsjahr,
                                               std::vector<Row> rows, const QString &verein, const QDateTime &printDate)
{
    reports::Report r;
    r.title = Titel + QLatin1Char(' ') + art.wort + QLatin1Char(' ') + QString::number(verbrauchsjahr);
    r.printDate = printDate;
    r.rows = std::move(rows);
    // This subheading appears on every page. It starts with the club name and a dash only when a
    // name is stored, followed by the meter word and the consumption year.
    const QString unterzeile = (verein.isEmpty() ? QString() : verein + QStringLiteral("  –  ")) + art.zaehlerwort +
                               QStringLiteral(", Verbrauch ") + QString::number(verbrauchsjahr);
    reports::addPageHeader(r, reports::continuedTitle(Titel), [unterzeile](const BandContext &) { return unterzeile; });
    const std::vector<Column> cols = spalten(einheit);
    reports::addColumnHeader(r, cols);
    // Text headers are set at 7 pt and widened by 0.5 mm on each side, beyond their column bounds.
    for (reports::Element &e : r.columnHeader.elements)
        if (e.kind == reports::Element::Kind::Text) {
            e.font.size = 7.0;
            e.rect.adjust(-0.5, 0, 0.5, 0);
        }
    // Each group heading starts 0.5 mm inside x and spans 37 mm, so it sits over the date and
    // value columns beneath it. Those columns run 56 + 19 + 19 = 94 for vorher and 97 + 19 + 19 =
    // 135 for nachher.
    for (const auto &[text, x] : {std::pair{QStringLiteral("Zählerstand vorher"), 56.0},
                                  std::pair{QStringLiteral("Zählerstand nachher"), 97.0}})
        r.columnHeader.text(QRectF(x + 0.5, 0, 37, 4.5), text, Font::boldFont(7));
    reports::addPageFooter(r, r.title);

    reports::Band &detail = r.addDetail(Zeilenhoehe);
    // Each cell sits 0.5 mm inside its column on both sides. It keeps the column's horizontal
    // alignment and is centred vertically in the 4.6 mm row.
    for (int i = 0; i < int(cols.size()); ++i) {
        const Column &c = cols[std::size_t(i)];
        const QString feld = Felder.at(i);
        detail
            .text(
                c.x + 0.5, c.width - 1, [feld](const BandContext &b) { return b.text(feld); }, Font::normal(Schrift))
            .alignment = (c.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    }
    // A thin light grey line at the bottom edge of each row separates the rows.
    detail.rule(Zeilenhoehe, 0.1).withColor(QColor(210, 210, 210));

    r.summary.height = 8.0;
    r.summary
        .text(
            QRectF(0, 2, 0, 5),
            [](const BandContext &c) {
                // An empty list still prints, with a notice in place of the count.
                return c.rowCount() == 0 ? QStringLiteral("Keine Verbrauchsdaten vorhanden.")
                                         : QString::number(c.rowCount()) + QStringLiteral(" Zähler");
            },
            Font::normal(8))
        .italic();
    return r;
}

Result TFAbWasserAusVerbrDruck::create(store::Database &db, const Zaehlerart &art, int jahr, const QDateTime &printDate,
                                       reports::Report &report)
{
    // rows fills this with the year the rows were taken for, and build uses it for the title and
    // subheading.
    int verbrauchsjahr = 0;
    Read<std::vector<Row>> zeilen = rows(db, art, jahr, &verbrauchsjahr);
    ZELO_TRY(zeilen.result);
    const Read<master::Vereinsdaten> verein = master::Verein_lesen(db);
    ZELO_TRY(verein.result);
    // The unit stored for the kind goes into the titles of the quantity columns.
    const Read<QString> einheit = Einheit_lesen(db, art);
    ZELO_TRY(einheit.result);
    report = build(art, einheit.value, verbrauchsjahr, std::move(zeilen.value), verein.value.name, printDate);
    return Result::success();
}

} // namespace zelo::billing
