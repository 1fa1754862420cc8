#include "DeliveredRows.h"

#include "Database.h"

namespace zelo::store {

Result insertAccountingDeliveredRows(Database &)
{
    return Result::success();
}

} // namespace zelo::store
