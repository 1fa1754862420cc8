#pragma once

#include "frame/ui/Eingabedialog.h"

class QLineEdit;

namespace zelo::accounting {

// "Buchungsjahr": asks for the booking year of the voucher screen, preset with
// the calendar year; only the oldest open year and the one after it pass.
class TFBuchBuchVorlaufJahr : public frame::Eingabedialog
{
    Q_OBJECT

public:
    TFBuchBuchVorlaufJahr(frame::AppContext &ctx, int kalenderjahr, int jahresabschluss, QWidget *parent = nullptr);

    int jahr() const { return m_jahr; }
    QLineEdit *editJahr() const { return m_edit; }

private:
    store::Result speichern() override;

    QLineEdit *m_edit;
    int m_jahresabschluss;
    int m_jahr = 0;
};

} // namespace zelo::accounting
