/*
 * Shows one meter's single bill, either the annual bill or the intermediate bill, and lets the
 * user create it, delete it and overtype two of its amounts. The constructor builds the mode
 * radios from a caption table and registers every display label by field name in m_feld. FormShow
 * looks up the garden's tenant and the bills already present for the year, then checks and locks a
 * mode and shows the tenant's own bill; knoepfeSetzen then derives the button states from
 * m_keineArbeit, m_anzeigemodus and m_angezeigt. Creating, deleting and editing all end in
 * anzeigen, which reloads the bill by number and writes its date back into the caller's m_rdatum.
 * Printing marks the shown bill with RFNr = 1, runs the registered rechnungsdruck callback and
 * then resets the mark.
 */
#include "Einzelabrechnungsdialog.h"

#include "TFAbWasserAbDatum.h"
#include "TFAbWasserAbText.h"
#include "Zahleneingabe.h"
#include "billing/Zaehler.h"
#include "frame/Allgemein.h"
#include "frame/AppContext.h"
#include "frame/Protokoll.h"
#include "frame/ui/Formular.h"
#include "frame/ui/TFProtDruckPreview.h"
#include "frame/ui/Zahlvalidator.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <span>

namespace zelo::billing {

using store::Result;
using T = Rechnungstyp;

namespace {

// Builds the screen name by passing the key "AbJahres" or "AbZwischen" to the meter kind's
// bildschirm.
QString name(const Zaehlerart &art, Einzelabrechnungsdialog::Art a)
{
    return art.bildschirm(a == Einzelabrechnungsdialog::Art::Jahres ? QStringLiteral("AbJahres")
                                                                    : QStringLiteral("AbZwischen"));
}

// The intermediate caption is the same for every meter kind, while the annual caption reads
// "Jahresrechnung" for water and "Jahresabrechnung" for the other kinds.
QString titel(const Zaehlerart &art, Einzelabrechnungsdialog::Art a)
{
    if (a == Einzelabrechnungsdialog::Art::Zwischen)
        return art.wort + QStringLiteral(": Zwischenabrechnung");
    return art.wort + (art.istWasser() ? QStringLiteral(": Jahresrechnung") : QStringLiteral(": Jahresabrechnung"));
}

// Pairs a bill type with its radio caption, where "&" marks the keyboard mnemonic letter.
struct Modus
{
    T typ;
    const char *text;
};

// The radio items with their captions; the blanks are the program's own.
const Modus jahresModi[] = {{T::Std, "&Standardabrechnung (ohne Pächterwechsel)"},
                            {T::End, "&Endabrechnung "},
                            {T::EoZ, "Erstabrechnung &ohne Zwischenabrechnung"},
                            {T::EmZ, "Erstabrechnung  &nach  Zwischenabrechnung"}};
// The intermediate dialog offers just these two types; FormShow picks whichever of them is still
// free.
const Modus zwischenModi[] = {{T::ZwV, "&Endabrechnung für den Vorgänger"},
                              {T::ZwN, "Vorauszahlung für den &Nachfolger"}};

} // namespace

// A function-local static gives all dialogs one shared slot. It stays empty until assigned, so
// every caller tests it with bool() before calling it.
std::function<void(frame::AppContext &, const Zaehlerart &, QWidget *)> &Einzelabrechnungsdialog::rechnungsdruck()
{
    static std::function<void(frame::AppContext &, const Zaehlerart &, QWidget *)> druck;
    return druck;
}

Einzelabrechnungsdialog::Einzelabrechnungsdialog(frame::AppContext &ctx, const Zaehlerart &art, Art dialogart,
                                                 const Zaehlerliste &zaehler, int jahr, QString &rdatum,
                                                 QWidget *parent)
    : Bildschirm(ctx, name(art, dialogart), titel(art, dialogart), parent, QSize(860, 580)), m_art(art),
      m_dialogart(dialogart), m_zaehler(zaehler), m_jahr(jahr), m_rdatum(rdatum)
{
    // jahres decides which radio table is used, whether the shrinkage rows appear, the caption of
    // the print button, and whether the Text button exists.
    const bool jahres = dialogart == Art::Jahres;
    auto *kopf = new QLabel(
        QStringLiteral("Zähler %1, Garten %2, Pächter: %3")
            .arg(zaehler.zbez, zaehler.gbez,
                 zaehler.name.isEmpty() ? QStringLiteral("-") : zaehler.name + QStringLiteral(", ") + zaehler.vorname),
        this);
    kopf->setObjectName(QStringLiteral("LabelZaehler"));

    m_modus = new QGroupBox(QStringLiteral("Abrechnungsart"), this);
    m_modus->setObjectName(QStringLiteral("RadioGroupModus"));
    auto *modi = new QVBoxLayout(m_modus);
    // m_radio is keyed by int(type), so modus() and modusWaehlen can map a radio back to its
    // Rechnungstyp. All radios share one parent, so Qt's auto-exclusivity leaves at most one of
    // them checked.
    for (const Modus &m : jahres ? std::span<const Modus>(jahresModi) : std::span<const Modus>(zwischenModi)) {
        auto *r = new QRadioButton(QString::fromUtf8(m.text), m_modus);
        r->setObjectName(QStringLiteral("Radio") + RTyp_text(m.typ));
        modi->addWidget(r);
        m_radio.insert(int(m.typ), r);
    }

    m_abrechnung = new QGroupBox(QStringLiteral("Abrechnung"), this);
    m_abrechnung->setObjectName(QStringLiteral("GroupBoxAbrechnung"));
    auto *links = new QFormLayout;
    auto *rechts = new QFormLayout;
    // Creates a read-only, selectable label named "DBText" plus the field name and registers it in
    // m_feld so that anzeigen can fill it by name. Registering a field name twice would replace
    // the earlier hash entry.
    const auto anzeige = [this](QFormLayout *f, const QString &feld, const QString &text) {
        auto *l = new QLabel(this);
        l->setObjectName(QStringLiteral("DBText") + feld);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        f->addRow(text, l);
        m_feld.insert(feld, l);
    };
    anzeige(links, QStringLiteral("Bezeichnung"), QStringLiteral("Abrechnung:"));
    anzeige(links, QStringLiteral("RDatum"), QStringLiteral("Datum:"));
    anzeige(links, QStringLiteral("Name"), QStringLiteral("Pächter:"));
    anzeige(links, QStringLiteral("StandAlt"), QStringLiteral("Anfangsstand:"));
    anzeige(links, QStringLiteral("StandNeu"), QStringLiteral("Endstand:"));
    anzeige(links, QStringLiteral("Verbrauch"), QStringLiteral("Verbrauch:"));
    anzeige(links, QStringLiteral("VerbrTage"), QStringLiteral("Verbrauchstage:"));
    if (jahres) {
        anzeige(links, QStringLiteral("Schwund"), QStringLiteral("Schwund:"));
        anzeige(links, QStringLiteral("Anteil_Sch"), QStringLiteral("Anteil Schwund:"));
    }
    // The price and base-charge keys come from the meter kind, and anzeigen fills these labels
    // through the same keys.
    anzeige(links, art.preisfeld, art.preiswort + QLatin1Char(':'));
    anzeige(links, art.grundfeld, art.grundwort + QLatin1Char(':'));
    anzeige(rechts, QStringLiteral("NVerbrBetrag"), QStringLiteral("Verbrauchsbetrag:"));
    anzeige(rechts, QStringLiteral("NettoBetrag"), QStringLiteral("Netto:"));
    anzeige(rechts, QStringLiteral("ProzentS"), QStringLiteral("Umsatzsteuer %:"));
    anzeige(rechts, QStringLiteral("AnteilSteuer"), QStringLiteral("Umsatzsteuer:"));
    anzeige(rechts, QStringLiteral("BruttoBetrag"), QStringLiteral("Brutto:"));
    // The advance is one of the two editable amounts; it starts disabled and only
    // BitBtnErstellenClick enables it.
    m_voraus = new QLineEdit(this);
    m_voraus->setObjectName(QStringLiteral("DBEditVoraus"));
    frame::formatSetzen(m_voraus, frame::Format::Betrag);
    auto *vorausLabel = new QLabel(frame::mitKuerzel(this, QStringLiteral("&Vorauszahlung:")), this);
    vorausLabel->setBuddy(m_voraus);
    rechts->addRow(vorausLabel, m_voraus);
    anzeige(rechts, QStringLiteral("Guthaben"), QStringLiteral("Guthaben:"));
    m_schwundpauschale = new QLineEdit(this);
    m_schwundpauschale->setObjectName(QStringLiteral("DBEditSchwundpauschale"));
    frame::formatSetzen(m_schwundpauschale, frame::Format::Betrag);
    m_schwundpauschaleLabel = new QLabel(frame::mitKuerzel(this, QStringLiteral("Sch&wundpauschale:")), this);
    m_schwundpauschaleLabel->setBuddy(m_schwundpauschale);
    rechts->addRow(m_schwundpauschaleLabel, m_schwundpauschale);
    anzeige(rechts, QStringLiteral("Posten1"), QStringLiteral("Posten 1:"));
    anzeige(rechts, QStringLiteral("Posten2"), QStringLiteral("Posten 2:"));
    anzeige(rechts, QStringLiteral("RBetrag"), QStringLiteral("Zu zahlen:"));
    for (QLineEdit *edit : {m_voraus, m_schwundpauschale})
        edit->setMaximumWidth(120);
    auto *spalten = new QHBoxLayout(m_abrechnung);
    spalten->addLayout(links, 1);
    spalten->addSpacing(24);
    spalten->addLayout(rechts, 1);

    // Shows the message of the last creation attempt, whether it succeeded or failed.
    m_meldung = new QLabel(this);
    m_meldung->setObjectName(QStringLiteral("LabelMeldung"));

    // Wraps creating a button and connecting its click to a member slot.
    const auto knopf = [this](const QString &name, const QString &text, void (Einzelabrechnungsdialog::*slot)()) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    m_datum =
        knopf(QStringLiteral("BitBtnDatum"), QStringLiteral("&Datum"), &Einzelabrechnungsdialog::BitBtnDatumClick);
    m_erstellen = knopf(QStringLiteral("BitBtnErstellen"), QStringLiteral("E&rstellen"),
                        &Einzelabrechnungsdialog::BitBtnErstellenClick);
    m_loeschen = knopf(QStringLiteral("BitBtnLoeschen"), QStringLiteral("&Löschen"),
                       &Einzelabrechnungsdialog::BitBtnLoeschenClick);
    m_protokoll = knopf(QStringLiteral("BitBtnProtokoll"), QStringLiteral("&Protokoll"),
                        &Einzelabrechnungsdialog::BitBtnProtokollClick);
    // Both captions run the same slot; only the object name and caption differ between the annual
    // and the intermediate dialog.
    m_drucken = jahres ? knopf(QStringLiteral("BitBtnVorschau"), QStringLiteral("Vors&chau"),
                               &Einzelabrechnungsdialog::BitBtnDruckenClick)
                       : knopf(QStringLiteral("BitBtnDrucken"), QStringLiteral("Dr&ucken"),
                               &Einzelabrechnungsdialog::BitBtnDruckenClick);
    // In the annual dialog m_text stays nullptr, which is why the button loops below skip null
    // entries.
    if (!jahres)
        m_text =
            knopf(QStringLiteral("BitBtnText"), QStringLiteral("&Text"), &Einzelabrechnungsdialog::BitBtnTextClick);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("BitBtnOK"));
    // OK only closes the dialog; each change has already been written when it was made.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *knoepfe = new QHBoxLayout;
    for (QPushButton *b : {m_datum, m_erstellen, m_loeschen, m_protokoll, m_drucken, m_text})
        if (b)
            knoepfe->addWidget(b);
    knoepfe->addStretch();
    knoepfe->addWidget(m_ok);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(kopf);
    layout->addWidget(m_modus);
    layout->addWidget(m_abrechnung, 1);
    layout->addWidget(m_meldung);
    layout->addLayout(knoepfe);

