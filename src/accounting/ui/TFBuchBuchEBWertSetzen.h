#pragma once

#include "frame/ui/Eingabedialog.h"

class QLineEdit;
class QRadioButton;

namespace zelo::accounting {

// "Eröffnungsbilanzwert buchen": date, amount and side of the opening balance
// of one account; OK posts it against 9000.
class TFBuchBuchEBWertSetzen : public frame::Eingabedialog
{
    Q_OBJECT

public:
    TFBuchBuchEBWertSetzen(frame::AppContext &ctx, qint64 ikNr, QWidget *parent = nullptr);

private:
    store::Result speichern() override;

    qint64 m_ikNr;
    QLineEdit *m_datum;
    QLineEdit *m_betrag;
    QRadioButton *m_soll;
    QRadioButton *m_haben;
};

} // namespace zelo::accounting
