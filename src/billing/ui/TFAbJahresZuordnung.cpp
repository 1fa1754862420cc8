/*
 * Shows the yearly assignments of one kind, the Zuordnungsart passed in, for the business year:
 * the members of a chosen view on the left and the current member's assignments on the right.
 * Choosing a view loads the members and calls zuordnungenZeigen. That method reloads the
 * assignment list, then calls knoepfeSetzen to enable buttons and menus from the flags m_nurLesen
 * and m_gesperrt. Every changing action checks those flags itself, runs a dialog or a database
 * change, and reloads through zuordnungenZeigen. The per-person choice dialog and the mass
 * assignment dialog come from the subclass hooks.
 */
#include "TFAbJahresZuordnung.h"

#include "Mitgliedergitter.h"
#include "TFAbJahresZuordnungAuswahl.h"
#include "billing/Zuordnungsliste.h"
#include "frame/AppContext.h"
#include "frame/ui/Formular.h"
#include "reports/ui/ReportPreview.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelo::billing {

namespace {

// The views of the person list, as the member screen names and filters them.
const std::pair<const char *, master::Personenauswahl> Ansichten[] = {
    {"Mitglieder", master::Personenauswahl::Mitglieder},
    {"Aktive Mitglieder", master::Personenauswahl::Aktive},
    {"Fördermitglieder", master::Personenauswahl::Foerdermitglieder},
    {"Beitragsfreie Mitglieder", master::Personenauswahl::Beitragsfreie},
    {"Bewerber", master::Personenauswahl::Bewerber},
};

// Buttons are not auto-default, so pressing Enter while one of them has focus does not press it.
QPushButton *knopf(QWidget *eltern, const QString &name, const QString &text, const QString &hinweis = {})
{
    auto *b = new QPushButton(text, eltern);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setToolTip(hinweis);
    return b;
}

// The hint goes to both the tooltip and the status tip; menu tooltips only appear where the menu
// has setToolTipsVisible(true).
QAction *aktion(QMenu *menu, const QString &name, const QString &text, const QString &hinweis = {})
{
    QAction *a = menu->addAction(text);
    a->setObjectName(name);
    a->setToolTip(hinweis);
    a->setStatusTip(hinweis);
    return a;
}

} // namespace

