#pragma once

#include "store/Database.h"
#include "store/Result.h"

#include <QString>

namespace zelo::accounting {

// The two tax rates: every tax key follows rate 1 or rate 2 (Prozentsatz).
// The rate as the screen shows it: Prozent of the first key of the rate, as
// a whole number ("19"); empty when the rate has no key.
store::Read<QString> Steuersatz_lesen(const store::Database &db, int prozentsatz);

// Sets the changed rates: Prozent of the first two keys of the rate and the
// names of the rate's four tax accounts ("Bilanz Mehrwert 19%" ...). A rate
// that is no whole number from 0 to 99 is refused and nothing is stored.
store::Result Steuersaetze_speichern(store::Database &db, const QString &satz1, const QString &satz2);

// A rate is a whole number of at most two digits.
bool Steuersatz_gueltig(const QString &text);
// "'<text>' ist kein gültiger Gleitkommawert."
QString KeinSteuersatzMeldung(const QString &text);

} // namespace zelo::accounting
