#pragma once

#include "billing/Zaehlerart.h"
#include "frame/ui/Eingabedialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace zelo::billing {

// Prices, base amount, tax rate, advance payment and the flat shrinkage charge.
class TFAbWasserStammStamm : public frame::Eingabedialog
{
    Q_OBJECT

public:
    TFAbWasserStammStamm(frame::AppContext &ctx, const Zaehlerart &art, QWidget *parent = nullptr);

private:
    store::Result speichern() override;
    const Zaehlerart &m_art;
    QLineEdit *m_grund, *m_preis[3], *m_steuer, *m_schwund, *m_prozent, *m_pauschale;
    QCheckBox *m_jahresrechnung, *m_mitProzent, *m_mitPauschale;
};

} // namespace zelo::billing
