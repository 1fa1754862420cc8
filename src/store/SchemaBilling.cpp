#include "Schema.h"

namespace zelo::store {

void addBillingTables(std::vector<Table> &)
{
}

} // namespace zelo::store
