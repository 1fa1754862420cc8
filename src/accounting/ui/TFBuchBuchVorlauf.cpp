/*
 * Drives the voucher-entry screen through a small mode machine. The list of pre-postings is usable
 * while idle, the input panel only while one line is typed or corrected, and zustandZeigen shows
 * the buttons of the current mode. FormShow asks for the year and opens a Belegerfassung, which
 * holds the lines, the group sum and the correction state. The screen collects field texts, hands
 * them to it and reloads the list afterwards. Account lookups decide the MwSt/VSt radio groups,
 * whose button ids are the tax keys. Ending leads to booking, leaving, or deleting all entered
 * lines.
 */
#include "TFBuchBuchVorlauf.h"

#include "TFBuchBuchVorlaufJahr.h"
#include "TFBuchBuchVorlaufKonto.h"
#include "TFBuchBuchVorlaufVortrag.h"
#include "TFBuchBuchVorlaufZeile.h"
#include "TFBuchStammKPlanAbschluss.h"
#include "accounting/Belegbuchung.h"
#include "frame/AppContext.h"
#include "frame/Dialogs.h"
#include "frame/Programmstatus.h"
#include "frame/ui/Formular.h"
#include "frame/ui/Steuerzeichen.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zelo::accounting {

using frame::Dialogs;

namespace {

// Builds one radio group for a tax kind. Each button's id in the QButtonGroup is its key as a
// number, so checkedId() and button(id) translate directly between keys and buttons. Key "0"
// starts checked and stands for no tax. Object names get the key appended, e.g. RadioGroupMwSt_2
// for key 2.
QGroupBox *steuergruppe(QWidget *eltern, const QString &name, const QString &titel, const std::vector<Steuerwahl> &wahl,
                        QButtonGroup *&gruppe)
{
    auto *box = new QGroupBox(titel, eltern);
    box->setObjectName(name);
    auto *zeile = new QHBoxLayout(box);
    gruppe = new QButtonGroup(box);
    for (const Steuerwahl &w : wahl) {
        auto *knopf = new QRadioButton(w.text, box);
        knopf->setObjectName(name + QStringLiteral("_") + w.schluessel);
        gruppe->addButton(knopf, w.schluessel.toInt());
        zeile->addWidget(knopf);
        if (w.schluessel == QLatin1String("0"))
            knopf->setChecked(true);
    }
    return box;
}

} // namespace

