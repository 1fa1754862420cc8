#pragma once

#include <QString>

class QAction;
class QMenu;
class QMenuBar;

namespace zelo::frame {

// The main menu MainMenuFMain with every item of the program. Items are
// shown disabled with the tooltip "Noch nicht verfügbar" until an area
// registers the screen they open, so that the menu never pretends to work.
struct Hauptmenue
{
    QMenu *stammdaten = nullptr;
    QMenu *abrechnung = nullptr;
    QMenu *buchhaltung = nullptr;
    QMenu *listen = nullptr;
    QMenu *datenbank = nullptr;
    QMenu *testoption = nullptr; // hidden and disabled
    QAction *info = nullptr;

    QAction *programmBeenden = nullptr;
    QAction *verzeichnisse = nullptr;
    QAction *datenordnerEinspielen = nullptr;
    // Captions that follow the data (Menuetext).
    QAction *guvAufbau = nullptr;
    QAction *bilanzAufbau = nullptr;
    QAction *gemArbeit = nullptr;

    static QString nochNichtVerfuegbar() { return QStringLiteral("Noch nicht verfügbar"); }
};

Hauptmenue MainMenuFMain(QMenuBar *leiste);

} // namespace zelo::frame
