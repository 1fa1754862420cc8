/*
 * Drives the member master-data screen: a filtered, searchable person grid on the left and six
 * pages for the current person on the right, above the button row. A grid row change sets m_pnr,
 * personAnzeigen fills every page from the database, and knoepfeSetzen then derives visibility and
 * enablement from the person, the edit state, display mode, membership and partnership. The edit
 * state exists exactly while m_transaktion holds a TransactionGuard: bearbeitenBeginnen opens it,
 * OK saves inside a savepoint and commits, Abbrechen drops it. The flags m_listeLaedt,
 * m_sucheLaeuft, m_seitenwechselIntern and m_laden mark changes made by code, so the handlers can
 * tell them from user actions. Each failed store::Result goes through melden, which shows it and
 * focuses the field it names.
 */
#include "TFStammMitgliedPflegen.h"

#include "TFStammMitgliedFunktion.h"
#include "TFStammMitgliedGNr.h"
#include "TFStammMitgliedKind.h"
#include "TFStammMitgliedKindNeu.h"
#include "TFStammMitgliedPartner.h"
#include "frame/AppContext.h"
#include "frame/ui/Eingabedialog.h"
#include "frame/ui/Feldpruefung.h"
#include "frame/ui/Steuerzeichen.h"
#include "master/Bankdaten.h"
#include "master/Gartennummer.h"
#include "master/Gartenzuordnung.h"
#include "master/Partnerschaft.h"
#include "master/Personpruefung.h"
#include "master/Stammblatt.h"
#include "reports/ui/ReportPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zelo::master {

using store::Result;

// Builds the left column (filter, count, search, grid) and the right column (pages over the
// buttons) at a 2:5 width ratio. The connects and knoepfeSetzen come last because knoepfeSetzen
// dereferences widgets that only the page builders create.
TFStammMitgliedPflegen::TFStammMitgliedPflegen(frame::AppContext &ctx, QWidget *parent)
    : Bildschirm(ctx, QStringLiteral("TFStammMitgliedPflegen"), QStringLiteral("Stammdaten Mitglieder"), parent,
                 QSize(960, 660))
{
    auto *links = new QVBoxLayout;
    m_auswahlBox = new QComboBox(this);
    m_auswahlBox->setObjectName(QStringLiteral("ComboBoxAuswahl"));
    // setAuswahl and the activated handler convert between combo index and Personenauswahl by a
    // plain cast, so the texts must come in the order of the enum.
    m_auswahlBox->addItems(Personenauswahl_texte());
    auto *auswahlLabel = new QLabel(frame::mitKuerzel(this, QStringLiteral("&Auswahl:")), this);
    auswahlLabel->setBuddy(m_auswahlBox);
    m_anzahl = new QLabel(this);
    m_anzahl->setObjectName(QStringLiteral("LabelAnzahl"));
    m_suche = new QLineEdit(this);
    m_suche->setObjectName(QStringLiteral("EditNameListe"));
    m_suche->setAccessibleName(QStringLiteral("Suche nach Name"));
    auto *sucheLabel = new QLabel(frame::mitKuerzel(this, QStringLiteral("&Suche:")), this);
    sucheLabel->setBuddy(m_suche);
    m_modell = new frame::Listenmodell<Personzeile>(
        {{QStringLiteral("Name"), [](const Personzeile &p) { return p.name; }, Qt::AlignLeft, 130},
         {QStringLiteral("Vorname"), [](const Personzeile &p) { return p.vorname; }, Qt::AlignLeft, 0}},
        this);
    m_grid = new frame::Listenansicht(QStringLiteral("DBGridPerson"), this);
    m_grid->setListenmodell(m_modell);
    auto *kopf = new QHBoxLayout;
    kopf->addWidget(auswahlLabel);
    kopf->addWidget(m_auswahlBox, 1);
    links->addLayout(kopf);
    links->addWidget(m_anzahl);
    auto *suche = new QHBoxLayout;
    suche->addWidget(sucheLabel);
    suche->addWidget(m_suche, 1);
    links->addLayout(suche);
    links->addWidget(m_grid, 1);

    // The buttons below the pages are always shown: their letters are taken
    // first, the pages share the rest.
    frame::kuerzelVormerken(this,
                            {QStringLiteral("Anlegen"), QStringLiteral("Löschen"), QStringLiteral("OK"),
                             QStringLiteral("Abbrechen"), QStringLiteral("Stammblatt"), QStringLiteral("Schließen")});
    m_seiten = new QTabWidget(this);
    m_seiten->setObjectName(QStringLiteral("PageControl"));
    m_seiten->addTab(seiteAdresse(), QStringLiteral("Adresse"));
    m_seiten->addTab(seiteZahlungsverkehr(), QStringLiteral("Zahlungsverkehr"));
    m_seiten->addTab(seitePartner(), QStringLiteral("Partner"));
    m_seiten->addTab(seiteKinder(), QStringLiteral("Kinder"));
    m_seiten->addTab(seiteStatus(), QStringLiteral("Status"));
    m_seiten->addTab(seiteGarten(), QStringLiteral("Garten"));

    auto *knoepfe = new QHBoxLayout;
    m_anlegen =
        knopf(QStringLiteral("BitBtnAnlegen"), QStringLiteral("Anlegen"), &TFStammMitgliedPflegen::BitBtnAnlegenClick);
    m_loeschen = knopf(QStringLiteral("BitBtnLoeschen"), QStringLiteral("Löschen"),
                       &TFStammMitgliedPflegen::BitBtnLoeschenClick);
    m_ok = knopf(QStringLiteral("BitBtnOK"), QStringLiteral("OK"), &TFStammMitgliedPflegen::BitBtnOKClick);
    m_abbrechen = knopf(QStringLiteral("BitBtnAbbrechen"), QStringLiteral("Abbrechen"),
                        &TFStammMitgliedPflegen::BitBtnAbbrechenClick);
    m_stammblatt = knopf(QStringLiteral("BitBtnStammblatt"), QStringLiteral("Stammblatt"),
                         &TFStammMitgliedPflegen::BitBtnStammblattClick);
    auto *schliessen = knopf(QStringLiteral("BitBtnSchliessen"), QStringLiteral("Schließen"), &QDialog::reject);
    // Anlegen/Löschen and OK/Abbrechen share the left of the row; knoepfeSetzen shows only one
    // pair at a time, depending on the edit state.
    for (QPushButton *b : {m_anlegen, m_loeschen, m_ok, m_abbrechen})
        knoepfe->addWidget(b);
    knoepfe->addStretch();
    knoepfe->addWidget(m_stammblatt);
    knoepfe->addWidget(schliessen);

    auto *rechts = new QVBoxLayout;
    rechts->addWidget(m_seiten, 1);
    rechts->addLayout(knoepfe);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(links, 2);
    layout->addLayout(rechts, 5);

    // Row changes caused by a list reload or made during an edit are ignored by zeileGewechselt,
    // so the person shown only follows real moves of the user.
    connect(m_grid, &frame::Listenansicht::aktuelleZeileGeaendert, this, &TFStammMitgliedPflegen::zeileGewechselt);
    connect(m_suche, &QLineEdit::textEdited, this, &TFStammMitgliedPflegen::sucheGeaendert);
    // activated fires only on user choice, so setting the index from code in setAuswahl does not
    // loop back here.
    connect(m_auswahlBox, &QComboBox::activated, this, [this](int i) { setAuswahl(static_cast<Personenauswahl>(i)); });
    connect(m_seiten, &QTabWidget::currentChanged, this, &TFStammMitgliedPflegen::seiteGewechselt);
    aenderungenBeobachten();
    feldpruefungenEinrichten();
    knoepfeSetzen();
}

