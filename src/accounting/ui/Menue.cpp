/*
 * Registers the accounting screens in the main-menu register: the chart of accounts and the tax
 * rates are plain screen entries, while the voucher and opening-balance screens are wrapped so
 * that they open only after Abschlussform_OK agrees.
 */
#include "Menue.h"

#include "TFBuchBuchEBWert.h"
#include "TFBuchBuchVorlauf.h"
#include "TFBuchStammKPlan.h"
#include "TFBuchStammKPlanAbschluss.h"
#include "TFBuchStammSteuer.h"
#include "frame/ui/Menueregister.h"

namespace zelo::accounting {

namespace {

// A screen that posts opens only once the closing procedure of the booking
// year is confirmed (Abschlussform_OK).
template <class Screen> void nachAbschlussform(frame::Menueregister &r, const QString &menuName)
{
    r.eintragen(menuName, [](frame::AppContext &ctx, QWidget *eltern) {
        // A refusal ends the menu entry before the screen is created.
        if (!Abschlussform_OK(ctx, eltern))
            return;
        frame::Wartecursor warten;
        Screen screen(ctx, eltern);
        // The waiting state is ended before exec, so it does not last while the screen runs
        // modally.
        warten.beenden();
        ctx.dialogs.exec(screen);
    });
}

} // namespace

void menueEintragen(frame::Menueregister &r)
{
    r.bildschirm<TFBuchStammKPlan>(QStringLiteral("MenuKontenplan"));
    r.bildschirm<TFBuchStammSteuer>(QStringLiteral("MenuSteuersaetze"));
    nachAbschlussform<TFBuchBuchVorlauf>(r, QStringLiteral("MenuBelege"));
    nachAbschlussform<TFBuchBuchEBWert>(r, QStringLiteral("MenuEBWerte"));
}

} // namespace zelo::accounting
