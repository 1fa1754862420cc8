#pragma once

#include "Layout.h"
#include "store/Result.h"

#include <QImage>

class QPainter;

namespace zelo::reports {

// Paints one laid-out page with the sheet's top left corner at the painter's
// origin, at the given scale in device pixels per millimetre. Preview,
// printer (reports/ui/Drucken.h) and PDF all paint through here.
void paintPage(QPainter &painter, const Layout &layout, int pageIndex, qreal dotsPerMm);

// The page as a white image of the given scale (preview, screenshots).
QImage renderPage(const Layout &layout, int pageIndex, qreal dotsPerMm);

// Writes all pages as a PDF file. The file is replaced only when the new one
// is complete, so a failure leaves an existing file as it was.
store::Result exportPdf(const Layout &layout, const QString &fileName);

// The hourglass a caller set while preparing the report is taken back: the
// preview and printing need the normal pointer.
void resetWaitCursor();

} // namespace zelo::reports
