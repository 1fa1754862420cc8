/*
 * Account plan screen: a year combo and a number search above an account list, with a read-only
 * detail panel beside it and buttons mirrored by menu actions. FormShow offers three years around
 * the program's year-end and loads the list. Each year change and each child dialog, delete or
 * alignment ends in laden, which reloads the model and finds the previous account number again. A
 * change of the list's current row drives kontoAnzeigen, which fills the details and enables
 * change, delete and alignment for that account. The two print entries each build a report and
 * open a preview.
 */
#include "TFBuchStammKPlan.h"

#include "frame/Programmstatus.h"

#include "TFBuchStammKPlanAbschluss.h"
#include "TFBuchStammKPlanKAendern.h"
#include "TFBuchStammKPlanKEin.h"
#include "TFBuchStammKPlanTextAendern.h"
#include "TFBuchStammKPlanZKonten.h"
#include "accounting/Kontenplan.h"
#include "accounting/TFBuchStammKPlanDrucken.h"
#include "accounting/TFBuchStammKRahmenDrucken.h"
#include "frame/AppContext.h"
#include "frame/ui/Formular.h"
#include "reports/ui/ReportPreview.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace zelo::accounting {

TFBuchStammKPlan::TFBuchStammKPlan(frame::AppContext &ctx, QWidget *parent)
    : Bildschirm(ctx, QStringLiteral("TFBuchStammKPlan"), QStringLiteral("Kontenplan"), parent, QSize(1000, 640))
{
    m_comboBoxJahr = new QComboBox(this);
    m_comboBoxJahr->setObjectName(QStringLiteral("ComboBoxJahr"));
    m_editSuche = new QLineEdit(this);
    m_editSuche->setObjectName(QStringLiteral("EditSuche"));
    m_editSuche->setMaximumWidth(90);
    m_editSuche->setPlaceholderText(QStringLiteral("Kontonr"));
    m_labelAbschluss = new QLabel(this);
    m_labelAbschluss->setObjectName(QStringLiteral("LabelAbschlussverfahren"));

    // The columns read straight from KontenplanZeile. Widths are in pixels, and the last column
    // takes the default width and alignment.
    m_model = new frame::Listenmodell<KontenplanZeile>(
        {{QStringLiteral("Konto"), [](const KontenplanZeile &z) { return z.kNr; }, Qt::AlignRight, 60},
         {QStringLiteral("Bezeichnung"), [](const KontenplanZeile &z) { return z.bezeichnung; }, Qt::AlignLeft, 270},
         {QStringLiteral("Kontenstatus"), [](const KontenplanZeile &z) { return z.kontenstatusText; }, Qt::AlignLeft,
          110},
         {QStringLiteral("Steuer"),
          [](const KontenplanZeile &z) {
              // Key "0" leaves the tax cell blank. The detail panel uses steuerText() instead of
              // this rule.
              return z.steuerschluessel == QLatin1String("0") ? QString() : z.steuerschluesselText;
          }}},
        this);
    m_dbGridKonto = new frame::Listenansicht(QStringLiteral("DBGridKonto"), this);
    m_dbGridKonto->setListenmodell(m_model);
    m_dbGridKonto->setAccessibleName(QStringLiteral("Konten"));
    m_labelAnzahl = new QLabel(this);
    m_labelAnzahl->setObjectName(QStringLiteral("LabelAnzahl"));

    m_bitBtnHinzufuegen = new QPushButton(QStringLiteral("&Hinzufügen"), this);
    m_bitBtnHinzufuegen->setObjectName(QStringLiteral("BitBtnHinzufuegen"));
    m_bitBtnAendern = new QPushButton(QStringLiteral("Ä&ndern"), this);
    m_bitBtnAendern->setObjectName(QStringLiteral("BitBtnAendern"));
    m_bitBtnLoeschen = new QPushButton(QStringLiteral("&Löschen"), this);
    m_bitBtnLoeschen->setObjectName(QStringLiteral("BitBtnLoeschen"));
    m_bitBtnAbgleich = new QPushButton(QStringLiteral("Abgleich Kontenrah&men"), this);
    m_bitBtnAbgleich->setObjectName(QStringLiteral("BitBtnAbgleich"));
    m_bitBtnSchliessen = new QPushButton(QStringLiteral("Schl&ießen"), this);
    m_bitBtnSchliessen->setObjectName(QStringLiteral("BitBtnSchliessen"));

    // FormShow blocks this signal while it refills the combo, so only user choices and setJahr
    // reach ComboBoxJahrChange.
    connect(m_comboBoxJahr, &QComboBox::currentIndexChanged, this, &TFBuchStammKPlan::ComboBoxJahrChange);
    // textEdited fires only on typing, not on clear(), so the clear() calls below do not re-enter
    // EditSucheChange.
    connect(m_editSuche, &QLineEdit::textEdited, this, &TFBuchStammKPlan::EditSucheChange);
    connect(m_dbGridKonto, &frame::Listenansicht::aktuelleZeileGeaendert, this, &TFBuchStammKPlan::kontoAnzeigen);
    // Activating a row opens the change dialog only while the button is enabled. kontoAnzeigen
    // enables it only for an account whose aenderbar() held.
    m_dbGridKonto->setStandardaktion([this](int) {
        if (m_bitBtnAendern->isEnabled())
            BitBtnAendernClick();
    });
    connect(m_bitBtnHinzufuegen, &QPushButton::clicked, this, &TFBuchStammKPlan::BitBtnHinzufuegenClick);
    connect(m_bitBtnAendern, &QPushButton::clicked, this, &TFBuchStammKPlan::BitBtnAendernClick);
    connect(m_bitBtnLoeschen, &QPushButton::clicked, this, &TFBuchStammKPlan::BitBtnLoeschenClick);
    connect(m_bitBtnAbgleich, &QPushButton::clicked, this, &TFBuchStammKPlan::BitBtnAbgleichClick);
    connect(m_bitBtnSchliessen, &QPushButton::clicked, this, &QDialog::accept);

    auto *kopf = new QHBoxLayout;
    // Each header field gets a label with a mnemonic whose buddy is the field, so the shortcut
    // focuses the field. The accessible name is the text passed through ohneKuerzel.
    auto beschriftet = [this, kopf](const QString &text, QWidget *feld) {
        auto *label = new QLabel(frame::mitKuerzel(this, text), this);
        label->setBuddy(feld);
        feld->setAccessibleName(frame::ohneKuerzel(text));
        kopf->addWidget(label);
        kopf->addWidget(feld);
    };
    beschriftet(QStringLiteral("&Jahr:"), m_comboBoxJahr);
    kopf->addSpacing(18);
    beschriftet(QStringLiteral("Konto &suchen:"), m_editSuche);
    kopf->addSpacing(18);
    kopf->addWidget(m_labelAbschluss);
    kopf->addStretch();

    auto *liste = new QVBoxLayout;
    liste->addWidget(m_dbGridKonto);
    liste->addWidget(m_labelAnzahl);
    auto *mitte = new QHBoxLayout;
    // The list and the detail panel share the width 3:2.
    mitte->addLayout(liste, 3);
    mitte->addWidget(detailsAnlegen(), 2);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_bitBtnHinzufuegen);
    buttons->addWidget(m_bitBtnAendern);
    buttons->addWidget(m_bitBtnLoeschen);
    buttons->addWidget(m_bitBtnAbgleich);
    buttons->addStretch();
    buttons->addWidget(m_bitBtnSchliessen);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(kopf);
    layout->addLayout(mitte, 1);
    layout->addLayout(buttons);
    // menuAnlegen must run first: the layout finds the menu bar again by the object name
    // MainMenuKPlan, so the two names must stay equal.
    menuAnlegen();
    layout->setMenuBar(findChild<QMenuBar *>(QStringLiteral("MainMenuKPlan")));
}

