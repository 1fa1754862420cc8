#pragma once

#include "store/Currency.h"
#include "store/Result.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <vector>

namespace zelo::store {
class Database;
}

namespace zelo::reports {

using store::Currency;

// One row of a report's data, field name to value. A report class reads its
// rows from the database before the layout; bands only read rows.
using Row = QVariantMap;

// Paper, orientation and margins, all lengths in millimetres.
struct PageSetup
{
    QPageSize::PageSizeId size = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    // Left, top, right, bottom. The wider left margin leaves room for punching.
    QMarginsF margins{20.0, 12.0, 15.0, 12.0};

    static PageSetup a4Portrait() { return {}; }
    static PageSetup a4Landscape();

    QSizeF sizeMm() const;
    QPageLayout pageLayout() const;
    qreal bodyWidth() const { return sizeMm().width() - margins.left() - margins.right(); }
};

// Text style. The proportional face serves running text; the fixed-width face
// serves protocol lines whose columns are made of blanks.
struct Font
{
    qreal size = 9.0; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool mono = false;

    static Font normal(qreal size = 9.0) { return Font{size}; }
    static Font boldFont(qreal size = 9.0) { return Font{size, true}; }
    static Font monoFont(qreal size = 8.0) { return Font{size, false, false, false, true}; }
    QString family() const;
};

class BandContext;
using TextFn = std::function<QString(const BandContext &)>;
using Condition = std::function<bool(const BandContext &)>;

// One thing a band draws. Positions are millimetres from the band's top left
// corner, which sits on the left margin. A text or box width of 0 reaches to
// the right margin; a height of 0 reaches to the bottom of the band. A line
// runs from the rectangle's top left to its bottom right corner.
struct Element
{
    enum class Kind { Text, Line, Box, Image };

    Kind kind = Kind::Text;
    QRectF rect;
    QString text;
    TextFn textFn;     // computed when the band is laid out; wins over text
    Condition visible; // empty: always drawn
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    Font font;
    QColor color = Qt::black;
    QColor fill;           // boxes: background, invalid for none
    qreal penWidth = 0.25; // lines and box frames; 0 draws no frame
    QImage image;
    bool fullWidth = false; // a rule from margin to margin

    // For chaining: band.text(...).bold().right().
    Element &bold(bool on = true)
    {
        font.bold = on;
        return *this;
    }
    Element &italic(bool on = true)
    {
        font.italic = on;
        return *this;
    }
    Element &underline(bool on = true)
    {
        font.underline = on;
        return *this;
    }
    Element &size(qreal points)
    {
        font.size = points;
        return *this;
    }
    Element &mono(bool on = true)
    {
        font.mono = on;
        return *this;
    }
    Element &right()
    {
        alignment = Qt::AlignRight | Qt::AlignVCenter;
        return *this;
    }
    Element &center()
    {
        alignment = Qt::AlignHCenter | Qt::AlignVCenter;
        return *this;
    }
    Element &top()
    {
        alignment = (alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
        return *this;
    }
    Element &bottom()
    {
        alignment = (alignment & Qt::AlignHorizontal_Mask) | Qt::AlignBottom;
        return *this;
    }
    Element &withColor(const QColor &c)
    {
        color = c;
        return *this;
    }
    Element &showIf(Condition c)
    {
        visible = std::move(c);
        return *this;
    }
};

// A horizontal strip of the page. A band with height 0 and no height function
// is not used. printIf decides per occasion whether the band is printed at all
// (a band that is not printed takes no space).
class Band
{
public:
    qreal height = 0.0;
    std::function<qreal(const BandContext &)> heightFn;
    Condition printIf;
    std::vector<Element> elements;

    bool isUsed() const { return height > 0.0 || heightFn; }
    Band &setHeight(qreal mm)
    {
        height = mm;
        return *this;
    }

