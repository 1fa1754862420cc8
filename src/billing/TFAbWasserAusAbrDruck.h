#pragma once

#include "Zaehlerart.h"
#include "reports/Report.h"
#include "store/Database.h"

#include <QDateTime>

namespace zelo::billing {

// The bill list: every bill of the business year by meter number with its
// quantities and amounts, and a legend of the bill types.
class TFAbWasserAusAbrDruck
{
public:
    static QString titel(const Zaehlerart &art) { return art.wort + QStringLiteral("abrechnungen"); }
    // The list's rows; refused without billing period of the year.
    static store::Read<std::vector<reports::Row>> rows(const store::Database &db, const Zaehlerart &art, int jahr);
    // einheit: the unit stored for the kind, in the quantity columns' titles.
    static reports::Report build(const Zaehlerart &art, const QString &einheit, int jahr,
                                 std::vector<reports::Row> rows, const QString &verein, const QDateTime &printDate);
    static store::Result create(store::Database &db, const Zaehlerart &art, int jahr, const QDateTime &printDate,
                                reports::Report &report);
    // The legend lines "Std: Standardabrechnung, …", one per bill type.
    static QStringList legende();
};

} // namespace zelo::billing
