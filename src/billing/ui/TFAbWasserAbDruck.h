#pragma once

#include "billing/Abrechnungsdruck.h"
#include "frame/ui/Eingabedialog.h"

class QComboBox;
class QRadioButton;

namespace zelo::billing {

// "Wasserabrechnungen drucken" (electricity: "Stromabrechnungen drucken"):
// the year, the order of the letters or a single bill, then the letters in
// the preview ("Vorschau") or straight to the printer ("Drucken"); the print
// dialog chooses and sets up the printer.
class TFAbWasserAbDruck : public frame::Eingabedialog
{
    Q_OBJECT

public:
    TFAbWasserAbDruck(frame::AppContext &ctx, const Zaehlerart &art, int jahr, QWidget *parent = nullptr);

    QComboBox *jahrAuswahl() const { return m_comboBoxJahr; }
    QRadioButton *folgeKnopf(Druckfolge folge) const { return m_folge[int(folge)]; }
    Druckfolge folge() const;
    int gewaehltesJahr() const;

    void BitBtnDruckenClick();

    // The letters of the bills marked for printing (RFNr > 0) in the preview;
    // the dialogs that show one bill mark it and call this.
    static void markierteBriefe(frame::AppContext &ctx, const Zaehlerart &art, QWidget *parent);
    // The letter of one bill of any type in the preview; the bill is unmarked
    // again afterwards.
    static void einzelbrief(frame::AppContext &ctx, const Zaehlerart &art, qint64 rnr, QWidget *parent);

private:
    store::Result speichern() override; // "Vorschau"
    void gespeichert() override {}      // stays open for the next print
    // Marks the chosen bills; false when there is nothing to print (the
    // reason has been shown) or the user cancelled the single choice.
    bool auswaehlen(store::Result &fehler);
    store::Result briefe(bool vorschau);

    const Zaehlerart &m_art;
    QComboBox *m_comboBoxJahr;
    QRadioButton *m_folge[4];
};

} // namespace zelo::billing
