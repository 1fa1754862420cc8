#pragma once

#include "billing/Zaehlerart.h"
#include "frame/ui/Eingabedialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
#include "billing/Zaehlerliste.h"
namespace zelo::billing {

// A reading of the current meter: yearly or at a change of tenant.
class TFAbWasserZStErf : public frame::Eingabedialog
{
    Q_OBJECT

public:
    TFAbWasserZStErf(frame::AppContext &ctx, const Zaehlerart &art, const Zaehlerliste &zaehler,
                     QWidget *parent = nullptr);

private:
    store::Result speichern() override;
    const Zaehlerart &m_art;
    qint64 m_izNr;
    QRadioButton *m_jaehrlich, *m_zwischen;
    QLineEdit *m_datum, *m_stand;
};

} // namespace zelo::billing
