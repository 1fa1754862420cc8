/*
 * Declares the new-meter dialog. neuerZaehler gives the meter number written by Zaehler_anlegen
 * during speichern, and 0 until then.
 */
#pragma once

#include "billing/Zaehlerart.h"
#include "frame/ui/Eingabedialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace zelo::billing {

// A new meter with its initial reading.
class TFAbWasserZVerNeu : public frame::Eingabedialog
{
    Q_OBJECT

public:
    TFAbWasserZVerNeu(frame::AppContext &ctx, const Zaehlerart &art, QWidget *parent = nullptr);

    qint64 neuerZaehler() const { return m_izNr; }

private:
    store::Result speichern() override;
    void preisZeigen();
    const Zaehlerart &m_art;
    QLineEdit *m_zbez, *m_datum, *m_stand, *m_guthaben;
    QComboBox *m_garten, *m_vpreis;
    QLabel *m_preis;
    // Starts at 0 so that neuerZaehler has a defined value when nothing has been saved.
    qint64 m_izNr = 0;
};

} // namespace zelo::billing