TFStammMitgliedPflegen::~TFStammMitgliedPflegen() = default;

// Runs on each showing. Each step's error is reported but does not stop the later steps; display
// mode is read once here and kept for the whole session of the screen.
void TFStammMitgliedPflegen::FormShow()
{
    melden(Personen_RNr_zuruecksetzen(ctx().db));
    const Read<bool> anzeige = Anzeigemodus(ctx().db);
    melden(anzeige.result);
    m_anzeigemodus = anzeige.value;
    if (m_anzeigemodus)
        ctx().dialogs.information(AnzeigemodusMeldung());
    melden(Paechterkennzeichen_abgleichen(ctx().db));
    // Loads the full list; with m_pnr still 0 on first show, the row falls back to the first one.
    setAuswahl(Personenauswahl::Alle);
    m_seiten->setCurrentIndex(Adresse);
}

// A successful result does nothing. Otherwise the message is shown, and if r.field names a widget,
// the tab holding it becomes current before focusing; m_seitenwechselIntern is set around the
// switch so seiteGewechselt does not refuse it while an edit is open.
void TFStammMitgliedPflegen::melden(const Result &r)
{
    if (r)
        return;
    ctx().dialogs.message(Meldungsart(r), r.message);
    if (QWidget *feld = feldFuer(r.field)) {
        for (int i = 0; i < m_seiten->count(); ++i)
            if (m_seiten->widget(i)->isAncestorOf(feld)) {
                m_seitenwechselIntern = true;
                m_seiten->setCurrentIndex(i);
                m_seitenwechselIntern = false;
            }
        frame::fokussieren(feld);
    }
}

// Lookup order: the two names with their own widgets, then each Formular, then any child with that
// object name. An empty name yields nullptr, so a result without a field only shows its message.
QWidget *TFStammMitgliedPflegen::feldFuer(const QString &name) const
{
    if (name.isEmpty())
        return nullptr;
    if (name == QLatin1String("GNr"))
        return m_gnr;
    if (name == QLatin1String("Auszeichnung"))
        return m_auszeichnung;
    for (const auto &f : m_formulare)
        if (QWidget *w = f->feld(name))
            return w;
    return findChild<QWidget *>(name);
}

