#pragma once

#include "accounting/KontenplanListe.h"
#include "frame/ui/Bildschirm.h"
#include "frame/ui/Liste.h"

#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zelo::accounting {

// "Kontenplan": the accounts of one of three years (the oldest open booking
// year, the one before and the one after) with their framework data; adds,
// changes, deletes accounts and aligns their names with the framework, and
// leads to the payment accounts and the two prints.
class TFBuchStammKPlan : public frame::Bildschirm
{
    Q_OBJECT

public:
    explicit TFBuchStammKPlan(frame::AppContext &ctx, QWidget *parent = nullptr);

    QComboBox *comboBoxJahr() const { return m_comboBoxJahr; }
    QLineEdit *editSuche() const { return m_editSuche; }
    frame::Listenansicht *dbGridKonto() const { return m_dbGridKonto; }
    QPushButton *bitBtnHinzufuegen() const { return m_bitBtnHinzufuegen; }
    QPushButton *bitBtnAendern() const { return m_bitBtnAendern; }
    QPushButton *bitBtnLoeschen() const { return m_bitBtnLoeschen; }
    QPushButton *bitBtnAbgleich() const { return m_bitBtnAbgleich; }
    QAction *menuAbschlussverfahren() const { return m_actionAbschluss; }

    int jahr() const;
    void setJahr(int jahr);
    const std::vector<KontenplanZeile> &zeilen() const { return m_model->zeilen(); }
    // The account the list stands on, nullptr if none.
    const KontenplanZeile *aktuellesKonto() const;
    // Moves the list to the nearest account (first number not below kNr).
    void positionieren(int kNr);

    void FormShow() override;
    void ComboBoxJahrChange();
    void EditSucheChange(const QString &text);
    void BitBtnHinzufuegenClick();
    void BitBtnAendernClick();
    void BitBtnLoeschenClick();
    void BitBtnAbgleichClick();
    void ZahlungskontenClick();
    void AbschlussverfahrenClick();
    void KontenplanDruckenClick();
    void KontenrahmenDruckenClick();

private:
    void menuAnlegen();
    QWidget *detailsAnlegen();
    void laden(int kNr = -1);
    void kontoAnzeigen();

    frame::Listenmodell<KontenplanZeile> *m_model = nullptr;
    QComboBox *m_comboBoxJahr = nullptr;
    QLineEdit *m_editSuche = nullptr;
    QLabel *m_labelAbschluss = nullptr;
    QLabel *m_labelAnzahl = nullptr;
    frame::Listenansicht *m_dbGridKonto = nullptr;
    struct Details
    {
        QLabel *kNr, *jahr, *bezeichnung, *kontenart, *kontenstatus, *steuerart, *nutzung, *steuer, *automatisch,
            *posten;
    } m_details{};
    QPushButton *m_bitBtnHinzufuegen = nullptr;
    QPushButton *m_bitBtnAendern = nullptr;
    QPushButton *m_bitBtnLoeschen = nullptr;
    QPushButton *m_bitBtnAbgleich = nullptr;
    QPushButton *m_bitBtnSchliessen = nullptr;
    QAction *m_actionAendern = nullptr;
    QAction *m_actionLoeschen = nullptr;
    QAction *m_actionAbgleich = nullptr;
    QAction *m_actionAbschluss = nullptr;
};

} // namespace zelo::accounting
