#pragma once

#include "KontenplanListe.h"
#include "reports/Report.h"
#include "store/Result.h"

#include <QDateTime>
#include <vector>

namespace zelo::frame {
class AppContext;
}

namespace zelo::accounting {

// The print "Kontenplan": the accounts of one year in number order with
// their kind, status, tax kind, tax key and statement item, under the
// association's name and the year, on A4 landscape.
class TFBuchStammKPlanDrucken
{
public:
    static inline const QString Title = QStringLiteral("Kontenplan");

    // Reads the accounts of the year and builds the report, dated now.
    static store::Result create(frame::AppContext &ctx, int jahr, reports::Report &report);
    // The rows of the print: Kontonr, Bezeichnung, Kontenart, Kontenstatus,
    // Steuerart, Steuer, Posten.
    static std::vector<reports::Row> rows(const std::vector<KontenplanZeile> &zeilen);
    static reports::Report build(std::vector<reports::Row> rows, const QString &verein, int jahr,
                                 const QDateTime &printDate);
};

} // namespace zelo::accounting
