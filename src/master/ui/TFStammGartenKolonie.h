#pragma once

#include "frame/ui/Eingabedialog.h"
#include "frame/ui/Liste.h"
#include "master/Garten.h"

class QLabel;

namespace zelo::master {

// "Gartenauswahl über die Kolonie": the colony numbers gardens use, the
// gardens of the chosen colony with their areas; OK takes the garden.
class TFStammGartenKolonie : public frame::Eingabedialog
{
    Q_OBJECT

public:
    explicit TFStammGartenKolonie(frame::AppContext &ctx, QWidget *parent = nullptr);
    QString gewaehlterGarten() const { return m_gewaehlt; }
    frame::Listenansicht *gridKolonie() const { return m_gridKolonie; }
    frame::Listenansicht *gridGarten() const { return m_gridGarten; }

private:
    store::Result speichern() override;
    void kolonieGewechselt(int zeile);
    void gartenGewechselt(int zeile);

    QString m_gewaehlt;
    frame::Listenmodell<int> *m_kolonien;
    frame::Listenmodell<GartenKurz> *m_gaerten;
    frame::Listenansicht *m_gridKolonie;
    frame::Listenansicht *m_gridGarten;
    QLabel *m_flaeche;
    QLabel *m_wohnflaeche;
    QLabel *m_kolonieText;
};

} // namespace zelo::master
