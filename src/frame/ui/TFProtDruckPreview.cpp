/*
 * Builds the TFProtDruck report into a local Report and hands it to the preview; a failed build
 * shows its message instead.
 */
#include "TFProtDruckPreview.h"

#include "frame/AppContext.h"
#include "frame/TFProtDruck.h"
#include "reports/ui/ReportPreview.h"

namespace zelo::frame {

void showTFProtDruck(AppContext &ctx, QWidget *parent)
{
    reports::Report report;
    const store::Result r = TFProtDruck::create(ctx, report);
    if (!r) {
        ctx.dialogs.error(r.message);
        return;
    }
    reports::showReport(ctx, report, parent);
}

} // namespace zelo::frame
