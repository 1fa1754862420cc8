#pragma once

#include "frame/ui/Bildschirm.h"
#include "frame/ui/Liste.h"
#include "master/Funktionstraeger.h"

class QCloseEvent;
class QPushButton;

namespace zelo::master {

// "Stammdaten: Sonderfunktionen": the catalogue of special functions. The
// screen holds one transaction from opening to closing: OK keeps everything
// inserted and deleted meanwhile, Abbrechen restores the catalogue as it was
// when the screen opened, closing the window asks.
class TFStammSonderfktPflegen : public frame::Bildschirm
{
    Q_OBJECT

public:
    explicit TFStammSonderfktPflegen(frame::AppContext &ctx, QWidget *parent = nullptr);
    ~TFStammSonderfktPflegen() override;

    void BitBtnEinfuegenClick();
    void BitBtnLoeschenClick();
    void BitBtnOKClick();
    void BitBtnAbbrechenClick();
    bool schliessenErlaubt() override;

    frame::Listenansicht *grid() const { return m_grid; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void laden(qint64 nr);
    void beenden(bool speichern);

    frame::Listenmodell<Sonderfunktion> *m_modell;
    frame::Listenansicht *m_grid;
    QPushButton *m_loeschen;
    bool m_eigeneTransaktion = false;
    bool m_fensterSchliesst = false;
};

} // namespace zelo::master
