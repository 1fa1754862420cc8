#include "Fenstergeometrie.h"

#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace zelo::frame::Fenstergeometrie {

namespace {

QString schluessel(const QWidget *fenster)
{
    return QStringLiteral("Fenster/") + fenster->objectName();
}

QSettings einstellungen()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ZELO"), QStringLiteral("Fenster"));
}

} // namespace

void laden(QWidget *fenster, QSize vorgabe)
{
    const QByteArray gespeichert = einstellungen().value(schluessel(fenster)).toByteArray();
    if (gespeichert.isEmpty() || !fenster->restoreGeometry(gespeichert))
        fenster->resize(vorgabe);
    // restoreGeometry keeps a window on a screen, but not within its size
    // when the screen has become smaller since (a laptop without its monitor).
    if (const QScreen *screen = fenster->screen()) {
        const QRect frei = screen->availableGeometry();
        QSize groesse = fenster->size().boundedTo(frei.size());
        groesse = groesse.expandedTo(fenster->minimumSizeHint().boundedTo(frei.size()));
        if (groesse != fenster->size())
            fenster->resize(groesse);
        if (!frei.contains(fenster->frameGeometry()) && !gespeichert.isEmpty())
            fenster->move(frei.topLeft());
    }
}

void speichern(const QWidget *fenster)
{
    if (fenster->objectName().isEmpty())
        return;
    QSettings s = einstellungen();
    s.setValue(schluessel(fenster), fenster->saveGeometry());
}

} // namespace zelo::frame::Fenstergeometrie
