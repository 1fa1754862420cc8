#pragma once

#include "Database.h"
#include "Result.h"

namespace zelo::store {

// Brings a data folder of an older layout (PRAGMA user_version below
// Database::StoreVersion) up to the current one, step by step, each step in
// one transaction and recorded as a row of VERSION.
Result upgradeLayout(Database &db, int fromVersion);

} // namespace zelo::store
