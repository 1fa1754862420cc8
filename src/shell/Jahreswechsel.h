#pragma once

#include "store/Database.h"
#include "store/Result.h"

namespace zelo::frame {

class AppContext;

// The change to a new calendar year at start-up: runs the areas' steps in
// order (closing-control rows and the accounts of the new year from
// accounting, and, when the business year lags behind, the move of the
// invoicing year). Start-up calls it inside its transaction, so the
// whole change stands or falls with start-up's commit; called without one,
// every step commits on its own as it goes.
store::Result JahreswechselKalender(AppContext &ctx, int jahr);

} // namespace zelo::frame
