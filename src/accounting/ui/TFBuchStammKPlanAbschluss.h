#pragma once

#include "accounting/Abschlusssteuerung.h"
#include "frame/ui/Eingabedialog.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace zelo::accounting {

// "Abschlußsteuerung": the closing procedure of a booking year ("Bilanz" or
// "Einnahmen-Ausgaben-Überschußrechnung (EAÜ)") with the tax accounts it
// posts to. OK confirms the procedure and opens the four tax accounts of the
// year; once tax was posted in the year the procedure is only shown.
class TFBuchStammKPlanAbschluss : public frame::Eingabedialog
{
    Q_OBJECT

public:
    // jahr: the year shown first.
    TFBuchStammKPlanAbschluss(frame::AppContext &ctx, int jahr, QWidget *parent = nullptr);

    QComboBox *comboBoxJahr() const { return m_comboBoxJahr; }
    QRadioButton *radioBilanz() const { return m_radioBilanz; }
    QRadioButton *radioEAUe() const { return m_radioEAUe; }
    QLabel *labelSteuerkonten() const { return m_labelSteuerkonten; }

    int jahr() const;
    void setJahr(int jahr);
    QString verfahren() const;
    // Whether the shown year's procedure is frozen by posted tax.
    bool nurAnzeige() const { return m_stand.gebucht; }

    void FormShow() override;
    void ComboBoxJahrChange();

private:
    store::Result speichern() override;
    void standZeigen(bool melden);
    void steuerkontenZeigen();

    Abschlussstand m_stand;
    QComboBox *m_comboBoxJahr = nullptr;
    QGroupBox *m_radioGroup = nullptr;
    QRadioButton *m_radioBilanz = nullptr;
    QRadioButton *m_radioEAUe = nullptr;
    QLabel *m_labelStand = nullptr;
    QLabel *m_labelSteuerkonten = nullptr;
};

// The guard in front of the screens that post: true when the closing
// procedure of the booking year (or of jahr) is confirmed; otherwise it says
// so, opens "Abschlußsteuerung" for the year and tests again.
bool Abschlussform_OK(frame::AppContext &ctx, QWidget *eltern, int jahr = 0);

} // namespace zelo::accounting
