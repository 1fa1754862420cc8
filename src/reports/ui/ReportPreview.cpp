/*
 * Shows a laid-out report page by page in a modal dialog, and offers free functions to print or
 * preview a Report. The dialog keeps three pieces of state: the page index, the zoom factor and
 * the fit mode. showPage, setZoom and the fit slots change that state, render the page again
 * through reports::renderPage, and finish with updateControls, which brings the buttons, page spin
 * box and zoom label into line. In a fit mode the zoom is recomputed from the viewport size by
 * applyFit, and an event filter on the viewport does this again on each resize; the same filter
 * handles Ctrl+wheel zoom. Printing goes through printWithDialog, and PDF export through
 * exportPdf.
 */
#include "ReportPreview.h"

#include "Drucken.h"
#include "frame/AppContext.h"
#include "reports/Render.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace zelo::reports {

namespace {

// The steps are in ascending order, which zoomIn and zoomOut rely on; MinZoom and MaxZoom equal
// the first and last step.
const qreal ZoomSteps[] = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
constexpr qreal MinZoom = 0.25;
constexpr qreal MaxZoom = 4.0;
constexpr int PageGap = 16;   // grey border around the page, in pixels
constexpr int ShadowSize = 4; // pixels

// The printer chosen last, so that the next print offers it again.
QString &lastPrinterName()
{
    // A function-local static, shared by every preview and every printWithDialog call for the life
    // of the process; it stays empty until a native printer has been chosen.
    static QString name;
    return name;
}

// A file name from a report title: characters no file system takes become "_".
QString fileNameFor(const QString &title)
{
    // For example, " a/b:c " becomes "a_b_c". Control characters below 32 are replaced too, and an
    // empty or all-blank title falls back to "Bericht".
    QString name = title.trimmed();
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    for (QChar &c : name)
        if (forbidden.contains(c) || c.unicode() < 32)
            c = QLatin1Char('_');
    return name.isEmpty() ? QStringLiteral("Bericht") : name;
}

} // namespace

ReportPreview::ReportPreview(frame::AppContext &ctx, Layout layout, QWidget *parent)
    : QDialog(parent), m_ctx(ctx), m_layout(std::move(layout))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QStringLiteral("Vorschau – %1").arg(m_layout.title));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    buildWidgets();

    // Asks for 980 by 1100 pixels but at most nine tenths of the available screen; on a screen 768
    // pixels high the height becomes 691. Without a screen, 1024 by 768 is assumed.
    const QSize wanted(980, 1100);
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    resize(std::min(wanted.width(), screen.width() * 9 / 10), std::min(wanted.height(), screen.height() * 9 / 10));
    // The fit mode starts as Width, so the starting zoom comes from the viewport. The event filter
    // recomputes it whenever the viewport is resized later.
    applyFit();
    // m_page is already 0 here, but the pixmap is still null, so showPage still renders the first
    // page.
    showPage(0);
    // Arrow keys and Page Up/Down go to the page, not to the first button.
    m_scroll->setFocus();
}

