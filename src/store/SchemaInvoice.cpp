#include "Schema.h"

namespace zelo::store {

void addInvoiceTables(std::vector<Table> &)
{
}

} // namespace zelo::store
