#pragma once

#include "frame/ui/Eingabedialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zelo::accounting {

struct Kontendefinition;
class PostenAuswahl;
class SteuerAuswahl;

// "Neues Konto": an account with a number of the user's choice inside a
// maintainable range. Each "Übernehmen" stores and commits one account, so
// that several can be entered in a row; Abbrechen drops only what is typed.
class TFBuchStammKPlanKNeu : public frame::Eingabedialog
{
    Q_OBJECT

public:
    TFBuchStammKPlanKNeu(frame::AppContext &ctx, int jahr, QWidget *parent = nullptr);

    PostenAuswahl *postenAuswahl() const { return m_auswahl; }
    QLineEdit *dbEditKNr() const { return m_dbEditKNr; }
    QLineEdit *dbEditBezeichnung() const { return m_dbEditBezeichnung; }
    QGroupBox *panelSteuer() const { return m_panelSteuer; }
    SteuerAuswahl *steuerAuswahl() const { return m_steuer; }
    QPushButton *bitBtnUebernehmen() const { return bitBtnOK(); }

    // Proposes a number of the range the year has no account with yet and
    // offers the range's tax keys.
    void DefinitionWechsel();
    void Steuer_Pruefen();
    void BitBtnUebernehmenClick() { BitBtnOKClick(); }
    // Checks the typed number; false (message shown, focus back) when refused.
    bool DBEditKNrExit();

private:
    store::Result kNrPruefen();
    store::Result speichern() override;
    void gespeichert() override;
    // A number outside the range is replaced by a free one of the range.
    void bereichsanfangVorschlagen(const store::Result &r);
    QString freieNummer(const Kontendefinition &bereich);

    int m_jahr;
    PostenAuswahl *m_auswahl = nullptr;
    QLabel *m_labelBereich = nullptr;
    QLineEdit *m_dbEditKNr = nullptr;
    QLineEdit *m_dbEditBezeichnung = nullptr;
    QGroupBox *m_panelSteuer = nullptr;
    SteuerAuswahl *m_steuer = nullptr;
};

} // namespace zelo::accounting
