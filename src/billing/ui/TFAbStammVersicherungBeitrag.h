#pragma once

#include "billing/Versicherung.h"
#include "frame/ui/Bildschirm.h"
#include "frame/ui/Liste.h"

class QLineEdit;
class QPushButton;

namespace zelo::billing {

// "Stammdaten Versicherungsbeitrag": the uniform rate of a kind-1 insurance,
// or the tiers of a kind-2 one. Changed amounts are passed on to the members
// already insured, and the number of updated members is reported.
class TFAbStammVersicherungBeitrag : public frame::Bildschirm
{
    Q_OBJECT

public:
    TFAbStammVersicherungBeitrag(frame::AppContext &ctx, qint64 vnr, QWidget *parent = nullptr);

    void BitBtnOKClick();
    void BitBtnAnlegenClick();
    void BitBtnAendernClick();
    void BitBtnLoeschenClick();
    void BitBtnHochClick();
    void BitBtnRunterClick();

    const std::vector<Staffel> &staffeln() const { return m_modell->zeilen(); }

private:
    void neuLaden(qint64 enr);
    void verschieben(int richtung);
    qint64 aktuelleStaffel() const;

    Versicherung m_versicherung;
    QLineEdit *m_beitrag = nullptr;
    frame::Listenmodell<Staffel> *m_modell = nullptr;
    frame::Listenansicht *m_liste = nullptr;
};

} // namespace zelo::billing
