#pragma once

#include "frame/ui/Bildschirm.h"
#include "frame/ui/Liste.h"
#include "master/Funktionstraeger.h"

class QCloseEvent;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace zelo::master {

// "Stammdaten Vorstand": the board in the order of "Reihenfolge". The
// current row is edited in the fields below the list; a change is posted
// when the user moves on (another row, Einfügen, Löschen, OK), inside one
// transaction that OK commits and Abbrechen rolls back. Closing the window
// otherwise asks whether to keep the changes.
class TFStammVorstandPflegen : public frame::Bildschirm
{
    Q_OBJECT

public:
    explicit TFStammVorstandPflegen(frame::AppContext &ctx, QWidget *parent = nullptr);
    ~TFStammVorstandPflegen() override;

    void BitBtnEinfuegenClick();
    void BitBtnLoeschenClick();
    void BitBtnOKClick();
    void BitBtnAbbrechenClick();
    bool schliessenErlaubt() override;

    frame::Listenansicht *grid() const { return m_grid; }
    bool ausstehend() const { return m_ausstehend; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void laden(qint64 enr);
    void zeigen(int zeile);
    void geaendert();
    // Posts a pending change; false (message shown) when the store refuses it.
    bool buchen();
    void transaktionBeginnen();
    void beenden(bool speichern);

    frame::Listenmodell<Vorstandsposten> *m_modell;
    frame::Listenansicht *m_grid;
    QLineEdit *m_rang;
    QLineEdit *m_aufgabe;
    QComboBox *m_mitglied;
    QPushButton *m_einfuegen;
    QPushButton *m_loeschen;
    Vorstandsposten m_posten;
    bool m_ausstehend = false;
    bool m_zeigt = false;
    bool m_eigeneTransaktion = false;
    bool m_fensterSchliesst = false;
};

} // namespace zelo::master
