#pragma once

#include "Report.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace zelo::reports {

enum class BandKind {
    PageHeader,
    Title,
    ColumnHeader,
    CarryHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    Summary,
    CarryFooter,
    PageFooter,
};

// One element placed on a page with its text computed. Rectangles are
// millimetres from the sheet's top left corner; a line runs from the
// rectangle's top left to its bottom right corner.
struct PlacedItem
{
    Element::Kind kind = Element::Kind::Text;
    QRectF rect;
    QString text;
    Qt::Alignment alignment;
    Font font;
    QColor color;
    QColor fill;
    qreal penWidth = 0.0;
    QImage image;
};

struct PlacedBand
{
    BandKind kind;
    int level = -1; // group level of group bands
    int row = -1;   // the row of a detail band
    qreal top = 0.0;
    qreal height = 0.0;
};

struct Page
{
    int number = 0;
    std::vector<PlacedBand> bands;
    std::vector<PlacedItem> items;
    std::vector<int> rows; // the rows whose detail bands stand on this page, in order
    // Running sums (by the report's sum order) before the first and after the
    // last row of the page: what is carried in and what is carried out.
    std::vector<Currency> carriedIn;
    std::vector<Currency> carriedOut;

    // The texts of the page in reading order: top to bottom, left to right.
    QStringList texts() const;
    int countBands(BandKind kind) const;
};

// A report laid out into pages: what preview, printer, PDF and text dump show.
struct Layout
{
    QString title;
    PageSetup page;
    QStringList sumNames;
    std::vector<Page> pages;

    int pageCount() const { return int(pages.size()); }
    Currency carriedIn(int pageIndex, const QString &sum) const;
    Currency carriedOut(int pageIndex, const QString &sum) const;
    // The page (index from 0) holding the detail of a row, -1 if none.
    int pageOfRow(int row) const;
};

// Lays the report out into pages. Page numbers "n von m" need the page count,
// so the report is laid out a second time once the count is known.
Layout layoutReport(const Report &report);

// The plain text of the laid-out pages: a marker line "--- Seite n von m ---"
// before each page, then one line per text in reading order.
QString dumpText(const Layout &layout);

} // namespace zelo::reports
