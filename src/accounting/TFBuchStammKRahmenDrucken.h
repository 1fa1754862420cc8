#pragma once

#include "reports/Report.h"
#include "store/Database.h"
#include "store/Result.h"

#include <QDateTime>
#include <vector>

namespace zelo::frame {
class AppContext;
}

namespace zelo::accounting {

// The print "Kontenrahmen": every framework row in the order of its first
// account number, grouped visually by statement item: the item's name stands
// only on its first row and a rule separates the items. A4 landscape; the
// following pages are headed "Kontenrahmen (Fortsetzung)".
class TFBuchStammKRahmenDrucken
{
public:
    static inline const QString Title = QStringLiteral("Kontenrahmen");

    static store::Result create(frame::AppContext &ctx, reports::Report &report);
    // The rows: Abschlussposten (only on the first row of an item), NeuerPosten,
    // von, bis (empty for a single account), Bezeichnung, Art, Status, Steuer,
    // Nutzung, Aenderbar ("X" for a maintainable range).
    static store::Result rows(const store::Database &db, std::vector<reports::Row> &rows);
    static reports::Report build(std::vector<reports::Row> rows, const QDateTime &printDate);
};

} // namespace zelo::accounting
