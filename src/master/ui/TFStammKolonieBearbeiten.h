#pragma once

#include "frame/ui/Eingabedialog.h"
#include "master/Kolonie.h"

#include <optional>

class QLabel;
class QLineEdit;

namespace zelo::master {

// "Kolonie bearbeiten": name and target area of one colony, and its
// calculation. OK stores all of it at once; Abbrechen drops all of it, a
// calculation made here included.
class TFStammKolonieBearbeiten : public frame::Eingabedialog
{
    Q_OBJECT

public:
    TFStammKolonieBearbeiten(frame::AppContext &ctx, int kolonieNr, QWidget *parent = nullptr);

    void BitBtnNeuBerechnenClick();
    QLineEdit *dbEditText() const { return m_text; }
    QLineEdit *dbEditQMSoll() const { return m_soll; }

private:
    store::Result speichern() override;
    Result sollLesen(double *soll) const;
    QString sollText() const;
    void zeigen();

    int m_nr;
    Kolonie m_kolonie;
    std::optional<Kolonieberechnung> m_berechnung;
    QLineEdit *m_text;
    QLineEdit *m_soll;
    QLabel *m_ist;
    QLabel *m_differenz;
    QLabel *m_gaerten;
    QLabel *m_berDatum;
};

} // namespace zelo::master
