#include "Bildschirme.h"

#include "accounting/ui/Menue.h"
#include "billing/ui/Menue.h"
#include "frame/ui/Menueregister.h"
#include "lists/ui/Menue.h"
#include "maintenance/ui/Menue.h"
#include "master/ui/Menue.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace zelo::test {

void zeigen(QWidget &fenster)
{
    fenster.show();
    QCoreApplication::processEvents();
}

void menuePunkt(frame::AppContext &ctx, const QString &menuName, QWidget *eltern)
{
    frame::Menueregister r;
    master::menueEintragen(r);
    billing::menueEintragen(r);
    accounting::menueEintragen(r);
    lists::menueEintragen(r);
    maintenance::menueEintragen(r);
    for (const frame::Menueregister::Eintrag &e : r.eintraege()) {
        if (e.menuName == menuName) {
            e.oeffnen(ctx, eltern);
            return;
        }
    }
    ADD_FAILURE() << "No screen registered for " << menuName.toStdString();
}

} // namespace zelo::test
