#pragma once

#include "billing/Mitgliederliste.h"
#include "frame/ui/Liste.h"

#include <QWidget>

class QLineEdit;

namespace zelo::billing {

// The member list of the yearly assignment screens: a search field (typing
// moves to the nearest surname) above the persons ("Mitglied" as surname,
// first name; "Garten"). Only the current row tells the screen which person
// it shows.
class Mitgliedergitter : public QWidget
{
    Q_OBJECT

public:
    explicit Mitgliedergitter(QWidget *parent);

    store::Result laden(store::Database &db, master::Personenauswahl auswahl);
    const Mitgliedzeile *aktuell() const;
    qint64 aktuellePnr() const;
    int anzahl() const { return int(m_liste.zeilen().size()); }
    // Makes the person current; false when the list does not hold it.
    bool waehlen(qint64 pnr);

    frame::Listenansicht *gitter() const { return m_gitter; }
    QLineEdit *suche() const { return m_suche; }

signals:
    void personGewechselt(qint64 pnr);

private:
    Mitgliederliste m_liste;
    frame::Listenmodell<Mitgliedzeile> *m_modell = nullptr;
    frame::Listenansicht *m_gitter = nullptr;
    QLineEdit *m_suche = nullptr;
};

} // namespace zelo::billing
