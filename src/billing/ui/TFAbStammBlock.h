#pragma once

#include "billing/Blockdefinition.h"
#include "frame/ui/Bildschirm.h"
#include "frame/ui/Formular.h"
#include "frame/ui/Liste.h"

#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace zelo::frame {
class Feldpruefung;
}

namespace zelo::billing {

// One row of the list: the shared fields and the text of an extra column.
struct Blockzeile
{
    Blockeintrag eintrag;
    QString zusatz;
};

// The master screen of the year's insurances or levies: the list in Nummer
// order with up and down, Anlegen, Löschen, Übersicht, and the name panel of
// the current row. While a row is appended or changed the list and the other
// buttons are locked and OK/Abbrechen save or discard the row; otherwise OK
// and Abbrechen close the screen. What differs between insurances and levies
// comes from the Blockart and from the few hooks below.
class TFAbStammBlock : public frame::Bildschirm
{
    Q_OBJECT

public:
    enum class Zustand { Blaettern, Neu, Aendern };

    TFAbStammBlock(frame::AppContext &ctx, const Blockart &art, const QString &name, const QString &caption,
                   const QString &zusatzspalte, QWidget *parent);

    void BitBtnAnlegenClick();
    void BitBtnLoeschenClick();
    void BitBtnOKClick();
    void BitBtnAbbrechenClick();
    void BitBtnHochClick();
    void BitBtnRunterClick();
    void BitBtnUebersichtClick();

    Zustand zustand() const { return m_zustand; }
    bool nurLesen() const { return m_nurLesen; }
    int jahr() const { return m_jahr; }
    // The key (VNr, UNr) of the current row; 0 for none.
    qint64 aktuelleNr() const;
    const std::vector<Blockzeile> &zeilen() const { return m_modell->zeilen(); }
    frame::Listenansicht *liste() const { return m_liste; }

    void FormShow() override;
    bool schliessenErlaubt() override;

protected:
    // The first call of a derived constructor: reads the rows and shows the first.
    void starten();

    const Blockart &art() const { return m_art; }
    frame::Formular &detail() { return *m_detail; }
    QVBoxLayout *detailLayout() const { return m_detailLayout; }
    QLineEdit *bezeichnung() const { return m_bezeichnung; }
    QLineEdit *kurzbezeichnung() const { return m_kurzbezeichnung; }

    // A derived input changed: the current row is being edited from now on.
    void bearbeitungBeginnen();
    // Checks a derived input when it is left during an edit; a failure is
    // shown as information and the cursor goes back.
    void pruefenBeimVerlassen(QLineEdit *feld, std::function<store::Result()> pruefung);
    // Reloads the list and makes the row with this key current.
    void neuLaden(qint64 nr);

    virtual std::vector<Blockzeile> zeilenLesen() = 0;
    // Shows the derived fields of the row (nr 0: none).
    virtual void detailZeigen(qint64 nr) = 0;
    // The derived fields of a new row.
    virtual void neuVorbelegen() {}
    virtual store::Result anlegen(const QString &bezeichnung, const QString &kurz, qint64 *nr) = 0;
    virtual store::Result aendern(qint64 nr, const QString &bezeichnung, const QString &kurz) = 0;
    // A last question before a change is saved; false keeps editing.
    virtual bool vorDemAendern(qint64) { return true; }
    virtual void nachDemSpeichern(qint64, bool /*neu*/) {}
    virtual store::Result loeschen(qint64 nr) = 0;
    // Enables the derived widgets for the state.
    virtual void zustandAnzeigen() {}
    // The overview print.
    virtual void uebersicht() = 0;

    void closeEvent(QCloseEvent *event) override;

private:
    void zustandSetzen(Zustand z);
    void zeileZeigen(int zeile);
    void verschieben(int richtung);
    bool speichern();
    void meldung(const store::Result &r);

    const Blockart &m_art;
    int m_jahr = 0;
    bool m_nurLesen = false;
    bool m_fensterSchliessen = false;
    Zustand m_zustand = Zustand::Blaettern;

    frame::Listenmodell<Blockzeile> *m_modell = nullptr;
    frame::Listenansicht *m_liste = nullptr;
    QGroupBox *m_panel = nullptr;
    std::unique_ptr<frame::Formular> m_detail;
    QVBoxLayout *m_detailLayout = nullptr;
    QLineEdit *m_bezeichnung = nullptr;
    QLineEdit *m_kurzbezeichnung = nullptr;
    frame::Feldpruefung *m_pruefung = nullptr;
    QPushButton *m_hoch = nullptr;
    QPushButton *m_runter = nullptr;
    QPushButton *m_anlegen = nullptr;
    QPushButton *m_loeschen = nullptr;
    QPushButton *m_uebersicht = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_abbrechen = nullptr;
};

} // namespace zelo::billing
