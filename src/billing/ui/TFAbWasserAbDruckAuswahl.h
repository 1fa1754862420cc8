#pragma once

#include "billing/Abrechnungsdruck.h"
#include "frame/ui/Eingabedialog.h"
#include "frame/ui/Liste.h"

namespace zelo::billing {

// "Wasserabrechnungsdruck: Auswahl": the bill to print alone, chosen from the
// bills of the year in meter-number order.
class TFAbWasserAbDruckAuswahl : public frame::Eingabedialog
{
    Q_OBJECT

public:
    TFAbWasserAbDruckAuswahl(frame::AppContext &ctx, const Zaehlerart &art, std::vector<Abrechnungswahl> wahl,
                             QWidget *parent = nullptr);
    frame::Listenansicht *liste() const { return m_dbGridAbrechnung; }
    qint64 gewaehlteRechnung() const { return m_rnr; }

private:
    store::Result speichern() override;

    frame::Listenmodell<Abrechnungswahl> *m_model;
    frame::Listenansicht *m_dbGridAbrechnung;
    qint64 m_rnr = 0;
};

} // namespace zelo::billing