// Builds the whole layout once; zustandZeigen later enables or hides parts of it. m_erfassung
// stays null until FormShow has opened a year.
TFBuchBuchVorlauf::TFBuchBuchVorlauf(frame::AppContext &ctx, QWidget *parent)
    : Bildschirm(ctx, QStringLiteral("TFBuchBuchVorlauf"), QStringLiteral("Belegbuchung"), parent, QSize(1000, 680))
{
    auto *layout = new QVBoxLayout(this);
    auto *kopf = new QHBoxLayout;
    m_jahrText = new QLabel(this);
    m_jahrText->setObjectName(QStringLiteral("LabelJahr"));
    m_summe = new QLabel(QStringLiteral("0,00"), this);
    m_summe->setObjectName(QStringLiteral("LabelAbstimmsumme"));
    auto *summeText = new QLabel(QStringLiteral("Abstimmsumme:"), this);
    kopf->addWidget(m_jahrText);
    kopf->addStretch();
    kopf->addWidget(summeText);
    kopf->addWidget(m_summe);
    layout->addLayout(kopf);

    auto text = [](const QString &s) { return QVariant(s); };
    // The Prozent column is blank for 0 and otherwise uses German number format with a decimal
    // comma.
    m_modell = new frame::Listenmodell<Vorbuchungsanzeige>(
        {{QStringLiteral("Zeile"), [](const auto &z) { return z.zeile; }, Qt::AlignRight, 55},
         {QStringLiteral("KNr."), [](const auto &z) { return z.kNr; }, Qt::AlignRight, 50},
         {QStringLiteral("Betrag"), [](const auto &z) { return z.betrag.toText(true); }, Qt::AlignRight, 85},
         {QStringLiteral("s/h"), [=](const auto &z) { return text(z.buchungstyp); }, Qt::AlignCenter, 30},
         {QStringLiteral("GKNr."), [](const auto &z) { return z.gkNr; }, Qt::AlignRight, 50},
         {QStringLiteral("Belegnr"), [=](const auto &z) { return text(z.belegnr); }, Qt::AlignLeft, 80},
         {QStringLiteral("Datum"), [=](const auto &z) { return text(z.datum); }, Qt::AlignLeft, 75},
         {QStringLiteral("Text"), [=](const auto &z) { return text(z.text); }, Qt::AlignLeft, 150},
         {QStringLiteral("Steuerschlüssel"), [=](const auto &z) { return text(z.steuerschluessel); }, Qt::AlignLeft,
          100},
         {QStringLiteral("Steuerart"), [=](const auto &z) { return text(z.steuerart); }, Qt::AlignLeft, 80},
         {QStringLiteral("Prozent"),
          [](const auto &z) { return z.prozent ? QLocale(QLocale::German).toString(z.prozent) : QString(); },
          Qt::AlignRight, 50},
         {QStringLiteral("Kontobezeichnung"), [=](const auto &z) { return text(z.kontobezeichnung); }, Qt::AlignLeft,
          120},
         {QStringLiteral("Gegenkontobezeichnung"), [=](const auto &z) { return text(z.gegenkontobezeichnung); }}},
        this);
    m_liste = new frame::Listenansicht(QStringLiteral("DBGridVorbuchung"), this);
    m_liste->setListenmodell(m_modell);
    layout->addWidget(m_liste, 1);

    m_panel = new QGroupBox(QStringLiteral("Beleg"), this);
    m_panel->setObjectName(QStringLiteral("PanelEingabe"));
    auto *panelLayout = new QHBoxLayout(m_panel);
    frame::Formular links(m_panel, QStringLiteral("VORBUCHUNG"));
    frame::Formular rechts(m_panel, QStringLiteral("VORBUCHUNG"));
    m_betrag = links.eingabe(QStringLiteral("Betrag"), QStringLiteral("Betrag:"));
    m_kontoEdit = links.eingabe(QStringLiteral("Konto"), QStringLiteral("Konto:"), frame::Format::Ganzzahl);
    m_kontoEdit->setMaxLength(4);
    m_kontoName = links.anzeige(QStringLiteral("Kontobezeichnung"), QStringLiteral("Kontobezeichnung:"));
    auto *seite = new QGroupBox(m_panel);
    seite->setObjectName(QStringLiteral("RadioGroupBuchungstyp"));
    auto *seiteLayout = new QHBoxLayout(seite);
    m_soll = new QRadioButton(frame::mitKuerzel(this, QStringLiteral("&Soll")), seite);
    m_soll->setObjectName(QStringLiteral("RadioSoll"));
    m_haben = new QRadioButton(frame::mitKuerzel(this, QStringLiteral("&Haben")), seite);
    m_haben->setObjectName(QStringLiteral("RadioHaben"));
    m_soll->setChecked(true);
    seiteLayout->addWidget(m_soll);
    seiteLayout->addWidget(m_haben);
    links.zeile(QStringLiteral("Seite:"), seite, QStringLiteral("Buchungstyp"));
    m_gegenkontoEdit =
        links.eingabe(QStringLiteral("Gegenkonto"), QStringLiteral("Gegenkonto:"), frame::Format::Ganzzahl);
    m_gegenkontoEdit->setMaxLength(4);
    m_gegenkontoName = links.anzeige(QStringLiteral("Gegenkontobezeichnung"), QStringLiteral("Gegenkontobezeichnung:"));
    m_belegnr = rechts.eingabe(QStringLiteral("Belegnr"), QStringLiteral("Interne Belegnummer:"));
    m_datum = rechts.eingabe(QStringLiteral("Datum"), QStringLiteral("Datum:"));
    m_text = rechts.eingabe(QStringLiteral("Text"), QStringLiteral("Text:"));
    // The tax choices are read from the database, one list per kind, 'm' for MwSt and 'v' for VSt.
    // Whether each group shows is decided later by steuergruppenZeigen from the chosen accounts.
    std::vector<Steuerwahl> mwst, vst;
    Steuerwahl_lesen(ctx.db, QStringLiteral("m"), mwst);
    Steuerwahl_lesen(ctx.db, QStringLiteral("v"), vst);
    m_mwst =
        steuergruppe(m_panel, QStringLiteral("RadioGroupMwSt"), QStringLiteral("Mehrwertsteuer"), mwst, m_mwstWahl);
    m_vst = steuergruppe(m_panel, QStringLiteral("RadioGroupVSt"), QStringLiteral("Vorsteuer"), vst, m_vstWahl);
    rechts.layout()->addRow(m_mwst);
    rechts.layout()->addRow(m_vst);
    auto *kontoWahl = new QPushButton(QStringLiteral("Konto &wählen …"), m_panel);
    kontoWahl->setObjectName(QStringLiteral("BitBtnKontoAuswahl"));
    auto *gegenWahl = new QPushButton(QStringLiteral("Gegenkonto w&ählen …"), m_panel);
    gegenWahl->setObjectName(QStringLiteral("BitBtnGegenkontoAuswahl"));
    links.layout()->addRow(kontoWahl);
    links.layout()->addRow(gegenWahl);
    panelLayout->addLayout(links.layout(), 1);
    panelLayout->addLayout(rechts.layout(), 1);
    layout->addWidget(m_panel);
    // Both pick buttons and leaving either account field end in kontoVerlassen; leaving the date
    // field validates the date.
    connect(kontoWahl, &QPushButton::clicked, this, [this] { kontoWaehlen(false); });
    connect(gegenWahl, &QPushButton::clicked, this, [this] { kontoWaehlen(true); });
    connect(m_kontoEdit, &QLineEdit::editingFinished, this, &TFBuchBuchVorlauf::DBEditKontoExit);
    connect(m_gegenkontoEdit, &QLineEdit::editingFinished, this, &TFBuchBuchVorlauf::DBEditGegenkontoExit);
    connect(m_datum, &QLineEdit::editingFinished, this, &TFBuchBuchVorlauf::DBEditDatumExit);

    auto *knoepfe = new QHBoxLayout;
    // Each button is described by object name, label, tooltip and handler. The object name is also
    // its key in m_knoepfe, which zustandZeigen uses to show, hide and relabel it. An empty
    // tooltip shows nothing.
    const struct
    {
        const char *name;
        const char *text;
        const char *hinweis;
        void (TFBuchBuchVorlauf::*klick)();
    } liste[] = {
        {"BitBtnEingeben", "&Eingeben", "", &TFBuchBuchVorlauf::BitBtnEingebenClick},
        {"BitBtnKorrigieren", "&Korrigieren", "", &TFBuchBuchVorlauf::BitBtnKorrigierenClick},
        {"BitBtnVortrag", "&Vortrag", "Vortrag für Abstimmsumme", &TFBuchBuchVorlauf::BitBtnVortragClick},
        {"BitBtnSumme", "Summe &bestätigen", "Gruppensumme bestätigen, danach sind keine Korrekturen mehr möglich!",
         &TFBuchBuchVorlauf::BitBtnSummeClick},
        {"BitBtnEinfuegen", "E&infügen", "", &TFBuchBuchVorlauf::BitBtnEinfuegenClick},
        {"BitBtnAendern", "Ä&ndern", "", &TFBuchBuchVorlauf::BitBtnAendernClick},
        {"BitBtnLoeschen", "&Löschen", "", &TFBuchBuchVorlauf::BitBtnLoeschenClick},
        {"BitBtnKorrekturBeenden", "Been&den", "", &TFBuchBuchVorlauf::BitBtnKorrekturBeendenClick},
        {"BitBtnBuchen", "Erfasste Belege &buchen", "Buchen der bisher erfassten Buchungssätze",
         &TFBuchBuchVorlauf::BitBtnBuchenClick},
        {"BitBtnErfassungBeenden", "Erfassung be&enden",
         "Verlassen der Erfassungsmaske ohne vorheriges Buchen der bisher erfassten Buchungssätze",
         &TFBuchBuchVorlauf::BitBtnErfassungBeendenClick},
        {"BitBtnBelegeLoeschen", "Erfasste Belege &löschen", "Löschen ALLER bisher erfassten Buchungssätze",
         &TFBuchBuchVorlauf::BitBtnBelegeLoeschenClick},
        {"BitBtnBeenden", "Been&den", "", &TFBuchBuchVorlauf::BitBtnBeendenClick},
    };
    knoepfe->addStretch();
    for (const auto &k : liste) {
        auto *knopf = new QPushButton(QString::fromUtf8(k.text), this);
        knopf->setObjectName(QString::fromLatin1(k.name));
        knopf->setToolTip(QString::fromUtf8(k.hinweis));
        // With autoDefault off, Return does not fire whichever button has focus. Only Eingeben
        // becomes the default, and only while a line is being edited.
        knopf->setAutoDefault(false);
        connect(knopf, &QPushButton::clicked, this, k.klick);
        knoepfe->addWidget(knopf);
        m_knoepfe.insert(knopf->objectName(), knopf);
    }
    layout->addLayout(knoepfe);
    // Makes the tax groups and the button set match the idle state before FormShow runs.
    steuergruppenZeigen();
    zustandZeigen();
}