void TFBuchStammKPlan::menuAnlegen()
{
    auto *menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("MainMenuKPlan"));
    QMenu *definition = menu->addMenu(QStringLiteral("Kontendefinition"));
    definition->setObjectName(QStringLiteral("MenuKontendefinition"));
    definition->addAction(QStringLiteral("Hinzufügen"), this, &TFBuchStammKPlan::BitBtnHinzufuegenClick);
    // These three actions are switched together with their buttons in kontoAnzeigen. Hinzufügen
    // and Schließen are never disabled here.
    m_actionAendern = definition->addAction(QStringLiteral("Ändern"), this, &TFBuchStammKPlan::BitBtnAendernClick);
    m_actionLoeschen = definition->addAction(QStringLiteral("Löschen"), this, &TFBuchStammKPlan::BitBtnLoeschenClick);
    m_actionAbgleich =
        definition->addAction(QStringLiteral("Abgleich Kontenrahmen"), this, &TFBuchStammKPlan::BitBtnAbgleichClick);
    definition->addSeparator();
    definition->addAction(QStringLiteral("Schließen"), this, &QDialog::accept);

    // Zahlungskonten and Abschlußverfahren are plain actions on the bar itself, not submenus.
    QAction *zahlung = menu->addAction(QStringLiteral("Zahlungskonten"));
    zahlung->setObjectName(QStringLiteral("MenuZahlungskonten"));
    connect(zahlung, &QAction::triggered, this, &TFBuchStammKPlan::ZahlungskontenClick);

    m_actionAbschluss = menu->addAction(QStringLiteral("Abschlußverfahren"));
    m_actionAbschluss->setObjectName(QStringLiteral("MenuAbschlussverfahren"));
    connect(m_actionAbschluss, &QAction::triggered, this, &TFBuchStammKPlan::AbschlussverfahrenClick);

    QMenu *plan = menu->addMenu(QStringLiteral("Kontenplan"));
    plan->setObjectName(QStringLiteral("MenuKontenplan"));
    plan->addAction(QStringLiteral("Gesamtansicht"), this, &TFBuchStammKPlan::KontenplanDruckenClick)
        ->setObjectName(QStringLiteral("MenuKontenplanGesamtansicht"));
    QMenu *rahmen = menu->addMenu(QStringLiteral("Kontenrahmen"));
    rahmen->setObjectName(QStringLiteral("MenuKontenrahmen"));
    rahmen->addAction(QStringLiteral("Gesamtansicht"), this, &TFBuchStammKPlan::KontenrahmenDruckenClick)
        ->setObjectName(QStringLiteral("MenuKontenrahmenGesamtansicht"));
}

