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

// The garden list "Gärten" (or "Freie Gärten": only gardens without tenant):
// one line per garden in key order with number, colony and its name, area,
// price class, and the modes of residential fee and public charges each
// with the area or the flat amount it uses. A4 landscape; following pages
// are headed "... (Fortsetzung)"; the association's name and the print date
// stand in the head.
class TFStammGartenListeDruck
{
public:
    static QString titel(bool nurFreie) { return nurFreie ? QStringLiteral("Freie Gärten") : QStringLiteral("Gärten"); }

    static store::Result create(frame::AppContext &ctx, bool nurFreie, reports::Report &report);
    static store::Result rows(const store::Database &db, bool nurFreie, const QString &waehrung,
                              std::vector<reports::Row> &rows);
    static reports::Report build(bool nurFreie, const QString &verein, std::vector<reports::Row> rows,
                                 const QDateTime &druckdatum);
};

} // namespace zelo::master
