#include "Menue.h"

#include "TFAbStammBeitraege.h"
#include "TFAbStammPacht.h"
#include "TFAbStammRechnungstexte.h"
#include "TFAbStammUmlage.h"
#include "TFAbStammVersicherung.h"
#include "frame/ui/Menueregister.h"

namespace zelo::billing {

void menueEintragen(frame::Menueregister &r)
{
    r.bildschirm<TFAbStammPacht>(QStringLiteral("MenuPacht"));
    r.bildschirm<TFAbStammBeitraege>(QStringLiteral("MenuBeitraege"));
    r.bildschirm<TFAbStammVersicherung>(QStringLiteral("MenuVersicherungen"));
    r.bildschirm<TFAbStammUmlage>(QStringLiteral("MenuUmlagen"));
    r.bildschirm<TFAbStammRechnungstexte>(QStringLiteral("MenuRechnungstexte"));
}

} // namespace zelo::billing
