#include "KontenplanMenu.h"

#include "TFBuchStammKPlan.h"
#include "TFBuchStammSteuer.h"
#include "frame/AppContext.h"

namespace zelo::accounting {

void openKontenplan(frame::AppContext &ctx, QWidget *parent)
{
    TFBuchStammKPlan dialog(ctx, parent);
    ctx.dialogs.exec(dialog);
}

void openSteuersaetze(frame::AppContext &ctx, QWidget *parent)
{
    TFBuchStammSteuer dialog(ctx, parent);
    ctx.dialogs.exec(dialog);
}

} // namespace zelo::accounting
