/*
 * Produces the reading list for one meter kind. rows lists every meter not marked deleted with its
 * latest stored reading, in one of three orders. build lays the rows out with a blank date line
 * and value line per row for writing in the new reading. create chains the two, refuses an empty
 * list and adds the club name, which appears as the subheading on every page.
 */
#include "TFAbWasserZStListeDruck.h"

#include "Abrechnungsdruck.h"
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

// Rows tall enough to write the new reading in by hand.
constexpr qreal Zeilenhoehe = 8.0;

// The column list is built once on the first call and returned by reference. The detail band in
// build places its fields by its own coordinates, so moving a column here means moving the
// matching field and line there as well.
const std::vector<Column> &spalten()
{
    static const std::vector<Column> cols{
        {QStringLiteral("Zählernr."), 0, 28},       {QStringLiteral("Kol. / GNr."), 28, 28},
        {QStringLiteral("Ablesung vom"), 58, 28},   {QStringLiteral("Stand alt"), 86, 24, Qt::AlignRight},
        {QStringLiteral("Ablesung vom "), 115, 28}, {QStringLiteral("Stand neu"), 147, 28},
    };
    return cols;
}

} // namespace

Read<std::vector<Row>> TFAbWasserZStListeDruck::rows(const store::Database &db, const Zaehlerart &art, Folge folge)
{
    using Liste = std::vector<Row>;
    // Zaehlernummer sorts by meter number. KolonieGarten sorts by Kolonie, then garden number,
    // then meter number. Any other value, i.e. Garten, sorts by garden number and then meter
    // number.
    const QString ordnung = folge == Folge::Zaehlernummer   ? QStringLiteral("Z.ZNr")
                            : folge == Folge::KolonieGarten ? QStringLiteral("G.Kolonie, Z.GNr, Z.ZNr")
                                                            : QStringLiteral("Z.GNr, Z.ZNr");
    // The last reading of each meter is the row with the highest ENr for its IZNr. A meter with no
    // reading or no garden still appears, with those values null.
    QSqlQuery q =
        db.prepare(QStringLiteral("SELECT Z.ZBez, G.Kolonie, G.GBez, S.Ablesedatum, S.Stand FROM %1 Z "
                                  "LEFT JOIN GARTEN G ON G.GNr = Z.GNr "
                                  "LEFT JOIN %2 S ON S.ENr = (SELECT MAX(L.ENr) FROM %2 L WHERE L.ZNr = Z.IZNr) "
                                  "WHERE COALESCE(Z.Geloescht, 0) = 0 ORDER BY %3")
                       .arg(art.register_, art.staende, ordnung));
    q.setForwardOnly(true);
    if (const Result r = db.exec(q); !r)
        return Read<Liste>::failed(r);
    const QLocale de(QLocale::German, QLocale::Germany);
    Liste liste;
    while (q.next()) {
        Row row;
        row.insert(QStringLiteral("ZBez"), q.value(0).toString());
        // The cell is filled only when there is a Kolonie; for example, Kolonie 3 and GBez 17 give
        // "3 / 17". Without a garden the cell stays empty.
        row.insert(QStringLiteral("KolGNr"),
                   q.value(1).isNull() ? QString()
                                       : q.value(1).toString() + QStringLiteral(" / ") + q.value(2).toString());
        row.insert(QStringLiteral("Datum"), q.value(3).toString());
        // A null reading stays empty; other values get German separators and two decimals.
        row.insert(QStringLiteral("Stand"),
                   q.value(4).isNull() ? QString() : de.toString(q.value(4).toDouble(), 'f', 2));
        liste.push_back(std::move(row));
    }
    return Read<Liste>::of(std::move(liste));
}

reports::Report TFAbWasserZStListeDruck::build(const Zaehlerart &art, std::vector<Row> rows, const QString &verein,
                                               const QDateTime &printDate)
{
    reports::Report r;
    r.title = titel(art);
    r.printDate = printDate;
    r.rows = std::move(rows);
    // The club name passed in is the subheading on each page, and the footer shows the meter word.
    reports::addPageHeader(r, reports::continuedTitle(titel(art)), [verein](const BandContext &) { return verein; });
    reports::addColumnHeader(r, spalten());
    reports::addPageFooter(r, art.zaehlerwort);

    reports::Band &d = r.addDetail(Zeilenhoehe);
    const Font f = Font::normal(9);
    const auto feld = [](const QString &name) { return [name](const BandContext &c) { return c.text(name); }; };
    // Texts start 1 mm inside their column and end before its edge. The reading value is
    // right-aligned at 109 mm, just inside the right edge of "Stand alt" at 86 + 24 = 110.
    d.text(QRectF(1, 0, 27, Zeilenhoehe), feld(QStringLiteral("ZBez")), f);
    d.text(QRectF(29, 0, 27, Zeilenhoehe), feld(QStringLiteral("KolGNr")), f);
    d.text(QRectF(59, 0, 26, Zeilenhoehe), feld(QStringLiteral("Datum")), f);
    d.text(QRectF(86, 0, 23, Zeilenhoehe), feld(QStringLiteral("Stand")), f).right();
    // Lines to write the date and the value of the new reading on.
    d.line(116, Zeilenhoehe - 1.2, 141, Zeilenhoehe - 1.2, 0.15);
    // Both lines sit 1.2 mm above the bottom of the row. The first runs under the new date column
    // from 116 to 141, the second under "Stand neu" from 148 to 175, the right edge of the body.
    d.line(148, Zeilenhoehe - 1.2, 175, Zeilenhoehe - 1.2, 0.15);
    d.rule(Zeilenhoehe, 0.1).withColor(QColor(210, 210, 210));

    r.summary.height = 8.0;
    r.summary
        .text(
            QRectF(0, 2, 0, 5),
            [](const BandContext &c) { return QString::number(c.rowCount()) + QStringLiteral(" Zähler"); },
            Font::normal(8))
        .italic();
    return r;
}

Result TFAbWasserZStListeDruck::create(store::Database &db, const Zaehlerart &art, Folge folge,
                                       const QDateTime &printDate, reports::Report &report)
{
    Read<std::vector<Row>> zeilen = rows(db, art, folge);
    ZELO_TRY(zeilen.result);
    // An empty register is refused before the club data is read, so no blank report is produced.
    if (zeilen.value.empty())
        return Result::failure(KeineDaten);
    const Read<master::Vereinsdaten> verein = master::Verein_lesen(db);
    ZELO_TRY(verein.result);
    report = build(art, std::move(zeilen.value), verein.value.name, printDate);
    return Result::success();
}

} // namespace zelo::billing
