/*
 * Sends a laid-out report to a QPrinter. preparePrinter copies the title, full-page mode and page
 * layout to the printer, so the report's own margins apply. printLayout then turns the printer's
 * chosen range into 0-based page indices and paints each page through paintPage at the printer's
 * resolution. Failures come back as a Result with a German message.
 */
#include "Drucken.h"

#include "reports/Render.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace zelo::reports {

using store::Result;

void preparePrinter(QPrinter &printer, const Layout &layout)
{
    printer.setDocName(layout.title);
    printer.setFullPage(true);
    printer.setPageLayout(layout.page.pageLayout());
}

Result printLayout(QPrinter &printer, const Layout &layout, int currentPage)
{
    int first = 0;
    int last = layout.pageCount() - 1;
    // The printer's page numbers count from 1, and a fromPage of 0 means no range was given. A
    // reversed range such as 3 to 2 becomes pages 3 to 3, i.e. indices 2..2, capped at the last
    // page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage() - 1);
        last = std::min(last, std::max(printer.toPage(), printer.fromPage()) - 1);
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        first = last = std::clamp(currentPage, 0, last);
    }
    if (first > last)
        return Result::failure(QStringLiteral("Der gewählte Seitenbereich enthält keine Seite des Berichts."));

    QPainter painter;
    if (!painter.begin(&printer))
        return Result::failure(QStringLiteral("Der Drucker kann nicht angesprochen werden."));
    // The printer's dots per inch divided by 25.4 gives dots per millimetre; for example, 1200 dpi
    // gives about 47.2.
    const qreal dotsPerMm = printer.resolution() / 25.4;
    for (int i = first; i <= last; ++i) {
        // Every page but the first needs a new sheet first. If that fails, i is both the index of
        // the failed page and the 1-based number of the last page printed.
        if (i > first && !printer.newPage()) {
            painter.end();
            return Result::failure(QStringLiteral("Der Druck wurde nach Seite %1 abgebrochen.").arg(i));
        }
        paintPage(painter, layout, i, dotsPerMm);
    }
    if (!painter.end())
        return Result::failure(QStringLiteral("Der Druck konnte nicht abgeschlossen werden."));
    return Result::success();
}

} // namespace zelo::reports