QToolButton *ReportPreview::addButton(const QString &name, const QString &text, const QString &tip, int icon)
{
    auto *b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    // Navigation shows the style's arrows; the other buttons are read by their text.
    if (icon >= 0) {
        b->setIcon(style()->standardIcon(QStyle::StandardPixmap(icon)));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    return b;
}

void ReportPreview::buildWidgets()
{
    m_print = addButton(QStringLiteral("ButtonDrucken"), QStringLiteral("Drucken …"),
                        QStringLiteral("Bericht drucken (Strg+P)"), -1);
    m_pdf = addButton(QStringLiteral("ButtonPdf"), QStringLiteral("Als PDF speichern"),
                      QStringLiteral("Bericht als PDF-Datei speichern"), -1);
    m_first = addButton(QStringLiteral("ButtonErsteSeite"), QStringLiteral("|<"), QStringLiteral("Erste Seite"),
                        QStyle::SP_MediaSkipBackward);
    m_previous = addButton(QStringLiteral("ButtonVorherigeSeite"), QStringLiteral("<"),
                           QStringLiteral("Vorherige Seite (Bild auf)"), QStyle::SP_MediaSeekBackward);
    m_next = addButton(QStringLiteral("ButtonNaechsteSeite"), QStringLiteral(">"),
                       QStringLiteral("Nächste Seite (Bild ab)"), QStyle::SP_MediaSeekForward);
    m_last = addButton(QStringLiteral("ButtonLetzteSeite"), QStringLiteral(">|"), QStringLiteral("Letzte Seite"),
                       QStyle::SP_MediaSkipForward);
    m_zoomOut = addButton(QStringLiteral("ButtonVerkleinern"), QStringLiteral("–"), QStringLiteral("Verkleinern"), -1);
    m_zoomIn = addButton(QStringLiteral("ButtonVergroessern"), QStringLiteral("+"), QStringLiteral("Vergrößern"), -1);
    m_fitWidth = addButton(QStringLiteral("ButtonSeitenbreite"), QStringLiteral("Seitenbreite"),
                           QStringLiteral("Seite auf Fensterbreite"), -1);
    m_fitPage = addButton(QStringLiteral("ButtonGanzeSeite"), QStringLiteral("Ganze Seite"),
                          QStringLiteral("Ganze Seite im Fenster"), -1);
    for (QToolButton *b : {m_zoomOut, m_zoomIn})
        b->setMinimumWidth(28);

    m_pageSpin = new QSpinBox(this);
    m_pageSpin->setObjectName(QStringLiteral("SpinBoxSeite"));
    // The minimum is 1 even for a layout with no pages, so the range stays valid.
    m_pageSpin->setRange(1, std::max(1, m_layout.pageCount()));
    // Without keyboard tracking, valueChanged fires only on Enter or when focus leaves. Typing
    // "12" therefore doesn't jump to page 1 first.
    m_pageSpin->setKeyboardTracking(false);
    m_pageSpin->setAlignment(Qt::AlignRight);
    m_pageSpin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_pageSpin->setMinimumWidth(m_pageSpin->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
    m_pageCount = new QLabel(QStringLiteral("von %1").arg(m_layout.pageCount()), this);
    m_pageCount->setObjectName(QStringLiteral("LabelSeitenzahl"));
    m_zoomLabel = new QLabel(this);
    m_zoomLabel->setObjectName(QStringLiteral("LabelZoom"));
    m_zoomLabel->setAlignment(Qt::AlignCenter);
    m_zoomLabel->setMinimumWidth(m_zoomLabel->fontMetrics().horizontalAdvance(QStringLiteral("0000 %")));

    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("ButtonSchliessen"));
    close->setText(QStringLiteral("Schließen"));
    close->setAutoRaise(true);

    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("PanelWerkzeuge"));
    bar->setFrameShape(QFrame::StyledPanel);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 3, 6, 3);
    row->setSpacing(4);
    // Each separator is a sunken vertical line with 4 pixels of extra space on both sides.
    auto separator = [&] {
        auto *line = new QFrame(bar);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        row->addSpacing(4);
        row->addWidget(line);
        row->addSpacing(4);
    };
    row->addWidget(m_print);
    row->addWidget(m_pdf);
    separator();
    row->addWidget(m_first);
    row->addWidget(m_previous);
    row->addWidget(new QLabel(QStringLiteral("Seite"), bar));
    row->addWidget(m_pageSpin);
    row->addWidget(m_pageCount);
    row->addWidget(m_next);
    row->addWidget(m_last);
    separator();
    row->addWidget(m_zoomOut);
    row->addWidget(m_zoomLabel);
    row->addWidget(m_zoomIn);
    row->addWidget(m_fitWidth);
    row->addWidget(m_fitPage);
    row->addStretch(1);
    row->addWidget(close);

    // Created without a parent; setWidget gives the scroll area ownership of it.
    m_pageView = new QLabel;
    m_pageView->setObjectName(QStringLiteral("LabelSeite"));
    m_pageView->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ScrollAreaSeite"));
    m_scroll->setWidget(m_pageView);
    // The label is stretched to fill the viewport and centres the pixmap. The minimum size set in
    // renderPage brings up scroll bars once the page is larger than the viewport.
    m_scroll->setWidgetResizable(true);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->viewport()->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_scroll, 1);

    connect(m_print, &QToolButton::clicked, this, &ReportPreview::print);
    connect(m_pdf, &QToolButton::clicked, this, &ReportPreview::saveAsPdf);
    connect(m_first, &QToolButton::clicked, this, &ReportPreview::firstPage);
    connect(m_previous, &QToolButton::clicked, this, &ReportPreview::previousPage);
    connect(m_next, &QToolButton::clicked, this, &ReportPreview::nextPage);
    connect(m_last, &QToolButton::clicked, this, &ReportPreview::lastPage);
    connect(m_zoomIn, &QToolButton::clicked, this, &ReportPreview::zoomIn);
    connect(m_zoomOut, &QToolButton::clicked, this, &ReportPreview::zoomOut);
    connect(m_fitWidth, &QToolButton::clicked, this, &ReportPreview::fitWidth);
    connect(m_fitPage, &QToolButton::clicked, this, &ReportPreview::fitPage);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    // The spin box counts from 1, and showPage takes an index from 0.
    connect(m_pageSpin, &QSpinBox::valueChanged, this, [this](int v) { showPage(v - 1); });

    // Each QShortcut is parented to the dialog and connected straight to the given slot.
    auto shortcut = [this](const QKeySequence &keys, void (ReportPreview::*slot)()) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence::MoveToNextPage, &ReportPreview::nextPage);
    shortcut(QKeySequence::MoveToPreviousPage, &ReportPreview::previousPage);
    shortcut(QKeySequence::MoveToStartOfDocument, &ReportPreview::firstPage);
    shortcut(QKeySequence::MoveToEndOfDocument, &ReportPreview::lastPage);
    shortcut(QKeySequence::ZoomIn, &ReportPreview::zoomIn);
    shortcut(QKeySequence::ZoomOut, &ReportPreview::zoomOut);
    shortcut(QKeySequence::Print, &ReportPreview::print);
}