// Keeps the combo in step when the filter is set by code, and reloads keeping the current person
// if the new selection still contains it.
void TFStammMitgliedPflegen::setAuswahl(Personenauswahl auswahl)
{
    m_auswahl = auswahl;
    m_auswahlBox->setCurrentIndex(int(auswahl));
    listeLaden(m_pnr);
}

// Reloads the rows of the current filter and picks the row to show: the person behalten if
// present, else the previous row index clamped into the new list.
void TFStammMitgliedPflegen::listeLaden(qint64 behalten)
{
    Read<std::vector<Personzeile>> gelesen = Personen_lesen(ctx().db, m_auswahl);
    melden(gelesen.result);
    const int bisher = m_grid->aktuelleZeile();
    m_liste.setzen(std::move(gelesen.value));
    // The reset of the model is no move of the user: the person shown changes
    // only once the row to keep is current again.
    m_listeLaedt = true;
    m_modell->setZeilen(m_liste.zeilen());
    anzahlAktualisieren();
    // Example: behalten is 0, the list shrank from 10 to 8 rows and row 9 was current; clamp(9, 0,
    // 7) makes row 7 current. An empty list leaves zeile at -1.
    int zeile = behalten ? m_liste.zeileVon(behalten) : -1;
    if (zeile < 0 && m_liste.anzahl() > 0)
        zeile = std::clamp(bisher, 0, m_liste.anzahl() - 1);
    m_grid->setAktuelleZeile(zeile);
    m_listeLaedt = false;
    // The row-change signals during the reset were ignored, so the person is loaded here once,
    // even when the row index itself did not change.
    zeileGewechselt(m_grid->aktuelleZeile());
}

// The count is read from the database for the filter, not taken from the size of the loaded list.
void TFStammMitgliedPflegen::anzahlAktualisieren()
{
    const Read<qint64> n = Personen_zaehlen(ctx().db, m_auswahl);
    m_anzahl->setText(Personenanzahl_text(n.value));
}

// A person missing from the current selection switches the filter to Alle and reloads with that
// person kept; otherwise only the grid row moves and zeileGewechselt follows by signal.
void TFStammMitgliedPflegen::gehezu(qint64 pnr)
{
    int zeile = m_liste.zeileVon(pnr);
    if (zeile < 0) {
        m_auswahl = Personenauswahl::Alle;
        listeLaden(pnr);
        return;
    }
    m_grid->setAktuelleZeile(zeile);
}

// Connected to textEdited, so it runs only on user typing. m_sucheLaeuft keeps zeileGewechselt
// from overwriting the text being typed; with no match (-1) the row stays where it is.
void TFStammMitgliedPflegen::sucheGeaendert(const QString &text)
{
    const int zeile = m_liste.suchen(text);
    m_sucheLaeuft = true;
    if (zeile >= 0)
        m_grid->setAktuelleZeile(zeile);
    m_sucheLaeuft = false;
}

// Blocked during an edit so the grid cannot move away from an open transaction. A row of -1 gives
// m_pnr 0 and empty pages.
void TFStammMitgliedPflegen::zeileGewechselt(int zeile)
{
    if (imBearbeiten() || m_listeLaedt)
        return;
    const Personzeile *p = m_modell->zeile(zeile);
    m_pnr = p ? p->pnr : 0;
    // The search field mirrors the current name only when the user is neither typing there nor has
    // focus in it.
    if (p && !m_sucheLaeuft && !m_suche->hasFocus())
        m_suche->setText(p->name);
    personAnzeigen();
}

// m_laden stays true while the widgets are filled, marking these changes as loading, not editing.
// m_person is reset first, so pnr 0 or a person not found gives empty fields.
void TFStammMitgliedPflegen::personAnzeigen()
{
    m_laden = true;
    m_person = Persondaten{};
    if (m_pnr) {
        const Read<Persondaten> p = Person_lesen(ctx().db, m_pnr);
        melden(p.result);
        if (p.found)
            m_person = p.value;
    }
    const Persondaten &p = m_person;
    const std::pair<QLineEdit *, QString> felder[] = {{m_name, p.name},
                                                      {m_vorname, p.vorname},
                                                      {m_strasse, p.strasse},
                                                      {m_lkz, p.lkz},
                                                      {m_plz, p.plz},
                                                      {m_ort, p.ort},
                                                      {m_telP, p.telNrP},
                                                      {m_telG, p.telNrG},
                                                      {m_handy, p.telHandy1},
                                                      {m_fax, p.telFax1},
                                                      {m_mail, p.eMail1},
                                                      {m_gebDat, p.gebDat},
                                                      {m_beruf, p.beruf},
                                                      {m_mitgliedsnummer, p.mitgliedsnummer},
                                                      {m_bankname, p.bankname},
                                                      {m_blz, p.blz},
                                                      {m_kontonr, p.kontonr},
                                                      {m_iban, IBAN_anzeigen(p.iban)},
                                                      {m_bic, p.bic},
                                                      {m_mandatsreferenz, p.mandatsreferenz},
                                                      {m_mandatsdatum, p.mandatsdatum},
                                                      {m_bDatum, p.bDatum},
                                                      {m_bemerkung, p.bemerkung}};
    for (const auto &[edit, text] : felder)
        edit->setText(text);
    // An empty gender defaults to "m"; an unknown code gives findData -1, which max turns into
    // index 0.
    m_anrede->setCurrentIndex(
        std::max(0, m_anrede->findData(p.geschlecht.isEmpty() ? QStringLiteral("m") : p.geschlecht)));
    m_zahlungsart->setCurrentIndex(std::max(0, m_zahlungsart->findData(p.zahlungsartschluessel)));
    m_text->setPlainText(p.text);
    partnerAnzeigen();
    kinderAnzeigen();
    statusAktualisieren();
    gartenAnzeigen();
    // m_laden is cleared before knoepfeSetzen so the buttons reflect the finished state.
    m_laden = false;
    knoepfeSetzen();
}