    // Both edits report to aendern when input ends. They stay disabled until a bill is created
    // here, so only a bill made in this session can be overtyped.
    frame::eingabeBeendet(m_voraus, [this] { aendern(Aenderung::Voraus); });
    frame::eingabeBeendet(m_schwundpauschale, [this] { aendern(Aenderung::Schwundpauschale); });
    m_voraus->setEnabled(false);
    m_schwundpauschale->setEnabled(false);

    // The flat shrinkage charge belongs to method p; the electricity annual
    // dialog always offers it.
    const Einstellungen e = Einstellungen_lesen(ctx.db, art).value;
    // The settings' value is used directly, and the flat charge is shown for method "p", in every
    // intermediate dialog and for every non-water kind.
    const bool pauschale = e.verfahren == QLatin1String("p") || !jahres || !art.istWasser();
    m_schwundpauschale->setVisible(pauschale);
    m_schwundpauschaleLabel->setVisible(pauschale);
    // Clears all fields and sets m_angezeigt to 0 before FormShow runs.
    anzeigen(0);
}

// Returns the key of the checked radio, or nothing while none is checked, for example after
// FormShow finds no work left.
std::optional<Rechnungstyp> Einzelabrechnungsdialog::modus() const
{
    for (auto it = m_radio.cbegin(); it != m_radio.cend(); ++it)
        if (it.value()->isChecked())
            return Rechnungstyp(it.key());
    return std::nullopt;
}

