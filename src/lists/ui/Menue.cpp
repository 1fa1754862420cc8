#include "Menue.h"

#include "frame/ui/Menueregister.h"

namespace zelo::lists {

void menueEintragen(frame::Menueregister &r)
{
    // One line per screen: r.bildschirm<TFScreen>(QStringLiteral("MenuName"));
    (void)r;
}

} // namespace zelo::lists
