#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zelo::frame {
class AppContext;
}

namespace zelo::frame {
class Feldpruefung;
}

namespace zelo::accounting {

class PostenAuswahl;
class SteuerAuswahl;

// "Neues Konto": an account with a number of the user's choice inside a
// maintainable range. Each "Übernehmen" stores and commits one account, so
// that several can be entered in a row; Abbrechen drops only what is typed.
class TFBuchStammKPlanKNeu : public QDialog
{
    Q_OBJECT

public:
    TFBuchStammKPlanKNeu(frame::AppContext &ctx, int jahr, QWidget *parent = nullptr);

    PostenAuswahl *postenAuswahl() const { return m_auswahl; }
    QLineEdit *dbEditKNr() const { return m_dbEditKNr; }
    QLineEdit *dbEditBezeichnung() const { return m_dbEditBezeichnung; }
    QGroupBox *panelSteuer() const { return m_panelSteuer; }
    SteuerAuswahl *steuerAuswahl() const { return m_steuer; }
    QPushButton *bitBtnUebernehmen() const { return m_bitBtnUebernehmen; }
    QPushButton *bitBtnAbbrechen() const { return m_bitBtnAbbrechen; }

    // Proposes the range's first number and offers its tax keys.
    void DefinitionWechsel();
    void Steuer_Pruefen();
    // Checks the typed number; false (message shown, focus back) when refused.
    bool DBEditKNrExit();
    void BitBtnUebernehmenClick();

private:
    void neueEingabe();

    frame::AppContext &m_ctx;
    int m_jahr;
    PostenAuswahl *m_auswahl = nullptr;
    QLabel *m_labelBereich = nullptr;
    QLineEdit *m_dbEditKNr = nullptr;
    QLineEdit *m_dbEditBezeichnung = nullptr;
    QGroupBox *m_panelSteuer = nullptr;
    SteuerAuswahl *m_steuer = nullptr;
    QPushButton *m_bitBtnUebernehmen = nullptr;
    QPushButton *m_bitBtnAbbrechen = nullptr;
    frame::Feldpruefung *m_feldpruefung = nullptr;
};

} // namespace zelo::accounting
