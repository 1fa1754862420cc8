#pragma once

#include "store/Database.h"
#include "store/Result.h"

// The accounting area's steps of the change to a new booking year; the shell
// runs them in order (JahreswechselKalender).
namespace zelo::accounting {

// Closing control of the new booking year: confirms the row of the old year
// (when it is not yet confirmed; then the oldest open booking year moves on
// from the old year to the new one) and opens the row of the new year with the
// old year's closing procedure ("b" when the old year has no row).
store::Result AbschlusssteuerungFuellen(store::Database &db, int neuesJahr, int altesJahr);

// Opens the accounts of a booking year: the carry-forward accounts 9800 and
// 9801 first, then every account of the year before that the new year lacks,
// except the accounts of the annual invoices (they come with the posting
// items). Balances and totals start at zero.
store::Result Konten_uebernehmen(store::Database &db, int jahr);

// Entered vouchers not yet transferred keep their booking year open, so that
// the voucher screen still reaches them: when the change to a new year moved
// the oldest open booking year past the year of such vouchers (a year not
// before altesAbschlussjahr, the oldest open one before the change), it is
// set back to the earliest of them. gehalten receives that year, 0 when no
// year was held open.
store::Result Belegjahr_offen_halten(store::Database &db, int altesAbschlussjahr, int &gehalten);

} // namespace zelo::accounting
