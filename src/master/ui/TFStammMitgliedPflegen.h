#pragma once

#include "frame/ui/Bildschirm.h"
#include "frame/ui/Formular.h"
#include "frame/ui/Liste.h"
#include "master/Kinder.h"
#include "master/Mitgliedschaft.h"
#include "master/Personen.h"
#include "store/Database.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace zelo::frame {
class Feldpruefung;
}

namespace zelo::master {

// "Stammdaten Mitglieder": the person grid with its filter and type-ahead
// search, and the pages of the current person. The screen is in browse state
// (Anlegen, Löschen) or in edit state (OK, Abbrechen); the edit state begins
// with the first change and one database transaction spans it, so that
// Abbrechen takes back everything the edit did. In display mode (the
// invoices of the business year exist) nothing can be changed.
class TFStammMitgliedPflegen : public frame::Bildschirm
{
    Q_OBJECT

public:
    enum Seite { Adresse, Zahlungsverkehr, Partner, Kinder, Status, Garten };

    explicit TFStammMitgliedPflegen(frame::AppContext &ctx, QWidget *parent = nullptr);
    ~TFStammMitgliedPflegen() override;

    void FormShow() override;
    bool schliessenErlaubt() override;

    // The handlers of the buttons, named after them.
    void BitBtnAnlegenClick();
    void BitBtnLoeschenClick();
    void BitBtnOKClick();
    void BitBtnAbbrechenClick();
    void BitBtnStammblattClick();
    void BitBtnEintretenClick();
    void BitBtnVerlassenClick();
    void BitBtnPartnerZuordnenClick();
    void BitBtnPartnerAufhebenClick();
    void BitBtnPartnerdatenClick();
    void BitBtnKindZuordnenClick();
    void BitBtnKindAufhebenClick();
    void BitBtnKindBearbeitenClick();
    void BitBtnFunktionZuordnenClick();
    void BitBtnFunktionAufhebenClick();
    void BitBtnAuszeichnungLoeschenClick();
    void BitBtnGNrSuchenClick();
    void BitBtnGNrLoeschenClick();
    // Offers the IBAN computed from bank code and account number.
    void ibanAnbieten();

    // State the tests look at.
    qint64 aktuellePerson() const { return m_pnr; }
    bool imBearbeiten() const { return m_transaktion != nullptr; }
    bool anzeigemodus() const { return m_anzeigemodus; }
    void setAuswahl(Personenauswahl auswahl);
    // Moves the grid to the person.
    void gehezu(qint64 pnr);

private:
    // Building the pages (TFStammMitgliedPflegenSeiten.cpp).
    QWidget *seiteAdresse();
    QWidget *seiteZahlungsverkehr();
    QWidget *seitePartner();
    QWidget *seiteKinder();
    QWidget *seiteStatus();
    QWidget *seiteGarten();
    // A button with a mnemonic of the window, or of the page it sits on.
    QPushButton *knopf(const QString &name, const QString &text, void (TFStammMitgliedPflegen::*handler)(),
                       QWidget *seite = nullptr);
    void aenderungenBeobachten();

    // Reading and showing.
    void listeLaden(qint64 behalten = 0);
    void zeileGewechselt(int zeile);
    void personAnzeigen();
    void statusAktualisieren();
    void partnerAnzeigen();
    void kinderAnzeigen();
    void funktionenAnzeigen();
    void gartenAnzeigen();
    void knoepfeSetzen();
    void anzahlAktualisieren();
    void sucheGeaendert(const QString &text);
    void seiteGewechselt(int seite);

    // The edit state.
    bool bearbeitenBeginnen();
    void bearbeitenBeenden();
    Persondaten personAusFeldern() const;
    store::Result speichern();
    void melden(const store::Result &r);
    bool gartenfeldVerlassen();
    bool datumsfeld(QLineEdit *feld, store::Result (*pruefen)(QString &, const QDate &));
    bool feldPruefen(const store::Result &r);
    void feldpruefungenEinrichten();
    QWidget *feldFuer(const QString &name) const;
    bool m_seitenwechselIntern = false;
    bool m_listeLaedt = false;
    bool m_sucheLaeuft = false; // the grid moves because the user types a name

