#pragma once

#include "reports/Report.h"
#include "store/Database.h"
#include "store/Result.h"

#include <vector>

namespace zelo::billing {

// The overview lists "Übersicht" of the insurances and levies of a year.
// Rows carry the fields Nr, Bezeichnung, Kurzbez, Beitrag and Betrag as texts;
// a tier of a tiered insurance is a row of its own below its insurance.
store::Result Versicherungsuebersicht_zeilen(store::Database &db, int jahr, std::vector<reports::Row> &rows);
store::Result Umlagenuebersicht_zeilen(store::Database &db, int jahr, std::vector<reports::Row> &rows);

// "Versicherungen    Jahresrechnung 2024" or "Umlagen   Jahresrechnung 2024"
// with the association's name below.
reports::Report Versicherungsuebersicht(std::vector<reports::Row> rows, int jahr, const QString &verein,
                                        const QDateTime &printDate);
reports::Report Umlagenuebersicht(std::vector<reports::Row> rows, int jahr, const QString &verein,
                                  const QDateTime &printDate);

} // namespace zelo::billing
