#include "Schema.h"

namespace zelo::store {

void addAccountingTables(std::vector<Table> &)
{
}

} // namespace zelo::store