TFAbJahresZuordnung::TFAbJahresZuordnung(frame::AppContext &ctx, const Zuordnungsart &art, const QString &name,
                                         const QString &caption, const Zuordnungstexte &texte, QWidget *parent)
    : Bildschirm(ctx, name, caption, parent, QSize(900, 600)), m_art(art), m_texte(texte)
{
    m_jahr = Geschaeftsjahr(ctx.db).valueOr(0);
    const Read<bool> anzeige = Anzeigemodus(ctx.db);
    // A failed read of the display mode counts as display mode, so all changes stay blocked.
    m_nurLesen = !anzeige.ok() || anzeige.value;
    const QString waehrung = frame::AppContext::currencyFor(m_jahr);

    m_menue = new QMenuBar(this);
    QMenu *mitglied = m_menue->addMenu(QStringLiteral("&Mitglied"));
    mitglied->setObjectName(QStringLiteral("MenuMitglied"));
    m_aktionHinzufuegen =
        aktion(mitglied, QStringLiteral("MenuHinzufuegen"), texte.einzahl + QStringLiteral(" hinzufügen"));
    m_aktionEntfernen = aktion(mitglied, QStringLiteral("MenuEntfernen"), texte.einzahl + QStringLiteral(" entfernen"));
    QMenu *definition = m_menue->addMenu(texte.einzahl);
    definition->setObjectName(QStringLiteral("MenuDefinition"));
    QAction *zuordnen =
        aktion(definition, QStringLiteral("MenuMitgliedernZuordnen"), QStringLiteral("Mitgliedern zuordnen"));
    // The menus collected here are the ones knoepfeSetzen enables only when changes are allowed;
    // Beiträge and Sortierung are added below.
    m_aenderungsMenues = {mitglied, definition};
    // The Beiträge menu exists only when the texts ask for it; its action calls the virtual
    // MenuBeitraegeClick, which does nothing in this class.
    if (texte.mitBeitraegen) {
        QMenu *beitraege = m_menue->addMenu(QStringLiteral("&Beiträge"));
        beitraege->setObjectName(QStringLiteral("MenuBeitraege"));
        connect(aktion(beitraege, QStringLiteral("MenuBeitraegeAktualisieren"), QStringLiteral("aktualisieren")),
                &QAction::triggered, this, [this] { MenuBeitraegeClick(); });
        m_aenderungsMenues.push_back(beitraege);
    }
    QMenu *sortierung = m_menue->addMenu(QStringLiteral("&Sortierung"));
    sortierung->setObjectName(QStringLiteral("MenuSortierung"));
    sortierung->setToolTipsVisible(true);
    QAction *sortieren =
        aktion(sortierung, QStringLiteral("MenuSortierungAktualisieren"), QStringLiteral("aktualisieren"),
               QStringLiteral("Reihenfolge der Einträge in der Jahresrechnung"));
    m_aenderungsMenues.push_back(sortierung);
    // Übersicht is kept apart from the change menus because it follows only m_gesperrt, so its
    // list stays reachable in display mode.
    m_uebersicht = m_menue->addMenu(QStringLiteral("Ü&bersicht"));
    QMenu *uebersicht = m_uebersicht;
    uebersicht->setObjectName(QStringLiteral("MenuUebersicht"));
    uebersicht->setToolTipsVisible(true);
    // The list of the insured per definition belongs to the special lists.
    QAction *teilnehmer =
        aktion(uebersicht, QStringLiteral("MenuTeilnehmer"), texte.teilnehmer, QStringLiteral("Noch nicht verfügbar"));
    teilnehmer->setEnabled(false);
    QAction *liste = aktion(uebersicht, QStringLiteral("MenuProMitglied"), texte.proMitglied);

    auto *kopf = new QHBoxLayout;
    kopf->addWidget(new QLabel(QStringLiteral("Jahresrechnung"), this));
    auto *jahrText = new QLabel(QString::number(m_jahr), this);
    jahrText->setObjectName(QStringLiteral("LabelJahr"));
    kopf->addWidget(jahrText);
    kopf->addSpacing(24);
    m_ansicht = new QComboBox(this);
    m_ansicht->setObjectName(QStringLiteral("ComboBoxAnsicht"));
    // Items are added in the order of Ansichten, so a combo index is also the index into that
    // array in ansichtWaehlen.
    for (const auto &[text, auswahl] : Ansichten)
        m_ansicht->addItem(QString::fromUtf8(text));
    auto *ansichtLabel = new QLabel(frame::mitKuerzel(this, QStringLiteral("&Ansicht:")), this);
    ansichtLabel->setBuddy(m_ansicht);
    kopf->addWidget(ansichtLabel);
    kopf->addWidget(m_ansicht);
    kopf->addStretch();

    m_personen = new Mitgliedergitter(this);
    std::vector<frame::Listenmodell<Zuordnung>::Spalte> spalten{
        {texte.einzahl, [](const Zuordnung &z) { return z.bezeichnung; }}};
    // The Staffel column appears only for kinds with amounts, between the name and the Betrag
    // column.
    if (art.mitBetrag)
        spalten.push_back(
            {QStringLiteral("Staffel"), [](const Zuordnung &z) { return z.staffel; }, Qt::AlignLeft, 110});
    spalten.push_back({QStringLiteral("Betrag"),
                       [waehrung](const Zuordnung &z) { return z.betrag.toText(true) + QLatin1Char(' ') + waehrung; },
                       Qt::AlignRight, 100});
    m_modell = new frame::Listenmodell<Zuordnung>(std::move(spalten), this);
    m_zuordnungen = new frame::Listenansicht(QStringLiteral("DBGridZuordnung"), this);
    m_zuordnungen->setListenmodell(m_modell);
    m_zuordnungen->setToolTip(texte.listenHinweis);
    m_zuordnungen->setAccessibleName(texte.listenHinweis);

    m_hinzufuegen = knopf(this, QStringLiteral("BitBtnHinzufuegen"), QStringLiteral("&Hinzufügen"),
                          texte.einzahl + QStringLiteral(" dem Mitglied zuordnen"));
    m_entfernen = knopf(this, QStringLiteral("BitBtnEntfernen"), QStringLiteral("&Entfernen"),
                        QStringLiteral("Zuordnung der ") + texte.einzahl + QStringLiteral(" entfernen"));
    QPushButton *schliessen = knopf(this, QStringLiteral("BitBtnSchliessen"), QStringLiteral("S&chließen"));
    auto *rechts = new QVBoxLayout;
    rechts->addWidget(m_zuordnungen, 1);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(m_hinzufuegen);
    knoepfe->addWidget(m_entfernen);
    knoepfe->addStretch();
    knoepfe->addWidget(schliessen);
    rechts->addLayout(knoepfe);

    auto *mitte = new QHBoxLayout;
    mitte->addWidget(m_personen, 1);
    mitte->addLayout(rechts, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(m_menue);
    layout->addLayout(kopf);
    layout->addLayout(mitte, 1);

    connect(m_personen, &Mitgliedergitter::personGewechselt, this, [this] { zuordnungenZeigen(); });
    // activated fires only on a user choice, so the setCurrentIndex inside ansichtWaehlen does not
    // trigger it again.
    connect(m_ansicht, &QComboBox::activated, this, &TFAbJahresZuordnung::ansichtWaehlen);
    connect(m_hinzufuegen, &QPushButton::clicked, this, &TFAbJahresZuordnung::BitBtnHinzufuegenClick);
    connect(m_entfernen, &QPushButton::clicked, this, &TFAbJahresZuordnung::BitBtnEntfernenClick);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_aktionHinzufuegen, &QAction::triggered, this, &TFAbJahresZuordnung::BitBtnHinzufuegenClick);
    // The menu entry goes through MenuEntfernenClick, which adds a focus check before the removal
    // that the button runs directly.
    connect(m_aktionEntfernen, &QAction::triggered, this, &TFAbJahresZuordnung::MenuEntfernenClick);
    connect(zuordnen, &QAction::triggered, this, &TFAbJahresZuordnung::MenuMitgliedernZuordnenClick);
    connect(sortieren, &QAction::triggered, this, &TFAbJahresZuordnung::MenuSortierungClick);
    connect(liste, &QAction::triggered, this, &TFAbJahresZuordnung::MenuListeClick);
    // The list's standard action on a row is removal, with the same confirmation as the button.
    m_zuordnungen->setStandardaktion([this](int) { BitBtnEntfernenClick(); });

    // Counts the kind's definitions for the year, and a failed count is treated like zero. This
    // must run before ansichtWaehlen(0), which reads m_keineDefinitionen to set m_gesperrt.
    const Read<qint64> definitionen = ctx.db.readCount(art.block.tabelle, QStringLiteral("Jahr = ?"), {m_jahr});
    m_keineDefinitionen = !definitionen.ok() || definitionen.value == 0;
    ansichtWaehlen(0);
}

