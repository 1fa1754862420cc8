#pragma once

#include "accounting/Zahlungskonten.h"

#include "frame/ui/Eingabedialog.h"

#include <array>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zelo::accounting {

// "Zahlungskonten für die Jahresrechnungen": the accounts of the calendar
// year (1000 - 1299) that receive bank and cash payments of annual invoices.
class TFBuchStammKPlanZKonten : public frame::Eingabedialog
{
    Q_OBJECT

public:
    explicit TFBuchStammKPlanZKonten(frame::AppContext &ctx, QWidget *parent = nullptr);

    QLineEdit *dbEdit(Zahlungsweg weg) const { return m_felder.at(index(weg)).edit; }
    QLabel *labelName(Zahlungsweg weg) const { return m_felder.at(index(weg)).name; }
    QPushButton *speedButton(Zahlungsweg weg) const { return m_felder.at(index(weg)).suche; }
    QPushButton *bitBtnVoreinstellung() const { return m_bitBtnVoreinstellung; }
    int kalenderjahr() const { return m_kalenderjahr; }

    // Loads the four accounts and runs the checks of opening the screen.
    void FormShow() override;
    // The check of leaving a field; false (message shown) when refused.
    bool DBEditExit(Zahlungsweg weg);
    void SpeedButtonClick(Zahlungsweg weg);
    void BitBtnVoreinstellungClick();

private:
    struct Feld
    {
        QLineEdit *edit = nullptr;
        QPushButton *suche = nullptr;
        QLabel *name = nullptr;
    };
    static int index(Zahlungsweg weg) { return int(weg); }
    void nameZeigen(int i);
    store::Result speichern() override;

    int m_kalenderjahr = 0;
    std::vector<Zahlungskonto> m_angebot;
    std::array<Feld, 4> m_felder{};
    QPushButton *m_bitBtnVoreinstellung = nullptr;
};

} // namespace zelo::accounting