qreal ReportPreview::screenDotsPerMm() const
{
    // At 96 logical dpi this gives about 3.78 pixels per mm, which is the scale that zoom 1.0
    // uses.
    return logicalDpiX() / 25.4;
}

void ReportPreview::showPage(int index)
{
    // The max with 0 keeps the upper bound valid for a layout without pages, so the index becomes
    // 0.
    const int page = std::clamp(index, 0, std::max(0, m_layout.pageCount() - 1));
    // The page is rendered again only when it changes, or when nothing has been drawn yet. Only
    // then is the view scrolled back to the top.
    const bool changed = page != m_page || m_pageView->pixmap().isNull();
    m_page = page;
    if (changed) {
        renderPage();
        m_scroll->verticalScrollBar()->setValue(0);
    }
    updateControls();
}

void ReportPreview::setZoom(qreal zoom)
{
    // Clamped to 0.25..4.0. The fit mode is left as it is; zoomIn and zoomOut reset it before
    // calling this.
    m_zoom = std::clamp(zoom, MinZoom, MaxZoom);
    renderPage();
    updateControls();
}

void ReportPreview::zoomIn()
{
    m_fit = Fit::None;
    // Takes the first step clearly above the current zoom. A fitted zoom of 0.83 goes to 1.0, and
    // 1.0 goes to 1.25. The 0.01 margin keeps a zoom of 0.999 from stopping at 1.0.
    for (qreal step : ZoomSteps)
        if (step > m_zoom + 0.01) {
            setZoom(step);
            return;
        }
    setZoom(MaxZoom);
}

void ReportPreview::zoomOut()
{
    m_fit = Fit::None;
    // The mirror of zoomIn: walking down from the top, 0.83 goes to 0.75.
    for (auto it = std::rbegin(ZoomSteps); it != std::rend(ZoomSteps); ++it)
        if (*it < m_zoom - 0.01) {
            setZoom(*it);
            return;
        }
    setZoom(MinZoom);
}