    Element &text(qreal x, qreal width, const QString &text, const Font &font = {});
    Element &text(qreal x, qreal width, TextFn fn, const Font &font = {});
    Element &text(const QRectF &rect, TextFn fn, const Font &font = {});
    Element &text(const QRectF &rect, const QString &text, const Font &font = {});
    Element &line(qreal x1, qreal y1, qreal x2, qreal y2, qreal penWidth = 0.25);
    // A horizontal rule from margin to margin at height y.
    Element &rule(qreal y, qreal penWidth = 0.25);
    Element &box(const QRectF &rect, const QColor &fill, qreal penWidth = 0.0);
    Element &image(const QRectF &rect, const QImage &image);
};

// A grouping of consecutive rows with equal key. Groups nest: the first added
// is the outermost.
struct Group
{
    std::function<QVariant(const Row &)> key;
    Band header;
    Band footer;
    // Each group after the first starts on a new page (one document per group,
    // such as one invoice per person). Such a break carries nothing over.
    bool newPageBefore = false;
    // The whole group moves to the next page when it does not fit on the
    // current one but would fit on an empty page.
    bool keepTogether = false;
    // The header is printed again at the top of each page the group continues on.
    bool repeatHeader = false;
};

// The state of the layout at the moment a band is laid out.
struct RunState
{
    int pageNumber = 0;
    int pageCount = 0; // known from the second layout pass on; 0 before
    QDateTime printDate;
    int rowCount = 0;  // all rows of the report
    int rowNumber = 0; // rows printed so far, the current detail row included
    int pageRows = 0;  // rows printed on the current page
    const QStringList *sumNames = nullptr;
    std::vector<Currency> total; // per sum: all rows so far
    std::vector<Currency> page;  // per sum: rows of the current page
    struct GroupState
    {
        std::vector<Currency> sums;
        int rows = 0;
        int firstPage = 0;
        int ordinal = -1;  // which group of its level, counted from 0
        int pageCount = 0; // pages the group covers, from the second pass on
    };
    std::vector<GroupState> groups; // per group level, outermost first
};

// What a band event sees: the row and the running state. For detail bands
// the sums already include the row; printIf and heightFn of a detail band are
// decided before the row is counted. Group footers, the summary and carry
// footers see the last row printed; page headers, carry headers and group
// headers see the next row to be printed.
class BandContext
{
public:
    BandContext(const Row &row, const RunState &state) : m_row(row), m_state(state) {}

    const Row &row() const { return m_row; }
    QVariant value(const QString &field) const { return m_row.value(field); }
    QString text(const QString &field) const { return m_row.value(field).toString(); }
    Currency amount(const QString &field) const { return Currency::fromVariant(m_row.value(field)); }

    int pageNumber() const { return m_state.pageNumber; }
    int pageCount() const { return m_state.pageCount; }
    QDateTime printDate() const { return m_state.printDate; }
    int rowNumber() const { return m_state.rowNumber; }
    int rowCount() const { return m_state.rowCount; }
    int pageRowCount() const { return m_state.pageRows; }

    // Running sums by name: over all rows so far, over the rows of this page,
    // over the rows of the current group (level -1: the innermost).
    Currency sum(const QString &name) const;
    Currency pageSum(const QString &name) const;
    Currency groupSum(const QString &name, int level = -1) const;
    int groupRowCount(int level = -1) const;
    // Page of the group's own numbering, 1 on the page the group started on,
    // and the number of pages the group covers (0 in the first layout pass).
    int groupPageNumber(int level = 0) const;
    int groupPageCount(int level = 0) const;

private:
    int sumIndex(const QString &name) const;
    const RunState::GroupState *group(int level) const;
    const Row &m_row;
    const RunState &m_state;
};

// A report definition: rows, bands and sums. Layout lays it out into pages.
class Report
{
public:
    QString title; // the document's name: preview caption, PDF title, file name
    PageSetup page;
    QDateTime printDate; // empty: the moment of the layout
    std::vector<Row> rows;

    Band titleBand;            // first page, below the page header
    Band pageHeader;           // top of every page
    Band columnHeader;         // below the page header (and title) on every page
    Band carryHeader;          // top of a page continuing the one before ("Übertrag")
    std::vector<Band> details; // each row prints those whose printIf holds
    std::vector<Group> groups;
    Band summary;     // after the last row
    Band carryFooter; // foot of a page that is continued ("Übertrag", "Zwischensumme")
    Band pageFooter;  // bottom of every page

    // How many rows, from the current one on, must stand on one page (the
    // current one included); 0 or 1 for no such rule.
    std::function<int(const BandContext &)> keepWithNext;

    Band &addDetail(qreal height);
    Group &addGroup(std::function<QVariant(const Row &)> key);
    // A running sum over the rows; the function gives a row's contribution.
    void addSum(const QString &name, std::function<Currency(const Row &)> value);
    // A running sum over an amount column.
    void addSum(const QString &name, const QString &field);

    qreal bodyWidth() const { return page.bodyWidth(); }
    const QStringList &sumNames() const { return m_sumNames; }
    Currency sumValue(int index, const Row &row) const { return m_sumValues[index](row); }

    // Reads the rows of a query with bound values, one Row per result row
    // keyed by the result's column names.
    store::Result loadRows(const store::Database &db, const QString &sql, const QVariantList &binds = {});

private:
    QStringList m_sumNames;
    std::vector<std::function<Currency(const Row &)>> m_sumValues;
};

} // namespace zelo::reports
