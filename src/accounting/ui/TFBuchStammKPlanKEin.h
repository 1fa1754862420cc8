#pragma once

#include "frame/ui/Bildschirm.h"

class QPushButton;

namespace zelo::accounting {

class PostenAuswahl;

// "Kontendefinition hinzufügen": opens the account of a fixed framework
// definition in the year chosen in "Kontenplan"; "Neu anlegen" leads on to
// "Neues Konto" for an account of a maintainable range.
class TFBuchStammKPlanKEin : public frame::Bildschirm
{
    Q_OBJECT

public:
    TFBuchStammKPlanKEin(frame::AppContext &ctx, int jahr, QWidget *parent = nullptr);

    PostenAuswahl *postenAuswahl() const { return m_auswahl; }
    QPushButton *bitBtnUebernehmen() const { return m_bitBtnUebernehmen; }
    QPushButton *bitBtnNeu() const { return m_bitBtnNeu; }

    void BitBtnUebernehmenClick();
    void BitBtnNeuClick();

private:
    void zustandSetzen();

    int m_jahr;
    PostenAuswahl *m_auswahl = nullptr;
    QPushButton *m_bitBtnUebernehmen = nullptr;
    QPushButton *m_bitBtnNeu = nullptr;
    QPushButton *m_bitBtnSchliessen = nullptr;
};

} // namespace zelo::accounting
