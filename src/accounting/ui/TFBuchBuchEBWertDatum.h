#pragma once

#include "frame/ui/Eingabedialog.h"

class QLineEdit;

namespace zelo::accounting {

// "EB-Wert zurücksetzen": the posting date of the reset, today preset; OK
// posts the reversal.
class TFBuchBuchEBWertDatum : public frame::Eingabedialog
{
    Q_OBJECT

public:
    TFBuchBuchEBWertDatum(frame::AppContext &ctx, qint64 ikNr, QWidget *parent = nullptr);

    QLineEdit *editDatum() const { return m_datum; }

private:
    store::Result speichern() override;

    qint64 m_ikNr;
    QLineEdit *m_datum;
};

} // namespace zelo::accounting
