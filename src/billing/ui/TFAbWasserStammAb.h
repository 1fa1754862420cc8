/*
 * Declares the billing-method dialog for one meter kind and year; the kind is held by reference,
 * so it must outlive the dialog.
 */
#pragma once

#include "billing/Zaehlerart.h"
#include "frame/ui/Eingabedialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace zelo::billing {

// The billing method of a kind ("Wasser: Abrechnungsverfahren").
class TFAbWasserStammAb : public frame::Eingabedialog
{
    Q_OBJECT

public:
    TFAbWasserStammAb(frame::AppContext &ctx, const Zaehlerart &art, int jahr, QWidget *parent = nullptr);

private:
    store::Result speichern() override;
    const Zaehlerart &m_art;
    int m_jahr;
    QList<QRadioButton *> m_knoepfe;
};

} // namespace zelo::billing
