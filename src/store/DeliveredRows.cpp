/*
 * Inserts the core rows, then the accounting rows only when the core ones succeeded, and returns
 * the first failure.
 */
#include "DeliveredRows.h"

#include "Database.h"

namespace zelo::store {

Result insertDeliveredRows(Database &db)
{
    Result r = insertCoreDeliveredRows(db);
    if (r)
        r = insertAccountingDeliveredRows(db);
    return r;
}

} // namespace zelo::store
