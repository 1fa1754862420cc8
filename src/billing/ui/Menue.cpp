/*
 * Registers the billing screens in the main menu register: each call ties a screen type to the
 * object name of its menu entry. The master-data screens come first, then the annual assignment
 * screens, and last the water and electricity meter billing hubs.
 */
#include "Menue.h"

#include "TFAbJahresArbeit.h"
#include "TFAbJahresIndividual.h"
#include "TFAbJahresVersicherung.h"
#include "TFAbStammBeitraege.h"
#include "TFAbStammPacht.h"
#include "TFAbStammRechnungstexte.h"
#include "TFAbStammUmlage.h"
#include "TFAbStammVersicherung.h"
#include "TFAbWasser.h"
#include "frame/ui/Menueregister.h"

namespace zelo::billing {

// The template argument names the screen type that the register opens for the given menu object
// name.
void menueEintragen(frame::Menueregister &r)
{
    r.bildschirm<TFAbStammPacht>(QStringLiteral("MenuPacht"));
    r.bildschirm<TFAbStammBeitraege>(QStringLiteral("MenuBeitraege"));
    r.bildschirm<TFAbStammVersicherung>(QStringLiteral("MenuVersicherungen"));
    r.bildschirm<TFAbStammUmlage>(QStringLiteral("MenuUmlagen"));
    r.bildschirm<TFAbStammRechnungstexte>(QStringLiteral("MenuRechnungstexte"));
    r.bildschirm<TFAbJahresVersicherung>(QStringLiteral("MenuJahresVersicherungen"));
    r.bildschirm<TFAbJahresUmlage>(QStringLiteral("MenuJahresUmlagen"));
    r.bildschirm<TFAbJahresArbeit>(QStringLiteral("MenuGemeinschaftsarbeit"));
    r.bildschirm<TFAbJahresIndividual>(QStringLiteral("MenuIndividualbetraege"));
    // Meter billing: one hub for both kinds.
    r.bildschirm<TFAbWasser>(QStringLiteral("MenuWasserabrechnung"));
    r.bildschirm<TFAbStrom>(QStringLiteral("MenuStromabrechnung"));
}

} // namespace zelo::billing