TFBuchBuchVorlauf::~TFBuchBuchVorlauf() = default;

// Each failure or cancellation here rejects the screen, so it never stays open without a year and
// an opened Belegerfassung. The year is stored in the context before the closing-procedure check.
// The Belegerfassung is created only after that check passes.
void TFBuchBuchVorlauf::FormShow()
{
    store::Result r;
    const frame::Programmstatus status = frame::Programmstatus_lesen(ctx().db, &r);
    if (!r) {
        ctx().dialogs.error(r.message);
        reject();
        return;
    }
    TFBuchBuchVorlaufJahr jahrDialog(ctx(), status.kalenderjahr, status.jahresabschluss, this);
    if (ctx().dialogs.exec(jahrDialog) != QDialog::Accepted) {
        reject();
        return;
    }
    const int jahr = jahrDialog.jahr();
    ctx().bookingYear = jahr;
    // Vouchers go only into a year whose closing procedure is confirmed: it
    // decides where their tax goes.
    if (!Abschlussform_OK(ctx(), this, jahr)) {
        reject();
        return;
    }
    m_erfassung = std::make_unique<Belegerfassung>(ctx().db, jahr, ctx().today());
    r = m_erfassung->oeffnen();
    if (!r) {
        ctx().dialogs.error(r.message);
        reject();
        return;
    }
    m_jahrText->setText(QStringLiteral("Buchungsjahr: %1 (%2)").arg(jahr).arg(frame::AppContext::currencyFor(jahr)));
    laden();
    zustandZeigen();
}

