#pragma once

#include "billing/Zaehlerart.h"
#include "frame/ui/Eingabedialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace zelo::billing {

// The shrinkage: main meter minus the sum of the meters of the period.
class TFAbWasserAbSchwund : public frame::Eingabedialog
{
    Q_OBJECT

public:
    TFAbWasserAbSchwund(frame::AppContext &ctx, const Zaehlerart &art, int jahr, QWidget *parent = nullptr);

    void NeuBerechnenClick();

private:
    store::Result speichern() override;
    void anzeigen();
    const Zaehlerart &m_art;
    int m_jahr;
    QLineEdit *m_haupt;
    QLabel *m_summe, *m_schwund, *m_eingegangen;
};

} // namespace zelo::billing
