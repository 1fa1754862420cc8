#pragma once

#include "reports/Report.h"
#include "store/Result.h"

#include <QDateTime>
#include <vector>

namespace zelo::frame {

class AppContext;

// The protocol report: every line of PROTOKOLL in Nr order, one detail line
// each, on A4 portrait under the title "Protokoll" with the print date and
// "Seite n von m". Protocol lines build their columns from blanks, so they
// are set in the fixed-width face.
class TFProtDruck
{
public:
    static inline const QString Title = QStringLiteral("Protokoll");
    static constexpr qreal LineHeight = 4.2; // mm

    // Reads PROTOKOLL and builds the report, dated now by the context's clock.
    static store::Result create(AppContext &ctx, reports::Report &report);
    // The report over lines already read (each row has the field "Text").
    static reports::Report build(std::vector<reports::Row> rows, const QDateTime &printDate);
};

} // namespace zelo::frame
