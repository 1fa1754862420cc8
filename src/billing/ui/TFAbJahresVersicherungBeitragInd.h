#pragma once

#include "frame/ui/Eingabedialog.h"
#include "store/Currency.h"

class QLineEdit;

namespace zelo::billing {

// "Individualbeitrag": the amount of an individual insurance for one person;
// it must be greater than 0.
class TFAbJahresVersicherungBeitragInd : public frame::Eingabedialog
{
    Q_OBJECT

public:
    TFAbJahresVersicherungBeitragInd(frame::AppContext &ctx, const QString &versicherung, const QString &person,
                                     QWidget *parent = nullptr);

    QLineEdit *betragFeld() const { return m_betrag; }
    store::Currency betrag() const { return m_wert; }

protected:
    store::Result speichern() override;

private:
    store::Result pruefen(store::Currency *wert) const;

    QLineEdit *m_betrag = nullptr;
    store::Currency m_wert;
};

} // namespace zelo::billing
