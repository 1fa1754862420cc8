/*
 * Builds the shared page header, page footer and column caption bands of a Report, and the
 * per-page text functions they use. Each add function writes into one band of the report
 * (pageHeader, pageFooter or columnHeader): it sets the band's height in mm and adds text items,
 * boxes and rules at mm positions. Page number and print date are not fixed strings here. They are
 * functions of the BandContext, so each page gets its own values when the band is laid out and
 * painted.
 */
#include "StandardBands.h"

#include <QLocale>

namespace zelo::reports {

namespace {
const QColor Grey(90, 90, 90);
const QColor CaptionFill(232, 232, 232);
} // namespace

QString pageText(const BandContext &c)
{
    // A count of zero or less leaves out "von m". For example, page 3 with count 0 gives "Seite
    // 3".
    if (c.pageCount() <= 0)
        return QStringLiteral("Seite %1").arg(c.pageNumber());
    return QStringLiteral("Seite %1 von %2").arg(c.pageNumber()).arg(c.pageCount());
}

// Room the print date "gedruckt am TT.MM.JJJJ, hh:mm Uhr" takes at 8 pt, in mm.
constexpr qreal PrintDateWidth = 55.0;

QString printDateText(const BandContext &c)
{
    const QDateTime d = c.printDate();
    return QStringLiteral("gedruckt am %1, %2 Uhr")
        .arg(d.date().toString(QStringLiteral("dd.MM.yyyy")), d.time().toString(QStringLiteral("HH:mm")));
}

// The lambda captures the title by value, so the returned function stays valid after the argument
// is gone. Page 1 gives the title, page 2 and later add " (Fortsetzung)".
TextFn continuedTitle(const QString &title)
{
    return
        [title](const BandContext &c) { return c.pageNumber() > 1 ? title + QStringLiteral(" (Fortsetzung)") : title; };
}

void addPageHeader(Report &report, TextFn heading, TextFn subheading)
{
    Band &b = report.pageHeader;
    const bool twoLines = bool(subheading);
    // The heading takes 7 mm, so one line needs 12 mm with the rule at 9. A subheading at 7.5 mm
    // plus 5 mm ends at 12.5, so the band grows to 17 mm with the rule at 14.
    b.height = twoLines ? 17.0 : 12.0;
    // The heading ends where the print date at the right begins.
    b.text(QRectF(0, 0, -PrintDateWidth, 7), std::move(heading), Font::boldFont(14)).bottom();
    b.text(QRectF(0, 0, 0, 7), printDateText, Font::normal(8)).right().bottom().withColor(Grey);
    if (twoLines)
        b.text(QRectF(0, 7.5, 0, 5), std::move(subheading), Font::normal(10));
    b.rule(twoLines ? 14.0 : 9.0, 0.4);
}

void addPageFooter(Report &report, const QString &leftText)
{
    Band &b = report.pageFooter;
    b.height = 8.0;
    b.rule(2.0, 0.2).withColor(Grey);
    if (!leftText.isEmpty())
        b.text(QRectF(0, 3, 0, 5), leftText, Font::normal(8)).withColor(Grey);
    b.text(QRectF(0, 3, 0, 5), pageText, Font::normal(8)).right().withColor(Grey);
}

void addColumnHeader(Report &report, const std::vector<Column> &columns)
{
    bool twoLines = false;
    // One column with a second caption is enough to make every caption cell two lines high.
    for (const Column &c : columns)
        twoLines = twoLines || !c.caption2.isEmpty();
    Band &b = report.columnHeader;
    // A 9 mm strip gives two 4.5 mm caption lines, and a single line gets 5.5 mm. The band adds
    // 1.5 mm of space below the strip.
    const qreal strip = twoLines ? 9.0 : 5.5;
    b.height = strip + 1.5;
    b.box(QRectF(0, 0, 0, strip), CaptionFill);
    const qreal lineHeight = twoLines ? strip / 2 : strip;
    for (const Column &c : columns) {
        // Keeps the column's horizontal alignment but always centres vertically. Cells are inset 1
        // mm on each side, so captions don't touch the column edges.
        const Qt::Alignment a = (c.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
        b.text(QRectF(c.x + 1, 0, c.width - 2, lineHeight), c.caption, Font::boldFont(8)).alignment = a;
        if (!c.caption2.isEmpty())
            b.text(QRectF(c.x + 1, lineHeight, c.width - 2, lineHeight), c.caption2, Font::boldFont(8)).alignment = a;
    }
    b.rule(strip, 0.3);
}

} // namespace zelo::reports