// A type that has no radio in this dialog leaves the current check unchanged. The group is
// disabled while the mode is locked or nothing is left to do.
void Einzelabrechnungsdialog::modusWaehlen(std::optional<Rechnungstyp> t, bool sperren)
{
    if (t && m_radio.contains(int(*t)))
        m_radio.value(int(*t))->setChecked(true);
    m_gesperrt = sperren;
    m_modus->setEnabled(!sperren && !m_keineArbeit);
}

void Einzelabrechnungsdialog::FormShow()
{
    const bool jahres = m_dialogart == Art::Jahres;
    // The protocol belongs to this dialog's creations from now on.
    const Result leer = frame::Protokoll_loeschen(m_ctx.db);
    if (!leer)
        m_ctx.dialogs.error(leer.message);
    const store::Read<qint64> p = Paechter_des_Gartens(m_ctx.db, m_zaehler.gnr);
    // If the tenant lookup fails, the tenant becomes 0, and eigene then matches only bills whose
    // person is 0.
    m_paechter = p.ok() ? p.value : 0;
    if (jahres) {
        // Print marks start empty.
        const Result r = m_ctx.db.exec(QStringLiteral("UPDATE %1 SET RFNr = 0 WHERE RFNr <> 0").arg(m_art.abrechnung));
        if (!r)
            m_ctx.dialogs.error(r.message);
    }
    const store::Read<Vorhandene> v = Abrechnungen_suchen(m_ctx.db, m_art, m_zaehler.izNr, m_jahr);
    // Returns before knoepfeSetzen, so the buttons keep the state they had when the dialog was
    // built.
    if (!v.ok()) {
        m_ctx.dialogs.error(v.result.message);
        return;
    }
    const Vorhandene &b = v.value;
    // Yields a bill's number only when the bill belongs to the current tenant, and 0 otherwise,
    // which makes anzeigen clear the fields. Example: an End bill of the previous tenant gives 0
    // here.
    const auto eigene = [&](T t) { return b.nr(t) && b.person(t) == m_paechter ? b.nr(t) : 0; };
    if (jahres) {
        m_anzeigemodus = !Anzeigemodus_pruefen(m_ctx.db, m_jahr);
        // An existing standard bill rules out every other annual type.
        if (b.nr(T::Std)) {
            modusWaehlen(T::Std, true);
            anzeigen(eigene(T::Std));
        } else {
            // Std starts out checked and unlocked, and each later check overrides it. When several
            // types are present, the last of End, EoZ and EmZ decides both the locked radio and
            // the shown bill.
            modusWaehlen(T::Std, false);
            if (b.nr(T::End)) {
                // The successor of a final bill gets the first bill without
                // intermediate reading.
                const bool seine = b.person(T::End) == m_paechter;
                modusWaehlen(seine ? T::End : T::EoZ, true);
                anzeigen(eigene(T::End));
            }
            if (b.nr(T::EoZ)) {
                modusWaehlen(T::EoZ, true);
                anzeigen(eigene(T::EoZ));
            }
            if (b.nr(T::EmZ)) {
                modusWaehlen(T::EmZ, true);
                anzeigen(eigene(T::EmZ));
            }
        }
        if (m_anzeigemodus)
            m_ctx.dialogs.information(Anzeigemodus_text());
    } else {
        // The tenant's own intermediate bill comes first, checking ZwV before ZwN. If both types
        // exist for other persons, nothing is left to do. Otherwise the missing type is offered
        // unlocked: ZwN when ZwV exists, and ZwV otherwise.
        if (eigene(T::ZwV)) {
            modusWaehlen(T::ZwV, true);
            anzeigen(eigene(T::ZwV));
        } else if (eigene(T::ZwN)) {
            modusWaehlen(T::ZwN, true);
            anzeigen(eigene(T::ZwN));
        } else if (b.nr(T::ZwV) && b.nr(T::ZwN)) {
            // m_keineArbeit makes knoepfeSetzen disable every button except OK, and it also makes
            // the Erstellen slot do nothing.
            m_keineArbeit = true;
            modusWaehlen(std::nullopt, true);
            m_ctx.dialogs.error(QStringLiteral("Keine weitere Zwischenabrechnung mehr möglich!"));
        } else {
            modusWaehlen(b.nr(T::ZwV) ? T::ZwN : T::ZwV, false);
        }
    }
    knoepfeSetzen();
}

