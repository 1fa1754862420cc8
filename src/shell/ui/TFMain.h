#pragma once

#include "Hauptmenue.h"
#include "frame/AppContext.h"
#include "shell/Startup.h"

#include <QMainWindow>

class QLabel;

namespace zelo::frame {

class HintergrundBild;

// The main window: the background picture, a status bar and the main menu,
// from which every screen of the program opens. Showing it runs the start-up
// sequence (FormShow), whose ending decides which menus are usable.
class TFMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFMain(AppContext &ctx, QWidget *parent = nullptr);
    ~TFMain() override;

    // The start-up sequence; runs once, after the window is shown.
    void FormShow();
    // Menu captions and currency symbol from the program status; runs
    // whenever the window becomes active after a completed start-up.
    void FormActivate();
    // Adapts the captions that follow the data; screens that change the
    // closing form or the community-work text call it afterwards.
    void Menuetext();
    // The closing-form guard of the voucher, payment, opening-balance,
    // statement and closing screens.
    bool Abschlussform_OK();

    const Startergebnis &startergebnis() const { return m_start; }
    const Hauptmenue &menue() const { return m_menue; }
    HintergrundBild *hintergrund() const { return m_hintergrund; }

public slots:
    // A second start of the program asked this window to the front.
    void aktivieren();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormClose();
    void menueVerbinden();
    QString Bildauswahl();
    void Verzeichnisse();
    void Info();
    // Creates a screen under the hourglass pointer and shows it modally.
    template <typename Screen, typename... Args> int oeffnen(Args &&...args);
    void menuzustandSetzen(const Menuzustand &zustand);
    // A statement of the running session found the file damaged: the
    // message, and only "Datenbank" stays usable.
    void schadenMelden();
    // After every screen: a data folder that is no longer open, or open for
    // reading only, leaves only "Datenbank" usable.
    void nachBildschirm();
    void nurDatenbank();
    void statuszeileSetzen();

    AppContext &m_ctx;
    Hauptmenue m_menue;
    HintergrundBild *m_hintergrund = nullptr;
    QLabel *m_statusJahre = nullptr;
    QLabel *m_statusOrdner = nullptr;
    Startergebnis m_start;
    bool m_gestartet = false;
};

} // namespace zelo::frame
