/*
 * Implements the report definition's building blocks: sheet geometry in millimetres, font
 * families, Band helpers that append elements, BandContext lookups that resolve sums and group
 * state, and loading rows from a query. Each Band helper returns a reference to the element it
 * just appended, so callers can chain style setters. That reference holds only until the band's
 * next element is added, because the vector may reallocate. Sums are kept by position: addSum
 * appends a name and a value function in step, and BandContext finds a sum's index by name in the
 * running state's name list.
 */
#include "Report.h"

#include "store/Database.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace zelo::reports {

// Keeps the default A4 size and uses equal 15 mm side margins instead of the wider punching
// margin.
PageSetup PageSetup::a4Landscape()
{
    PageSetup s;
    s.orientation = QPageLayout::Landscape;
    s.margins = QMarginsF(15.0, 12.0, 15.0, 12.0);
    return s;
}

QSizeF PageSetup::sizeMm() const
{
    // QPageSize gives portrait dimensions, so landscape swaps them: A4 210 × 297 becomes 297 ×
    // 210.
    const QSizeF portrait = QPageSize(size).size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

QPageLayout PageSetup::pageLayout() const
{
    // The report draws its own margins, so the device gets the whole sheet.
    return QPageLayout(QPageSize(size), orientation, QMarginsF(), QPageLayout::Millimeter);
}

QString Font::family() const
{
    return mono ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("DejaVu Sans");
}

Element &Band::text(qreal x, qreal width, const QString &text, const Font &font)
{
    // A height of 0 lets the text reach from the band's top to its bottom.
    return this->text(QRectF(x, 0, width, 0), text, font);
}

Element &Band::text(const QRectF &rect, const QString &text, const Font &font)
{
    Element e;
    e.rect = rect;
    e.text = text;
    e.font = font;
    elements.push_back(std::move(e));
    return elements.back();
}

Element &Band::text(qreal x, qreal width, TextFn fn, const Font &font)
{
    return text(QRectF(x, 0, width, 0), std::move(fn), font);
}

Element &Band::text(const QRectF &rect, TextFn fn, const Font &font)
{
    Element e;
    e.rect = rect;
    e.textFn = std::move(fn);
    e.font = font;
    elements.push_back(std::move(e));
    return elements.back();
}

Element &Band::line(qreal x1, qreal y1, qreal x2, qreal y2, qreal penWidth)
{
    Element e;
    e.kind = Element::Kind::Line;
    e.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    e.penWidth = penWidth;
    elements.push_back(std::move(e));
    return elements.back();
}

Element &Band::rule(qreal y, qreal penWidth)
{
    // Both end points lie at x 0. The fullWidth flag is what makes the rule span from margin to
    // margin.
    Element &e = line(0, y, 0, y, penWidth);
    e.fullWidth = true;
    return e;
}

// With the default pen width of 0, the box is drawn without a frame.
Element &Band::box(const QRectF &rect, const QColor &fill, qreal penWidth)
{
    Element e;
    e.kind = Element::Kind::Box;
    e.rect = rect;
    e.fill = fill;
    e.penWidth = penWidth;
    elements.push_back(std::move(e));
    return elements.back();
}

Element &Band::image(const QRectF &rect, const QImage &image)
{
    Element e;
    e.kind = Element::Kind::Image;
    e.rect = rect;
    e.image = image;
    elements.push_back(std::move(e));
    return elements.back();
}

int BandContext::sumIndex(const QString &name) const
{
    // The index selects the same position in total, page and group sums. An unknown name, or no
    // name list at all, fails the assertion in debug builds and otherwise gives -1, for which
    // callers return an empty Currency.
    const int i = m_state.sumNames ? int(m_state.sumNames->indexOf(name)) : -1;
    Q_ASSERT_X(i >= 0, "BandContext", "unknown sum");
    return i;
}

const RunState::GroupState *BandContext::group(int level) const
{
    if (m_state.groups.empty())
        return nullptr;
    // Any negative level means the innermost active level, and a level past the active ones gives
    // null. With two levels, -1 gives level 1 and 2 gives null.
    if (level < 0)
        level = int(m_state.groups.size()) - 1;
    return level < int(m_state.groups.size()) ? &m_state.groups[level] : nullptr;
}

Currency BandContext::sum(const QString &name) const
{
    const int i = sumIndex(name);
    return i < 0 ? Currency() : m_state.total[i];
}

Currency BandContext::pageSum(const QString &name) const
{
    const int i = sumIndex(name);
    return i < 0 ? Currency() : m_state.page[i];
}

Currency BandContext::groupSum(const QString &name, int level) const
{
    const int i = sumIndex(name);
    const RunState::GroupState *g = group(level);
    return i < 0 || !g ? Currency() : g->sums[i];
}

int BandContext::groupRowCount(int level) const
{
    const RunState::GroupState *g = group(level);
    return g ? g->rows : 0;
}

int BandContext::groupPageNumber(int level) const
{
    const RunState::GroupState *g = group(level);
    // The count starts at 1 on the group's first page, so a group begun on page 3 reads 2 on page
    // 4. With no group, the report's page number is used.
    return g ? m_state.pageNumber - g->firstPage + 1 : m_state.pageNumber;
}

int BandContext::groupPageCount(int level) const
{
    const RunState::GroupState *g = group(level);
    return g ? g->pageCount : m_state.pageCount;
}

Band &Report::addDetail(qreal height)
{
    // Growing details may invalidate references returned by earlier addDetail calls.
    details.emplace_back();
    details.back().height = height;
    return details.back();
}

Group &Report::addGroup(std::function<QVariant(const Row &)> key)
{
    groups.emplace_back();
    groups.back().key = std::move(key);
    return groups.back();
}

void Report::addSum(const QString &name, std::function<Currency(const Row &)> value)
{
    // Name and function share an index. A duplicate name is appended again, but a lookup by name
    // finds only the first.
    m_sumNames << name;
    m_sumValues.push_back(std::move(value));
}

void Report::addSum(const QString &name, const QString &field)
{
    addSum(name, [field](const Row &row) { return Currency::fromVariant(row.value(field)); });
}

store::Result Report::loadRows(const store::Database &db, const QString &sql, const QVariantList &binds)
{
    // Values are bound positionally, in list order. Rows already loaded stay, so repeated calls
    // add to them. When execution fails, nothing is added and the database's error text is
    // returned.
    QSqlQuery q = db.prepare(sql);
    for (const QVariant &b : binds)
        q.addBindValue(b);
    if (!q.exec())
        return store::Result::failure(store::Database::errorText(q));
    // Column names are read once before iterating. If two columns share a name, the later column's
    // value wins in the map.
    const QSqlRecord record = q.record();
    QStringList names;
    for (int c = 0; c < record.count(); ++c)
        names << record.fieldName(c);
    while (q.next()) {
        Row row;
        for (int c = 0; c < names.size(); ++c)
            row.insert(names[c], q.value(c));
        rows.push_back(std::move(row));
    }
    return store::Result::success();
}

} // namespace zelo::reports
