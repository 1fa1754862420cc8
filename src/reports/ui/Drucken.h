#pragma once

#include "reports/Layout.h"
#include "store/Result.h"

class QPrinter;

namespace zelo::reports {

// Printing through QPrinter lives here, beside the preview, because QPrinter
// comes with Qt Widgets; the report library itself paints and writes PDFs
// with Qt Gui alone.

// Sets paper, orientation and document name; the report draws its own margins.
void preparePrinter(QPrinter &printer, const Layout &layout);

// Prints the pages the printer's range asks for (all, a page range, or the
// current page: the index given, counted from 0).
store::Result printLayout(QPrinter &printer, const Layout &layout, int currentPage = 0);

} // namespace zelo::reports
