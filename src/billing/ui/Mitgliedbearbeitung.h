#pragma once

#include "frame/ui/Bildschirm.h"
#include "store/Result.h"

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace zelo::billing {

class Mitgliedergitter;

// What the community-work and individual-amount screens share: the members
// on the left, the current member's values on the right with OK and
// Abbrechen. Typing starts an edit; while it is pending the member cannot be
// left ("Bitte erst Eingaben bestätigen!"), OK saves it, Abbrechen discards
// it, and closing the window asks "Wollen Sie die Änderungen speichern?".
// Without a pending edit OK and Abbrechen close the screen. In display mode
// the inputs are read-only.
class Mitgliedbearbeitung : public frame::Bildschirm
{
    Q_OBJECT

public:
    Mitgliedbearbeitung(frame::AppContext &ctx, const QString &name, const QString &caption, QWidget *parent);
    ~Mitgliedbearbeitung() override;

    void FormShow() override;
    bool schliessenErlaubt() override;
    void BitBtnOKClick();
    void BitBtnAbbrechenClick();

    int jahr() const { return m_jahr; }
    bool nurLesen() const { return m_nurLesen; }
    bool bearbeitet() const { return m_bearbeitet; }
    Mitgliedergitter *personen() const { return m_personen; }
    QPushButton *bitBtnOK() const { return m_ok; }

protected:
    // The area right of the list for the screen's fields and buttons.
    QVBoxLayout *detail() const { return m_detail; }
    // Watches an input: typing in it starts the edit.
    void beobachten(QLineEdit *edit);
    // Reads the member's values into the inputs (pnr 0: none).
    virtual void zeigen(qint64 pnr) = 0;
    // Saves the inputs for the member; a failure names the field to focus.
    virtual store::Result sichern(qint64 pnr) = 0;
    // Enables the screen's own inputs and buttons.
    virtual void zustandSetzen() = 0;
    // The first call of a derived constructor, once its fields exist.
    void starten();
    void closeEvent(QCloseEvent *event) override;

private:
    void personGewechselt(qint64 pnr);
    bool speichern();
    void verwerfen();

    int m_jahr = 0;
    bool m_nurLesen = false;
    bool m_bearbeitet = false;
    bool m_zurueck = false;
    bool m_fensterSchliessen = false;
    qint64 m_pnr = 0;
    Mitgliedergitter *m_personen = nullptr;
    QVBoxLayout *m_detail = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_abbrechen = nullptr;
};

} // namespace zelo::billing