// Reloads all pre-postings of the year. A read error is reported, but the list is still replaced
// with whatever was read. Without a requested row the cursor goes to the last line, e.g. row 4 of
// 5 lines, or -1 for an empty list.
void TFBuchBuchVorlauf::laden(int aktuelleZeile)
{
    std::vector<Vorbuchungsanzeige> zeilen;
    const store::Result r = Vorbuchungen_lesen(ctx().db, m_erfassung->jahr(), zeilen);
    if (!r)
        ctx().dialogs.error(r.message);
    const int anzahl = int(zeilen.size());
    m_modell->setZeilen(std::move(zeilen));
    m_liste->setAktuelleZeile(aktuelleZeile >= 0 ? aktuelleZeile : anzahl - 1);
    m_summe->setText(m_erfassung->abstimmsummeText());
}

// Derives every widget state from m_modus alone: the list is usable only outside line editing, the
// panel only inside it. While editing, Eingeben reads Übernehmen and is the default button, and
// Beenden reads Abbrechen, so Return accepts the line and Beenden cancels it. The four correction
// buttons show only in Korrektur, the three final buttons only in Ende.
void TFBuchBuchVorlauf::zustandZeigen()
{
    const bool zeile = m_modus == Modus::Zeile || m_modus == Modus::KorrekturZeile;
    const bool korrektur = m_modus == Modus::Korrektur;
    const bool erfassung = m_modus == Modus::Erfassung;
    const bool ende = m_modus == Modus::Ende;
    m_liste->setEnabled(!zeile);
    m_panel->setEnabled(zeile);
    auto zeigen = [this](const char *name, bool sichtbar) {
        m_knoepfe.value(QString::fromLatin1(name))->setVisible(sichtbar);
    };
    zeigen("BitBtnEingeben", erfassung || zeile);
    zeigen("BitBtnBeenden", erfassung || zeile);
    zeigen("BitBtnKorrigieren", erfassung);
    zeigen("BitBtnVortrag", erfassung);
    zeigen("BitBtnSumme", erfassung);
    for (const char *k : {"BitBtnEinfuegen", "BitBtnAendern", "BitBtnLoeschen", "BitBtnKorrekturBeenden"})
        zeigen(k, korrektur);
    for (const char *k : {"BitBtnBuchen", "BitBtnErfassungBeenden", "BitBtnBelegeLoeschen"})
        zeigen(k, ende);
    m_knoepfe.value(QStringLiteral("BitBtnEingeben"))
        ->setText(zeile ? QStringLiteral("&Übernehmen") : QStringLiteral("&Eingeben"));
    m_knoepfe.value(QStringLiteral("BitBtnBeenden"))
        ->setText(zeile ? QStringLiteral("&Abbrechen") : QStringLiteral("Been&den"));
    m_knoepfe.value(QStringLiteral("BitBtnEingeben"))->setDefault(zeile);
    // m_erfassung is still null when the constructor calls this.
    if (m_erfassung)
        m_summe->setText(m_erfassung->abstimmsummeText());
}

// Prepares the panel for line number zeile. Text fields are emptied, but the last accepted line's
// account and date are put back, and that account is looked up again so its name and tax groups
// appear. Korrektur leads to KorrekturZeile, any other mode to Zeile.
void TFBuchBuchVorlauf::zeileBeginnen(int zeile)
{
    m_zeile = zeile;
    for (QLineEdit *e : {m_betrag, m_gegenkontoEdit, m_belegnr, m_text})
        e->clear();
    // The previous line's account and date are offered for overtyping.
    m_kontoEdit->setText(m_letztesKonto);
    m_datum->setText(m_letztesDatum);
    m_kontoName->clear();
    m_gegenkontoName->clear();
    m_konto = {};
    m_gegenkonto = {};
    m_soll->setChecked(true);
    // Key 0 is set before the account lookup, so a key suggested or forced by the preset account
    // replaces it.
    steuerschluesselSetzen(QStringLiteral("0"));
    if (!m_letztesKonto.isEmpty())
        kontoVerlassen(m_kontoEdit, m_kontoName, false);
    steuergruppenZeigen();
    m_modus = m_modus == Modus::Korrektur ? Modus::KorrekturZeile : Modus::Zeile;
    zustandZeigen();
    frame::fokussieren(m_betrag);
}

