#pragma once

#include "Zaehlerart.h"
#include "store/Database.h"

#include <QDate>

namespace zelo::billing {

// The checks of the hub's "Prüfen" menu; each empties the protocol and writes
// its lines there.

// Meters without a yearly reading in the year.
store::Result Zaehlerstaende_Pruefen(store::Database &db, const Zaehlerart &art, int jahr, const QDate &heute);
// Recomputes every garden's meter flag from the meters not deleted, then lists
// the gardens without a meter.
store::Result Gartenzuordnung_Pruefen(store::Database &db, const Zaehlerart &art, const QDate &heute);
// Meters whose garden has no tenant.
store::Result Paechterzuordnung_Pruefen(store::Database &db, const Zaehlerart &art, const QDate &heute);

// The year's bill check ("Prüfen", "Abrechnungen"): meters without a bill,
// a final bill without the successor's first bill, an intermediate bill
// without the first bill after it. Returns the count of findings.
store::Result Abrechnungen_Pruefen(store::Database &db, const Zaehlerart &art, int jahr, const QDate &heute,
                                   int *fehlend = nullptr);

} // namespace zelo::billing
