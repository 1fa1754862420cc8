#pragma once

#include "Layout.h"
#include "store/Result.h"

#include <QImage>

class QPainter;
class QPrinter;

namespace zelo::reports {

// Paints one laid-out page with the sheet's top left corner at the painter's
// origin, at the given scale in device pixels per millimetre. Preview,
// printer and PDF all paint through here.
void paintPage(QPainter &painter, const Layout &layout, int pageIndex, qreal dotsPerMm);

// The page as a white image of the given scale (preview, screenshots).
QImage renderPage(const Layout &layout, int pageIndex, qreal dotsPerMm);

// Sets paper, orientation and document name; the report draws its own margins.
void preparePrinter(QPrinter &printer, const Layout &layout);

// Prints the pages the printer's range asks for (all, a page range, or the
// current page: the index given, counted from 0).
store::Result printLayout(QPrinter &printer, const Layout &layout, int currentPage = 0);

// Writes all pages as a PDF file. The file is replaced only when the new one
// is complete, so a failure leaves an existing file as it was.
store::Result exportPdf(const Layout &layout, const QString &fileName);

// The hourglass a caller set while preparing the report is taken back: the
// preview and printing need the normal pointer.
void resetWaitCursor();

} // namespace zelo::reports