// In idle mode the button opens a new line numbered by the Belegerfassung. m_neueZeile tells
// zeileAbbrechen that this line must be dropped on cancel. In the line modes the same button
// accepts the line; in other modes it does nothing.
void TFBuchBuchVorlauf::BitBtnEingebenClick()
{
    if (!m_erfassung)
        return;
    if (m_modus == Modus::Erfassung) {
        m_neueZeile = true;
        zeileBeginnen(m_erfassung->Zeile_beginnen());
        return;
    }
    if (m_modus == Modus::Zeile || m_modus == Modus::KorrekturZeile)
        zeileUebernehmen();
}

// Runs Steuerzeichen_pruefen over the panel first; on failure the child widget named by its field
// gets focus. The texts then go to Zeile_uebernehmen unparsed, and its error names a field that
// fokusAuf maps back to a widget. Only an accepted line updates the remembered account and date.
void TFBuchBuchVorlauf::zeileUebernehmen()
{
    if (const store::Result s = frame::Steuerzeichen_pruefen(*m_panel); !s) {
        ctx().dialogs.error(s.message);
        frame::fokussieren(m_panel->findChild<QWidget *>(s.field));
        return;
    }
    Belegeingabe e;
    e.betrag = m_betrag->text();
    e.konto = m_kontoEdit->text();
    e.buchungstyp = m_haben->isChecked() ? QStringLiteral("h") : QStringLiteral("s");
    e.gegenkonto = m_gegenkontoEdit->text();
    e.belegnr = m_belegnr->text();
    e.datum = m_datum->text();
    e.text = m_text->text();
    e.steuerschluessel = steuerschluessel();
    const store::Result r = m_erfassung->Zeile_uebernehmen(e, m_zeile);
    // The date text is shown again after the call even when the line is refused, so any form
    // Zeile_uebernehmen gave it stays visible.
    m_datum->setText(e.datum);
    if (!r) {
        ctx().dialogs.error(r.message);
        fokusAuf(r.field);
        return;
    }
    m_letztesKonto = e.konto;
    m_letztesDatum = e.datum;
    m_modus = m_modus == Modus::KorrekturZeile ? Modus::Korrektur : Modus::Erfassung;
    laden();
    zustandZeigen();
}

// A correction line is restored through Zeile_aendern_abbrechen. A line begun with Eingeben is
// withdrawn through Zeile_abbrechen. Either way the mode falls back one step and the list is
// reloaded.
void TFBuchBuchVorlauf::zeileAbbrechen()
{
    if (m_modus == Modus::KorrekturZeile)
        m_erfassung->Zeile_aendern_abbrechen();
    else if (m_neueZeile)
        m_erfassung->Zeile_abbrechen();
    m_modus = m_modus == Modus::KorrekturZeile ? Modus::Korrektur : Modus::Erfassung;
    laden();
    zustandZeigen();
}

// Outside line editing this leads to Ende, whose buttons offer booking, leaving, or deleting all
// entered lines.
void TFBuchBuchVorlauf::BitBtnBeendenClick()
{
    if (m_modus == Modus::Zeile || m_modus == Modus::KorrekturZeile) {
        zeileAbbrechen();
        return;
    }
    m_modus = Modus::Ende;
    zustandZeigen();
}

// Maps a field name from a Result to its widget; an unknown or empty name focuses Betrag. For the
// tax key the visible group is chosen, VSt when MwSt is hidden.
void TFBuchBuchVorlauf::fokusAuf(const QString &feld)
{
    const QHash<QString, QWidget *> felder{
        {QStringLiteral("Betrag"), m_betrag},
        {QStringLiteral("Konto"), m_kontoEdit},
        {QStringLiteral("Gegenkonto"), m_gegenkontoEdit},
        {QStringLiteral("Datum"), m_datum},
        {QStringLiteral("Buchungstyp"), m_soll},
        {QStringLiteral("Steuerschluessel"), m_mwst->isHidden() ? static_cast<QWidget *>(m_vst) : m_mwst}};
    frame::fokussieren(felder.value(feld, m_betrag));
}