// The order matters: first every button follows m_keineArbeit, then display mode turns off create
// and delete, and printing also needs a shown bill and a registered callback. Example: in display
// mode with a shown bill, Datum, Protokoll and Drucken stay enabled.
void Einzelabrechnungsdialog::knoepfeSetzen()
{
    const bool arbeit = !m_keineArbeit;
    m_abrechnung->setEnabled(arbeit);
    for (QPushButton *b : {m_datum, m_erstellen, m_loeschen, m_protokoll, m_drucken, m_text})
        if (b)
            b->setEnabled(arbeit);
    if (m_anzeigemodus) {
        m_erstellen->setEnabled(false);
        m_loeschen->setEnabled(false);
    }
    m_drucken->setEnabled(arbeit && m_angezeigt != 0 && bool(rechnungsdruck()));
}

// Number 0 only clears the fields. If reading fails, m_angezeigt goes back to 0, which keeps
// printing and deleting disabled.
void Einzelabrechnungsdialog::anzeigen(qint64 rnr)
{
    m_angezeigt = rnr;
    for (QLabel *l : std::as_const(m_feld))
        l->clear();
    m_voraus->clear();
    m_schwundpauschale->clear();
    if (rnr == 0)
        return;
    const store::Read<Zaehlerrechnung> r = Zaehlerrechnung_lesen(m_ctx.db, m_art, rnr);
    if (!r.ok()) {
        m_ctx.dialogs.error(r.result.message);
        m_angezeigt = 0;
        return;
    }
    const Zaehlerrechnung &z = r.value;
    const QString &eur = m_ctx.currencySymbol;
    const auto setzen = [this](const QString &feld, const QString &text) {
        // m_feld.value returns nullptr for unregistered keys, so the intermediate dialog silently
        // skips the shrinkage fields.
        if (QLabel *l = m_feld.value(feld))
            l->setText(text);
    };
    const auto betrag = [&](store::Currency c) { return frame::Betragstext(eur, c); };
    // The unit is read from the database and falls back to the meter kind's default.
    const QString einheit = Einheit_lesen(m_ctx.db, m_art).valueOr(m_art.einheit);
    const auto menge = [&](double v) { return zahlText(v) + QLatin1Char(' ') + einheit; };
    setzen(QStringLiteral("Bezeichnung"), z.bezeichnung);
    setzen(QStringLiteral("RDatum"), z.rdatum);
    setzen(QStringLiteral("Name"), z.name + QStringLiteral(", ") + z.vorname);
    // A reading is shown only when it has a date.
    setzen(QStringLiteral("StandAlt"),
           z.datumAlt.isEmpty() ? QString() : z.datumAlt + QStringLiteral(": ") + zahlText(z.standAlt));
    setzen(QStringLiteral("StandNeu"),
           z.datumNeu.isEmpty() ? QString() : z.datumNeu + QStringLiteral(": ") + zahlText(z.standNeu));
    setzen(QStringLiteral("Verbrauch"), menge(z.verbrauch));
    setzen(QStringLiteral("VerbrTage"), QString::number(z.verbrTage));
    setzen(QStringLiteral("Schwund"), menge(z.schwund));
    setzen(QStringLiteral("Anteil_Sch"), menge(z.anteilSch));
    // The price is shown with four decimals, unlike the amounts.
    setzen(m_art.preisfeld, zahlText(z.preis.toDouble(), 4) + QLatin1Char(' ') + eur);
    setzen(m_art.grundfeld, betrag(z.grundanteil));
    setzen(QStringLiteral("NVerbrBetrag"), betrag(z.nVerbrBetrag));
    setzen(QStringLiteral("NettoBetrag"), betrag(z.nettoBetrag));
    setzen(QStringLiteral("ProzentS"), zahlText(z.prozentS));
    setzen(QStringLiteral("AnteilSteuer"), betrag(z.anteilSteuer));
    setzen(QStringLiteral("BruttoBetrag"), betrag(z.bruttoBetrag));
    setzen(QStringLiteral("Guthaben"), betrag(z.guthaben));
    // A posting stays blank only when its text is empty and its amount is zero; an empty text with
    // a non-zero amount still shows ": " followed by the amount.
    const auto posten = [&](const QString &text, store::Currency c) {
        return text.isEmpty() && c.isZero() ? QString() : text + QStringLiteral(": ") + betrag(c);
    };
    setzen(QStringLiteral("Posten1"), posten(z.textInd1, z.betragInd1));
    setzen(QStringLiteral("Posten2"), posten(z.textInd2, z.betragInd2));
    setzen(QStringLiteral("RBetrag"), betrag(z.rBetrag));
    m_voraus->setText(z.voraus.toText());
    m_schwundpauschale->setText(z.schwundpauschale.toText());
    // aendern uses these stored values to compare against and to restore a rejected input.
    m_vorausAlt = z.voraus;
    m_pauschaleAlt = z.schwundpauschale;
    // A shown bill fixes the billing date of what follows.
    m_rdatum = z.rdatum;
}