// With no person or no partnership both ids become 0, which knoepfeSetzen uses to enable Zuordnen
// and disable Aufheben, Partnerdaten, Ehe and Seit. The labels take their text from p.value either
// way.
void TFStammMitgliedPflegen::partnerAnzeigen()
{
    Read<Partnerschaft> p = m_pnr ? Partnerschaft_lesen(ctx().db, m_pnr) : Read<Partnerschaft>::none();
    melden(p.result);
    m_partnerschaft = p.found ? p.value.enr : 0;
    m_partner = p.found ? p.value.partner : 0;
    m_partnerName->setText(p.value.partnerName);
    m_partnerVorname->setText(p.value.partnerVorname);
    m_partnerGebDat->setText(p.value.partnerGebDat);
    m_ehe->setChecked(p.value.ehe);
    m_seit->setText(p.value.datum);
}

void TFStammMitgliedPflegen::kinderAnzeigen()
{
    Read<std::vector<Kindbeziehung>> k =
        m_pnr ? Kinder_lesen(ctx().db, m_pnr) : Read<std::vector<Kindbeziehung>>::of({});
    melden(k.result);
    m_kinderModell->setZeilen(std::move(k.value));
    // Selecting row 0 lets Aufheben and Bearbeiten act on the first child right after loading.
    m_kinderGrid->setAktuelleZeile(0);
}

// Shows either the grid or the "none" label, depending on whether any special function was read.
void TFStammMitgliedPflegen::funktionenAnzeigen()
{
    Read<std::vector<Funktion>> f =
        m_pnr ? Sonderfunktionen_lesen(ctx().db, m_pnr) : Read<std::vector<Funktion>>::of({});
    melden(f.result);
    const bool welche = !f.value.empty();
    m_funktionenModell->setZeilen(std::move(f.value));
    m_funktionenGrid->setVisible(welche);
    m_keineFunktion->setVisible(!welche);
    m_funktionenGrid->setAktuelleZeile(0);
}

// Saves and restores m_laden because it runs both inside personAnzeigen (already loading) and on
// its own, for example from Eintreten, where the flag must return to false.
void TFStammMitgliedPflegen::statusAktualisieren()
{
    const bool laden = m_laden;
    m_laden = true;
    const bool mitglied = m_person.mitglied || m_eintritt;
    m_mitgliedPanel->setVisible(mitglied);
    // During an edit the user's current choice survives the refill of the combo; otherwise the
    // stored key is used.
    const QString code = m_beitrag->currentIndex() >= 0 && imBearbeiten() ? m_beitrag->currentData().toString()
                                                                          : m_person.beitragsschluessel;
    QStringList angeboten;
    if (m_pnr) {
        const Read<QStringList> r = Beitragsschluessel_angeboten(ctx().db, m_pnr, m_eintritt);
        melden(r.result);
        angeboten = r.value;
    }
    // The combo lists only statuses whose key is among those offered for this person; with pnr 0
    // nothing is offered, the combo stays empty and findData gives -1, so nothing is selected. A
    // failed read of the statuses also leaves it empty.
    m_beitrag->clear();
    if (const auto alle = Beitragsstatus_lesen(ctx().db); alle.ok())
        for (const Beitragsstatus &s : alle.value)
            if (angeboten.contains(s.kennzeichen))
                m_beitrag->addItem(s.bezeichnung, s.kennzeichen);
    m_beitrag->setCurrentIndex(m_beitrag->findData(code));
    // The applicant panel is shown only for a non-member whose key is "b".
    m_bewerberPanel->setVisible(!mitglied && code == QLatin1String("b"));
    // While joining, the proposed entry date in the field is kept instead of being overwritten
    // from the database.
    if (!m_eintritt) {
        const Read<QString> datum = m_person.mitglied ? Eintrittsdatum_lesen(ctx().db, m_pnr) : Read<QString>::none();
        m_eintrittsdatum->setText(datum.value);
    }
    const Read<qint64> auszeichnung = m_person.mitglied ? Auszeichnung_lesen(ctx().db, m_pnr) : Read<qint64>::none();
    // No award found, or an unknown one, selects index 0.
    m_auszeichnung->setCurrentIndex(std::max(0, m_auszeichnung->findData(auszeichnung.value)));
    funktionenAnzeigen();
    m_laden = laden;
    knoepfeSetzen();
}