// Resolves the typed number through Konto_suchen into m_konto or m_gegenkonto. The old entry is
// cleared first, so a number that is not found leaves no account and an empty name. An error
// result also empties the field. The tax groups are recomputed afterwards.
void TFBuchBuchVorlauf::kontoVerlassen(QLineEdit *edit, QLabel *name, bool gegenkonto)
{
    if (!m_erfassung)
        return;
    Kontoangabe &konto = gegenkonto ? m_gegenkonto : m_konto;
    const qint64 vorher = konto.ikNr;
    konto = {};
    name->clear();
    const store::Read<Kontoangabe> gefunden = m_erfassung->Konto_suchen(edit->text());
    if (!gefunden.ok()) {
        // 9000 takes opening balances only, through their own screen.
        edit->clear();
        ctx().dialogs.information(gefunden.result.message);
    } else if (gefunden.found) {
        konto = gefunden.value;
        name->setText(konto.bezeichnung);
    }
    steuergruppenZeigen();
    // A newly chosen account brings the tax key it carries; the user may
    // still choose another.
    if (konto.ikNr != 0 && konto.ikNr != vorher) {
        const QString vorschlag = Steuervorschlag(m_konto, m_gegenkonto);
        if (vorschlag != QLatin1String("0"))
            steuerschluesselSetzen(vorschlag);
    }
}

void TFBuchBuchVorlauf::DBEditKontoExit()
{
    kontoVerlassen(m_kontoEdit, m_kontoName, false);
}

void TFBuchBuchVorlauf::DBEditGegenkontoExit()
{
    kontoVerlassen(m_gegenkontoEdit, m_gegenkontoName, true);
}

void TFBuchBuchVorlauf::DBEditDatumExit()
{
    // Only runs while the panel is enabled, i.e. during line editing, and for a non-empty date, so
    // an empty field or an edit outside line editing raises no message.
    if (!m_erfassung || m_datum->text().trimmed().isEmpty() || !m_panel->isEnabled())
        return;
    QString datum = m_datum->text();
    const store::Result r = m_erfassung->Datum_pruefen(datum);
    m_datum->setText(datum);
    if (!r) {
        ctx().dialogs.error(r.message);
        frame::fokussieren(m_datum);
    }
}

// A group shows when either account carries its tax kind; e.g. Konto with 'v' and Gegenkonto with
// 'm' shows both. If an account is marked automatic, Konto taking precedence over Gegenkonto, both
// groups are disabled and set to that account's key.
void TFBuchBuchVorlauf::steuergruppenZeigen()
{
    const auto hat = [this](const QString &art) { return m_konto.steuerart == art || m_gegenkonto.steuerart == art; };
    m_mwst->setVisible(hat(QStringLiteral("m")));
    m_vst->setVisible(hat(QStringLiteral("v")));
    // An account with automatic tax split brings its key, and the group is locked.
    const Kontoangabe *automatisch =
        m_konto.automatisch ? &m_konto : (m_gegenkonto.automatisch ? &m_gegenkonto : nullptr);
    m_mwst->setEnabled(!automatisch);
    m_vst->setEnabled(!automatisch);
    if (automatisch)
        steuerschluesselSetzen(automatisch->steuerschluessel);
}

// MwSt wins over VSt when both show a key above 0. A hidden group or key 0 counts as no choice,
// giving "0". isHidden reads the group's own visibility flag, so the answer does not depend on
// whether the screen itself is shown.
QString TFBuchBuchVorlauf::steuerschluessel() const
{
    if (!m_mwst->isHidden() && m_mwstWahl->checkedId() > 0)
        return QString::number(m_mwstWahl->checkedId());
    if (!m_vst->isHidden() && m_vstWahl->checkedId() > 0)
        return QString::number(m_vstWahl->checkedId());
    return QStringLiteral("0");
}

// Each group is first reset to key 0 and then set to the key if it has a button for it. So a key
// present only among the VSt choices leaves MwSt at 0. Checking a button unchecks the others in
// its exclusive group.
void TFBuchBuchVorlauf::steuerschluesselSetzen(const QString &schluessel)
{
    const int id = schluessel.toInt();
    for (QButtonGroup *g : {m_mwstWahl, m_vstWahl}) {
        QAbstractButton *knopf = g->button(id);
        g->button(0)->setChecked(true);
        if (knopf)
            knopf->setChecked(true);
    }
}

// The counter-account uses the TFBuchBuchVorlaufGegenKonto variant; both dialogs are built for the
// open year. A cancelled dialog or kNr 0 changes nothing. Otherwise the number is written into the
// field and handled as if the user had left it.
void TFBuchBuchVorlauf::kontoWaehlen(bool gegenkonto)
{
    std::unique_ptr<TFBuchBuchVorlaufKonto> wahl;
    if (gegenkonto)
        wahl = std::make_unique<TFBuchBuchVorlaufGegenKonto>(ctx(), m_erfassung->jahr(), this);
    else
        wahl = std::make_unique<TFBuchBuchVorlaufKonto>(ctx(), m_erfassung->jahr(), this);
    if (ctx().dialogs.exec(*wahl) != QDialog::Accepted || wahl->kNr() == 0)
        return;
    QLineEdit *edit = gegenkonto ? m_gegenkontoEdit : m_kontoEdit;
    edit->setText(QString::number(wahl->kNr()));
    kontoVerlassen(edit, gegenkonto ? m_gegenkontoName : m_kontoName, gegenkonto);
}

