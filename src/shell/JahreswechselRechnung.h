#pragma once

#include "store/Database.h"
#include "store/Result.h"

namespace zelo::frame {

class AppContext;

// Prepares invoicing year n from year n - 1 by running the areas' own steps in
// order: posting items (accounting), invoice texts, levies and insurances (by
// slot URNr / VRNr) with their accounts, the members' levy and insurance
// assignments and the meter billing periods (billing); then the business year
// becomes n and the last year with invoices n - 1. Every copied row is
// committed on its own unless the caller holds a transaction. Running it again
// for the same year adds nothing already present.
store::Result JahreswechselRechnung(AppContext &ctx, int jahr);

} // namespace zelo::frame
