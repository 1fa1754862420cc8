#pragma once

#include "frame/ui/Eingabedialog.h"

#include <array>

class QCheckBox;

namespace zelo::accounting {

// Closes outdated open annual invoices of the five years before the calendar
// year, before the payment accounts are set up for the first time: once they
// are, an invoice can only be settled by a booked payment.
class TFBuchStammKPlanZKJR : public frame::Eingabedialog
{
    Q_OBJECT

public:
    TFBuchStammKPlanZKJR(frame::AppContext &ctx, int kalenderjahr, QWidget *parent = nullptr);

    // The box of Kalenderjahr - 1 - i.
    QCheckBox *checkBoxJahr(int i) const { return m_checkBoxen.at(i); }
    int jahr(int i) const { return m_kalenderjahr - 1 - i; }

private:
    store::Result speichern() override;

    int m_kalenderjahr;
    std::array<QCheckBox *, 5> m_checkBoxen{};
};

} // namespace zelo::accounting
