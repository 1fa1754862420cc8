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

// "Übersicht Kolonien": every KOLONIE row with number, target and actual
// area, difference, day of calculation, number of gardens, warden (first
// name and surname) and name; the sums of target and actual area, difference
// and gardens at the end. A4 landscape.
class TFStammKolonieUebersichtDruck
{
public:
    static inline const QString Titel = QStringLiteral("Übersicht Kolonien");

    static store::Result create(frame::AppContext &ctx, reports::Report &report);
    static store::Result rows(const store::Database &db, std::vector<reports::Row> &rows);
    static reports::Report build(const QString &verein, std::vector<reports::Row> rows, const QDateTime &druckdatum);
};

} // namespace zelo::master