void TFStammMitgliedPflegen::gartenAnzeigen()
{
    Read<Gartendaten> g = m_pnr ? Garten_der_Person(ctx().db, m_pnr) : Read<Gartendaten>::none();
    melden(g.result);
    m_gartenBisher = g.value.gbez;
    m_gnr->setText(g.value.gbez);
    m_kolonie->setText(g.found ? QString::number(g.value.kolonie) : QString());
    m_kolonieText->setText(g.value.kolonieText);
    m_obmannName->setText(g.value.obmannName);
    m_obmannVorname->setText(g.value.obmannVorname);
}

// Derives every button and page state. aendern means a person is shown and display mode is off.
// Pages are disabled without a person; Status and Garten tabs and the partner group stay closed
// for a new, unsaved person.
void TFStammMitgliedPflegen::knoepfeSetzen()
{
    const bool bearbeiten = imBearbeiten();
    const bool person = m_pnr != 0;
    const bool aendern = person && !m_anzeigemodus;
    m_anlegen->setVisible(!bearbeiten);
    m_loeschen->setVisible(!bearbeiten);
    m_ok->setVisible(bearbeiten);
    m_abbrechen->setVisible(bearbeiten);
    m_anlegen->setEnabled(!m_anzeigemodus);
    m_loeschen->setEnabled(aendern);
    m_stammblatt->setEnabled(person && !bearbeiten && !m_anzeigemodus);
    m_grid->setEnabled(!bearbeiten);
    m_suche->setEnabled(!bearbeiten);
    m_auswahlBox->setEnabled(!bearbeiten);
    for (int i = 0; i < m_seiten->count(); ++i)
        m_seiten->widget(i)->setEnabled(person);
    m_seiten->setTabEnabled(Status, !m_neu);
    m_seiten->setTabEnabled(Garten, !m_neu);
    for (const auto &f : m_formulare)
        f->setNurLesen(m_anzeigemodus);
    m_text->setReadOnly(m_anzeigemodus);
    m_beitrag->setEnabled(aendern);
    m_anrede->setEnabled(aendern);
    m_zahlungsart->setEnabled(aendern);
    m_ibanBerechnen->setEnabled(aendern);

    m_partnerGruppe->setVisible(!m_neu);
    m_partnerGruppe->setEnabled(aendern);
    m_partnerZuordnen->setEnabled(aendern && m_partnerschaft == 0);
    m_partnerAufheben->setEnabled(aendern && m_partnerschaft != 0 && !bearbeiten);
    m_partnerdaten->setEnabled(m_partner != 0 && !bearbeiten);
    m_ehe->setEnabled(aendern && m_partnerschaft != 0);
    m_seit->setEnabled(m_partnerschaft != 0);

    const bool kind = m_kinderGrid->aktuelleZeile() >= 0;
    m_kindZuordnen->setEnabled(aendern && !m_neu);
    m_kindAufheben->setEnabled(aendern && kind);
    m_kindBearbeiten->setEnabled(aendern && kind);

    m_eintreten->setEnabled(aendern && !m_person.mitglied && !m_eintritt && !bearbeiten);
    m_verlassen->setEnabled(aendern && m_person.mitglied && !bearbeiten);
    m_funktionZuordnen->setEnabled(aendern && m_person.mitglied);
    m_funktionAufheben->setEnabled(aendern && m_person.mitglied && m_funktionenModell->anzahl() > 0);
    m_auszeichnung->setEnabled(aendern && m_person.mitglied);
    m_auszeichnungLoeschen->setEnabled(aendern && m_person.mitglied);

    // Garden input needs a member with an entry date; otherwise the hint is shown instead.
    const bool garten = aendern && m_person.mitglied && !m_eintrittsdatum->text().trimmed().isEmpty();
    m_gartenEingabe->setEnabled(garten);
    m_gartenHinweis->setVisible(!garten);
}

// Changes made by code, or made in browse state, are just recorded in m_seite. During an edit a
// user tab change is reverted to m_seite and the user is asked to confirm first.
void TFStammMitgliedPflegen::seiteGewechselt(int seite)
{
    if (m_seitenwechselIntern || !imBearbeiten()) {
        m_seite = seite;
        return;
    }
    m_seitenwechselIntern = true;
    m_seiten->setCurrentIndex(m_seite);
    m_seitenwechselIntern = false;
    ctx().dialogs.information(QStringLiteral("Bitte zuerst Eingaben bestätigen!"));
    m_ok->setFocus();
}

// Refuses in display mode or with no person. Opens the transaction only once, so repeated calls
// during one edit return true without a second guard.
bool TFStammMitgliedPflegen::bearbeitenBeginnen()
{
    if (m_anzeigemodus || m_pnr == 0)
        return false;
    if (!m_transaktion) {
        m_transaktion = std::make_unique<store::TransactionGuard>(ctx().db);
        knoepfeSetzen();
    }
    return true;
}

