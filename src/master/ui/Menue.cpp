/*
 * Registers the master-data screens in the main menu under their menu names, in the order listed.
 * Most entries pass only the screen type to bildschirm. The colony entry instead gets its own
 * handler, which counts gardens and colonies before opening the screen.
 */
#include "Menue.h"

#include "TFStammGartenPflegen.h"
#include "TFStammKolonie.h"
#include "TFStammMitgliedPflegen.h"
#include "TFStammObmannPflegen.h"
#include "TFStammSonderfktPflegen.h"
#include "TFStammVereinPflegen.h"
#include "TFStammVorstandPflegen.h"
#include "frame/ui/Menueregister.h"

namespace zelo::master {

void menueEintragen(frame::Menueregister &r)
{
    // One line per screen: r.bildschirm<TFScreen>(QStringLiteral("MenuName"));
    r.bildschirm<TFStammMitgliedPflegen>(QStringLiteral("MenuMitglieder"));
    r.bildschirm<TFStammVereinPflegen>(QStringLiteral("MenuVerein"));
    r.bildschirm<TFStammGartenPflegen>(QStringLiteral("MenuGaerten"));
    r.eintragen(QStringLiteral("MenuKolonien"), [](frame::AppContext &ctx, QWidget *eltern) {
        // Without gardens and colonies the colony screen would be empty.
        const store::Read<qint64> gaerten = ctx.db.readCount(QStringLiteral("GARTEN"));
        const store::Read<qint64> kolonien = ctx.db.readCount(QStringLiteral("KOLONIE"));
        if (!gaerten.ok() || !kolonien.ok()) {
            // Shows the message of whichever count failed, preferring the garden count when both
            // failed.
            ctx.dialogs.error((gaerten.ok() ? kolonien.result : gaerten.result).message);
            return;
        }
        // The screen opens when either table has rows; only when both are empty is the notice
        // shown.
        if (gaerten.value == 0 && kolonien.value == 0) {
            ctx.dialogs.information(QStringLiteral("Es sind noch keine Gärten eingerichtet!"));
            return;
        }
        // The wait cursor covers building the screen and ends before exec, so it is not shown
        // while the user works in the dialog.
        frame::Wartecursor warten;
        TFStammKolonie screen(ctx, eltern);
        warten.beenden();
        ctx.dialogs.exec(screen);
    });
    r.bildschirm<TFStammObmannPflegen>(QStringLiteral("MenuObleute"));
    r.bildschirm<TFStammVorstandPflegen>(QStringLiteral("MenuVorstand"));
    r.bildschirm<TFStammSonderfktPflegen>(QStringLiteral("MenuSonderfunktionen"));
}

} // namespace zelo::master