QWidget *TFBuchStammKPlan::detailsAnlegen()
{
    auto *panel = new QGroupBox(QStringLiteral("Kontendaten"), this);
    panel->setObjectName(QStringLiteral("PanelKonto"));
    auto *form = new QFormLayout(panel);
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    // Each detail row is a wrapping, mouse-selectable label under the given object name. Only
    // kontoAnzeigen changes their text.
    auto feld = [panel, form](const QString &name, const QString &caption) {
        auto *label = new QLabel(panel);
        label->setObjectName(name);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(caption, label);
        return label;
    };
    m_details.kNr = feld(QStringLiteral("DBTextKNr"), QStringLiteral("Kontonummer:"));
    m_details.jahr = feld(QStringLiteral("DBTextJahr"), QStringLiteral("Jahr:"));
    m_details.bezeichnung = feld(QStringLiteral("DBTextBezeichnung"), QStringLiteral("Bezeichnung:"));
    m_details.kontenart = feld(QStringLiteral("DBTextKontenart"), QStringLiteral("Kontenart:"));
    m_details.kontenstatus = feld(QStringLiteral("DBTextKontenstatus"), QStringLiteral("Kontenstatus:"));
    m_details.steuerart = feld(QStringLiteral("DBTextSteuerart"), QStringLiteral("Steuerart:"));
    m_details.nutzung = feld(QStringLiteral("DBTextNutzung"), QStringLiteral("Nutzung:"));
    m_details.steuer = feld(QStringLiteral("DBTextSteuerschluessel"), QStringLiteral("Steuerschlüssel:"));
    // The flag row has no caption; its label shows "Automatisch" or nothing.
    m_details.automatisch = feld(QStringLiteral("DBTextAutomatisch"), QString());
    m_details.posten = feld(QStringLiteral("DBTextPosten"), QStringLiteral("Abschlußposten:"));
    // The number and description are shown bold.
    QFont fett = m_details.kNr->font();
    fett.setBold(true);
    m_details.kNr->setFont(fett);
    m_details.bezeichnung->setFont(fett);
    return panel;
}