// Dropping the guard ends the edit transaction; Abbrechen relies on this to take back uncommitted
// changes, OK calls it only after the commit.
void TFStammMitgliedPflegen::bearbeitenBeenden()
{
    m_transaktion.reset();
    m_neu = false;
    m_eintritt = false;
    knoepfeSetzen();
}

// Starts from m_person so values without a widget, such as the membership flag, keep their stored
// state.
Persondaten TFStammMitgliedPflegen::personAusFeldern() const
{
    Persondaten p = m_person;
    p.name = m_name->text();
    p.vorname = m_vorname->text();
    p.geschlecht = m_anrede->currentData().toString();
    p.strasse = m_strasse->text();
    p.lkz = m_lkz->text();
    p.plz = m_plz->text();
    p.ort = m_ort->text();
    p.telNrP = m_telP->text();
    p.telNrG = m_telG->text();
    p.telHandy1 = m_handy->text();
    p.telFax1 = m_fax->text();
    p.eMail1 = m_mail->text();
    p.gebDat = m_gebDat->text();
    p.beruf = m_beruf->text();
    p.mitgliedsnummer = m_mitgliedsnummer->text();
    p.bankname = m_bankname->text();
    p.blz = m_blz->text();
    p.kontonr = m_kontonr->text();
    p.zahlungsartschluessel = m_zahlungsart->currentData().toString();
    p.iban = m_iban->text();
    p.bic = m_bic->text();
    p.mandatsreferenz = m_mandatsreferenz->text();
    p.mandatsdatum = m_mandatsdatum->text();
    // With no status selected the stored contribution key is kept.
    if (m_beitrag->currentIndex() >= 0)
        p.beitragsschluessel = m_beitrag->currentData().toString();
    p.text = m_text->toPlainText();
    p.bDatum = m_bDatum->text();
    p.bemerkung = m_bemerkung->text();
    return p;
}

// Runs inside the open edit transaction. The order matters: membership is written first so
// Person_speichern carries the updated flag, and the member flags are reconciled last.
Result TFStammMitgliedPflegen::speichern()
{
    store::Database &db = ctx().db;
    // A refused field must leave nothing half written in the open edit.
    ZELO_TRY(db.exec(QStringLiteral("SAVEPOINT mitglied_ok")));
    const auto schritte = [&]() -> Result {
        const QDate heute = ctx().today();
        if (m_eintritt) {
            QString datum = m_eintrittsdatum->text();
            ZELO_TRY(Eintreten(db, m_pnr, datum, heute));
            m_person.mitglied = true;
        } else if (m_person.mitglied) {
            QString datum = m_eintrittsdatum->text();
            ZELO_TRY(Eintrittsdatum_speichern(db, m_pnr, datum, heute));
        }
        Persondaten p = personAusFeldern();
        p.mitglied = m_person.mitglied;
        ZELO_TRY(Person_speichern(db, p, heute));
        if (m_partnerschaft) {
            QString seit = m_seit->text();
            ZELO_TRY(Partnerschaft_speichern(db, m_partnerschaft, m_ehe->isChecked(), seit, heute));
        }
        return Mitgliedskennzeichen_abgleichen(db, m_pnr);
    };
    const Result r = schritte();
    // On any failed step only the work since the savepoint is undone; the edit transaction stays
    // open so the user can correct the field and press OK again.
    if (!r) {
        db.exec(QStringLiteral("ROLLBACK TO SAVEPOINT mitglied_ok"));
        // Eintreten already set the flag before a later step failed; clearing it again matches the
        // rolled-back rows, so a retry runs Eintreten anew.
        if (m_eintritt)
            m_person.mitglied = false;
    }
    // Reached on success and on failure, so the savepoint never outlives this call.
    db.exec(QStringLiteral("RELEASE SAVEPOINT mitglied_ok"));
    return r;
}

// Steps run in order and stop at the first failure: pending refused field, control characters,
// saving, commit. A failure is reported and the edit stays open.
void TFStammMitgliedPflegen::BitBtnOKClick()
{
    if (!imBearbeiten())
        return;
    if (m_feldpruefung->abgelehntZuruecknehmen())
        return;
    Result r = frame::Steuerzeichen_pruefen(*this);
    if (r)
        r = speichern();
    if (r)
        r = m_transaktion->commit();
    if (!r) {
        melden(r);
        return;
    }
    bearbeitenBeenden();
    // Reloads keeping the person, because a changed name can move the person to another row.
    listeLaden(m_pnr);
    personAnzeigen();
}

// m_neu is read before bearbeitenBeenden clears it. A new person's row disappears with the dropped
// transaction, so m_pnr is cleared and the list reloads at the previous row index.
void TFStammMitgliedPflegen::BitBtnAbbrechenClick()
{
    const bool neu = m_neu;
    bearbeitenBeenden();
    m_feldpruefung->zuruecksetzen();
    if (neu) {
        m_pnr = 0;
        listeLaden();
    } else {
        personAnzeigen();
    }
}

