#include "Menue.h"

#include "TFBuchStammKPlan.h"
#include "TFBuchStammSteuer.h"
#include "frame/ui/Menueregister.h"

namespace zelo::accounting {

void menueEintragen(frame::Menueregister &r)
{
    r.bildschirm<TFBuchStammKPlan>(QStringLiteral("MenuKontenplan"));
    r.bildschirm<TFBuchStammSteuer>(QStringLiteral("MenuSteuersaetze"));
}

} // namespace zelo::accounting