void TFBuchStammKPlan::FormShow()
{
    // A year-end of 0 falls back to the context's current year, so the combo always gets three
    // entries.
    int abschluss = frame::Programmstatus_lesen(m_ctx.db).jahresabschluss;
    if (abschluss == 0)
        abschluss = m_ctx.today().year();
    // The blocker keeps clear, addItem and setCurrentIndex from firing ComboBoxJahrChange. laden
    // then runs exactly once below.
    const QSignalBlocker blocker(m_comboBoxJahr);
    m_comboBoxJahr->clear();
    // For a year-end J the items are J-1, J and J+1, each carrying the year as item data. Index 1
    // selects J.
    for (int j = abschluss - 1; j <= abschluss + 1; ++j)
        m_comboBoxJahr->addItem(QString::number(j), j);
    m_comboBoxJahr->setCurrentIndex(1);
    laden();
    m_dbGridKonto->setFocus();
}

int TFBuchStammKPlan::jahr() const
{
    // An empty combo gives an invalid QVariant, which converts to 0.
    return m_comboBoxJahr->currentData().toInt();
}

void TFBuchStammKPlan::setJahr(int jahr)
{
    // A year not in the combo is ignored. A real index change reloads through ComboBoxJahrChange.
    const int index = m_comboBoxJahr->findData(jahr);
    if (index >= 0)
        m_comboBoxJahr->setCurrentIndex(index);
}

void TFBuchStammKPlan::ComboBoxJahrChange()
{
    // The search is cleared because a number typed for the old year has no meaning for the new
    // list.
    m_editSuche->clear();
    laden();
}

// Reads the accounts of the shown year once; kNr is the account to stand on
// afterwards (the nearest one), -1 for the first.
void TFBuchStammKPlan::laden(int kNr)
{
    // The model takes the rows of the combo's year, replacing all earlier rows.
    m_model->setZeilen(KontenplanZeilen(m_ctx.db, jahr()).value);
    const std::vector<KontenplanZeile> &konten = m_model->zeilen();
    m_labelAbschluss->setText(QStringLiteral("Abschlußverfahren: ") + Abschlussverfahren_text(m_ctx.db, jahr()).value);
    // Exactly one account reads "1 Konto"; every other count, including 0, uses "Konten".
    m_labelAnzahl->setText(konten.size() == 1 ? QStringLiteral("1 Konto")
                                              : QString::number(konten.size()) + QStringLiteral(" Konten"));
    // Callers pass the number of the account they stood on, even after deleting it, so
    // Kontenplan_suchen returns a nearby row instead of the top.
    m_dbGridKonto->setAktuelleZeile(kNr < 0 ? 0 : Kontenplan_suchen(konten, kNr));
}

const KontenplanZeile *TFBuchStammKPlan::aktuellesKonto() const
{
    return m_model->zeile(m_dbGridKonto->aktuelleZeile());
}

void TFBuchStammKPlan::positionieren(int kNr)
{
    m_dbGridKonto->setAktuelleZeile(Kontenplan_suchen(m_model->zeilen(), kNr));
}

