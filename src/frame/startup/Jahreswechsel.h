#pragma once

#include "store/Result.h"

namespace zelo::frame {

class AppContext;

// The change to a new calendar year at start-up: closing-control rows, the
// accounts of the new year and, when the business year lags behind, the move
// of the invoicing year. Runs inside the caller's transaction.
store::Result JahreswechselKalender(AppContext &ctx, int jahr);

} // namespace zelo::frame