void TFBuchBuchVorlauf::BitBtnKorrigierenClick()
{
    // The mode changes to Korrektur only if Korrektur_beginnen succeeds.
    const store::Result r = m_erfassung->Korrektur_beginnen();
    if (!r) {
        ctx().dialogs.error(r.message);
        return;
    }
    m_modus = Modus::Korrektur;
    zustandZeigen();
}

// Refused in correction mode. An open group is discarded only after the user confirms the warning;
// cancelling stops here. The list and sum are reloaded whatever the Vortrag dialog returns.
void TFBuchBuchVorlauf::BitBtnVortragClick()
{
    if (m_erfassung->korrekturmodus()) {
        ctx().dialogs.information(QStringLiteral("Im Korrekturmodus ist kein Vortrag möglich!"));
        return;
    }
    if (m_erfassung->gruppeOffen()) {
        if (ctx().dialogs.message(Dialogs::Kind::Warning, QStringLiteral("Bisherige Gruppensumme geht verloren!"),
                                  Dialogs::Buttons::OkCancel) != Dialogs::Answer::Ok)
            return;
        m_erfassung->Gruppe_verwerfen();
    }
    TFBuchBuchVorlaufVortrag vortrag(ctx(), *m_erfassung, this);
    ctx().dialogs.exec(vortrag);
    laden();
    zustandZeigen();
}

// Refused in correction mode, and the user must confirm first. The list and sum are reloaded even
// if Summe_bestaetigen fails.
void TFBuchBuchVorlauf::BitBtnSummeClick()
{
    if (m_erfassung->korrekturmodus()) {
        ctx().dialogs.information(QStringLiteral("Im Korrekturmodus ist Summenbestätigung nicht möglich!"));
        return;
    }
    if (ctx().dialogs.message(Dialogs::Kind::Information,
                              QStringLiteral("Nach Bestätigung der Summe sind keine Korrekturen mehr möglich"),
                              Dialogs::Buttons::OkCancel) != Dialogs::Answer::Ok)
        return;
    const store::Result r = m_erfassung->Summe_bestaetigen();
    if (!r)
        ctx().dialogs.error(r.message);
    laden();
    zustandZeigen();
}

// The Zeile dialog chooses the number of the new line. From Korrektur, zeileBeginnen enters
// KorrekturZeile, so a later cancel goes through Zeile_aendern_abbrechen rather than
// Zeile_abbrechen.
void TFBuchBuchVorlauf::BitBtnEinfuegenClick()
{
    TFBuchBuchVorlaufZeile zeile(ctx(), *m_erfassung, this);
    if (ctx().dialogs.exec(zeile) != QDialog::Accepted)
        return;
    m_neueZeile = false;
    zeileBeginnen(zeile.zeile());
}

// Loads the selected line into the panel. The account lookups run before the stored tax key is
// set, so the key the line was saved with overrides any suggested or automatic key.
void TFBuchBuchVorlauf::BitBtnAendernClick()
{
    const Vorbuchungsanzeige *z = m_modell->zeile(m_liste->aktuelleZeile());
    if (!z)
        return;
    Belegeingabe e;
    int zeile = 0;
    const store::Result r = m_erfassung->Zeile_aendern_beginnen(z->nr, e, zeile);
    if (!r) {
        ctx().dialogs.information(r.message);
        return;
    }
    m_neueZeile = false;
    m_zeile = zeile;
    m_betrag->setText(e.betrag);
    m_kontoEdit->setText(e.konto);
    m_gegenkontoEdit->setText(e.gegenkonto);
    m_belegnr->setText(e.belegnr);
    m_datum->setText(e.datum);
    m_text->setText(e.text);
    (e.buchungstyp == QLatin1String("h") ? m_haben : m_soll)->setChecked(true);
    kontoVerlassen(m_kontoEdit, m_kontoName, false);
    kontoVerlassen(m_gegenkontoEdit, m_gegenkontoName, true);
    steuerschluesselSetzen(e.steuerschluessel);
    m_modus = Modus::KorrekturZeile;
    zustandZeigen();
    frame::fokussieren(m_betrag);
}

// The Belegerfassung is asked whether the line may go before the user is asked. After the delete
// the cursor moves one row up, staying at 0 for the first row.
void TFBuchBuchVorlauf::BitBtnLoeschenClick()
{
    const int aktuell = m_liste->aktuelleZeile();
    const Vorbuchungsanzeige *z = m_modell->zeile(aktuell);
    if (!z)
        return;
    const store::Result erlaubt = m_erfassung->Zeile_loeschen_pruefen(z->nr);
    if (!erlaubt) {
        ctx().dialogs.information(erlaubt.message);
        return;
    }
    if (!ctx().dialogs.askDelete(QStringLiteral("Soll die Zeile %1 gelöscht werden?").arg(z->zeile)))
        return;
    const store::Result r = m_erfassung->Zeile_loeschen(z->nr);
    if (!r)
        ctx().dialogs.information(r.message);
    laden(qMax(0, aktuell - 1));
    zustandZeigen();
}

