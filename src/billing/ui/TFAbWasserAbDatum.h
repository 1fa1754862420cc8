#pragma once

#include "billing/Zaehlerart.h"
#include "frame/ui/Eingabedialog.h"

namespace zelo::billing {

// The billing date of new bills ("Wasserabrechnung"): a date of the current
// calendar year or the next. OK writes it back into the hub's date.
class TFAbWasserAbDatum : public frame::Eingabedialog
{
    Q_OBJECT

public:
    TFAbWasserAbDatum(frame::AppContext &ctx, const Zaehlerart &art, QString &rdatum, QWidget *parent = nullptr);

    void BitBtnHeuteClick();

private:
    store::Result speichern() override;
    // Closing is speichern's: a refused date keeps the dialog open.
    void gespeichert() override;
    bool pruefen();

    QString &m_rdatum;
    QLineEdit *m_datum;
};

// The electricity twin under its own name.
class TFAbStromAbDatum : public TFAbWasserAbDatum
{
public:
    TFAbStromAbDatum(frame::AppContext &ctx, QString &rdatum, QWidget *parent = nullptr)
        : TFAbWasserAbDatum(ctx, Zaehlerart::strom(), rdatum, parent)
    {
    }
};

} // namespace zelo::billing
