#include "Schema.h"

namespace zelo::store {

void addMeterTables(std::vector<Table> &)
{
}

} // namespace zelo::store
