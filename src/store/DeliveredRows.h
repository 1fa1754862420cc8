#pragma once

#include "Result.h"

namespace zelo::store {

class Database;

// The rows a new data folder is delivered with, inserted inside the creating
// transaction.
Result insertDeliveredRows(Database &db);

Result insertCoreDeliveredRows(Database &db);       // version, folders, code tables
Result insertAccountingDeliveredRows(Database &db); // account framework and control tables

} // namespace zelo::store
