#include "Menue.h"

#include "TFStammMitgliedPflegen.h"
#include "frame/ui/Menueregister.h"

namespace zelo::master {

void menueEintragen(frame::Menueregister &r)
{
    // One line per screen: r.bildschirm<TFScreen>(QStringLiteral("MenuName"));
    r.bildschirm<TFStammMitgliedPflegen>(QStringLiteral("MenuMitglieder"));
}

} // namespace zelo::master
