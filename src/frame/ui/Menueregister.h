#pragma once

#include "frame/AppContext.h"

#include <QString>
#include <functional>
#include <vector>

class QMenuBar;
class QWidget;

namespace zelo::frame {

// Shows the hourglass pointer for as long as it lives (while a screen is
// created and reads its data).
class Wartecursor
{
public:
    Wartecursor();
    ~Wartecursor();
    Wartecursor(const Wartecursor &) = delete;
    Wartecursor &operator=(const Wartecursor &) = delete;
    void beenden();

private:
    bool m_aktiv = true;
};

// The main-menu entries of one area: the entry's objectName and what it
// opens. The main window connects every registered entry in one loop;
// entries nobody registered stay disabled as "Noch nicht verfügbar".
class Menueregister
{
public:
    using Oeffnen = std::function<void(AppContext &, QWidget *eltern)>;

    void eintragen(const QString &menuName, Oeffnen oeffnen) { m_eintraege.push_back({menuName, std::move(oeffnen)}); }

    // The usual entry: the screen is created under the hourglass pointer
    // with (context, parent) and shown modally.
    template <class Screen> void bildschirm(const QString &menuName)
    {
        eintragen(menuName, [](AppContext &ctx, QWidget *eltern) {
            Wartecursor warten;
            Screen screen(ctx, eltern);
            warten.beenden();
            ctx.dialogs.exec(screen);
        });
    }

    struct Eintrag
    {
        QString menuName;
        Oeffnen oeffnen;
    };
    const std::vector<Eintrag> &eintraege() const { return m_eintraege; }

    // Enables the menu bar's action of every entry and lets it open its
    // screen; danach runs after each screen has closed. Returns the names
    // of entries that have no action in the menu bar (a programming error).
    QStringList verbinden(QMenuBar *leiste, AppContext &ctx, QWidget *eltern, std::function<void()> danach = {}) const;

private:
    std::vector<Eintrag> m_eintraege;
};

} // namespace zelo::frame
