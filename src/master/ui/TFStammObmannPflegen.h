#pragma once

#include "frame/ui/Bildschirm.h"
#include "frame/ui/Liste.h"
#include "master/Kolonie.h"

class QPushButton;

namespace zelo::master {

// "Stammdaten Obleute": every colony with its warden. "Ändern" chooses the
// warden of the current colony, "Löschen" clears it at once.
class TFStammObmannPflegen : public frame::Bildschirm
{
    Q_OBJECT

public:
    explicit TFStammObmannPflegen(frame::AppContext &ctx, QWidget *parent = nullptr);

    void BitBtnAendernClick();
    void BitBtnLoeschenClick();
    frame::Listenansicht *grid() const { return m_grid; }

private:
    void laden(int kolonieNr);
    void knoepfeSetzen();

    frame::Listenmodell<Kolonie> *m_modell;
    frame::Listenansicht *m_grid;
    QPushButton *m_aendern;
    QPushButton *m_loeschen;
};

} // namespace zelo::master