// The date can be changed only while no bill is shown; the date dialog receives the shared
// m_rdatum.
void Einzelabrechnungsdialog::BitBtnDatumClick()
{
    if (m_angezeigt != 0) {
        m_ctx.dialogs.information(QStringLiteral("Abrechnung bereits erstellt, Datumsänderung nicht möglich!"));
        return;
    }
    TFAbWasserAbDatum dialog(m_ctx, m_art, m_rdatum, this);
    m_ctx.dialogs.exec(dialog);
}

// Does nothing when no mode is checked or nothing is left to do. m_erstellt is passed along so
// that Abrechnung_erstellen knows the bill this dialog made.
void Einzelabrechnungsdialog::BitBtnErstellenClick()
{
    const std::optional<Rechnungstyp> t = modus();
    if (!t || m_keineArbeit)
        return;
    Erstellung e;
    const Result r = Abrechnung_erstellen(
        m_ctx.db, m_art, *t, m_zaehler.izNr, m_jahr, m_rdatum,
        [this](const QString &frage) { return m_ctx.dialogs.askYesNo(frage); }, &e, m_erstellt);
    if (!r) {
        // The display-mode text is shown as information rather than an error, and the status line
        // shows the message in either case.
        if (r.message == Anzeigemodus_text())
            m_ctx.dialogs.information(r.message);
        else
            m_ctx.dialogs.error(r.message);
        m_meldung->setText(r.message);
        return;
    }
    m_meldung->setText(e.meldung);
    // A success with number 0 created nothing, so only the message is shown.
    if (e.rnr == 0)
        return;
    m_erstellt = e.rnr;
    modusWaehlen(*t, true);
    anzeigen(e.rnr);
    // The advance can be overtyped where the bill charges one.
    m_voraus->setEnabled(*t != T::End && *t != T::ZwV);
    // The flat charge can be overtyped for every newly created bill type.
    m_schwundpauschale->setEnabled(true);
    knoepfeSetzen();
}

