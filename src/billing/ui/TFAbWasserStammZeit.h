#pragma once

#include "billing/Zaehlerart.h"
#include "frame/ui/Eingabedialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace zelo::billing {

// The billing period of the business year: the previous or the current year.
class TFAbWasserStammZeit : public frame::Eingabedialog
{
    Q_OBJECT

public:
    TFAbWasserStammZeit(frame::AppContext &ctx, const Zaehlerart &art, int jahr, QWidget *parent = nullptr);

private:
    store::Result speichern() override;
    void labelsSetzen();
    const Zaehlerart &m_art;
    int m_jahr;
    QRadioButton *m_vorjahr, *m_aktuell;
    QLabel *m_label1, *m_label2;
};

} // namespace zelo::billing