TFAbJahresZuordnung::~TFAbJahresZuordnung() = default;

// One show can give both a missing-data notice and the display-mode notice. The no-members notice
// comes only when definitions exist and the first view, the full member list, is empty.
void TFAbJahresZuordnung::FormShow()
{
    if (m_keineDefinitionen)
        ctx().dialogs.information(m_art.keineDaten);
    else if (m_personen->anzahl() == 0 && m_ansicht->currentIndex() == 0)
        ctx().dialogs.information(KeineMitgliederMeldung);
    if (m_nurLesen)
        ctx().dialogs.information(AnzeigemodusMeldung);
}

void TFAbJahresZuordnung::ansichtWaehlen(int index)
{
    if (index < 0 || index >= int(std::size(Ansichten)))
        return;
    m_ansicht->setCurrentIndex(index);
    // A load failure is reported, yet the method still goes on to set the lock and refresh the
    // assignments.
    melden(m_personen->laden(ctx().db, Ansichten[index].second));
    // Without definitions, or without any member at all, there is nothing to assign.
    if (index == 0)
        m_gesperrt = m_keineDefinitionen || m_personen->anzahl() == 0;
    zuordnungenZeigen();
}

void TFAbJahresZuordnung::zuordnungenZeigen()
{
    // Pnr 0 means there is no current person, and the assignment list is then emptied without a
    // query.
    const qint64 pnr = m_personen->aktuellePnr();
    std::vector<Zuordnung> liste;
    if (pnr != 0) {
        Read<std::vector<Zuordnung>> r = Zuordnungen_lesen(ctx().db, m_art, m_jahr, pnr);
        melden(r.result);
        liste = std::move(r.value);
    }
    m_modell->setZeilen(std::move(liste));
    m_zuordnungen->setAktuelleZeile(m_modell->anzahl() > 0 ? 0 : -1);
    knoepfeSetzen();
}

