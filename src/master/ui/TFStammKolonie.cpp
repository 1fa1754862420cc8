/*
 * Builds the colony master-data screen: a narrow grid of colony numbers beside a panel of
 * read-only labels, with a row of buttons below. FormShow first calls Kolonien_anlegen and then
 * laden, which fills the list model and picks a row. Each change of the current row runs zeigen,
 * which copies that colony's fields into the labels. The button handlers either build and preview
 * a report, or change data (recalculation, edit dialog) and then call laden with the colony that
 * was current, so that colony is selected again after the reload. Errors from the store layer are
 * shown through the context's dialogs and do not stop the reload.
 */
#include "TFStammKolonie.h"

#include "TFStammKolonieBearbeiten.h"
#include "frame/AppContext.h"
#include "frame/ui/Formular.h"
#include "master/Listendruck.h"
#include "master/TFStammKolonieGaertenDruck.h"
#include "master/TFStammKolonieUebersichtDruck.h"
#include "reports/ui/ReportPreview.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelo::master {

TFStammKolonie::TFStammKolonie(frame::AppContext &ctx, QWidget *parent)
    : Bildschirm(ctx, QStringLiteral("TFStammKolonie"), QStringLiteral("Stammdaten Kolonie"), parent, QSize(700, 460))
{
    // The model shows a single right-aligned column, the colony number; zeigen shows every other
    // field in the panel instead of the grid.
    m_modell = new frame::Listenmodell<Kolonie>(
        {{QStringLiteral("Kolonie"), [](const Kolonie &k) { return k.kolonieNr; }, Qt::AlignRight}}, this);
    m_grid = new frame::Listenansicht(QStringLiteral("DBGridKolonie"), this);
    m_grid->setListenmodell(m_modell);
    m_grid->setAccessibleName(QStringLiteral("Kolonien"));
    m_grid->setMaximumWidth(120);
    // The grid's default action on a row behaves like the Bearbeiten button; the row index is
    // ignored because BitBtnBearbeitenClick reads the current row itself.
    m_grid->setStandardaktion([this](int) { BitBtnBearbeitenClick(); });

    auto *panel = new QGroupBox(QStringLiteral("Kolonie"), this);
    panel->setObjectName(QStringLiteral("PanelKolonie"));
    auto *form = new QFormLayout(panel);
    // Adds one labelled row to the form and returns its label; the text can be selected with the
    // mouse for copying but cannot be edited.
    auto anzeige = [panel, form](const QString &name, const QString &text) {
        auto *l = new QLabel(panel);
        l->setObjectName(name);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(text, l);
        return l;
    };
    m_obmann = anzeige(QStringLiteral("DBTextObmann"), QStringLiteral("Obmann:"));
    m_text = anzeige(QStringLiteral("DBTextText"), QStringLiteral("Name:"));
    m_soll = anzeige(QStringLiteral("DBTextQMSoll"), QStringLiteral("Fläche Soll:"));
    m_ist = anzeige(QStringLiteral("DBTextQMSumme"), QStringLiteral("Ist:"));
    m_differenz = anzeige(QStringLiteral("DBTextDifferenz"), QStringLiteral("Differenz:"));
    m_gaerten = anzeige(QStringLiteral("DBTextGaerten"), QStringLiteral("Anzahl Gärten:"));
    m_berDatum = anzeige(QStringLiteral("DBTextBerDatum"), QStringLiteral("berechnet am:"));

    // autoDefault is off, so no button becomes the dialog's default when it takes focus, and Enter
    // does not press it.
    auto knopf = [this](const QString &name, const QString &text, const QString &hinweis) {
        auto *b = new QPushButton(frame::mitKuerzel(this, text), this);
        b->setObjectName(name);
        b->setToolTip(hinweis);
        b->setAutoDefault(false);
        return b;
    };
    m_uebersicht = knopf(QStringLiteral("BitBtnUebersicht"), QStringLiteral("&Übersicht"),
                         QStringLiteral("Liste der Koloniedaten"));
    m_gaertenKnopf = knopf(QStringLiteral("BitBtnGaerten"), QStringLiteral("&Gärten"),
                           QStringLiteral("Liste der Gärten für ausgewählte Kolonie"));
    m_neuBerechnen = knopf(QStringLiteral("BitBtnNeuBerechnen"), QStringLiteral("&Neu Berechnen"),
                           QStringLiteral("Differenz für alle Kolonieen neu berechnen"));
    m_bearbeiten = knopf(QStringLiteral("BitBtnBearbeiten"), QStringLiteral("&Bearbeiten"),
                         QStringLiteral("Koloniedaten bearbeiten"));
    // Closing has no tooltip and sits apart, right of the stretch.
    auto *schliessen = knopf(QStringLiteral("BitBtnSchliessen"), QStringLiteral("&Schließen"), QString());

    auto *mitte = new QHBoxLayout;
    mitte->addWidget(m_grid);
    // Stretch factor 1 gives the spare width to the panel, since the grid is capped at 120 pixels.
    mitte->addWidget(panel, 1);
    auto *knoepfe = new QHBoxLayout;
    for (QPushButton *b : {m_uebersicht, m_gaertenKnopf, m_neuBerechnen, m_bearbeiten})
        knoepfe->addWidget(b);
    knoepfe->addStretch();
    knoepfe->addWidget(schliessen);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(mitte, 1);
    layout->addLayout(knoepfe);

    connect(m_grid, &frame::Listenansicht::aktuelleZeileGeaendert, this, &TFStammKolonie::zeigen);
    connect(m_uebersicht, &QPushButton::clicked, this, &TFStammKolonie::BitBtnUebersichtClick);
    connect(m_gaertenKnopf, &QPushButton::clicked, this, &TFStammKolonie::BitBtnGaertenClick);
    connect(m_neuBerechnen, &QPushButton::clicked, this, &TFStammKolonie::BitBtnNeuBerechnenClick);
    connect(m_bearbeiten, &QPushButton::clicked, this, &TFStammKolonie::BitBtnBearbeitenClick);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);
}