// Works only on a shown bill whose edit is enabled. An unreadable input is reported, reset to the
// old text and refocused. A value that equals the old amount after roundedToCents writes nothing.
void Einzelabrechnungsdialog::aendern(Aenderung was)
{
    QLineEdit *edit = was == Aenderung::Voraus ? m_voraus : m_schwundpauschale;
    if (m_angezeigt == 0 || !edit->isEnabled())
        return;
    const store::Currency alt = was == Aenderung::Voraus ? m_vorausAlt : m_pauschaleAlt;
    store::Currency neu;
    const Result gelesen = betragLesen(edit->text(), {}, &neu);
    if (!gelesen) {
        m_ctx.dialogs.error(gelesen.message);
        edit->setText(alt.toText());
        frame::fokussieren(edit);
        return;
    }
    if (neu.roundedToCents() == alt)
        return;
    const Result r = Abrechnung_aendern(m_ctx.db, m_art, m_angezeigt, was, neu);
    if (!r) {
        m_ctx.dialogs.error(r.message);
        edit->setText(alt.toText());
        return;
    }
    // Reloads the bill so that the amounts derived from the change show what the database now
    // holds, and keeps the edits' enabled state across the reload.
    const bool vorausAn = m_voraus->isEnabled(), pauschaleAn = m_schwundpauschale->isEnabled();
    anzeigen(m_angezeigt);
    m_voraus->setEnabled(vorausAn);
    m_schwundpauschale->setEnabled(pauschaleAn);
}

