#pragma once

#include "billing/Zaehlerart.h"
#include "frame/ui/Eingabedialog.h"

class QPlainTextEdit;

namespace zelo::billing {

// The invoice text printed on intermediate bills and on annual bills printed
// apart from the annual invoice.
class TFAbWasserAbText : public frame::Eingabedialog
{
    Q_OBJECT

public:
    TFAbWasserAbText(frame::AppContext &ctx, const Zaehlerart &art, QWidget *parent = nullptr);

private:
    store::Result speichern() override;

    const Zaehlerart &m_art;
    QPlainTextEdit *m_text;
};

// The electricity twin under its own name.
class TFAbStromAbText : public TFAbWasserAbText
{
public:
    TFAbStromAbText(frame::AppContext &ctx, QWidget *parent = nullptr)
        : TFAbWasserAbText(ctx, Zaehlerart::strom(), parent)
    {
    }
};

} // namespace zelo::billing
