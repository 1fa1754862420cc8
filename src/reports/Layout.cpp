/*
 * Turns a Report of bands, groups and rows into a Layout of pages that list their placed bands,
 * items and rows. Layouter does one pass. run walks the rows, closes and opens groups where their
 * keys change, and prints each row. ensureRoom breaks pages as needed, while place and placeAt
 * record bands. RunState m_s carries the page, row and group counters and sums that band callbacks
 * read through BandContext. Texts may show the page count and each group's page count, so
 * layoutReport repeats passes, feeding each the counts found by the one before. The Page and
 * Layout accessors query the result, and dumpText renders it page by page.
 */
#include "Layout.h"

#include <algorithm>
#include <cmath>

namespace zelo::reports {

namespace {

// Tolerance so that a block exactly filling the remaining space still fits despite floating-point
// rounding.
constexpr qreal Epsilon = 1e-6;

using GroupPages = std::vector<std::vector<int>>; // per level, per group: pages covered

// Lays out one pass. The page count and the pages of each group are what the
// previous pass found (empty in the first pass).
class Layouter
{
public:
    Layouter(const Report &report, const QDateTime &printDate, int knownPages, const GroupPages &knownGroupPages)
        : m_r(report), m_known(knownGroupPages), m_levels(int(report.groups.size()))
    {
        // Every sum vector (the total, the page sums and each group's sums) gets one entry per sum
        // name, so index i means the same sum everywhere.
        const int sums = int(report.sumNames().size());
        m_s.pageCount = knownPages;
        m_s.printDate = printDate;
        m_s.rowCount = int(report.rows.size());
        m_s.sumNames = &report.sumNames();
        m_s.total.assign(sums, Currency());
        m_s.page.assign(sums, Currency());
        m_s.groups.resize(m_levels);
        for (RunState::GroupState &g : m_s.groups)
            g.sums.assign(sums, Currency());
        m_groupOpen.assign(m_levels, false);
        m_groupPages.resize(m_levels);
        m_out.title = report.title;
        m_out.page = report.page;
        m_out.sumNames = report.sumNames();
        m_pageHeight = report.page.sizeMm().height();
        computeKeys();
    }

    Layout run();
    const GroupPages &groupPages() const { return m_groupPages; }

private:
    void computeKeys();
    int changedLevel(int previous, int row) const;
    bool sameUpTo(int a, int b, int level) const;

    BandContext context(const Row &row) const { return BandContext(row, m_s); }
    qreal bandHeight(const Band &band, const Row &row) const;
    qreal rowHeight(int row) const;
    qreal headersHeight(int from, int row) const;
    qreal measureGroup(int level, int first) const;
    qreal closingHeight(int row) const;
    qreal bodyCapacity() const;

    bool fits(qreal height) const;
    void ensureRoom(qreal height);
    void breakPage(bool carry);
    void startPage(bool carry);
    void finishPage(bool carry);
    // Places the band at the current position; false when it is not printed.
    bool place(const Band &band, BandKind kind, const Row &row, int level = -1, int rowIndex = -1);
    void placeAt(const Band &band, BandKind kind, const Row &row, qreal top, qreal height, int level, int rowIndex);

    void openGroups(int from, int row);
    void closeGroups(int from);
    void printRow(int row);