void TFAbJahresZuordnung::knoepfeSetzen()
{
    // Hinzufügen needs a current person and Entfernen at least one shown assignment; both also
    // need neither display mode nor the lock.
    const bool aenderbar = !m_nurLesen && !m_gesperrt;
    const bool person = m_personen->aktuellePnr() != 0;
    m_hinzufuegen->setEnabled(aenderbar && person);
    m_entfernen->setEnabled(aenderbar && m_modell->anzahl() > 0);
    for (QMenu *m : m_aenderungsMenues)
        m->menuAction()->setEnabled(aenderbar);
    m_uebersicht->menuAction()->setEnabled(!m_gesperrt);
}

void TFAbJahresZuordnung::melden(const store::Result &r)
{
    if (!r)
        ctx().dialogs.error(r.message);
}

void TFAbJahresZuordnung::BitBtnHinzufuegenClick()
{
    const Mitgliedzeile *person = m_personen->aktuell();
    // The flags and the current person are checked again here, since this runs from both the
    // button and the menu action.
    if (m_nurLesen || m_gesperrt || !person)
        return;
    {
        std::unique_ptr<TFAbJahresZuordnungAuswahl> dialog = auswahlDialog(*person);
        ctx().dialogs.exec(*dialog);
    }
    zuordnungenZeigen();
}

void TFAbJahresZuordnung::BitBtnEntfernenClick()
{
    const Zuordnung *z = m_modell->zeile(m_zuordnungen->aktuelleZeile());
    if (m_nurLesen || m_gesperrt || !z)
        return;
    if (!ctx().dialogs.askDelete(QStringLiteral("Wollen Sie die Zuordnung wirklich entfernen?")))
        return;
    melden(Zuordnung_entfernen(ctx().db, m_art, z->znr));
    zuordnungenZeigen();
}

void TFAbJahresZuordnung::MenuEntfernenClick()
{
    if (m_nurLesen || m_gesperrt)
        return;
    // The current row counts as chosen only while the assignment list has focus. zuordnungenZeigen
    // preselects the first row whenever there are rows, so without this check the menu could offer
    // to remove a row the user never picked.
    if (focusWidget() != m_zuordnungen || m_zuordnungen->aktuelleZeile() < 0) {
        ctx().dialogs.information(QStringLiteral("Bitte erst eine Zuordnung auswählen!"));
        return;
    }
    BitBtnEntfernenClick();
}

void TFAbJahresZuordnung::MenuMitgliedernZuordnenClick()
{
    if (m_nurLesen || m_gesperrt)
        return;
    {
        std::unique_ptr<frame::Bildschirm> dialog = zuordnenDialog();
        ctx().dialogs.exec(*dialog);
    }
    // The mass assignment can change the current person's assignments too, hence the reload
    // afterwards.
    zuordnungenZeigen();
}

void TFAbJahresZuordnung::MenuSortierungClick()
{
    if (m_nurLesen || m_gesperrt)
        return;
    // Sortierung_aktualisieren runs with the shared progress, and the list is reloaded afterwards.
    melden(Sortierung_aktualisieren(ctx().db, ctx().progress, m_art, m_jahr));
    zuordnungenZeigen();
}

// The method itself has no flag check, since the list is only read; a failed report build shows
// the error and no preview.
void TFAbJahresZuordnung::MenuListeClick()
{
    reports::Report report;
    const store::Result r = TFAbJahresZuordnungListeDruck::create(ctx(), m_art, m_jahr, report);
    if (!r) {
        melden(r);
        return;
    }
    reports::showReport(ctx(), report, this);
}

} // namespace zelo::billing