void TFStammKolonie::FormShow()
{
    // Kolonien_anlegen runs before the list is read; a failure is only reported, and the list is
    // loaded anyway.
    const Result r = Kolonien_anlegen(m_ctx.db);
    if (!r)
        m_ctx.dialogs.error(r.message);
    laden();
}

int TFStammKolonie::aktuelleKolonie() const
{
    // When the model has no row at the current position, zeile yields null and the result is -1.
    const Kolonie *k = m_modell->zeile(m_grid->aktuelleZeile());
    return k ? k->kolonieNr : -1;
}

void TFStammKolonie::laden(int kolonieNr)
{
    // On failure the error is shown, and whatever value came back still replaces the rows.
    const Read<std::vector<Kolonie>> liste = Kolonien_lesen(m_ctx.db, true);
    if (!liste.ok())
        m_ctx.dialogs.error(liste.result.message);
    m_modell->setZeilen(liste.value);
    // Start at the first row, or -1 for an empty list; a matching colony number then overrides it,
    // the last match if there are several. Example: rows 3, 7, 9 with kolonieNr 7 give zeile 1;
    // kolonieNr 5, or the default -1, gives 0.
    int zeile = m_modell->anzahl() > 0 ? 0 : -1;
    for (int i = 0; i < m_modell->anzahl(); ++i)
        if (m_modell->zeile(i)->kolonieNr == kolonieNr)
            zeile = i;
    m_grid->setAktuelleZeile(zeile);
    // Called directly as well, so the panel and buttons match the chosen row even if setting it
    // emits no change signal.
    zeigen(zeile);
}

void TFStammKolonie::zeigen(int zeile)
{
    // With no row (null), every label is cleared and the garden-list and edit buttons are
    // disabled, because both need a current colony.
    const Kolonie *k = m_modell->zeile(zeile);
    m_obmann->setText(k ? k->obmannText() : QString());
    m_text->setText(k ? k->text : QString());
    m_soll->setText(k ? Zahltext(k->qmSoll) : QString());
    m_ist->setText(k ? Zahltext(k->qmSumme) : QString());
    m_differenz->setText(k ? Zahltext(k->differenz) : QString());
    m_gaerten->setText(k ? QString::number(k->gaerten) : QString());
    m_berDatum->setText(k ? k->berDatum : QString());
    m_gaertenKnopf->setEnabled(k != nullptr);
    m_bearbeiten->setEnabled(k != nullptr);
}

void TFStammKolonie::BitBtnUebersichtClick()
{
    reports::Report report;
    // The overview covers all colonies and needs no selection; if building the report fails, no
    // preview is opened.
    const Result r = TFStammKolonieUebersichtDruck::create(m_ctx, report);
    if (!r) {
        m_ctx.dialogs.error(r.message);
        return;
    }
    reports::showReport(m_ctx, report, this);
}

void TFStammKolonie::BitBtnGaertenClick()
{
    const int nr = aktuelleKolonie();
    // Guards against a missing colony in addition to the disabled button, for example when the
    // handler is called directly.
    if (nr < 0)
        return;
    reports::Report report;
    const Result r = TFStammKolonieGaertenDruck::create(m_ctx, nr, report);
    if (!r) {
        m_ctx.dialogs.error(r.message);
        return;
    }
    reports::showReport(m_ctx, report, this);
}

void TFStammKolonie::BitBtnNeuBerechnenClick()
{
    // The current colony is taken before all colonies are recalculated with today's date, so the
    // reload selects it again; a failed recalculation is reported, but the list is still reloaded.
    const int nr = aktuelleKolonie();
    const Result r = Kolonien_neu_berechnen(m_ctx.db, m_ctx.today());
    if (!r)
        m_ctx.dialogs.error(r.message);
    laden(nr);
}

void TFStammKolonie::BitBtnBearbeitenClick()
{
    const int nr = aktuelleKolonie();
    if (nr < 0)
        return;
    // The list is reloaded whatever the dialog returns, because OK may have stored changes and a
    // calculation.
    TFStammKolonieBearbeiten dialog(m_ctx, nr, this);
    m_ctx.dialogs.exec(dialog);
    laden(nr);
}

} // namespace zelo::master
