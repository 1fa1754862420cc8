#pragma once

#include "billing/TFAbWasserZStListeDruck.h"
#include "frame/ui/Eingabedialog.h"

class QRadioButton;

namespace zelo::billing {

// The order of the reading list, then its preview.
class TFAbWasserZStListe : public frame::Eingabedialog
{
    Q_OBJECT

public:
    TFAbWasserZStListe(frame::AppContext &ctx, const Zaehlerart &art, QWidget *parent = nullptr);
    QRadioButton *folgeKnopf(TFAbWasserZStListeDruck::Folge f) const { return m_folge[int(f)]; }

private:
    store::Result speichern() override;

    const Zaehlerart &m_art;
    QRadioButton *m_folge[3];
};

} // namespace zelo::billing