// Needs a shown bill and a confirmation, and forgets m_erstellt when that bill is deleted.
void Einzelabrechnungsdialog::BitBtnLoeschenClick()
{
    if (m_angezeigt == 0) {
        m_ctx.dialogs.information(QStringLiteral("Keine Abrechnung vorhanden, Löschen nicht möglich"));
        return;
    }
    if (!m_ctx.dialogs.askDelete(m_art.wort + QStringLiteral("abrechnung wirklich löschen?")))
        return;
    const Result r = Abrechnung_loeschen(m_ctx.db, m_art, m_angezeigt);
    if (!r) {
        m_ctx.dialogs.error(r.message);
        return;
    }
    if (m_erstellt == m_angezeigt)
        m_erstellt = 0;
    anzeigen(0);
    // Keeps the checked radio but unlocks the group, so that the same or another type can be
    // created next.
    modusWaehlen(modus(), false);
    m_voraus->setEnabled(false);
    m_schwundpauschale->setEnabled(false);
    knoepfeSetzen();
}

void Einzelabrechnungsdialog::BitBtnProtokollClick()
{
    frame::showTFProtDruck(m_ctx, this);
}

// If marking fails, nothing is printed. If the reset fails, the mark stays, and only the annual
// FormShow clears marks.
void Einzelabrechnungsdialog::BitBtnDruckenClick()
{
    if (m_angezeigt == 0 || !rechnungsdruck())
        return;
    const auto markieren = [this](int nr) {
        return m_ctx.db.exec(QStringLiteral("UPDATE %1 SET RFNr = ? WHERE RNr = ?").arg(m_art.abrechnung),
                             {nr, m_angezeigt});
    };
    const Result r = markieren(1);
    if (!r) {
        m_ctx.dialogs.error(r.message);
        return;
    }
    rechnungsdruck()(m_ctx, m_art, this);
    const Result zurueck = markieren(0);
    if (!zurueck)
        m_ctx.dialogs.error(zurueck.message);
}

// Opens the bill text dialog; its button exists only in the intermediate dialog.
void Einzelabrechnungsdialog::BitBtnTextClick()
{
    TFAbWasserAbText dialog(m_ctx, m_art, this);
    m_ctx.dialogs.exec(dialog);
}

} // namespace zelo::billing
