#pragma once

#include "frame/ui/Eingabedialog.h"
#include "frame/ui/Liste.h"
#include "master/Partnerschaft.h"
#include "master/Personen.h"

class QRadioButton;

namespace zelo::master {

// "Mitglieder: Partnerauswahl": the persons who may become the partner
// (not deleted, without partner, of the chosen sex), searchable by surname.
// "Neu anlegen" closes the dialog with the answer NeuAnlegen: the user wants
// to create the partner as a new person first.
class TFStammMitgliedPartner : public frame::Eingabedialog
{
    Q_OBJECT

public:
    static constexpr int NeuAnlegen = 2;

    TFStammMitgliedPartner(frame::AppContext &ctx, qint64 pnr, const QString &personText, const QString &geschlecht,
                           QWidget *parent = nullptr);

    qint64 gewaehlt() const { return m_gewaehlt; }
    void setGeschlecht(const QString &geschlecht);
    frame::Listenansicht *grid() const { return m_grid; }

private:
    store::Result speichern() override;
    void suchen(const QString &text);

    qint64 m_pnr;
    qint64 m_gewaehlt = 0;
    Personenliste m_liste;
    frame::Listenmodell<Partnerkandidat> *m_modell;
    frame::Listenansicht *m_grid;
    QRadioButton *m_weiblich;
    QRadioButton *m_maennlich;
};

} // namespace zelo::master