    const Report &m_r;
    const GroupPages &m_known;
    const int m_levels;
    RunState m_s;
    Layout m_out;
    GroupPages m_groupPages;
    std::vector<std::vector<QVariant>> m_keys; // per row, per level
    std::vector<bool> m_groupOpen;
    qreal m_pageHeight = 0.0;
    qreal m_y = 0.0;
    qreal m_bottom = 0.0; // where the page footer begins
    bool m_hasBody = false;
    // These point at m_noRow, an empty row, whenever no real row applies, so band callbacks always
    // receive a row.
    const Row *m_lastRow = &m_noRow;
    const Row *m_nextRow = &m_noRow;
    const Row m_noRow;
};

void Layouter::computeKeys()
{
    // Without groups m_keys stays empty; changedLevel and sameUpTo are reached only when groups
    // exist.
    if (m_levels == 0)
        return;
    m_keys.reserve(m_r.rows.size());
    for (const Row &row : m_r.rows) {
        std::vector<QVariant> k;
        k.reserve(m_levels);
        for (const Group &g : m_r.groups)
            k.push_back(g.key ? g.key(row) : QVariant());
        m_keys.push_back(std::move(k));
    }
}

// The outermost level whose key differs between the two rows (m_levels: none).
int Layouter::changedLevel(int previous, int row) const
{
    // With two levels, keys (A,1) then (A,2) give 1, (A,1) then (B,1) give 0, and equal keys give
    // 2.
    for (int l = 0; l < m_levels; ++l)
        if (m_keys[previous][l] != m_keys[row][l])
            return l;
    return m_levels;
}

bool Layouter::sameUpTo(int a, int b, int level) const
{
    for (int l = 0; l <= level; ++l)
        if (m_keys[a][l] != m_keys[b][l])
            return false;
    return true;
}

qreal Layouter::bandHeight(const Band &band, const Row &row) const
{
    if (!band.isUsed())
        return 0.0;
    const BandContext c = context(row);
    // A band suppressed by printIf measures 0, so every height calculation skips it just as
    // placing does.
    if (band.printIf && !band.printIf(c))
        return 0.0;
    return band.heightFn ? band.heightFn(c) : band.height;
}

qreal Layouter::rowHeight(int row) const
{
    qreal h = 0.0;
    for (const Band &b : m_r.details)
        h += bandHeight(b, m_r.rows[row]);
    return h;
}

qreal Layouter::headersHeight(int from, int row) const
{
    qreal h = 0.0;
    for (int l = from; l < m_levels; ++l)
        h += bandHeight(m_r.groups[l].header, m_r.rows[row]);
    return h;
}

// The height of the group of the given level that starts at the row, from its
// header to its footer.
qreal Layouter::measureGroup(int level, int first) const
{
    const int n = int(m_r.rows.size());
    qreal h = 0.0;
    int j = first;
    // Walks the rows whose keys match the first row up to this level. At each inner change it adds
    // the footers of the inner levels that close and the headers that reopen. With levels 0 and 1
    // and rows (A,1), (A,1), (A,2): the second row adds nothing extra; the third adds the level-1
    // footer of the second row and a level-1 header; the loop after it adds the level-1 and
    // level-0 footers.
    for (; j < n && sameUpTo(j, first, level); ++j) {
        // The first row's headers start at this level; openGroups adds the headers of outer levels
        // itself.
        const int changed = j == first ? level : changedLevel(j - 1, j);
        if (j > first)
            for (int l = m_levels - 1; l >= changed; --l)
                h += bandHeight(m_r.groups[l].footer, m_r.rows[j - 1]);
        h += headersHeight(changed, j);
        h += rowHeight(j);
    }
    for (int l = m_levels - 1; l >= level; --l)
        h += bandHeight(m_r.groups[l].footer, m_r.rows[j - 1]);
    return h;
}

// The height of the group footers (and, after the last row, the summary)
// that follow the row directly.
qreal Layouter::closingHeight(int row) const
{
    const int n = int(m_r.rows.size());
    const bool last = row == n - 1;
    // The last row closes every level and is followed by the summary. Without groups changed
    // equals m_levels, so no footer is counted.
    const int changed = last ? 0 : (m_levels > 0 ? changedLevel(row, row + 1) : m_levels);
    qreal h = 0.0;
    for (int l = m_levels - 1; l >= changed; --l)
        h += bandHeight(m_r.groups[l].footer, m_r.rows[row]);
    if (last)
        h += bandHeight(m_r.summary, m_r.rows[row]);
    return h;
}

// The height an otherwise empty continuation page offers for rows.
qreal Layouter::bodyCapacity() const
{
    // Bands are measured against the next row, which is the row a new page's headers are evaluated
    // with.
    const Row &row = *m_nextRow;
    qreal used = m_r.page.margins.top() + m_r.page.margins.bottom();
    for (const Band *b : {&m_r.pageHeader, &m_r.columnHeader, &m_r.carryHeader, &m_r.carryFooter, &m_r.pageFooter})
        used += bandHeight(*b, row);
    return m_pageHeight - used;
}

bool Layouter::fits(qreal height) const
{
    // Room is kept for the carry footer below the last row. Unlike bandHeight, this ignores
    // printIf, so the room is reserved even when the footer would not print.
    const qreal reserve =
        m_r.carryFooter.isUsed()
            ? (m_r.carryFooter.heightFn ? m_r.carryFooter.heightFn(context(*m_lastRow)) : m_r.carryFooter.height)
            : 0.0;
    return m_y + height + reserve <= m_bottom + Epsilon;
}

// A page that holds no rows yet takes whatever comes, so that a block taller
// than a page cannot push itself from page to page for ever.
void Layouter::ensureRoom(qreal height)
{
    if (m_hasBody && !fits(height))
        breakPage(true);
}

void Layouter::breakPage(bool carry)
{
    finishPage(carry);
    startPage(carry);
}

void Layouter::startPage(bool carry)
{
    // Page sums and the page row count restart with each page; carriedIn records the running total
    // at the top of the page.
    ++m_s.pageNumber;
    m_out.pages.emplace_back();
    Page &page = m_out.pages.back();
    page.number = m_s.pageNumber;
    page.carriedIn = m_s.total;
    std::fill(m_s.page.begin(), m_s.page.end(), Currency());
    m_s.pageRows = 0;
    m_hasBody = false;
    m_y = m_r.page.margins.top();
    // m_bottom excludes the page footer, which is measured against the row that will open the
    // page.
    m_bottom = m_pageHeight - m_r.page.margins.bottom() - bandHeight(m_r.pageFooter, *m_nextRow);

    place(m_r.pageHeader, BandKind::PageHeader, *m_nextRow);
    if (m_s.pageNumber == 1)
        place(m_r.titleBand, BandKind::Title, *m_nextRow);
    place(m_r.columnHeader, BandKind::ColumnHeader, *m_nextRow);
    // A page begun without carry, such as the first page or a newPageBefore break, repeats neither
    // group headers nor the carry header.
    if (!carry)
        return;
    for (int l = 0; l < m_levels; ++l)
        if (m_groupOpen[l] && m_r.groups[l].repeatHeader)
            place(m_r.groups[l].header, BandKind::GroupHeader, *m_nextRow, l);
    place(m_r.carryHeader, BandKind::CarryHeader, *m_nextRow);
}

void Layouter::finishPage(bool carry)
{
    // The carry footer is printed only once at least one row is out, and it is evaluated with the
    // last printed row.
    if (carry && m_s.rowNumber > 0)
        place(m_r.carryFooter, BandKind::CarryFooter, *m_lastRow);
    Page &page = m_out.pages.back();
    // carriedOut is the total at the end of the page, which equals the next page's carriedIn.
    page.carriedOut = m_s.total;
    const qreal h = bandHeight(m_r.pageFooter, *m_lastRow);
    // The page footer goes at a fixed spot above the bottom margin, whatever m_y has reached.
    if (h > 0.0)
        placeAt(m_r.pageFooter, BandKind::PageFooter, *m_lastRow, m_pageHeight - m_r.page.margins.bottom() - h, h, -1,
                -1);
}

bool Layouter::place(const Band &band, BandKind kind, const Row &row, int level, int rowIndex)
{
    const qreal h = bandHeight(band, row);
    // A band that does not print leaves m_y unchanged.
    if (h <= 0.0)
        return false;
    placeAt(band, kind, row, m_y, h, level, rowIndex);
    m_y += h;
    return true;
}

void Layouter::placeAt(const Band &band, BandKind kind, const Row &row, qreal top, qreal height, int level,
                       int rowIndex)
{
    Page &page = m_out.pages.back();
    // The band record is added even if every one of its elements is skipped below.
    page.bands.push_back({kind, level, rowIndex, top, height});
    const BandContext c = context(row);
    const qreal left = m_r.page.margins.left();
    const qreal width = m_r.page.bodyWidth();
    for (const Element &e : band.elements) {
        if (e.visible && !e.visible(c))
            continue;
        PlacedItem item;
        item.kind = e.kind;
        item.alignment = e.alignment;
        item.font = e.font;
        item.color = e.color;
        item.fill = e.fill;
        item.penWidth = e.penWidth;
        if (e.kind == Element::Kind::Line) {
            const QPointF from(left + e.rect.left(), top + e.rect.top());
            // A fullWidth line runs to the right edge of the body whatever its own rect says.
            const QPointF to(e.fullWidth ? left + width : left + e.rect.right(), top + e.rect.bottom());
            item.rect = QRectF(from, to);
        } else {
            // No width: to the right edge; a negative one: to that far short of it.
            const qreal w = e.rect.width() > 0.0 ? e.rect.width() : width - e.rect.left() + e.rect.width();
            // Any height that is not positive reaches down to the band's bottom: in a band 8 high,
            // an element at top 2 gets 6.
            const qreal h = e.rect.height() > 0.0 ? e.rect.height() : height - e.rect.top();
            item.rect = QRectF(left + e.rect.left(), top + e.rect.top(), w, h);
        }
        if (e.kind == Element::Kind::Text) {
            item.text = e.textFn ? e.textFn(c) : e.text;
            // An empty text yields no item, and neither does a null image below.
            if (item.text.isEmpty())
                continue;
        }
        if (e.kind == Element::Kind::Image) {
            if (e.image.isNull())
                continue;
            item.image = e.image;
        }
        page.items.push_back(std::move(item));
    }
}

void Layouter::openGroups(int from, int row)
{
    // The first opened level asking for a new page breaks once, and only if the page already holds
    // body; a fresh page is not broken again.
    for (int l = from; l < m_levels; ++l)
        if (m_r.groups[l].newPageBefore && m_hasBody) {
            breakPage(false);
            break;
        }
    for (int l = from; l < m_levels; ++l)
        if (m_r.groups[l].keepTogether) {
            // Height of the headers of the outer levels being opened (levels from to l-1) plus the
            // whole group at level l. With from 0 and l 1, the difference of the two header sums
            // is the level-0 header.
            const qreal h = headersHeight(from, row) - headersHeight(l, row) + measureGroup(l, row);
            // A group taller than a continuation page is not kept together, since it could never
            // fit on one.
            if (h <= bodyCapacity())
                ensureRoom(h);
            break;
        }
    // A group header never stays alone at the foot of a page.
    ensureRoom(headersHeight(from, row) + rowHeight(row));

    for (int l = from; l < m_levels; ++l) {
        RunState::GroupState &g = m_s.groups[l];
        std::fill(g.sums.begin(), g.sums.end(), Currency());
        g.rows = 0;
        g.firstPage = m_s.pageNumber;
        ++g.ordinal;
        g.pageCount = 0;
        // Each group's page count comes from the previous pass by level and ordinal; in the first
        // pass, or without an entry, it stays 0.
        if (size_t(l) < m_known.size() && size_t(g.ordinal) < m_known[l].size())
            g.pageCount = m_known[l][g.ordinal];
        place(m_r.groups[l].header, BandKind::GroupHeader, m_r.rows[row], l);
        m_groupOpen[l] = true;
        // The page counts as holding body even if the header did not print, so a later ensureRoom
        // may break it.
        m_hasBody = true;
    }
}

void Layouter::closeGroups(int from)
{
    for (int l = m_levels - 1; l >= from; --l) {
        const Band &footer = m_r.groups[l].footer;
        // A footer that does not fit moves to a new page with carry.
        ensureRoom(bandHeight(footer, *m_lastRow));
        place(footer, BandKind::GroupFooter, *m_lastRow, l);
        m_groupOpen[l] = false;
        const RunState::GroupState &g = m_s.groups[l];
        std::vector<int> &pages = m_groupPages[l];
        // The vector grows with zeros so it can hold the slot of this ordinal.
        pages.resize(std::max<size_t>(pages.size(), size_t(g.ordinal) + 1), 0);
        // Pages covered: a group that opened on page 3 and closes on page 5 covers 5 - 3 + 1 = 3.
        pages[g.ordinal] = m_s.pageNumber - g.firstPage + 1;
    }
}

void Layouter::printRow(int row)
{
    const Row &r = m_r.rows[row];
    if (m_r.keepWithNext) {
        // The callback gives how many rows, this one included, should share a page: 3 keeps rows
        // row to row+2 together, clamped at the last row.
        const int n = m_r.keepWithNext(context(r));
        if (n > 1) {
            qreal h = 0.0;
            const int end = std::min<int>(row + n, int(m_r.rows.size()));
            for (int j = row; j < end; ++j)
                h += rowHeight(j);
            if (h <= bodyCapacity())
                ensureRoom(h);
        }
    }
    // The footers that close groups after this row, and the summary after
    // the last row, never open a page on their own: they take the row along.
    const qreal h = rowHeight(row);
    const qreal closing = h + closingHeight(row);
    // If the row together with the footers and summary that follow it fits a continuation page,
    // room for all of them is required; otherwise room for the row alone.
    ensureRoom(closing <= bodyCapacity() ? closing : h);

    const QStringList &names = m_r.sumNames();
    // Sums and counters are updated before the detail bands are placed, so those bands see totals
    // that include this row. Every group level receives the value.
    for (int i = 0; i < names.size(); ++i) {
        const Currency v = m_r.sumValue(i, r);
        m_s.total[i] += v;
        m_s.page[i] += v;
        for (RunState::GroupState &g : m_s.groups)
            g.sums[i] += v;
    }
    ++m_s.rowNumber;
    ++m_s.pageRows;
    for (RunState::GroupState &g : m_s.groups)
        ++g.rows;

    for (const Band &b : m_r.details)
        place(b, BandKind::Detail, r, -1, row);
    // The row index recorded here is what pageOfRow searches.
    m_out.pages.back().rows.push_back(row);
    m_hasBody = true;
    m_lastRow = &r;
}

Layout Layouter::run()
{
    const int n = int(m_r.rows.size());
    // The first page header is evaluated with the first row, or with the empty row when there are
    // none.
    if (n > 0)
        m_nextRow = &m_r.rows[0];
    startPage(false);
    for (int row = 0; row < n; ++row) {
        m_nextRow = &m_r.rows[row];
        if (m_levels > 0) {
            // Row 0 opens every level; a later row opens from its outermost changed level.
            const int changed = row == 0 ? 0 : changedLevel(row - 1, row);
            // The previous groups close before the new ones open, so footers come before the next
            // headers.
            if (row > 0 && changed < m_levels)
                closeGroups(changed);
            if (changed < m_levels)
                openGroups(changed, row);
        }
        printRow(row);
    }
    // Any page begun from here on, for example by the summary's ensureRoom, is evaluated with the
    // empty row.
    m_nextRow = &m_noRow;
    // Without rows no group was opened, so none is closed; the summary is still placed, with the
    // empty row.
    if (n > 0)
        closeGroups(0);
    ensureRoom(bandHeight(m_r.summary, *m_lastRow));
    if (place(m_r.summary, BandKind::Summary, *m_lastRow))
        m_hasBody = true;
    finishPage(false);
    return std::move(m_out);
}

} // namespace

QStringList Page::texts() const
{
    std::vector<const PlacedItem *> texts;
    for (const PlacedItem &item : items)
        if (item.kind == Element::Kind::Text)
            texts.push_back(&item);
    // Texts of one line share their top edge up to a fraction of a millimetre.
    std::stable_sort(texts.begin(), texts.end(), [](const PlacedItem *a, const PlacedItem *b) {
        const qreal dy = a->rect.top() - b->rect.top();
        // Tops of 10.0 and 10.2 count as one line ordered by left edge; 10.0 and 10.5 are ordered
        // by top. The stable sort keeps placement order for texts that tie.
        if (std::abs(dy) > 0.3)
            return dy < 0;
        return a->rect.left() < b->rect.left();
    });
    QStringList result;
    result.reserve(int(texts.size()));
    for (const PlacedItem *item : texts)
        result << item->text;
    return result;
}

int Page::countBands(BandKind kind) const
{
    return int(std::count_if(bands.begin(), bands.end(), [kind](const PlacedBand &b) { return b.kind == kind; }));
}

Currency Layout::carriedIn(int pageIndex, const QString &sum) const
{
    const int i = int(sumNames.indexOf(sum));
    // An unknown sum name gives a zero Currency.
    return i < 0 ? Currency() : pages.at(pageIndex).carriedIn.at(i);
}

Currency Layout::carriedOut(int pageIndex, const QString &sum) const
{
    const int i = int(sumNames.indexOf(sum));
    return i < 0 ? Currency() : pages.at(pageIndex).carriedOut.at(i);
}

int Layout::pageOfRow(int row) const
{
    // Returns the first page that lists the row, or -1 when the row is on no page.
    for (int p = 0; p < pageCount(); ++p)
        if (std::find(pages[p].rows.begin(), pages[p].rows.end(), row) != pages[p].rows.end())
            return p;
    return -1;
}

Layout layoutReport(const Report &report)
{
    // The date is fixed once, so every pass prints the same date and texts do not differ between
    // passes.
    const QDateTime printDate = report.printDate.isValid() ? report.printDate : QDateTime::currentDateTime();
    int pages = 0;
    GroupPages groupPages;
    Layout result;
    // Page counts only change texts, not heights, so the second pass normally
    // confirms the first; a band that prints by page count may need a third.
    for (int pass = 0; pass < 4; ++pass) {
        Layouter layouter(report, printDate, pages, groupPages);
        result = layouter.run();
        if (pass > 0 && result.pageCount() == pages && layouter.groupPages() == groupPages)
            break;
        pages = result.pageCount();
        groupPages = layouter.groupPages();
    }
    return result;
}

QString dumpText(const Layout &layout)
{
    QString out;
    for (const Page &page : layout.pages) {
        // Each page gets a heading with its number and the total page count, followed by its texts
        // one per line.
        out += QStringLiteral("--- Seite %1 von %2 ---\n").arg(page.number).arg(layout.pageCount());
        for (const QString &t : page.texts())
            out += t + QLatin1Char('\n');
    }
    return out;
}

} // namespace zelo::reports
