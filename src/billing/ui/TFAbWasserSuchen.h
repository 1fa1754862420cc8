/*
 * Declares the meter search dialog; m_izNr stays 0 until speichern finds a meter, so
 * gefundenerZaehler returns 0 before a successful choice.
 */
#pragma once

#include "billing/Zaehlerart.h"
#include "billing/Zaehlerliste.h"
#include "frame/ui/Eingabedialog.h"
#include "frame/ui/Liste.h"

namespace zelo::billing {

// Finds a meter by its tenant's name ("Zählernummer suchen").
class TFAbWasserSuchen : public frame::Eingabedialog
{
    Q_OBJECT

public:
    TFAbWasserSuchen(frame::AppContext &ctx, const Zaehlerart &art, QWidget *parent = nullptr);
    qint64 gefundenerZaehler() const { return m_izNr; }
    frame::Listenansicht *liste() const { return m_dbGridPerson; }

private:
    store::Result speichern() override;
    void EditNameChange(const QString &text);
    // Held by reference, so the kind must outlive the dialog.
    const Zaehlerart &m_art;
    frame::Listenmodell<Suchperson> *m_model;
    frame::Listenansicht *m_dbGridPerson;
    qint64 m_izNr = 0;
};

} // namespace zelo::billing