void TFBuchStammKPlan::EditSucheChange(const QString &text)
{
    // Emptying the field leaves the list where it is.
    if (text.isEmpty())
        return;
    bool isNumber = false;
    const int kNr = text.toInt(&isNumber);
    // Any non-numeric text wipes the whole field. For example, typing "12a" clears "12" as well,
    // and the search starts over.
    if (!isNumber) {
        m_editSuche->clear();
        return;
    }
    positionieren(kNr);
}

void TFBuchStammKPlan::kontoAnzeigen()
{
    const KontenplanZeile *z = aktuellesKonto();
    // With no current row every detail is blank and only the buttons below change.
    m_details.kNr->setText(z ? QString::number(z->kNr) : QString());
    m_details.jahr->setText(z ? QString::number(z->jahr) : QString());
    m_details.bezeichnung->setText(z ? z->bezeichnung : QString());
    m_details.kontenart->setText(z ? z->kontenartText : QString());
    m_details.kontenstatus->setText(z ? z->kontenstatusText : QString());
    m_details.steuerart->setText(z ? z->steuerartText : QString());
    m_details.nutzung->setText(z ? z->nutzungText : QString());
    m_details.steuer->setText(z ? z->steuerText() : QString());
    m_details.automatisch->setText(z && z->automatisch ? QStringLiteral("Automatisch") : QString());
    m_details.posten->setText(z ? z->posten : QString());

    const bool aenderbar = z && z->aenderbar();
    const bool abgleichbar = z && z->abgleichbar();
    m_bitBtnAendern->setEnabled(aenderbar);
    m_actionAendern->setEnabled(aenderbar);
    // Delete is offered for every account; refusals come from Konto_loeschen_pruefen instead.
    m_bitBtnLoeschen->setEnabled(z != nullptr);
    m_actionLoeschen->setEnabled(z != nullptr);
    m_bitBtnAbgleich->setEnabled(abgleichbar);
    m_actionAbgleich->setEnabled(abgleichbar);
}

void TFBuchStammKPlan::BitBtnHinzufuegenClick()
{
    const KontenplanZeile *z = aktuellesKonto();
    // With no current row, -1 makes laden return to the first row.
    const int kNr = z ? z->kNr : -1;
    TFBuchStammKPlanKEin dialog(m_ctx, jahr(), this);
    m_ctx.dialogs.exec(dialog);
    laden(kNr);
}

void TFBuchStammKPlan::BitBtnAendernClick()
{
    const KontenplanZeile *z = aktuellesKonto();
    // This is checked again because the method is public and can be called whatever the button
    // state.
    if (!z || !z->aenderbar())
        return;
    // Keys are copied out because z points into the model's rows, which laden replaces.
    const qint64 ikNr = z->ikNr;
    const int kNr = z->kNr;
    // The check picks the path: the full definition dialog, or the text dialog after a warning the
    // user must confirm with OK. Cancel returns without reloading.
    const Aenderungspruefung p = Konto_aendern_pruefen(m_ctx.db, ikNr);
    if (!p.result) {
        m_ctx.dialogs.error(p.result.message);
        return;
    }
    if (p.weg == Aenderungsweg::Kontendefinition) {
        TFBuchStammKPlanKAendern dialog(m_ctx, ikNr, this);
        m_ctx.dialogs.exec(dialog);
    } else {
        if (m_ctx.dialogs.message(frame::Dialogs::Kind::Warning, Meldung::NurProzentAendern,
                                  frame::Dialogs::Buttons::OkCancel) != frame::Dialogs::Answer::Ok)
            return;
        TFBuchStammKPlanTextAendern dialog(m_ctx, ikNr, this);
        m_ctx.dialogs.exec(dialog);
    }
    // The list is reloaded whether the dialog saved or not.
    laden(kNr);
}

