#pragma once

#include "billing/Jahreszuordnung.h"
#include "billing/Mitgliederliste.h"
#include "frame/ui/Bildschirm.h"
#include "frame/ui/Liste.h"

#include <memory>

class QAction;
class QComboBox;
class QMenu;
class QMenuBar;
class QPushButton;

namespace zelo::billing {

class Mitgliedergitter;
class TFAbJahresZuordnungAuswahl;

// The texts of the screen that name the kind.
struct Zuordnungstexte
{
    QString einzahl;            // "Versicherung", "Umlage"
    QString teilnehmer;         // the list of the insured / participants per definition
    QString proMitglied;        // "Versicherungen pro Mitglied", "Umlagen pro Mitglied"
    QString listenHinweis;      // hint of the assignment list
    bool mitBeitraegen = false; // the menu "Beiträge"
};

// The yearly assignment of insurances or levies: the members of a view on the
// left, the current member's assignments of the business year on the right,
// Hinzufügen and Entfernen, and the menus for the mass assignment, the order
// and the list per member. Insurances and levies differ only in the
// Zuordnungsart and in the hooks below.
class TFAbJahresZuordnung : public frame::Bildschirm
{
    Q_OBJECT

public:
    TFAbJahresZuordnung(frame::AppContext &ctx, const Zuordnungsart &art, const QString &name, const QString &caption,
                        const Zuordnungstexte &texte, QWidget *parent);
    ~TFAbJahresZuordnung() override;

    void FormShow() override;

    void BitBtnHinzufuegenClick();
    void BitBtnEntfernenClick();
    // "… entfernen" in the menu: only with the assignment list in focus.
    void MenuEntfernenClick();
    void MenuMitgliedernZuordnenClick();
    void MenuSortierungClick();
    void MenuListeClick();
    virtual void MenuBeitraegeClick() {}

    int jahr() const { return m_jahr; }
    bool nurLesen() const { return m_nurLesen; }
    bool gesperrt() const { return m_gesperrt; }
    const Zuordnungsart &art() const { return m_art; }
    Mitgliedergitter *personen() const { return m_personen; }
    frame::Listenansicht *zuordnungen() const { return m_zuordnungen; }
    const std::vector<Zuordnung> &zeilen() const { return m_modell->zeilen(); }
    QComboBox *ansicht() const { return m_ansicht; }
    QMenuBar *menue() const { return m_menue; }
    // Shows the persons of a view ("Mitglieder", "Aktive Mitglieder", ...).
    void ansichtWaehlen(int index);

protected:
    // The choice dialog of the kind for the person.
    virtual std::unique_ptr<TFAbJahresZuordnungAuswahl> auswahlDialog(const Mitgliedzeile &person) = 0;
    // The mass assignment dialog of the kind.
    virtual std::unique_ptr<frame::Bildschirm> zuordnenDialog() = 0;
    void knoepfeSetzen();
    void zuordnungenZeigen();
    // Shows a failure of a run or change.
    void melden(const store::Result &r);

private:
    void auswahlOeffnen();

    const Zuordnungsart &m_art;
    int m_jahr = 0;
    bool m_nurLesen = false;
    bool m_gesperrt = false; // no definitions or no members
    bool m_keineDefinitionen = false;
    QMenuBar *m_menue = nullptr;
    std::vector<QMenu *> m_aenderungsMenues; // disabled in display mode
    QMenu *m_uebersicht = nullptr;
    QComboBox *m_ansicht = nullptr;
    Mitgliedergitter *m_personen = nullptr;
    frame::Listenmodell<Zuordnung> *m_modell = nullptr;
    frame::Listenansicht *m_zuordnungen = nullptr;
    QPushButton *m_hinzufuegen = nullptr;
    QPushButton *m_entfernen = nullptr;
    QAction *m_aktionHinzufuegen = nullptr;
    QAction *m_aktionEntfernen = nullptr;
    Zuordnungstexte m_texte;
};

} // namespace zelo::billing