    std::unique_ptr<store::TransactionGuard> m_transaktion;
    qint64 m_pnr = 0;
    bool m_neu = false;
    bool m_eintritt = false; // joining begun, not yet confirmed
    bool m_laden = false;    // widgets are being filled, not edited
    bool m_anzeigemodus = false;
    int m_seite = Adresse;
    Persondaten m_person;
    std::vector<Kindbeziehung> m_kinder;
    std::vector<Funktion> m_funktionen;
    Personenliste m_liste;
    Personenauswahl m_auswahl = Personenauswahl::Alle;

    frame::Listenmodell<Personzeile> *m_modell = nullptr;
    frame::Listenansicht *m_grid = nullptr;
    QComboBox *m_auswahlBox = nullptr;
    QLabel *m_anzahl = nullptr;
    QLineEdit *m_suche = nullptr;
    QTabWidget *m_seiten = nullptr;
    QPushButton *m_anlegen = nullptr, *m_loeschen = nullptr, *m_ok = nullptr, *m_abbrechen = nullptr,
                *m_stammblatt = nullptr;
    frame::Feldpruefung *m_feldpruefung = nullptr;
    std::vector<std::unique_ptr<frame::Formular>> m_formulare;

    // Adresse and Zahlungsverkehr
    QLineEdit *m_name = nullptr, *m_vorname = nullptr, *m_strasse = nullptr, *m_lkz = nullptr, *m_plz = nullptr,
              *m_ort = nullptr, *m_telP = nullptr, *m_telG = nullptr, *m_handy = nullptr, *m_fax = nullptr,
              *m_mail = nullptr, *m_gebDat = nullptr, *m_beruf = nullptr, *m_mitgliedsnummer = nullptr;
    QComboBox *m_anrede = nullptr;
    QLineEdit *m_bankname = nullptr, *m_blz = nullptr, *m_kontonr = nullptr, *m_iban = nullptr, *m_bic = nullptr,
              *m_mandatsreferenz = nullptr, *m_mandatsdatum = nullptr;
    QComboBox *m_zahlungsart = nullptr;
    QPushButton *m_ibanBerechnen = nullptr;
    // Partner
    QGroupBox *m_partnerGruppe = nullptr;
    QLabel *m_partnerName = nullptr, *m_partnerVorname = nullptr, *m_partnerGebDat = nullptr;
    QCheckBox *m_ehe = nullptr;
    QLineEdit *m_seit = nullptr;
    QPushButton *m_partnerZuordnen = nullptr, *m_partnerAufheben = nullptr, *m_partnerdaten = nullptr;
    qint64 m_partnerschaft = 0, m_partner = 0;
    // Kinder
    frame::Listenmodell<Kindbeziehung> *m_kinderModell = nullptr;
    frame::Listenansicht *m_kinderGrid = nullptr;
    QPushButton *m_kindZuordnen = nullptr, *m_kindAufheben = nullptr, *m_kindBearbeiten = nullptr;
    // Status
    QComboBox *m_beitrag = nullptr;
    QWidget *m_mitgliedPanel = nullptr, *m_bewerberPanel = nullptr;
    QLineEdit *m_eintrittsdatum = nullptr, *m_bDatum = nullptr, *m_bemerkung = nullptr;
    QComboBox *m_auszeichnung = nullptr;
    QPushButton *m_auszeichnungLoeschen = nullptr;
    frame::Listenmodell<Funktion> *m_funktionenModell = nullptr;
    frame::Listenansicht *m_funktionenGrid = nullptr;
    QLabel *m_keineFunktion = nullptr;
    QPushButton *m_funktionZuordnen = nullptr, *m_funktionAufheben = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QPushButton *m_eintreten = nullptr, *m_verlassen = nullptr;
    // Garten
    QLineEdit *m_gnr = nullptr;
    QPushButton *m_gnrSuchen = nullptr, *m_gnrLoeschen = nullptr;
    QLabel *m_kolonie = nullptr, *m_kolonieText = nullptr, *m_obmannName = nullptr, *m_obmannVorname = nullptr;
    QLabel *m_gartenHinweis = nullptr;
    QWidget *m_gartenEingabe = nullptr;
    QString m_gartenBisher; // GBez shown for the current person
};

} // namespace zelo::master
