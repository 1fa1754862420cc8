#pragma once

#include "store/Database.h"

#include <QStringList>

namespace zelo::accounting {

// Checks that the books of a year hold together: over all accounts of the year
// the Soll totals add up to the Haben totals, and every account's Stand, Saldo
// and SaldoText follow from its totals and its normal side. Gives one German
// finding per fault, none when all is well.
//
// Under the income-surplus statement (closing procedure "e") the income and
// expense accounts receive the gross amounts and the tax accounts only record
// the tax contained in them, so the tax accounts stay out of the Soll/Haben sum
// of such a year (they are still checked one by one).
QStringList Kontenpruefung(store::Database &db, int jahr);

} // namespace zelo::accounting