// Closing is refused only when the user chose to save and OK failed, leaving the edit open.
bool TFStammMitgliedPflegen::schliessenErlaubt()
{
    if (!imBearbeiten())
        return true;
    if (ctx().dialogs.askYesNo(QStringLiteral("Wollen Sie die Änderungen speichern?"))) {
        BitBtnOKClick();
        return !imBearbeiten();
    }
    BitBtnAbbrechenClick();
    return true;
}

// The transaction is opened before the insert, so Abbrechen removes the new row again; if the
// insert fails the transaction is ended at once.
void TFStammMitgliedPflegen::BitBtnAnlegenClick()
{
    if (m_anzeigemodus || imBearbeiten())
        return;
    m_transaktion = std::make_unique<store::TransactionGuard>(ctx().db);
    qint64 pnr = 0;
    const Result r = Person_anlegen(ctx().db, pnr);
    if (!r) {
        ctx().dialogs.error(QStringLiteral("Fehler in den Personendaten: Anlegen nicht möglich!"));
        bearbeitenBeenden();
        return;
    }
    m_neu = true;
    m_pnr = pnr;
    personAnzeigen();
    // The edit state is already active, so the switch is marked internal to pass seiteGewechselt.
    m_seitenwechselIntern = true;
    m_seiten->setCurrentIndex(Adresse);
    m_seitenwechselIntern = false;
    m_name->setFocus();
}

// Works only in browse state and outside the edit transaction: check first, then confirm, then
// delete and reload at the clamped previous row.
void TFStammMitgliedPflegen::BitBtnLoeschenClick()
{
    if (m_pnr == 0 || imBearbeiten() || m_anzeigemodus)
        return;
    Result r = Person_loeschen_pruefen(ctx().db, m_pnr);
    if (!r)
        return melden(r);
    if (!ctx().dialogs.askDelete(LoeschenFrage()))
        return;
    r = Person_loeschen(ctx().db, m_pnr);
    melden(r);
    listeLaden();
}

// Only in browse state, so the sheet never shows unsaved edits.
void TFStammMitgliedPflegen::BitBtnStammblattClick()
{
    if (m_pnr == 0 || imBearbeiten())
        return;
    reports::Report report;
    const Result r = StammblattDruck::create(ctx().db, m_pnr, ctx().now(), report);
    if (!r)
        return melden(r);
    reports::showReport(ctx(), report, this);
}

// Opens the edit and marks joining; the proposed entry date and, when the field is empty, a
// proposed member number are filled under m_laden so they do not count as user edits.
void TFStammMitgliedPflegen::BitBtnEintretenClick()
{
    if (m_person.mitglied || imBearbeiten() || !bearbeitenBeginnen())
        return;
    m_eintritt = true;
    m_beitrag->clear();
    m_laden = true;
    m_eintrittsdatum->setText(Eintrittsdatum_vorschlagen(ctx().today()));
    if (m_mitgliedsnummer->text().trimmed().isEmpty()) {
        const Read<int> nummer = Mitgliedsnummer_vorschlagen(ctx().db);
        melden(nummer.result);
        if (nummer.found)
            m_mitgliedsnummer->setText(QString::number(nummer.value));
    }
    m_laden = false;
    // Setting "-" in m_person before statusAktualisieren makes it the key the refilled combo
    // selects; the extra setCurrentIndex selects it again after the refill.
    m_person.beitragsschluessel = QStringLiteral("-");
    statusAktualisieren();
    m_beitrag->setCurrentIndex(m_beitrag->findData(QStringLiteral("-")));
    m_eintrittsdatum->setFocus();
    m_eintrittsdatum->selectAll();
}

// Works in browse state and writes directly, outside any edit transaction; an extra confirmation
// is asked only when the person still holds special functions.
void TFStammMitgliedPflegen::BitBtnVerlassenClick()
{
    if (!m_person.mitglied || imBearbeiten())
        return;
    bool funktionen = false;
    Result r = Verlassen_pruefen(ctx().db, m_pnr, &funktionen);
    if (!r)
        return melden(r);
    if (funktionen && !ctx().dialogs.askDelete(VerlassenSonderfunktionenFrage()))
        return;
    melden(Verlassen(ctx().db, m_pnr));
    listeLaden(m_pnr);
    personAnzeigen();
}

// Opens the edit before the dialog. Accepted assigns the partner and commits at once through OK;
// NeuAnlegen cancels this edit and starts creating a new person, which opens its own transaction;
// any other answer cancels.
void TFStammMitgliedPflegen::BitBtnPartnerZuordnenClick()
{
    if (m_partnerschaft || !bearbeitenBeginnen())
        return;
    TFStammMitgliedPartner dialog(ctx(), m_pnr, m_person.vorname + QLatin1Char(' ') + m_person.name,
                                  Partnerwahl_Startgeschlecht(m_anrede->currentData().toString()), this);
    const int antwort = ctx().dialogs.exec(dialog);
    if (antwort == QDialog::Accepted) {
        const Result r = Partner_zuordnen(ctx().db, m_pnr, dialog.gewaehlt());
        if (!r)
            return melden(r);
        partnerAnzeigen();
        BitBtnOKClick();
    } else if (antwort == TFStammMitgliedPartner::NeuAnlegen) {
        BitBtnAbbrechenClick();
        BitBtnAnlegenClick();
    } else {
        BitBtnAbbrechenClick();
    }
}

