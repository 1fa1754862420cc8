#pragma once

#include "billing/Gemeinschaftsarbeit.h"
#include "frame/ui/Bildschirm.h"

class QButtonGroup;

namespace zelo::billing {

// "<community work> zuweisen": gives the share to the members of one group
// ("alle ", "aktiv", "fördernd", "Partner", "beitragsfrei").
class TFAbJahresArbeitViele : public frame::Bildschirm
{
    Q_OBJECT

public:
    TFAbJahresArbeitViele(frame::AppContext &ctx, const QString &text, int jahr, Currency betrag,
                          QWidget *parent = nullptr);

    void BitBtnOKClick();
    QButtonGroup *gruppe() const { return m_gruppe; }
    int zugewiesen() const { return m_zugewiesen; }

private:
    int m_jahr;
    Currency m_betrag;
    QButtonGroup *m_gruppe = nullptr;
    int m_zugewiesen = 0;
};

} // namespace zelo::billing
