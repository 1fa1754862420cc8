#include "KontenplanMenu.h"

#include "TFBuchStammKPlan.h"
#include "TFBuchStammSteuer.h"
#include "frame/AppContext.h"

#include <QApplication>

namespace zelo::accounting {

namespace {

// The screen is created under the hourglass pointer and shown modally.
template <typename Screen> void oeffnen(frame::AppContext &ctx, QWidget *parent)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Screen screen(ctx, parent);
    QApplication::restoreOverrideCursor();
    ctx.dialogs.exec(screen);
}

} // namespace

void openKontenplan(frame::AppContext &ctx, QWidget *parent)
{
    oeffnen<TFBuchStammKPlan>(ctx, parent);
}

void openSteuersaetze(frame::AppContext &ctx, QWidget *parent)
{
    oeffnen<TFBuchStammSteuer>(ctx, parent);
}

} // namespace zelo::accounting
