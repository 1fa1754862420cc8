#include "Menue.h"

#include "TFAbWasser.h"
#include "frame/ui/Menueregister.h"

namespace zelo::billing {

void menueEintragen(frame::Menueregister &r)
{
    // One line per screen: r.bildschirm<TFScreen>(QStringLiteral("MenuName"));
    // Meter billing: one hub for both kinds.
    r.bildschirm<TFAbWasser>(QStringLiteral("MenuWasserabrechnung"));
    r.bildschirm<TFAbStrom>(QStringLiteral("MenuStromabrechnung"));
}

} // namespace zelo::billing
