#pragma once

#include "frame/ui/Eingabedialog.h"

class QLineEdit;

namespace zelo::accounting {

class Belegerfassung;

// "Zeile": the line number a voucher is inserted at in correction mode; it
// must be free and inside the open group.
class TFBuchBuchVorlaufZeile : public frame::Eingabedialog
{
    Q_OBJECT

public:
    TFBuchBuchVorlaufZeile(frame::AppContext &ctx, Belegerfassung &erfassung, QWidget *parent = nullptr);

    int zeile() const { return m_zeile; }
    QLineEdit *editZeile() const { return m_edit; }

private:
    store::Result speichern() override;

    Belegerfassung &m_erfassung;
    QLineEdit *m_edit;
    int m_zeile = 0;
};

} // namespace zelo::accounting