void ReportPreview::fitWidth()
{
    m_fit = Fit::Width;
    applyFit();
    renderPage();
    updateControls();
}

void ReportPreview::fitPage()
{
    m_fit = Fit::Page;
    applyFit();
    renderPage();
    updateControls();
}

void ReportPreview::applyFit()
{
    if (m_fit == Fit::None)
        return;
    const QSizeF mm = m_layout.page.sizeMm();
    const qreal dpmm = screenDotsPerMm();
    // Keep room for a vertical scroll bar, so that fitting the width does not
    // bring up a horizontal one.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize view = m_scroll->viewport()->size();
    // Scale at which the page fits the viewport's width, less the gap on both sides, the shadow
    // and room for a scroll bar. For example, 900 pixels wide, a 16-pixel bar, 96 dpi and 210 mm
    // paper give 848 / 793.7 ≈ 1.07.
    const qreal byWidth = (view.width() - 2 * PageGap - ShadowSize - scrollBar) / (mm.width() * dpmm);
    const qreal byHeight = (view.height() - 2 * PageGap - ShadowSize) / (mm.height() * dpmm);
    // Whole-page fit takes the smaller factor, so both width and height fit.
    m_zoom = std::clamp(m_fit == Fit::Width ? byWidth : std::min(byWidth, byHeight), MinZoom, MaxZoom);
}

void ReportPreview::renderPage()
{
    const qreal dpr = devicePixelRatioF();
    // The page is rendered in device pixels, and the pixmap's ratio is set to match. On
    // high-density screens the page stays sharp, and its size in logical pixels doesn't change.
    const qreal dpmm = screenDotsPerMm() * m_zoom * dpr;
    const QImage page = reports::renderPage(m_layout, m_page, dpmm);
    // The sheet with a soft shadow at its right and bottom edge.
    const int shadow = qRound(ShadowSize * dpr);
    QImage framed(page.width() + shadow, page.height() + shadow, QImage::Format_ARGB32_Premultiplied);
    framed.fill(Qt::transparent);
    {
        QPainter p(&framed);
        // Rectangles are drawn from the outermost to the innermost, each offset by i. Alpha 40/i +
        // 10 is 20 at i = 4 and 50 at i = 1, so the shadow grows darker towards the sheet. The
        // page is then drawn over the overlap.
        for (int i = shadow; i > 0; --i)
            p.fillRect(QRect(i, i, page.width(), page.height()), QColor(0, 0, 0, 40 / i + 10));
        p.drawImage(0, 0, page);
        p.setPen(QColor(150, 150, 150));
        p.drawRect(QRect(0, 0, page.width() - 1, page.height() - 1));
    }
    QPixmap pixmap = QPixmap::fromImage(framed);
    pixmap.setDevicePixelRatio(dpr);
    m_pageView->setPixmap(pixmap);
    // The minimum size includes the grey gap on both sides, so the scroll area starts to scroll as
    // soon as the page and its gaps no longer fit.
    m_pageView->setMinimumSize(pixmap.deviceIndependentSize().toSize() + QSize(2 * PageGap, 2 * PageGap));
}

QPixmap ReportPreview::pagePixmap() const
{
    return m_pageView->pixmap();
}

void ReportPreview::updateControls()
{
    const int last = m_layout.pageCount() - 1;
    m_first->setEnabled(m_page > 0);
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(m_page < last);
    m_last->setEnabled(m_page < last);
    // Blocks valueChanged so that setting the number doesn't call showPage again.
    const QSignalBlocker block(m_pageSpin);
    m_pageSpin->setValue(m_page + 1);
    m_zoomIn->setEnabled(m_zoom < MaxZoom - 0.001);
    m_zoomOut->setEnabled(m_zoom > MinZoom + 0.001);
    m_zoomLabel->setText(QStringLiteral("%1 %").arg(qRound(m_zoom * 100)));
    // Making both buttons checkable lets them appear pressed while their fit mode is active.
    m_fitWidth->setCheckable(true);
    m_fitWidth->setChecked(m_fit == Fit::Width);
    m_fitPage->setCheckable(true);
    m_fitPage->setChecked(m_fit == Fit::Page);
}

