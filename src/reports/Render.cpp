/*
 * Paints laid-out pages onto any QPainter device. paintPage walks a page's placed items in their
 * stored order, converts millimetre rectangles to device units with dotsPerMm, and hands each item
 * to the text, line, box or image drawing by its kind. renderPage points this at an in-memory
 * white image, and exportPdf points it at a PDF writer, so preview and file share one drawing
 * path. Font sizes are scaled against the device's logical resolution, so text keeps its
 * proportion to the sheet at any zoom.
 */
#include "Render.h"

#include <QDir>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextLayout>

namespace zelo::reports {

namespace {

using store::Result;

// Builds a device font from the report style, with scale multiplying the point size: at fontScale
// 2 a 9 pt font becomes 18 pt. The style hint lets Qt pick a face of the same kind when the named
// family is missing.
QFont makeFont(const Font &f, qreal scale)
{
    QFont font(f.family());
    font.setStyleHint(f.mono ? QFont::Monospace : QFont::SansSerif);
    font.setPointSizeF(f.size * scale);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    // Unhinted glyphs keep the text the same width at every zoom, so the
    // preview shows the line breaks and column fits of the printout.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Multiplies every coordinate and extent. For example, at 4 dots per mm a 50 × 5 mm field at (10,
// 20) becomes 200 × 20 at (40, 80).
QRectF scaled(const QRectF &mm, qreal dotsPerMm)
{
    return QRectF(mm.left() * dotsPerMm, mm.top() * dotsPerMm, mm.width() * dotsPerMm, mm.height() * dotsPerMm);
}

// Shapes the text as one unwrapped line and measures its natural width. The text is then placed
// here by the item's alignment flags, not by QTextLayout, whose own option stays left-aligned.
void paintText(QPainter &p, const PlacedItem &item, qreal dotsPerMm, qreal fontScale)
{
    const QFont font = makeFont(item.font, fontScale);
    p.setPen(item.color);
    const QRectF r = scaled(item.rect, dotsPerMm);
    QString text = item.text;
    // Blanks that pad a fixed-width column draw nothing; they must not make a
    // left-aligned text look too long.
    if (item.alignment & Qt::AlignLeft) {
        // Only trailing whitespace goes, so leading blanks still indent. Right-aligned and centred
        // texts keep their trailing blanks, which count in their width.
        qsizetype end = text.size();
        while (end > 0 && text.at(end - 1).isSpace())
            --end;
        text.truncate(end);
    }
    // An empty text, or one made only of blanks and left-aligned, draws nothing.
    if (text.isEmpty())
        return;
    // The text is shaped once: the layout that measures it also draws it.
    QTextLayout layout(text, font, p.device());
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(r.width());
    layout.endLayout();
    const qreal width = line.naturalTextWidth();
    // Half a device unit of tolerance keeps a text that fits only after rounding from being cut.
    // In a field 200 wide, a natural width of 200.4 is drawn whole, while 200.6 is elided.
    if (width > r.width() + 0.5) {
        // Too long for its field: cut with an ellipsis (rare, so shaped anew).
        const QFontMetricsF metrics(font, p.device());
        p.setFont(font);
        // On this path drawText itself applies the item's alignment to the elided string.
        p.drawText(r, int(item.alignment) | Qt::TextSingleLine, metrics.elidedText(text, Qt::ElideRight, r.width()));
        return;
    }
    // For example, a text 150 wide in a field from 40 to 240 starts at x 90 when right-aligned, or
    // at 65 when centred.
    qreal x = r.left();
    if (item.alignment & Qt::AlignRight)
        x = r.right() - width;
    else if (item.alignment & Qt::AlignHCenter)
        x = r.left() + (r.width() - width) / 2;
    const qreal height = line.height();
    qreal y = r.top();
    if (item.alignment & Qt::AlignBottom)
        y = r.bottom() - height;
    else if (item.alignment & Qt::AlignVCenter)
        y = r.top() + (r.height() - height) / 2;
    // The line sits at the layout's origin, so the point given to draw is the line's top left
    // corner.
    line.setPosition(QPointF(0, 0));
    layout.draw(&p, QPointF(x, y));
}

// Scales the image to the largest size that fits the rectangle at its own aspect ratio, then
// places it by the alignment flags. A 400 × 200 image in a 100 × 100 field becomes 100 × 50,
// placed at y 25 when vertically centred.
void paintImage(QPainter &p, const PlacedItem &item, qreal dotsPerMm)
{
    const QRectF r = scaled(item.rect, dotsPerMm);
    QSizeF size = item.image.size();
    size.scale(r.size(), Qt::KeepAspectRatio);
    qreal x = r.left();
    if (item.alignment & Qt::AlignRight)
        x = r.right() - size.width();
    else if (item.alignment & Qt::AlignHCenter)
        x = r.left() + (r.width() - size.width()) / 2;
    qreal y = r.top();
    if (item.alignment & Qt::AlignBottom)
        y = r.bottom() - size.height();
    else if (item.alignment & Qt::AlignVCenter)
        y = r.top() + (r.height() - size.height()) / 2;
    p.drawImage(QRectF(QPointF(x, y), size), item.image);
}

} // namespace

void paintPage(QPainter &painter, const Layout &layout, int pageIndex, qreal dotsPerMm)
{
    // An index outside the layout draws nothing.
    if (pageIndex < 0 || pageIndex >= layout.pageCount())
        return;
    // Font sizes are points of the device; scaling them by the page's scale
    // against the device's own resolution keeps text in proportion to the page.
    const qreal deviceDotsPerMm = painter.device()->logicalDpiY() / 25.4;
    const qreal fontScale = dotsPerMm / deviceDotsPerMm;

    // Saved state is restored at the end, so the render hints and pens set here do not reach the
    // caller's later drawing.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const PlacedItem &item : layout.pages[pageIndex].items) {
        switch (item.kind) {
        case Element::Kind::Text:
            paintText(painter, item, dotsPerMm, fontScale);
            break;
        case Element::Kind::Line:
            // Flat caps end the stroke exactly at its end points, so a margin-to-margin rule does
            // not stick out by half the pen width.
            painter.setPen(QPen(item.color, item.penWidth * dotsPerMm, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(item.rect.topLeft() * dotsPerMm, item.rect.bottomRight() * dotsPerMm);
            break;
        case Element::Kind::Box:
            // The fill is painted before the frame so the frame stays visible. An invalid fill
            // colour skips the background, and a zero pen width skips the frame.
            if (item.fill.isValid())
                painter.fillRect(scaled(item.rect, dotsPerMm), item.fill);
            if (item.penWidth > 0.0) {
                painter.setPen(QPen(item.color, item.penWidth * dotsPerMm));
                // Without this, drawRect would also fill the box with whatever brush the painter
                // holds.
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(scaled(item.rect, dotsPerMm));
            }
            break;
        case Element::Kind::Image:
            paintImage(painter, item, dotsPerMm);
            break;
        }
    }
    painter.restore();
}

QImage renderPage(const Layout &layout, int pageIndex, qreal dotsPerMm)
{
    const QSizeF mm = layout.page.sizeMm();
    // The pixel size is the sheet size times the scale, rounded: A4 portrait at 4 dots per mm
    // gives 840 × 1188. The white fill is needed because a new QImage's pixels are not
    // initialised.
    QImage image(qRound(mm.width() * dotsPerMm), qRound(mm.height() * dotsPerMm), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    paintPage(p, layout, pageIndex, dotsPerMm);
    return image;
}

Result exportPdf(const Layout &layout, const QString &fileName)
{
    const QString shown = QDir::toNativeSeparators(fileName);
    // QSaveFile writes to a temporary file and replaces the target only on commit. Returning
    // before commit discards the temporary.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return Result::failure(QStringLiteral("Die PDF-Datei kann nicht angelegt werden:\n\r%1\n\r"
                                              "Bitte prüfen Sie, ob der Ordner existiert und beschreibbar ist.")
                                   .arg(shown));
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(layout.page.pageLayout());
        writer.setTitle(layout.title);
        writer.setCreator(QStringLiteral("ZELO"));
        QPainter painter;
        if (!painter.begin(&writer))
            return Result::failure(QStringLiteral("Die PDF-Datei kann nicht geschrieben werden:\n\r%1").arg(shown));
        // For example, a writer at 1200 dpi gives about 47.24 dots per mm.
        const qreal dotsPerMm = writer.resolution() / 25.4;
        for (int i = 0; i < layout.pageCount(); ++i) {
            // The first page exists once painting begins, so a new page is started only between
            // pages.
            if (i > 0)
                writer.newPage();
            paintPage(painter, layout, i, dotsPerMm);
        }
        painter.end();
    }
    if (!file.commit())
        return Result::failure(QStringLiteral("Die PDF-Datei kann nicht gespeichert werden:\n\r%1").arg(shown));
    return Result::success();
}

void resetWaitCursor()
{
    // Without a GUI application there is no cursor to restore.
    if (!qGuiApp)
        return;
    // Override cursors form a stack and each restore pops one, so looping until none remain undoes
    // any number of pushes.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace zelo::reports
