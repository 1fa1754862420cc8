#pragma once

#include "billing/Einzelabrechnung.h"
#include "billing/Zaehlerliste.h"
#include "frame/ui/Bildschirm.h"

#include <QHash>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zelo::billing {

// The single bills of the hub's current meter at a change of tenant: the
// annual bill (TFAbWasserAbJahres) and the intermediate bill
// (TFAbWasserAbZwischen) of both kinds are this one dialog. It shows the bill
// of the garden's tenant of the chosen type, creates it ("Erstellen"),
// deletes it, and lets the advance payment and the flat shrinkage charge of a
// bill just created be overtyped.
class Einzelabrechnungsdialog : public frame::Bildschirm
{
    Q_OBJECT

public:
    enum class Art { Jahres, Zwischen };

    // rdatum: the hub's billing date, written into every new bill.
    Einzelabrechnungsdialog(frame::AppContext &ctx, const Zaehlerart &art, Art dialogart, const Zaehlerliste &zaehler,
                            int jahr, QString &rdatum, QWidget *parent = nullptr);

    // Prints the bills marked with RFNr > 0; set by the bill print. Without
    // it "Vorschau"/"Drucken" stays disabled.
    static std::function<void(frame::AppContext &, const Zaehlerart &, QWidget *)> &rechnungsdruck();

    void FormShow() override;
    void BitBtnDatumClick();
    void BitBtnErstellenClick();
    void BitBtnLoeschenClick();
    void BitBtnProtokollClick();
    void BitBtnDruckenClick();
    void BitBtnTextClick();

    qint64 angezeigteRechnung() const { return m_angezeigt; }
    // The chosen mode; nothing while none is chosen.
    std::optional<Rechnungstyp> modus() const;

private:
    void modusWaehlen(std::optional<Rechnungstyp> t, bool sperren);
    void anzeigen(qint64 rnr);
    void aendern(Aenderung was);
    void knoepfeSetzen();

    const Zaehlerart &m_art;
    Art m_dialogart;
    Zaehlerliste m_zaehler;
    int m_jahr;
    QString &m_rdatum;
    qint64 m_paechter = 0;
    qint64 m_angezeigt = 0;
    qint64 m_erstellt = 0; // the bill this dialog made, see Abrechnung_erstellen
    bool m_gesperrt = false;
    bool m_anzeigemodus = false;
    bool m_keineArbeit = false;

    QGroupBox *m_modus, *m_abrechnung;
    QHash<int, QRadioButton *> m_radio;
    QHash<QString, QLabel *> m_feld;
    QLineEdit *m_voraus, *m_schwundpauschale;
    QLabel *m_schwundpauschaleLabel, *m_meldung;
    QPushButton *m_datum, *m_erstellen, *m_loeschen, *m_protokoll, *m_drucken, *m_text = nullptr, *m_ok;
    store::Currency m_vorausAlt, m_pauschaleAlt;
};

} // namespace zelo::billing
