#pragma once

#include "frame/ui/Bildschirm.h"
#include "frame/ui/Liste.h"
#include "master/Kolonie.h"

class QLabel;
class QPushButton;

namespace zelo::master {

// "Stammdaten Kolonie": the colonies that gardens use with warden, name,
// target and actual area, difference, number of gardens and the day of the
// last calculation; "Neu Berechnen" calculates all of them, "Bearbeiten"
// edits one, and the two lists print.
class TFStammKolonie : public frame::Bildschirm
{
    Q_OBJECT

public:
    explicit TFStammKolonie(frame::AppContext &ctx, QWidget *parent = nullptr);

    void FormShow() override;
    void BitBtnUebersichtClick();
    void BitBtnGaertenClick();
    void BitBtnNeuBerechnenClick();
    void BitBtnBearbeitenClick();

    frame::Listenansicht *grid() const { return m_grid; }
    // The current colony's number, -1 when there is none.
    int aktuelleKolonie() const;

private:
    void laden(int kolonieNr = -1);
    void zeigen(int zeile);

    frame::Listenmodell<Kolonie> *m_modell;
    frame::Listenansicht *m_grid;
    QLabel *m_obmann;
    QLabel *m_text;
    QLabel *m_soll;
    QLabel *m_ist;
    QLabel *m_differenz;
    QLabel *m_gaerten;
    QLabel *m_berDatum;
    QPushButton *m_uebersicht;
    QPushButton *m_gaertenKnopf;
    QPushButton *m_neuBerechnen;
    QPushButton *m_bearbeiten;
};

} // namespace zelo::master
