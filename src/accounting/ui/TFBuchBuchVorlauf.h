#pragma once

#include "accounting/Belegerfassung.h"
#include "frame/ui/Bildschirm.h"
#include "frame/ui/Liste.h"

#include <QHash>
#include <memory>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zelo::accounting {

// "Belegbuchung": the treasurer types the association's vouchers page by page
// with a control sum per entry group, corrects them while their group is
// open, and transfers them into the books. The booking year is asked when the
// screen opens; a screen whose year prompt is cancelled closes again.
class TFBuchBuchVorlauf : public frame::Bildschirm
{
    Q_OBJECT

public:
    explicit TFBuchBuchVorlauf(frame::AppContext &ctx, QWidget *parent = nullptr);
    ~TFBuchBuchVorlauf() override;

    void FormShow() override;
    bool schliessenErlaubt() override;

    // Public for tests, which play the user through them.
    void BitBtnEingebenClick();
    void BitBtnBeendenClick();
    void BitBtnKorrigierenClick();
    void BitBtnVortragClick();
    void BitBtnSummeClick();
    void BitBtnEinfuegenClick();
    void BitBtnAendernClick();
    void BitBtnLoeschenClick();
    void BitBtnKorrekturBeendenClick();
    void BitBtnBuchenClick();
    void BitBtnErfassungBeendenClick();
    void BitBtnBelegeLoeschenClick();
    void DBEditKontoExit();
    void DBEditGegenkontoExit();
    void DBEditDatumExit();

    Belegerfassung *erfassung() const { return m_erfassung.get(); }
    frame::Listenansicht *liste() const { return m_liste; }

private:
    enum class Modus { Erfassung, Zeile, Korrektur, KorrekturZeile, Ende };

    void laden(int aktuelleZeile = -1);
    void zustandZeigen();
    void zeileBeginnen(int zeile);
    void zeileUebernehmen();
    void zeileAbbrechen();
    void kontoVerlassen(QLineEdit *edit, QLabel *name, bool gegenkonto);
    void steuergruppenZeigen();
    QString steuerschluessel() const;
    void steuerschluesselSetzen(const QString &schluessel);
    void kontoWaehlen(bool gegenkonto);
    bool offeneGruppeBestaetigen();
    void fokusAuf(const QString &feld);

    Modus m_modus = Modus::Erfassung;
    std::unique_ptr<Belegerfassung> m_erfassung;
    int m_zeile = 0;
    bool m_neueZeile = false;
    QString m_letztesKonto;
    QString m_letztesDatum;
    Kontoangabe m_konto;
    Kontoangabe m_gegenkonto;

    QLabel *m_jahrText;
    QLabel *m_summe;
    frame::Listenmodell<Vorbuchungsanzeige> *m_modell;
    frame::Listenansicht *m_liste;
    QGroupBox *m_panel;
    QLineEdit *m_betrag;
    QLineEdit *m_kontoEdit;
    QLabel *m_kontoName;
    QRadioButton *m_soll;
    QRadioButton *m_haben;
    QLineEdit *m_gegenkontoEdit;
    QLabel *m_gegenkontoName;
    QLineEdit *m_belegnr;
    QLineEdit *m_datum;
    QLineEdit *m_text;
    QGroupBox *m_mwst;
    QGroupBox *m_vst;
    QButtonGroup *m_mwstWahl;
    QButtonGroup *m_vstWahl;
    QHash<QString, QPushButton *> m_knoepfe;
};

} // namespace zelo::accounting
