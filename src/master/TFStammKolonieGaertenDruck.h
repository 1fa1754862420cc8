#pragma once

#include "reports/Report.h"
#include "store/Database.h"
#include "store/Result.h"

#include <QDateTime>
#include <vector>

namespace zelo::frame {
class AppContext;
}

namespace zelo::master {

// The gardens of one colony, headed "Kolonie Nr.<n>      Obmann: <warden>":
// number, areas, flat residential fee, tenant, residential-fee mode and the
// water and electricity meters of each garden; the sums of the areas and of
// the flat fees under "Summe:". A4 landscape.
class TFStammKolonieGaertenDruck
{
public:
    static store::Result create(frame::AppContext &ctx, int kolonieNr, reports::Report &report);
    // The heading of the list for a colony and its warden's "Vorname Name".
    static QString titel(int kolonieNr, const QString &obmann);
    static store::Result rows(const store::Database &db, int kolonieNr, std::vector<reports::Row> &rows);
    static reports::Report build(const QString &titel, const QString &waehrung, std::vector<reports::Row> rows,
                                 const QDateTime &druckdatum);
};

} // namespace zelo::master
