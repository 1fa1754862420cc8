// The pages of the member screen: which fields each shows, their formats,
// names and labels. The rules behind them are in TFStammMitgliedPflegen.cpp.
#include "TFStammMitgliedPflegen.h"

#include "frame/AppContext.h"
#include "frame/ui/Feldpruefung.h"
#include "master/Bankdaten.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace zelo::master {

namespace {

// Restricts an edit to at most anzahl digits. With anzahl 5 the pattern is \d{0,5}, so empty and
// partial input are accepted. The maximum length cuts longer pasted text. The validator is
// parented to the edit and goes with it.
void ziffern(QLineEdit *edit, int anzahl)
{
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(anzahl)), edit));
    edit->setMaxLength(anzahl);
}

// A read-only label whose text can still be selected and copied with the mouse. The object name
// identifies it.
QLabel *anzeige(QWidget *eltern, const QString &name)
{
    auto *l = new QLabel(eltern);
    l->setObjectName(name);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

// Every button of the screen is made here. The page, or the screen when none is given, goes to
// mitKuerzel with the caption. With autoDefault off, a focused button does not become the dialog's
// default, so Enter does not press it.
QPushButton *TFStammMitgliedPflegen::knopf(const QString &name, const QString &text,
                                           void (TFStammMitgliedPflegen::*handler)(), QWidget *seite)
{
    auto *b = new QPushButton(frame::mitKuerzel(seite ? seite : this, text), this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, handler);
    return b;
}

QWidget *TFStammMitgliedPflegen::seiteAdresse()
{
    auto *seite = frame::neueSeite(this);
    seite->setObjectName(QStringLiteral("TabSheetAdresse"));
    // Each Formular is owned by m_formulare through unique_ptr and lives as long as the screen.
    // The raw pointer is only used to build the page.
    auto *f = m_formulare.emplace_back(std::make_unique<frame::Formular>(seite, QStringLiteral("PERSON"))).get();
    auto *layout = new QVBoxLayout(seite);
    layout->addLayout(f->layout());
    // The stretch keeps the form at the top of the page.
    layout->addStretch();
    m_name = f->eingabe(QStringLiteral("Name"), QStringLiteral("Name:"));
    m_vorname = f->eingabe(QStringLiteral("Vorname"), QStringLiteral("Vorname:"));
    m_anrede = f->auswahl(QStringLiteral("Geschlecht"), QStringLiteral("Anrede:"));
    m_anrede->setObjectName(QStringLiteral("DBRadioGroupAnrede"));
    // The combo shows Frau or Herr but carries "w" or "m" as its data.
    m_anrede->addItem(QStringLiteral("Frau"), QStringLiteral("w"));
    m_anrede->addItem(QStringLiteral("Herr"), QStringLiteral("m"));
    m_strasse = f->eingabe(QStringLiteral("Strasse"), QStringLiteral("Strasse:"));
    m_lkz = f->eingabe(QStringLiteral("LKZ"), QStringLiteral("LKZ:"));
    m_lkz->setToolTip(QStringLiteral("Länderkennzeichen vor Postleitzahl, z.B. 'D' für Deutschland"));
    m_plz = f->eingabe(QStringLiteral("PLZ"), QStringLiteral("PLZ:"));
    // The validator limits the postcode to 5 digits. PLZ_pruefen later also gets the country code.
    ziffern(m_plz, 5);
    m_ort = f->eingabe(QStringLiteral("Ort"), QStringLiteral("Ort:"));
    m_telP = f->eingabe(QStringLiteral("TelNrP"), QStringLiteral("Telefon Privat:"));
    m_telG = f->eingabe(QStringLiteral("TelNrG"), QStringLiteral("Telefon Geschäftlich:"));
    m_handy = f->eingabe(QStringLiteral("TelHandy1"), QStringLiteral("Mobiltelefon:"));
    m_fax = f->eingabe(QStringLiteral("TelFax1"), QStringLiteral("Fax:"));
    m_mail = f->eingabe(QStringLiteral("EMail1"), QStringLiteral("E-Mail:"));
    m_gebDat = f->eingabe(QStringLiteral("GebDat"), QStringLiteral("Geburtsdatum:"), frame::Format::Datum);
    m_beruf = f->eingabe(QStringLiteral("Beruf"), QStringLiteral("Beruf:"));
    m_mitgliedsnummer = f->eingabe(QStringLiteral("Mitgliedsnummer"), QStringLiteral("Mitgliedsnr.:"));
    ziffern(m_mitgliedsnummer, 5);
    return seite;
}

// Bank data page: bank name, BLZ, account number, payment type, IBAN with its compute button, BIC,
// mandate reference and mandate date.
QWidget *TFStammMitgliedPflegen::seiteZahlungsverkehr()
{
    auto *seite = frame::neueSeite(this);
    seite->setObjectName(QStringLiteral("TabSheetZahlungsverkehr"));
    auto *f = m_formulare.emplace_back(std::make_unique<frame::Formular>(seite, QStringLiteral("PERSON"))).get();
    auto *layout = new QVBoxLayout(seite);
    layout->addLayout(f->layout());
    layout->addStretch();
    m_bankname = f->eingabe(QStringLiteral("Bankname"), QStringLiteral("Bankname:"));
    // 27 characters, the same length the BLZ check cuts a looked-up bank name to.
    m_bankname->setMaxLength(27);
    m_blz = f->eingabe(QStringLiteral("BLZ"), QStringLiteral("BLZ:"));
    // 8 digits. The account-number check looks up the bank only at exactly this length.
    ziffern(m_blz, 8);
    m_kontonr = f->eingabe(QStringLiteral("Kontonr"), QStringLiteral("Kontonr:"));
    ziffern(m_kontonr, 10);
    m_zahlungsart = f->auswahl(QStringLiteral("Zahlungsartschluessel"), QStringLiteral("Zahlungsart:"));
    m_zahlungsart->setObjectName(QStringLiteral("DBLookupComboBoxZahlungsart"));
    // A blank first entry with empty data, so "no payment type" can be chosen.
    m_zahlungsart->addItem(QString(), QString());
    // Entries come from ZAHLUNGSART, sorted by Kennzeichen. Each shows Bezeichnung and carries
    // Kennzeichen as data. If the query fails, only the blank entry remains and no message is
    // shown.
    QSqlQuery q =
        ctx().db.prepare(QStringLiteral("SELECT Kennzeichen, Bezeichnung FROM ZAHLUNGSART ORDER BY Kennzeichen"));
    if (ctx().db.exec(q))
        while (q.next())
            m_zahlungsart->addItem(q.value(1).toString(), q.value(0).toString());
    m_iban = f->eingabe(QStringLiteral("IBAN"), QStringLiteral("IBAN:"));
    // Room for the blanks between the groups of four.
    m_iban->setMaxLength(42);
    // Runs the same offer that leaving the account number makes when the IBAN is blank.
    m_ibanBerechnen = knopf(QStringLiteral("BitBtnIBANBerechnen"), QStringLiteral("IBAN aus BLZ und Konto"),
                            &TFStammMitgliedPflegen::ibanAnbieten, seite);
    f->zeile(QString(), m_ibanBerechnen);
    m_bic = f->eingabe(QStringLiteral("BIC"), QStringLiteral("BIC:"));
    // The limit comes from BIC_Eingabelaenge in Bankdaten.
    m_bic->setMaxLength(BIC_Eingabelaenge);
    m_mandatsreferenz = f->eingabe(QStringLiteral("Mandatsreferenz"), QStringLiteral("Mandatsreferenz:"));
    m_mandatsdatum = f->eingabe(QStringLiteral("Mandatsdatum"), QStringLiteral("Mandat vom:"), frame::Format::Datum);
    return seite;
}

// Partner page: assign and dissolve buttons in a group on top. Below them, the partner's name,
// first name and birth date as read-only labels, the marriage switch and its date in the
// PARTNERSCHAFT form, then the partner data button.
QWidget *TFStammMitgliedPflegen::seitePartner()
{
    auto *seite = frame::neueSeite(this);
    seite->setObjectName(QStringLiteral("TabSheetPartner"));
    auto *layout = new QVBoxLayout(seite);
    m_partnerGruppe = new QGroupBox(QStringLiteral("Beziehung"), seite);
    m_partnerGruppe->setObjectName(QStringLiteral("GroupBoxBeziehung"));
    auto *gruppe = new QHBoxLayout(m_partnerGruppe);
    m_partnerZuordnen = knopf(QStringLiteral("BitBtnPartnerZuordnen"), QStringLiteral("Zuordnen"),
                              &TFStammMitgliedPflegen::BitBtnPartnerZuordnenClick, seite);
    m_partnerAufheben = knopf(QStringLiteral("BitBtnPartnerAufheben"), QStringLiteral("Aufheben"),
                              &TFStammMitgliedPflegen::BitBtnPartnerAufhebenClick, seite);
    gruppe->addWidget(m_partnerZuordnen);
    gruppe->addWidget(m_partnerAufheben);
    gruppe->addStretch();
    layout->addWidget(m_partnerGruppe);

    auto *f = m_formulare.emplace_back(std::make_unique<frame::Formular>(seite, QStringLiteral("PARTNERSCHAFT"))).get();
    layout->addLayout(f->layout());
    m_partnerName = anzeige(seite, QStringLiteral("DBTextPartnerName"));
    f->zeile(QStringLiteral("Name:"), m_partnerName);
    m_partnerVorname = anzeige(seite, QStringLiteral("DBTextPartnerVorname"));
    f->zeile(QStringLiteral("Vorname:"), m_partnerVorname);
    m_partnerGebDat = anzeige(seite, QStringLiteral("DBTextPartnerGebDat"));
    f->zeile(QStringLiteral("Geburtsdatum:"), m_partnerGebDat);
    m_ehe = f->schalter(QStringLiteral("Ehe"), QStringLiteral("verheiratet"));
    // This date is checked by Partnerschaftsdatum_pruefen when the field is left.
    m_seit = f->eingabe(QStringLiteral("Datum"), QStringLiteral("seit:"), frame::Format::Datum);
    m_partnerdaten = knopf(QStringLiteral("BitBtnPartnerdaten"), QStringLiteral("Partnerdaten"),
                           &TFStammMitgliedPflegen::BitBtnPartnerdatenClick, seite);
    layout->addWidget(m_partnerdaten, 0, Qt::AlignLeft);
    layout->addStretch();
    return seite;
}

QWidget *TFStammMitgliedPflegen::seiteKinder()
{
    auto *seite = frame::neueSeite(this);
    seite->setObjectName(QStringLiteral("TabSheetKinder"));
    auto *layout = new QVBoxLayout(seite);
    // Four columns read from each Kindbeziehung. The last has no alignment or width of its own.
    m_kinderModell = new frame::Listenmodell<Kindbeziehung>(
        {{QStringLiteral("Name"), [](const Kindbeziehung &k) { return k.kind.name; }, Qt::AlignLeft, 150},
         {QStringLiteral("Vorname"), [](const Kindbeziehung &k) { return k.kind.vorname; }, Qt::AlignLeft, 130},
         {QStringLiteral("geboren am"), [](const Kindbeziehung &k) { return k.kind.gebDat; }, Qt::AlignLeft, 90},
         {QStringLiteral("Beziehung"), [](const Kindbeziehung &k) { return k.bezeichnung; }}},
        this);
    m_kinderGrid = new frame::Listenansicht(QStringLiteral("DBGridKinder"), seite);
    m_kinderGrid->setListenmodell(m_kinderModell);
    // The standard action ignores its row argument and runs the same handler as the edit button.
    m_kinderGrid->setStandardaktion([this](int) { BitBtnKindBearbeitenClick(); });
    // Stretch factor 1 lets the list take the free height of the page.
    layout->addWidget(m_kinderGrid, 1);
    auto *knoepfe = new QHBoxLayout;
    m_kindZuordnen = knopf(QStringLiteral("BitBtnKindZuordnen"), QStringLiteral("Zuordnen"),
                           &TFStammMitgliedPflegen::BitBtnKindZuordnenClick, seite);
    m_kindAufheben = knopf(QStringLiteral("BitBtnKindAufheben"), QStringLiteral("Aufheben"),
                           &TFStammMitgliedPflegen::BitBtnKindAufhebenClick, seite);
    m_kindBearbeiten = knopf(QStringLiteral("BitBtnKindBearbeiten"), QStringLiteral("Bearbeiten"),
                             &TFStammMitgliedPflegen::BitBtnKindBearbeitenClick, seite);
    knoepfe->addWidget(m_kindZuordnen);
    knoepfe->addWidget(m_kindAufheben);
    knoepfe->addWidget(m_kindBearbeiten);
    knoepfe->addStretch();
    layout->addLayout(knoepfe);
    return seite;
}

// Status page: the contribution key in the PERSON form, a member panel (MITGLIED form), an
// applicant panel (PERSON form) and the join/leave buttons. The two panels are shown or hidden
// elsewhere.
QWidget *TFStammMitgliedPflegen::seiteStatus()
{
    auto *seite = frame::neueSeite(this);
    seite->setObjectName(QStringLiteral("TabSheetStatus"));
    auto *layout = new QVBoxLayout(seite);
    auto *f = m_formulare.emplace_back(std::make_unique<frame::Formular>(seite, QStringLiteral("PERSON"))).get();
    layout->addLayout(f->layout());
    m_beitrag = f->auswahl(QStringLiteral("Beitragsschluessel"), QStringLiteral("Beitrag:"));
    m_beitrag->setObjectName(QStringLiteral("DBLookupComboBoxBeitrag"));

    m_mitgliedPanel = new QWidget(seite);
    m_mitgliedPanel->setObjectName(QStringLiteral("PanelMitglied"));
    auto *mitglied = new QVBoxLayout(m_mitgliedPanel);
    mitglied->setContentsMargins(0, 0, 0, 0);
    auto *fm =
        m_formulare.emplace_back(std::make_unique<frame::Formular>(m_mitgliedPanel, QStringLiteral("MITGLIED"))).get();
    mitglied->addLayout(fm->layout());
    m_eintrittsdatum =
        fm->eingabe(QStringLiteral("Eintrittsdatum"), QStringLiteral("Eintrittsdatum:"), frame::Format::Datum);
    auto *auszeichnung = new QHBoxLayout;
    m_auszeichnung = new QComboBox(m_mitgliedPanel);
    m_auszeichnung->setObjectName(QStringLiteral("DBLookupComboBoxAuszeichnung"));
    // The blank entry carries 0, which the award handler treats as nothing to store.
    m_auszeichnung->addItem(QString(), 0);
    // If reading the awards fails, only the blank entry remains and no message is shown.
    if (const auto liste = Auszeichnungen_lesen(ctx().db); liste.ok())
        for (const Auszeichnung &a : liste.value)
            m_auszeichnung->addItem(a.bezeichnung, a.nr);
    m_auszeichnungLoeschen = knopf(QStringLiteral("BitBtnAuszeichnungLoeschen"), QStringLiteral("Löschen"),
                                   &TFStammMitgliedPflegen::BitBtnAuszeichnungLoeschenClick, seite);
    auszeichnung->addWidget(m_auszeichnung, 1);
    auszeichnung->addWidget(m_auszeichnungLoeschen);
    // The combo and its delete button share one form row through this widget. Zero margins keep it
    // aligned with the other fields.
    auto *zeile = new QWidget(m_mitgliedPanel);
    zeile->setLayout(auszeichnung);
    auszeichnung->setContentsMargins(0, 0, 0, 0);
    fm->zeile(QStringLiteral("Auszeichnung:"), zeile);
    m_funktionenModell = new frame::Listenmodell<Funktion>(
        {{QStringLiteral("Sonderfunktion"), [](const Funktion &fn) { return fn.bezeichnung; }}}, this);
    m_funktionenGrid = new frame::Listenansicht(QStringLiteral("DBGridFunktion"), m_mitgliedPanel);
    m_funktionenGrid->setListenmodell(m_funktionenModell);
    // The functions list is kept low. The "Keine" label sits below it.
    m_funktionenGrid->setMaximumHeight(90);
    m_keineFunktion = new QLabel(QStringLiteral("Keine"), m_mitgliedPanel);
    m_keineFunktion->setObjectName(QStringLiteral("LabelKeine"));
    auto *funktionen = new QVBoxLayout;
    funktionen->addWidget(m_funktionenGrid);
    funktionen->addWidget(m_keineFunktion);
    auto *fknoepfe = new QHBoxLayout;
    m_funktionZuordnen = knopf(QStringLiteral("BitBtnFunktionZuordnen"), QStringLiteral("Zuordnen"),
                               &TFStammMitgliedPflegen::BitBtnFunktionZuordnenClick, seite);
    m_funktionAufheben = knopf(QStringLiteral("BitBtnFunktionAufheben"), QStringLiteral("Aufheben"),
                               &TFStammMitgliedPflegen::BitBtnFunktionAufhebenClick, seite);
    fknoepfe->addWidget(m_funktionZuordnen);
    fknoepfe->addWidget(m_funktionAufheben);
    fknoepfe->addStretch();
    funktionen->addLayout(fknoepfe);
    auto *fbox = new QWidget(m_mitgliedPanel);
    fbox->setLayout(funktionen);
    funktionen->setContentsMargins(0, 0, 0, 0);
    fm->zeile(QStringLiteral("Sonderfunktionen:"), fbox);
    m_text = new QPlainTextEdit(m_mitgliedPanel);
    m_text->setObjectName(QStringLiteral("DBMemoText"));
    m_text->setMaximumHeight(60);
    // Tab moves on to the next field instead of typing a tab into the remarks.
    m_text->setTabChangesFocus(true);
    fm->zeile(QStringLiteral("Bemerkungen:"), m_text, QStringLiteral("Text"));
    layout->addWidget(m_mitgliedPanel);

    m_bewerberPanel = new QWidget(seite);
    m_bewerberPanel->setObjectName(QStringLiteral("PanelBewerber"));
    auto *bewerber = new QVBoxLayout(m_bewerberPanel);
    bewerber->setContentsMargins(0, 0, 0, 0);
    auto *fb =
        m_formulare.emplace_back(std::make_unique<frame::Formular>(m_bewerberPanel, QStringLiteral("PERSON"))).get();
    bewerber->addLayout(fb->layout());
    m_bDatum = fb->eingabe(QStringLiteral("BDatum"), QStringLiteral("Bewerbung vom:"), frame::Format::Datum);
    m_bemerkung = fb->eingabe(QStringLiteral("Bemerkung"), QStringLiteral("Bemerkung dazu:"));
    layout->addWidget(m_bewerberPanel);

    // The group stays local: only its two buttons are kept as members.
    auto *verein = new QGroupBox(QStringLiteral("Verein"), seite);
    verein->setObjectName(QStringLiteral("GroupBoxVerein"));
    auto *vl = new QHBoxLayout(verein);
    m_eintreten = knopf(QStringLiteral("BitBtnEintreten"), QStringLiteral("Eintreten"),
                        &TFStammMitgliedPflegen::BitBtnEintretenClick, seite);
    m_verlassen = knopf(QStringLiteral("BitBtnVerlassen"), QStringLiteral("Verlassen"),
                        &TFStammMitgliedPflegen::BitBtnVerlassenClick, seite);
    vl->addWidget(m_eintreten);
    vl->addWidget(m_verlassen);
    vl->addStretch();
    layout->addWidget(verein);
    layout->addStretch();
    return seite;
}

// Garden page: number entry with search and delete buttons, a hint label and read-only colony and
// warden data.
QWidget *TFStammMitgliedPflegen::seiteGarten()
{
    auto *seite = frame::neueSeite(this);
    seite->setObjectName(QStringLiteral("TabSheetGarten"));
    auto *layout = new QVBoxLayout(seite);
    m_gartenEingabe = new QWidget(seite);
    auto *eingabe = new QHBoxLayout(m_gartenEingabe);
    eingabe->setContentsMargins(0, 0, 0, 0);
    // The garden number is a plain QLineEdit, not made through a Formular. Its changes go through
    // gartenfeldVerlassen and the two buttons.
    m_gnr = new QLineEdit(m_gartenEingabe);
    m_gnr->setObjectName(QStringLiteral("EditGNr"));
    m_gnr->setMaxLength(10);
    auto *label = new QLabel(frame::mitKuerzel(seite, QStringLiteral("Garten Nr.:")), m_gartenEingabe);
    // The buddy makes the label's shortcut move focus into m_gnr.
    label->setBuddy(m_gnr);
    m_gnr->setAccessibleName(QStringLiteral("Garten Nr."));
    m_gnrSuchen = knopf(QStringLiteral("BitBtnGNrSuchen"), QStringLiteral("Suchen"),
                        &TFStammMitgliedPflegen::BitBtnGNrSuchenClick, seite);
    m_gnrSuchen->setToolTip(QStringLiteral("Gartennummer suchen"));
    m_gnrLoeschen = knopf(QStringLiteral("BitBtnGNrLoeschen"), QStringLiteral("Zuordnung löschen"),
                          &TFStammMitgliedPflegen::BitBtnGNrLoeschenClick, seite);
    eingabe->addWidget(label);
    eingabe->addWidget(m_gnr);
    eingabe->addWidget(m_gnrSuchen);
    eingabe->addWidget(m_gnrLoeschen);
    eingabe->addStretch();
    layout->addWidget(m_gartenEingabe);
    // This notice and the input row are shown or hidden elsewhere.
    m_gartenHinweis = new QLabel(
        QStringLiteral("Keine Änderungen möglich!\nKein Mitglied oder Jahresrechnung bereits erstellt."), seite);
    m_gartenHinweis->setObjectName(QStringLiteral("LabelGartenHinweis"));
    layout->addWidget(m_gartenHinweis);
    // A Formular with no table name, holding only read-only rows.
    auto *f = m_formulare.emplace_back(std::make_unique<frame::Formular>(seite)).get();
    layout->addLayout(f->layout());
    m_kolonie = anzeige(seite, QStringLiteral("DBTextKolonie"));
    f->zeile(QStringLiteral("Kolonie Nr.:"), m_kolonie);
    m_kolonieText = anzeige(seite, QStringLiteral("DBTextKolonieText"));
    f->zeile(QStringLiteral("Kolonie:"), m_kolonieText);
    m_obmannName = anzeige(seite, QStringLiteral("DBTextObmannName"));
    f->zeile(QStringLiteral("Obmann Name:"), m_obmannName);
    m_obmannVorname = anzeige(seite, QStringLiteral("DBTextObmannVorname"));
    f->zeile(QStringLiteral("Obmann Vorname:"), m_obmannVorname);
    layout->addStretch();
    return seite;
}

// The first user change in any field starts edit mode. m_laden suppresses this while data is being
// loaded. textEdited, activated and clicked fire only on user action. QPlainTextEdit::textChanged
// also fires when text is set in code, so m_laden matters most there.
void TFStammMitgliedPflegen::aenderungenBeobachten()
{
    const auto beginnen = [this] {
        if (!m_laden)
            bearbeitenBeginnen();
    };
    for (QLineEdit *e : {m_name,
                         m_vorname,
                         m_strasse,
                         m_lkz,
                         m_plz,
                         m_ort,
                         m_telP,
                         m_telG,
                         m_handy,
                         m_fax,
                         m_mail,
                         m_gebDat,
                         m_beruf,
                         m_mitgliedsnummer,
                         m_bankname,
                         m_blz,
                         m_kontonr,
                         m_iban,
                         m_bic,
                         m_mandatsreferenz,
                         m_mandatsdatum,
                         m_seit,
                         m_eintrittsdatum,
                         m_bDatum,
                         m_bemerkung})
        connect(e, &QLineEdit::textEdited, this, beginnen);
    for (QComboBox *c : {m_anrede, m_zahlungsart, m_beitrag})
        connect(c, &QComboBox::activated, this, beginnen);
    // A second slot on the same signal. Qt runs slots in connection order, so edit mode is begun
    // first. The applicant panel shows only for a non-member, without m_eintritt, whose chosen key
    // carries "b".
    connect(m_beitrag, &QComboBox::activated, this, [this] {
        m_bewerberPanel->setVisible(!m_person.mitglied && !m_eintritt &&
                                    m_beitrag->currentData().toString() == QLatin1String("b"));
    });
    connect(m_ehe, &QCheckBox::clicked, this, beginnen);
    connect(m_text, &QPlainTextEdit::textChanged, this, beginnen);
    // An award is stored at once when chosen. It is skipped while loading, for the blank entry
    // (0), or when edit mode cannot begin.
    connect(m_auszeichnung, &QComboBox::activated, this, [this] {
        const qint64 nr = m_auszeichnung->currentData().toLongLong();
        if (m_laden || nr == 0 || !bearbeitenBeginnen())
            return;
        melden(Auszeichnung_setzen(ctx().db, m_pnr, nr));
    });
    connect(m_gnr, &QLineEdit::textEdited, this, [this](const QString &text) {
        // A single blank is cleared at once.
        if (text == QLatin1String(" "))
            m_gnr->clear();
    });
}

} // namespace zelo::master
