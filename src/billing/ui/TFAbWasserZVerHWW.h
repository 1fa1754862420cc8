#pragma once

#include "billing/Zaehlerart.h"
#include "frame/ui/Eingabedialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace zelo::billing {

// The main meter's consumption, with the sum of the meters and the shrinkage.
class TFAbWasserZVerHWW : public frame::Eingabedialog
{
    Q_OBJECT

public:
    TFAbWasserZVerHWW(frame::AppContext &ctx, const Zaehlerart &art, QWidget *parent = nullptr);

private:
    store::Result speichern() override;
    const Zaehlerart &m_art;
    QLineEdit *m_haupt;
};

} // namespace zelo::billing