void TFBuchBuchVorlauf::BitBtnKorrekturBeendenClick()
{
    const store::Result r = m_erfassung->Korrektur_beenden();
    if (!r) {
        ctx().dialogs.error(r.message);
        return;
    }
    m_modus = Modus::Erfassung;
    zustandZeigen();
}

// Returns true when no group is open or the user declines to confirm it; returns false only when a
// requested confirmation fails.
bool TFBuchBuchVorlauf::offeneGruppeBestaetigen()
{
    if (!m_erfassung->gruppeOffen() || !ctx().dialogs.askYesNo(QStringLiteral("Gruppensumme noch bestätigen? ")))
        return true;
    const store::Result r = m_erfassung->Summe_bestaetigen();
    if (!r)
        ctx().dialogs.error(r.message);
    return r.ok;
}

// A trailing carry-forward is removed first. If one was removed, the screen returns to idle and
// nothing is booked; a second click then books. Otherwise an open group may be confirmed, and a
// failed confirmation leaves the screen in Ende. Any error from the removal or the booking returns
// to idle with the lines kept.
void TFBuchBuchVorlauf::BitBtnBuchenClick()
{
    bool vortrag = false;
    store::Result r = m_erfassung->Schlussvortrag_loeschen(&vortrag);
    if (r && vortrag) {
        // A carry-forward with nothing after it carries nothing; it goes and
        // the transfer waits for the next click.
        m_modus = Modus::Erfassung;
        laden();
        zustandZeigen();
        return;
    }
    if (r && !offeneGruppeBestaetigen())
        return;
    Buchungslauf lauf;
    if (r)
        r = Belege_buchen(ctx().db, m_erfassung->jahr(), ctx().now(), &lauf);
    if (!r) {
        ctx().dialogs.error(QStringLiteral("Die Belege wurden nicht gebucht:\n\r") + r.message);
        // The lines stay entered and can be corrected.
        m_modus = Modus::Erfassung;
        laden();
        zustandZeigen();
        return;
    }
    // Differences found by the account check after booking are only reported; the booking stands
    // and the screen closes.
    if (!lauf.befunde.isEmpty())
        ctx().dialogs.warning(QStringLiteral("Die Kontenprüfung nach dem Buchen hat Differenzen gefunden:\n\r") +
                              lauf.befunde.join(QStringLiteral("\n\r")));
    accept();
}

void TFBuchBuchVorlauf::BitBtnErfassungBeendenClick()
{
    // The warning is asked only when lines exist. Removal errors and the outcome of the group
    // confirmation do not stop the screen from closing.
    const store::Read<qint64> zeilen = m_erfassung->Zeilenanzahl();
    if (zeilen.value > 0 && !ctx().dialogs.askOkCancel(QStringLiteral(
                                "Nach Verlassen der Maske sind keine Korrekturen an den Buchungssätzen mehr möglich!")))
        return;
    const store::Result r = m_erfassung->Schlussvortrag_loeschen();
    if (!r)
        ctx().dialogs.error(r.message);
    offeneGruppeBestaetigen();
    accept();
}

void TFBuchBuchVorlauf::BitBtnBelegeLoeschenClick()
{
    if (!ctx().dialogs.askDelete(QStringLiteral("Vorsicht: ALLE bisher erfassten Buchungssätze werden gelöscht!")))
        return;
    // The screen closes only after a successful deletion.
    const store::Result r = m_erfassung->Erfasste_Belege_loeschen();
    if (!r) {
        ctx().dialogs.error(r.message);
        return;
    }
    accept();
}

// A screen without an opened year, e.g. after a cancelled year prompt, closes at once. Otherwise
// an edited line is cancelled, and a running correction is saved or discarded; only a failed save
// keeps the screen open. The trailing carry-forward and the open group are then handled as when
// leaving the entry.
bool TFBuchBuchVorlauf::schliessenErlaubt()
{
    if (!m_erfassung)
        return true;
    if (m_modus == Modus::Zeile || m_modus == Modus::KorrekturZeile)
        zeileAbbrechen();
    if (m_erfassung->korrekturmodus()) {
        if (ctx().dialogs.askYesNo(QStringLiteral("Wollen Sie die Änderungen speichern?"))) {
            const store::Result r = m_erfassung->Korrektur_beenden();
            if (!r) {
                ctx().dialogs.error(r.message);
                return false;
            }
        } else {
            m_erfassung->Korrektur_verwerfen();
        }
    }
    m_modus = Modus::Erfassung;
    m_erfassung->Schlussvortrag_loeschen();
    offeneGruppeBestaetigen();
    return true;
}

} // namespace zelo::accounting
