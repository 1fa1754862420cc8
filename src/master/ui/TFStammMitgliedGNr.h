#pragma once

#include "frame/ui/Eingabedialog.h"
#include "frame/ui/Liste.h"
#include "master/Gartenzuordnung.h"

namespace zelo::master {

// "Freie Gärten": the gardens without tenant; OK takes the chosen one.
class TFStammMitgliedGNr : public frame::Eingabedialog
{
    Q_OBJECT

public:
    TFStammMitgliedGNr(frame::AppContext &ctx, std::vector<FreierGarten> gaerten, QWidget *parent = nullptr);
    QString gewaehlt() const { return m_gewaehlt; }
    frame::Listenansicht *grid() const { return m_grid; }

private:
    store::Result speichern() override;

    QString m_gewaehlt;
    frame::Listenmodell<FreierGarten> *m_modell;
    frame::Listenansicht *m_grid;
};

} // namespace zelo::master
