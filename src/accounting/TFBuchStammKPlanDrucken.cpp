/*
 * Builds the Kontenplan print for one year. create reads the year's KontenplanZeile entries and
 * the association's name. rows turns each entry into a report row keyed by the names in Felder.
 * build lays out the page header, the column captions, one detail line per account and a summary
 * that counts the rows. build takes plain rows and a print date, so it needs no database.
 */
#include "TFBuchStammKPlanDrucken.h"

#include "frame/AppContext.h"
#include "reports/StandardBands.h"

namespace zelo::accounting {

using reports::BandContext;
using reports::Column;
using reports::Font;

namespace {

// Height in mm of each detail line; the separating rule is drawn at its bottom edge.
constexpr qreal Zeilenhoehe = 4.2; // mm
const qreal Schrift = 6.5;

// Column positions in mm on the 262 mm of an A4 landscape body, wide enough
// for the texts of the delivered framework at the list's font size.
const std::vector<Column> &spalten()
{
    // Each column starts where the previous one ends, except for the 1 mm gap after Kontonr; the
    // entries pair by index with Felder.
    static const std::vector<Column> columns{
        {QStringLiteral("Kontonr"), 0, 15, Qt::AlignRight},
        {QStringLiteral("Bezeichnung"), 16, 68},
        {QStringLiteral("Kontenart"), 84, 18},
        {QStringLiteral("Kontenstatus"), 102, 22},
        {QStringLiteral("Steuerart"), 124, 39},
        {QStringLiteral("Steuer"), 163, 25},
        {QStringLiteral("Posten"), 188, 74},
    };
    return columns;
}

// Field names in the order of spalten(): build pairs column i with Felder[i], so both lists must
// keep the same length and order.
const QStringList Felder{QStringLiteral("Kontonr"),      QStringLiteral("Bezeichnung"), QStringLiteral("Kontenart"),
                         QStringLiteral("Kontenstatus"), QStringLiteral("Steuerart"),   QStringLiteral("Steuer"),
                         QStringLiteral("Posten")};

// The captions in the list's smaller size, so that they fit the narrow columns.
void kleineUeberschriften(reports::Report &r)
{
    // Must run after addColumnHeader, which creates the caption elements this changes.
    for (reports::Element &e : r.columnHeader.elements)
        if (e.kind == reports::Element::Kind::Text)
            e.font.size = 7.0;
}

} // namespace

store::Result TFBuchStammKPlanDrucken::create(frame::AppContext &ctx, int jahr, reports::Report &report)
{
    const store::Read<std::vector<KontenplanZeile>> zeilen = KontenplanZeilen(ctx.db, jahr);
    ZELO_TRY(zeilen.result);
    const store::Read<QString> verein = Vereinsname_lesen(ctx.db);
    ZELO_TRY(verein.result);
    report = build(rows(zeilen.value), verein.value, jahr, ctx.now());
    return store::Result::success();
}

std::vector<reports::Row> TFBuchStammKPlanDrucken::rows(const std::vector<KontenplanZeile> &zeilen)
{
    std::vector<reports::Row> rows;
    rows.reserve(zeilen.size());
    for (const KontenplanZeile &z : zeilen) {
        reports::Row row;
        row.insert(QStringLiteral("Kontonr"), QString::number(z.kNr));
        row.insert(QStringLiteral("Bezeichnung"), z.bezeichnung);
        row.insert(QStringLiteral("Kontenart"), z.kontenartText);
        row.insert(QStringLiteral("Kontenstatus"), z.kontenstatusText);
        row.insert(QStringLiteral("Steuerart"), z.steuerartText);
        row.insert(QStringLiteral("Steuer"), z.steuerschluesselText);
        row.insert(QStringLiteral("Posten"), z.posten);
        rows.push_back(std::move(row));
    }
    return rows;
}

reports::Report TFBuchStammKPlanDrucken::build(std::vector<reports::Row> rows, const QString &verein, int jahr,
                                               const QDateTime &printDate)
{
    reports::Report r;
    r.title = Title + QLatin1Char(' ') + QString::number(jahr);
    r.page = reports::PageSetup::a4Landscape();
    r.printDate = printDate;
    r.rows = std::move(rows);

    // Without a name the line is just "Jahr" and the year; with one, the name comes first, joined
    // to the year by a spaced dash.
    const QString unterzeile = (verein.isEmpty() ? QString() : verein + QStringLiteral("  –  ")) +
                               QStringLiteral("Jahr ") + QString::number(jahr);
    reports::addPageHeader(
        r, [](const BandContext &) { return Title; }, [unterzeile](const BandContext &) { return unterzeile; });
    reports::addColumnHeader(r, spalten());
    kleineUeberschriften(r);
    reports::addPageFooter(r, Title + QLatin1Char(' ') + QString::number(jahr));

    reports::Band &detail = r.addDetail(Zeilenhoehe);
    for (int i = 0; i < int(spalten().size()); ++i) {
        const Column &c = spalten()[i];
        const QString feld = Felder.at(i);
        // Each text sits 1 mm inside its column on both sides, keeps the column's horizontal
        // alignment and is centred vertically in the line.
        detail
            .text(
                c.x + 1, c.width - 2, [feld](const BandContext &b) { return b.text(feld); }, Font::normal(Schrift))
            .alignment = (c.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    }
    detail.rule(Zeilenhoehe, 0.1).withColor(QColor(210, 210, 210));

    r.summary.height = 8.0;
    r.summary
        .text(
            QRectF(0, 2, 0, 5),
            [](const BandContext &c) {
                // An empty year still prints a summary, with a sentence saying no accounts are set
                // up instead of "0 Konten".
                return c.rowCount() == 0 ? QStringLiteral("Für dieses Jahr sind keine Konten eingerichtet.")
                                         : QString::number(c.rowCount()) + QStringLiteral(" Konten");
            },
            Font::normal(8))
        .italic();
    return r;
}

} // namespace zelo::accounting
