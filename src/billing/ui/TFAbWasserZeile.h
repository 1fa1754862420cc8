#pragma once

#include "billing/Zaehlerart.h"
#include "frame/ui/Eingabedialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
#include "billing/Zaehlerliste.h"
namespace zelo::billing {

// The small edits of one meter: its price category (TFAbWasserZVPreis), its
// credit (TFAbWasserZGut) and its two free bill items (TFAbWasserZFRP).
class TFAbWasserZeile : public frame::Eingabedialog
{
    Q_OBJECT

public:
    enum class Was { Preis, Guthaben, FreiePosten };
    TFAbWasserZeile(frame::AppContext &ctx, const Zaehlerart &art, const Zaehlerliste &zaehler, Was was,
                    QWidget *parent = nullptr);

private:
    store::Result speichern() override;
    const Zaehlerart &m_art;
    qint64 m_izNr;
    Was m_was;
    QComboBox *m_vpreis = nullptr;
    QLineEdit *m_guthaben = nullptr, *m_text1 = nullptr, *m_betrag1 = nullptr, *m_text2 = nullptr, *m_betrag2 = nullptr;
};

} // namespace zelo::billing
