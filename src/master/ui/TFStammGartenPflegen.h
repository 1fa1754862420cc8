#pragma once

#include "frame/ui/Bildschirm.h"
#include "frame/ui/Liste.h"
#include "master/Garten.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace zelo::master {

// "Stammdaten Gärten": the gardens with their areas, price class, the modes
// of residential fee and public charges, colony and remarks. The grid is in
// key order; the first change of a field puts the current garden into edit,
// which only OK or Abbrechen end. In display mode (annual invoices made but
// not closed) nothing can be changed.
class TFStammGartenPflegen : public frame::Bildschirm
{
    Q_OBJECT

public:
    enum class Zustand { Blaettern, Neu, Aendern };

    explicit TFStammGartenPflegen(frame::AppContext &ctx, QWidget *parent = nullptr);

    void FormShow() override;
    bool schliessenErlaubt() override;

    void BitBtnAnlegenClick();
    void BitBtnLoeschenClick();
    void BitBtnOKClick();
    void BitBtnAbbrechenClick();
    void BitBtnPaechterClick();
    void BitBtnKolonieClick();
    void BitBtnUebersichtClick();

    Zustand zustand() const { return m_zustand; }
    bool anzeigemodus() const { return m_anzeigemodus; }
    // The key of the current garden, empty when there is none.
    QString aktuellerGarten() const;
    // Makes the garden with this key current (false when it is not listed).
    bool gehezu(const QString &gnr);
    frame::Listenansicht *grid() const { return m_grid; }

private:
    void aufbauen();
    void laden(const QString &gnr = {});
    void zeileGewechselt(int zeile);
    void anzeigen(const GartenSatz &g);
    void modiZeigen();
    void bearbeitungBeginnen();
    void knoepfeSetzen();
    void kolonieTextZeigen();
    // Reads the fields into a garden; a failure names the field.
    Result ausFeldern(GartenSatz &g) const;
    void fehler(const Result &r);

    Zustand m_zustand = Zustand::Blaettern;
    bool m_anzeigemodus = false;
    bool m_laedt = false;
    GartenSatz m_garten; // the garden shown (or being created)

    frame::Listenmodell<GartenZeile> *m_modell = nullptr;
    frame::Listenansicht *m_grid = nullptr;
    QGroupBox *m_panel = nullptr;
    QLabel *m_gbez = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_vorname = nullptr;
    QLineEdit *m_flaeche = nullptr;
    QComboBox *m_pachtpreis = nullptr;
    QRadioButton *m_wgQm = nullptr;
    QRadioButton *m_wgPauschal = nullptr;
    QLineEdit *m_wohnflaeche = nullptr;
    QLineEdit *m_wohnpauschal = nullptr;
    QWidget *m_zeileWohnflaeche = nullptr;
    QWidget *m_zeileWohnpauschal = nullptr;
    QLineEdit *m_kolonie = nullptr;
    QLabel *m_kolonieText = nullptr;
    QRadioButton *m_gQm = nullptr;
    QRadioButton *m_gPauschal = nullptr;
    QLineEdit *m_grundflaeche = nullptr;
    QLineEdit *m_grundPauschal = nullptr;
    QWidget *m_zeileGrundflaeche = nullptr;
    QWidget *m_zeileGrundPauschal = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QPushButton *m_anlegen = nullptr;
    QPushButton *m_loeschen = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_abbrechen = nullptr;
    QPushButton *m_paechter = nullptr;
    QPushButton *m_kolonieKnopf = nullptr;
    QPushButton *m_uebersicht = nullptr;
};

} // namespace zelo::master
