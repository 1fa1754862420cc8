#include "Menue.h"

#include "TFBuchBuchEBWert.h"
#include "TFBuchBuchVorlauf.h"
#include "TFBuchStammKPlan.h"
#include "TFBuchStammSteuer.h"
#include "frame/ui/Menueregister.h"

namespace zelo::accounting {

void menueEintragen(frame::Menueregister &r)
{
    r.bildschirm<TFBuchStammKPlan>(QStringLiteral("MenuKontenplan"));
    r.bildschirm<TFBuchStammSteuer>(QStringLiteral("MenuSteuersaetze"));
    r.bildschirm<TFBuchBuchVorlauf>(QStringLiteral("MenuBelege"));
    r.bildschirm<TFBuchBuchEBWert>(QStringLiteral("MenuEBWerte"));
}

} // namespace zelo::accounting
