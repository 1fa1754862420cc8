/*
 * Returns a success result for any context and year, changing nothing.
 */
#include "Jahreswechsel.h"

namespace zelo::frame {

store::Result JahreswechselKalender(AppContext &, int)
{
    return store::Result::success();
}

} // namespace zelo::frame
