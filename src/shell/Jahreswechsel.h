#pragma once

#include "store/Database.h"
#include "store/Result.h"

namespace zelo::frame {

class AppContext;

// The change to a new calendar year at start-up: closing-control rows, the
// accounts of the new year and, when the business year lags behind, the move
// of the invoicing year. Start-up calls it inside its transaction, so the
// whole change stands or falls with start-up's commit; called without one,
// every step commits on its own as it goes.
store::Result JahreswechselKalender(AppContext &ctx, int jahr);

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

} // namespace zelo::frame
