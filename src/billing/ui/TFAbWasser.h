#pragma once

#include "billing/Zaehlerart.h"
#include "billing/Zaehlerliste.h"
#include "frame/ui/Bildschirm.h"
#include "frame/ui/Liste.h"

#include <QHash>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;

namespace zelo::reports {
class Report;
}

namespace zelo::billing {

// The hub of all meter work of one kind: "Wasserabrechnung" (TFAbWasser) and
// its electricity twin "Stromabrechnung" (TFAbStrom) are this one screen with
// the kind as parameter. Its menu opens the dialogs for the current meter.
class TFAbWasser : public frame::Bildschirm
{
    Q_OBJECT

public:
    TFAbWasser(frame::AppContext &ctx, const Zaehlerart &art, QWidget *parent = nullptr);
    TFAbWasser(frame::AppContext &ctx, QWidget *parent = nullptr) : TFAbWasser(ctx, Zaehlerart::wasser(), parent) {}

    const Zaehlerart &art() const { return m_art; }
    int jahr() const { return m_jahr; }
    // The meter of the grid's current row, nullptr when the list is empty.
    const Zaehlerliste *aktuellerZaehler() const;
    // The menu entry by its caption (without '&'), for tests.
    QAction *eintrag(const QString &text) const;
    void neuLesen(qint64 izNr = 0);
    // The billing date of new bills: today when the hub opens, then what the
    // date dialog or a shown bill made it.
    QString &rechnungsdatum() { return m_rdatum; }

protected:
    void FormShow() override;

private:
    QAction *add(QMenu *menu, const QString &text, void (TFAbWasser::*slot)());
    void menuesSetzen();
    void zaehlerAnzeigen();

    void AbrechnungsverfahrenClick();
    void AbrechnungszeitraumClick();
    void StammdatenClick();
    void HauptzaehlerClick();
    void NeuerZaehlerClick();
    void ZaehlerLoeschenClick();
    void PreisClick();
    void GuthabenClick();
    void FreiePostenClick();
    void SuchenClick();
    void ZaehlerstandErfassenClick();
    void ZaehlerstandLoeschenClick();
    void SchwundClick();
    void RechnungstextClick();
    void JahresrechnungClick();
    void ZwischenabrechnungClick();
    void AbrechnungenPruefenClick();
    void StandardabrechnungClick();
    void ZuruecksetzenClick();
    void VerbrauchPruefenClick();
    void ZaehlerstaendePruefenClick();
    void GartenzuordnungClick();
    void PaechterzuordnungClick();
    void AbleselisteClick();
    void DruckenClick();
    void AuswertungVerbrauchClick();
    void AuswertungAbrechnungenClick();
    void listeZeigen(const store::Result &r, const reports::Report &report);
    void pruefungZeigen(const store::Result &r);
    // True (after telling the user) while the year's invoices carry the bills.
    bool anzeigemodusMelden();

    const Zaehlerart &m_art;
    int m_jahr = 0;
    QString m_rdatum;
    QMenuBar *m_menue;
    QMenu *m_stammdaten, *m_verwaltung, *m_stand, *m_abrechnung, *m_pruefen, *m_auswertung;
    QAction *m_stammdatenEintrag = nullptr, *m_zeitraumEintrag = nullptr;
    frame::Listenmodell<Zaehlerliste> *m_model;
    frame::Listenansicht *m_dbGridZaehler;
    QHash<QString, QLabel *> m_anzeige;
};

// The electricity twin under its own name.
class TFAbStrom : public TFAbWasser
{
public:
    TFAbStrom(frame::AppContext &ctx, QWidget *parent = nullptr) : TFAbWasser(ctx, Zaehlerart::strom(), parent) {}
};

} // namespace zelo::billing
