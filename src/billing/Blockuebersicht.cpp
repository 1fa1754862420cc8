/*
 * Turns a year's insurances or levies into printable overview reports in two steps. The *_zeilen
 * functions read the entries and append one text Row per entry, keyed by the field names Nr,
 * Bezeichnung, Kurzbez, Beitrag and Betrag. The report functions then hand those rows, a title, a
 * column layout and a list of field names to bauen, which adds page header, column header, footer
 * and one detail band. A caller fills the rows first and moves them into the report.
 */
#include "Blockuebersicht.h"

#include "Umlage.h"
#include "Versicherung.h"
#include "reports/StandardBands.h"

namespace zelo::billing {

using reports::Column;
using reports::Row;

namespace {

// Height of the detail band and of every text cell in it, in the same units as the column
// positions and widths.
constexpr qreal Zeilenhoehe = 5.0;

// Column i prints the field felder[i], so felder needs an entry for every column. Each cell is
// inset by 1 on both sides of its column: the column at x 14 with width 60 gets a cell from 15 to
// 73. A cell keeps its column's horizontal alignment but is always centred vertically.
reports::Report bauen(const QString &titel, const std::vector<Column> &spalten, const QStringList &felder,
                      std::vector<Row> rows, const QString &verein, const QDateTime &printDate)
{
    reports::Report r;
    r.title = titel;
    r.printDate = printDate;
    r.rows = std::move(rows);
    reports::addPageHeader(r, reports::continuedTitle(titel),
                           [verein](const reports::BandContext &) { return verein; });
    reports::addColumnHeader(r, spalten);
    reports::addPageFooter(r, titel);
    reports::Band &detail = r.addDetail(Zeilenhoehe);
    for (int i = 0; i < int(spalten.size()); ++i) {
        const Column &c = spalten[i];
        const QString feld = felder.at(i);
        reports::Element &e = detail.text(QRectF(c.x + 1, 0, c.width - 2, Zeilenhoehe),
                                          [feld](const reports::BandContext &b) { return b.text(feld); });
        e.alignment = (c.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    }
    return r;
}

// The keys must match the field names the report functions pass to bauen, e.g. "Kurzbez" without
// the dot of its column heading.
Row zeile(const QString &nr, const QString &bezeichnung, const QString &kurz, const QString &beitrag,
          const QString &betrag)
{
    return Row{{QStringLiteral("Nr"), nr},
               {QStringLiteral("Bezeichnung"), bezeichnung},
               {QStringLiteral("Kurzbez"), kurz},
               {QStringLiteral("Beitrag"), beitrag},
               {QStringLiteral("Betrag"), betrag}};
}

} // namespace

// Appends without clearing rows and stops at the first failed read, keeping the rows added so far.
// A tiered insurance gets a heading row without amount, then one row per tier carrying only
// Beitrag and Betrag, so two tiers yield three rows.
store::Result Versicherungsuebersicht_zeilen(store::Database &db, int jahr, std::vector<Row> &rows)
{
    const auto liste = Versicherungen_lesen(db, jahr);
    if (!liste.ok())
        return liste.result;
    for (const Versicherung &v : liste.value) {
        const QString nr = QString::number(v.eintrag.nummer);
        if (v.beitragsart == Beitragsart::Einheitlich) {
            rows.push_back(zeile(nr, v.eintrag.bezeichnung, v.eintrag.kurzbezeichnung,
                                 QStringLiteral("Einheitsbeitrag"), v.beitrag.toText(true)));
        } else if (v.beitragsart == Beitragsart::Gestaffelt) {
            rows.push_back(zeile(nr, v.eintrag.bezeichnung, v.eintrag.kurzbezeichnung,
                                 QStringLiteral("gestaffelte Beiträge"), {}));
            const auto staffeln = Staffeln_lesen(db, v.eintrag.nr);
            if (!staffeln.ok())
                return staffeln.result;
            for (const Staffel &s : staffeln.value)
                rows.push_back(zeile({}, {}, {}, s.bezeichnung, s.betrag.toText(true)));
        } else {
            rows.push_back(zeile(nr, v.eintrag.bezeichnung, v.eintrag.kurzbezeichnung,
                                 QStringLiteral("individuelle Beiträge"), {}));
        }
    }
    return store::Result::success();
}

store::Result Umlagenuebersicht_zeilen(store::Database &db, int jahr, std::vector<Row> &rows)
{
    const auto liste = Umlagen_lesen(db, jahr);
    if (!liste.ok())
        return liste.result;
    for (const Umlage &u : liste.value)
        rows.push_back(zeile(QString::number(u.eintrag.nummer), u.eintrag.bezeichnung, u.eintrag.kurzbezeichnung, {},
                             u.betrag.toText(true)));
    return store::Result::success();
}

// Columns sit 2 apart: Nr from 0 to 12, Bezeichnung from 14 to 74, and so on up to Betrag ending
// at 175.
reports::Report Versicherungsuebersicht(std::vector<Row> rows, int jahr, const QString &verein,
                                        const QDateTime &printDate)
{
    return bauen(QStringLiteral("Versicherungen    Jahresrechnung %1").arg(jahr),
                 {Column(QStringLiteral("Nr."), 0, 12, Qt::AlignRight), Column(QStringLiteral("Bezeichnung"), 14, 60),
                  Column(QStringLiteral("Kurzbez."), 76, 22), Column(QStringLiteral("Beitrag"), 100, 45),
                  Column(QStringLiteral("Betrag"), 147, 28, Qt::AlignRight)},
                 {QStringLiteral("Nr"), QStringLiteral("Bezeichnung"), QStringLiteral("Kurzbez"),
                  QStringLiteral("Beitrag"), QStringLiteral("Betrag")},
                 std::move(rows), verein, printDate);
}

// Only three fields are printed, so the Kurzbez values of the rows are not shown.
reports::Report Umlagenuebersicht(std::vector<Row> rows, int jahr, const QString &verein, const QDateTime &printDate)
{
    return bauen(QStringLiteral("Umlagen   Jahresrechnung %1").arg(jahr),
                 {Column(QStringLiteral("Nr."), 0, 12, Qt::AlignRight), Column(QStringLiteral("Bezeichnung"), 14, 110),
                  Column(QStringLiteral("Betrag"), 130, 30, Qt::AlignRight)},
                 {QStringLiteral("Nr"), QStringLiteral("Bezeichnung"), QStringLiteral("Betrag")}, std::move(rows),
                 verein, printDate);
}

} // namespace zelo::billing
