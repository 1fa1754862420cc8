#include "Schema.h"

namespace zelo::store {

void addMasterTables(std::vector<Table> &)
{
}

} // namespace zelo::store
