#pragma once

#include "accounting/KontenplanListe.h"

#include <QDialog>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zelo::frame {
class AppContext;
}

namespace zelo::accounting {

class Tabellenmodell;

// "Kontenplan": the accounts of one of three years (the oldest open booking
// year, the one before and the one after) with their framework data; adds,
// changes, deletes accounts and aligns their names with the framework, and
// leads to the payment accounts and the two prints.
class TFBuchStammKPlan : public QDialog
{
    Q_OBJECT

public:
    explicit TFBuchStammKPlan(frame::AppContext &ctx, QWidget *parent = nullptr);

    QComboBox *comboBoxJahr() const { return m_comboBoxJahr; }
    QLineEdit *editSuche() const { return m_editSuche; }
    QTableView *dbGridKonto() const { return m_dbGridKonto; }
    QPushButton *bitBtnHinzufuegen() const { return m_bitBtnHinzufuegen; }
    QPushButton *bitBtnAendern() const { return m_bitBtnAendern; }
    QPushButton *bitBtnLoeschen() const { return m_bitBtnLoeschen; }
    QPushButton *bitBtnAbgleich() const { return m_bitBtnAbgleich; }
    QAction *menuAbschlussverfahren() const { return m_actionAbschluss; }

    int jahr() const;
    void setJahr(int jahr);
    const std::vector<KontenplanZeile> &zeilen() const { return m_zeilen; }
    // The account the list stands on, nullptr if none.
    const KontenplanZeile *aktuellesKonto() const;
    // Moves the list to the nearest account (first number not below kNr).
    void positionieren(int kNr);

    void FormShow();
    void ComboBoxJahrChange();
    void EditSucheChange(const QString &text);
    void BitBtnHinzufuegenClick();
    void BitBtnAendernClick();
    void BitBtnLoeschenClick();
    void BitBtnAbgleichClick();
    void ZahlungskontenClick();
    void KontenplanDruckenClick();
    void KontenrahmenDruckenClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void menuAnlegen();
    QWidget *detailsAnlegen();
    void laden(int kNr = -1);
    void kontoAnzeigen();

    frame::AppContext &m_ctx;
    bool m_gezeigt = false;
    std::vector<KontenplanZeile> m_zeilen;
    Tabellenmodell *m_model = nullptr;
    QComboBox *m_comboBoxJahr = nullptr;
    QLineEdit *m_editSuche = nullptr;
    QLabel *m_labelAbschluss = nullptr;
    QLabel *m_labelAnzahl = nullptr;
    QTableView *m_dbGridKonto = nullptr;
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