// Browse state only; the separation is written directly after check and confirmation.
void TFStammMitgliedPflegen::BitBtnPartnerAufhebenClick()
{
    if (!m_partnerschaft || imBearbeiten())
        return;
    Result r = Partner_aufheben_pruefen(ctx().db, m_pnr);
    if (!r)
        return melden(r);
    if (!ctx().dialogs.askDelete(PartnerAufhebenWarnung()))
        return;
    melden(Partner_aufheben(ctx().db, m_pnr));
    personAnzeigen();
}

// gehezu may switch the filter to Alle to reach the partner.
void TFStammMitgliedPflegen::BitBtnPartnerdatenClick()
{
    if (!m_partner || imBearbeiten())
        return;
    gehezu(m_partner);
    m_seiten->setCurrentIndex(Adresse);
}

// Two paths: pick an existing person and then describe the relation, or create the child as a new
// person. The children are reloaded whatever the answer.
void TFStammMitgliedPflegen::BitBtnKindZuordnenClick()
{
    if (m_pnr == 0 || m_anzeigemodus)
        return;
    TFStammMitgliedKind wahl(ctx(), m_pnr, this);
    const int antwort = ctx().dialogs.exec(wahl);
    if (antwort == QDialog::Accepted) {
        TFStammMitgliedKindBez bez(ctx(), m_pnr, m_person.vorname + QLatin1Char(' ') + m_person.name, wahl.gewaehlt(),
                                   this);
        ctx().dialogs.exec(bez);
    } else if (antwort == TFStammMitgliedKind::NeuAnlegen) {
        TFStammMitgliedKindNeu neu(ctx(), m_pnr, m_person.vorname + QLatin1Char(' ') + m_person.name, this);
        ctx().dialogs.exec(neu);
    }
    kinderAnzeigen();
    knoepfeSetzen();
}

// Acts on the current child row; the confirmation text is read from the database for that
// relation.
void TFStammMitgliedPflegen::BitBtnKindAufhebenClick()
{
    const Kindbeziehung *k = m_kinderModell->zeile(m_kinderGrid->aktuelleZeile());
    if (!k || m_anzeigemodus)
        return;
    const Read<QString> frage = Kind_aufheben_frage(ctx().db, k->enr);
    if (!frage.ok())
        return melden(frage.result);
    if (!ctx().dialogs.askDelete(frage.value))
        return;
    melden(Kind_aufheben(ctx().db, k->enr));
    kinderAnzeigen();
    knoepfeSetzen();
}

void TFStammMitgliedPflegen::BitBtnKindBearbeitenClick()
{
    const Kindbeziehung *k = m_kinderModell->zeile(m_kinderGrid->aktuelleZeile());
    if (!k || m_anzeigemodus)
        return;
    TFStammMitgliedKindPflegen dialog(ctx(), *k, this);
    ctx().dialogs.exec(dialog);
    kinderAnzeigen();
}

// Runs inside the edit transaction, so Abbrechen takes back a function assigned here.
void TFStammMitgliedPflegen::BitBtnFunktionZuordnenClick()
{
    if (!m_person.mitglied || !bearbeitenBeginnen())
        return;
    TFStammMitgliedFunktion dialog(ctx(), m_pnr, this);
    ctx().dialogs.exec(dialog);
    funktionenAnzeigen();
    knoepfeSetzen();
}

void TFStammMitgliedPflegen::BitBtnFunktionAufhebenClick()
{
    const Funktion *f = m_funktionenModell->zeile(m_funktionenGrid->aktuelleZeile());
    // The confirmation comes before bearbeitenBeginnen, so answering no does not enter the edit
    // state.
    if (!f || !ctx().dialogs.askDelete(SonderfunktionAufhebenFrage()) || !bearbeitenBeginnen())
        return;
    melden(Sonderfunktion_aufheben(ctx().db, f->enr));
    funktionenAnzeigen();
    knoepfeSetzen();
}

// A read error is reported. When no award is found, the delete runs outside the edit and only its
// result is reported; otherwise the edit is opened first so the delete belongs to its transaction.
void TFStammMitgliedPflegen::BitBtnAuszeichnungLoeschenClick()
{
    const Read<qint64> a = Auszeichnung_lesen(ctx().db, m_pnr);
    if (!a.ok() || !a.found)
        return melden(a.ok() ? Auszeichnung_loeschen(ctx().db, m_pnr) : a.result);
    if (!bearbeitenBeginnen())
        return;
    melden(Auszeichnung_loeschen(ctx().db, m_pnr));
    statusAktualisieren();
}

} // namespace zelo::master
