#pragma once

#include "frame/ui/Eingabedialog.h"
#include "frame/ui/Liste.h"
#include "master/Mitgliedschaft.h"

namespace zelo::master {

// "Sonderfunktion": the special functions the member does not hold yet; OK
// gives the member the chosen one.
class TFStammMitgliedFunktion : public frame::Eingabedialog
{
    Q_OBJECT

public:
    TFStammMitgliedFunktion(frame::AppContext &ctx, qint64 pnr, QWidget *parent = nullptr);
    frame::Listenansicht *grid() const { return m_grid; }

private:
    store::Result speichern() override;

    qint64 m_pnr;
    frame::Listenmodell<Funktion> *m_modell;
    frame::Listenansicht *m_grid;
};

} // namespace zelo::master
