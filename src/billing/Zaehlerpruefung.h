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

} // namespace zelo::billing
