#include "Menue.h"

#include "TFDBOrdner.h"
#include "TFDBOrdnerCopy.h"
#include "frame/ui/Menueregister.h"
#include "frame/ui/Programmende.h"

#include <QDir>

namespace zelo::maintenance {

void menueEintragen(frame::Menueregister &r)
{
    // The copy reads the open database consistently: the work goes on after it.
    r.eintragen(QStringLiteral("MenuDatenordnerKopieren"), [](frame::AppContext &ctx, QWidget *eltern) {
        const QString ordner = QDir::currentPath();
        {
            frame::Wartecursor warten;
            TFDBOrdnerCopy screen(ctx, eltern);
            warten.beenden();
            ctx.dialogs.exec(screen);
        }
        QDir::setCurrent(ordner);
    });
    // However the import screen closes, the data folder may have changed
    // under the program: it ends and starts again on the folder as it is now.
    r.eintragen(QStringLiteral("MenuDatenordnerEinspielen"), [](frame::AppContext &ctx, QWidget *eltern) {
        {
            frame::Wartecursor warten;
            TFDBOrdner screen(ctx, eltern);
            warten.beenden();
            ctx.dialogs.exec(screen);
        }
        frame::programmBeenden(eltern, true);
    });
}

} // namespace zelo::maintenance
