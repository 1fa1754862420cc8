#pragma once

#include "Zaehlerart.h"
#include "reports/Report.h"
#include "store/Database.h"

#include <QDateTime>

namespace zelo::billing {

// The consumption overview: per meter (by meter number) the consumption of
// the billing period's closing year between its two yearly readings, beside
// the consumption of the year before.
class TFAbWasserAusVerbrDruck
{
public:
    static inline const QString Titel = QStringLiteral("Verbrauchsübersicht");
    // Refused without billing period of the year.
    static store::Read<std::vector<reports::Row>> rows(const store::Database &db, const Zaehlerart &art, int jahr,
                                                       int *verbrauchsjahr = nullptr);
    // einheit: the unit stored for the kind, in the quantity columns' titles.
    static reports::Report build(const Zaehlerart &art, const QString &einheit, int verbrauchsjahr,
                                 std::vector<reports::Row> rows, const QString &verein, const QDateTime &printDate);
    static store::Result create(store::Database &db, const Zaehlerart &art, int jahr, const QDateTime &printDate,
                                reports::Report &report);
};

} // namespace zelo::billing
