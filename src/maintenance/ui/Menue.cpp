#include "Menue.h"

#include "TFDBOrdner.h"
#include "TFDBOrdnerCopy.h"
#include "frame/ui/Menueregister.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

namespace zelo::maintenance {

namespace {

// Closing the main window ends the program; it closes the connection, and
// the start-up code starts the program again when asked to.
void programmBeenden(QWidget *eltern)
{
    if (eltern)
        eltern->window()->close();
    else
        QCoreApplication::quit();
}

} // namespace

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
        ctx.neustart = true;
        programmBeenden(eltern);
    });
}

} // namespace zelo::maintenance
