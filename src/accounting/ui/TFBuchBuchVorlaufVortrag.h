#pragma once

#include "frame/ui/Eingabedialog.h"

class QLineEdit;
class QRadioButton;

namespace zelo::accounting {

class Belegerfassung;

// "Vortrag": carries a control sum over from an earlier page; the line goes
// against 9800 and opens a new group.
class TFBuchBuchVorlaufVortrag : public frame::Eingabedialog
{
    Q_OBJECT

public:
    TFBuchBuchVorlaufVortrag(frame::AppContext &ctx, Belegerfassung &erfassung, QWidget *parent = nullptr);

private:
    store::Result speichern() override;

    Belegerfassung &m_erfassung;
    QLineEdit *m_betrag;
    QLineEdit *m_datum;
    QRadioButton *m_soll;
    QLineEdit *m_konto;
};

} // namespace zelo::accounting
