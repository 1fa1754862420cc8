#include "Menue.h"

#include "TFDBOrdner.h"
#include "TFDBOrdnerCopy.h"
#include "frame/ui/Menueregister.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

namespace zelo::maintenance {

namespace {

// Closing the main window ends the program; it closes the connection.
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
    r.eintragen(QStringLiteral("MenuDatenordnerKopieren"), [](frame::AppContext &ctx, QWidget *eltern) {
        const QString ordner = QDir::currentPath();
        bool kopiert = false;
        {
            frame::Wartecursor warten;
            TFDBOrdnerCopy screen(ctx, eltern);
            warten.beenden();
            kopiert = ctx.dialogs.exec(screen) == QDialog::Accepted && screen.ausgang() == Ausgang::Erfolg;
        }
        QDir::setCurrent(ordner);
        // Only a copy that was made ends the program. After a failed one the
        // screen has reopened the data folder and the work goes on.
        if (kopiert) {
            ctx.dialogs.information(QStringLiteral("Das Programm wird nach der Datensicherung beendet.\n\r"
                                                   "Bitte neu starten!"));
            programmBeenden(eltern);
        }
    });
    // However the import screen closes, the data folder may have changed
    // under the program: it ends.
    r.eintragen(QStringLiteral("MenuDatenordnerEinspielen"), [](frame::AppContext &ctx, QWidget *eltern) {
        int ergebnis = 0;
        {
            frame::Wartecursor warten;
            TFDBOrdner screen(ctx, eltern);
            warten.beenden();
            ergebnis = ctx.dialogs.exec(screen);
        }
        if (ergebnis == QDialog::Accepted)
            ctx.dialogs.information(QStringLiteral("Das Programm wird nach der Datenübernahme beendet.\n\r"
                                                   "Bitte neu starten!"));
        programmBeenden(eltern);
    });
}

} // namespace zelo::maintenance