void TFBuchStammKPlan::BitBtnLoeschenClick()
{
    const KontenplanZeile *z = aktuellesKonto();
    if (!z)
        return;
    const qint64 ikNr = z->ikNr;
    const int kNr = z->kNr;
    // The order is pre-check, confirmation, delete, reload, then the outcome. A refusal or a No
    // answer leaves the data and the list untouched.
    Result r = Konto_loeschen_pruefen(m_ctx.db, ikNr);
    if (!r) {
        m_ctx.dialogs.error(r.message);
        return;
    }
    if (!m_ctx.dialogs.askDelete(Meldung::LoeschenFrage(kNr)))
        return;
    r = Konto_loeschen(m_ctx.db, ikNr);
    // The reload comes before the error check, so the list matches the database whether or not the
    // delete worked.
    laden(kNr);
    if (!r) {
        m_ctx.dialogs.error(r.message);
        return;
    }
    m_ctx.dialogs.information(Meldung::Geloescht);
}

void TFBuchStammKPlan::BitBtnAbgleichClick()
{
    const KontenplanZeile *z = aktuellesKonto();
    if (!z || !z->abgleichbar())
        return;
    const qint64 ikNr = z->ikNr;
    const int kNr = z->kNr;
    const store::Read<Abgleich> abgleich = Kontenrahmen_abgleich_pruefen(m_ctx.db, ikNr);
    if (!abgleich.ok()) {
        m_ctx.dialogs.error(abgleich.result.message);
        return;
    }
    const Abgleich &a = abgleich.value;
    // Only Abweichend falls through to the question. The other three states end with a message and
    // no reload.
    switch (a.stand) {
    case Abgleichsstand::OhneDefinition:
        m_ctx.dialogs.error(Meldung::KeineDefinition);
        return;
    case Abgleichsstand::Jahresrechnungskonto:
        m_ctx.dialogs.information(Meldung::AbgleichJahresrechnung);
        return;
    case Abgleichsstand::Gleich:
        m_ctx.dialogs.information(Meldung::AbgleichGleich);
        return;
    case Abgleichsstand::Abweichend:
        break;
    }
    if (!m_ctx.dialogs.askOkCancel(Meldung::AbgleichFrage(a.rahmenbezeichnung)))
        return;
    // The list is reloaded after the takeover, also when it failed.
    const Result r = Kontenrahmen_uebernehmen(m_ctx.db, ikNr);
    if (!r)
        m_ctx.dialogs.error(r.message);
    laden(kNr);
}

void TFBuchStammKPlan::ZahlungskontenClick()
{
    const KontenplanZeile *z = aktuellesKonto();
    const int kNr = z ? z->kNr : -1;
    // Unlike the other dialogs, this one gets no year.
    TFBuchStammKPlanZKonten dialog(m_ctx, this);
    m_ctx.dialogs.exec(dialog);
    laden(kNr);
}

void TFBuchStammKPlan::AbschlussverfahrenClick()
{
    const KontenplanZeile *z = aktuellesKonto();
    const int kNr = z ? z->kNr : -1;
    TFBuchStammKPlanAbschluss dialog(m_ctx, jahr(), this);
    m_ctx.dialogs.exec(dialog);
    // The screen opens the tax accounts of the year.
    laden(kNr);
}

void TFBuchStammKPlan::KontenplanDruckenClick()
{
    reports::Report report;
    // create fills report, and the preview opens only on success. The plan print takes the shown
    // year.
    const Result r = TFBuchStammKPlanDrucken::create(m_ctx, jahr(), report);
    if (!r) {
        m_ctx.dialogs.error(r.message);
        return;
    }
    reports::showReport(m_ctx, report, this);
}

void TFBuchStammKPlan::KontenrahmenDruckenClick()
{
    reports::Report report;
    // The framework print takes no year.
    const Result r = TFBuchStammKRahmenDrucken::create(m_ctx, report);
    if (!r) {
        m_ctx.dialogs.error(r.message);
        return;
    }
    reports::showReport(m_ctx, report, this);
}

} // namespace zelo::accounting
