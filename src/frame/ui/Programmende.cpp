#include "Programmende.h"

#include <QCoreApplication>
#include <QVariant>
#include <QWidget>

namespace zelo::frame {

namespace {

constexpr char Neustart[] = "zeloNeustart";

} // namespace

void programmBeenden(QWidget *fenster, bool neuStarten)
{
    if (!fenster) {
        QCoreApplication::quit();
        return;
    }
    QWidget *haupt = fenster->window();
    // Recorded before the window closes: closing it may end the event loop.
    haupt->setProperty(Neustart, neuStarten);
    haupt->close();
}

bool neustartAngefordert(const QWidget &hauptfenster)
{
    return hauptfenster.property(Neustart).toBool();
}

} // namespace zelo::frame
