#pragma once

#include "frame/ui/Eingabedialog.h"
#include "frame/ui/Liste.h"
#include "master/Garten.h"

class QLabel;
class QLineEdit;

namespace zelo::master {

// "Gartenauswahl über den Pächter": the persons by name with the garden of
// the current one; OK takes that garden. Typing a surname moves to it.
class TFStammGartenPaechter : public frame::Eingabedialog
{
    Q_OBJECT

public:
    explicit TFStammGartenPaechter(frame::AppContext &ctx, QWidget *parent = nullptr);
    QString gewaehlterGarten() const { return m_gewaehlt; }
    frame::Listenansicht *grid() const { return m_grid; }
    // Moves to the first person whose surname starts with the text.
    void EditNameChange(const QString &text);

private:
    store::Result speichern() override;
    void zeigen(int zeile);

    QString m_gewaehlt;
    frame::Listenmodell<PaechterWahl> *m_modell;
    frame::Listenansicht *m_grid;
    QLineEdit *m_suche;
    QLabel *m_gbez;
    QLabel *m_kolonie;
    QLabel *m_kolonieText;
    QLabel *m_flaeche;
    QLabel *m_wohnflaeche;
};

} // namespace zelo::master
