#include "Schema.h"

namespace zelo::store {

void addListTables(std::vector<Table> &)
{
}

} // namespace zelo::store
