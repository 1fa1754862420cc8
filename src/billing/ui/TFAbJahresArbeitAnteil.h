#pragma once

#include "frame/ui/Eingabedialog.h"
#include "store/Currency.h"

class QLineEdit;

namespace zelo::billing {

// "Anteil ": the share of community work that "Anteile zuweisen" gives many
// members; empty means 0.
class TFAbJahresArbeitAnteil : public frame::Eingabedialog
{
    Q_OBJECT

public:
    explicit TFAbJahresArbeitAnteil(frame::AppContext &ctx, QWidget *parent = nullptr);

    QLineEdit *feld() const { return m_betrag; }
    store::Currency betrag() const { return m_wert; }

protected:
    store::Result speichern() override;

private:
    QLineEdit *m_betrag = nullptr;
    store::Currency m_wert;
};

} // namespace zelo::billing
