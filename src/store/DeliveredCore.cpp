#include "DeliveredRows.h"

#include "Database.h"

namespace zelo::store {

Result insertCoreDeliveredRows(Database &)
{
    return Result::success();
}

} // namespace zelo::store