void ReportPreview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    resetWaitCursor();
}

// A fitted page follows the size of the window; Ctrl and the mouse wheel
// zoom, as in other programs' previews.
bool ReportPreview::eventFilter(QObject *watched, QEvent *event)
{
    // A null pixmap forces the first render even when the zoom didn't change. Resize events are
    // never consumed and go on to the base class.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize && m_fit != Fit::None) {
        const qreal before = m_zoom;
        applyFit();
        // A scroll bar coming or going resizes the viewport again; only a
        // real change of scale is worth a new picture.
        if (std::abs(m_zoom - before) > 0.002 || m_pageView->pixmap().isNull()) {
            renderPage();
            updateControls();
        }
    }
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        // Ctrl+wheel is consumed, so the scroll area doesn't scroll as well; a purely horizontal
        // wheel is consumed without zooming. A wheel without Ctrl falls through to normal
        // scrolling.
        if (wheel->modifiers() & Qt::ControlModifier) {
            if (wheel->angleDelta().y() > 0)
                zoomIn();
            else if (wheel->angleDelta().y() < 0)
                zoomOut();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ReportPreview::print()
{
    // Passes the page shown, so that "current page" in the dialog prints that page.
    printWithDialog(m_ctx, m_layout, this, m_page);
}

void ReportPreview::saveAsPdf()
{
    // Suggests the title as file name in the work folder.
    const QString suggested = QDir(m_ctx.folders.work).filePath(fileNameFor(m_layout.title) + QStringLiteral(".pdf"));
    QString file = m_ctx.dialogs.saveFileName(QStringLiteral("Als PDF speichern"), suggested,
                                              QStringLiteral("PDF-Dateien (*.pdf)"));
    if (file.isEmpty())
        return;
    // Adds ".pdf" when it is missing; "Bericht.PDF" is kept as it is.
    if (!file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        file += QStringLiteral(".pdf");
    // The wait cursor is restored before any error dialog appears.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const store::Result r = exportPdf(m_layout, file);
    QGuiApplication::restoreOverrideCursor();
    if (!r)
        m_ctx.dialogs.error(r.message);
}

bool printWithDialog(frame::AppContext &ctx, const Layout &layout, QWidget *parent, int currentPage)
{
    resetWaitCursor();
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, layout);
    // Offers the printer chosen last time, if there was one.
    if (!lastPrinterName().isEmpty())
        printer.setPrinterName(lastPrinterName());
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("QPrintDialog"));
    dialog.setWindowTitle(QStringLiteral("Drucken"));
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCurrentPage |
                      QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // The dialog's page numbers count from 1 up to the report's page count.
    dialog.setMinMax(1, layout.pageCount());
    if (ctx.dialogs.exec(dialog) != QDialog::Accepted)
        return false;
    // Only a real printer is remembered; printing to a file leaves the stored name alone. The name
    // is stored even if printing then fails.
    if (printer.outputFormat() == QPrinter::NativeFormat)
        lastPrinterName() = printer.printerName();
    const store::Result r = printLayout(printer, layout, currentPage);
    if (!r) {
        ctx.dialogs.error(r.message);
        return false;
    }
    return true;
}

bool printReport(frame::AppContext &ctx, const Report &report, QWidget *parent)
{
    // There is no preview here, so a "current page" choice prints page index 0.
    return printWithDialog(ctx, layoutReport(report), parent);
}

void showReport(frame::AppContext &ctx, const Report &report, QWidget *parent)
{
    // The layout is computed once and owned by the preview. The dialog lives on the stack and is
    // destroyed when exec returns.
    ReportPreview preview(ctx, layoutReport(report), parent);
    resetWaitCursor();
    ctx.dialogs.exec(preview);
}

} // namespace zelo::reports
