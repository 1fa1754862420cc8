/*
 * Garden selection dialog. A list of colony numbers on the left drives a list of that colony's
 * gardens on the right, and the current garden's areas and colony text show below. Choosing a
 * colony reloads the gardens and selects the first one. Choosing a garden refreshes the details
 * and enables OK. speichern stores the garden's gnr for gewaehlterGarten.
 */
#include "TFStammGartenKolonie.h"

#include "frame/AppContext.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

namespace zelo::master {

TFStammGartenKolonie::TFStammGartenKolonie(frame::AppContext &ctx, QWidget *parent)
    : Eingabedialog(ctx, QStringLiteral("TFStammGartenKolonie"), QStringLiteral("Gartenauswahl über die Kolonie"), {},
                    parent, QSize(480, 480))
{
    m_kolonien = new frame::Listenmodell<int>(
        {{QStringLiteral("Kolonie"), [](const int &k) { return k; }, Qt::AlignRight}}, this);
    m_gaerten = new frame::Listenmodell<GartenKurz>(
        {{QStringLiteral("Garten Nr."), [](const GartenKurz &g) { return g.gbez; }}}, this);
    // A read failure is shown, but the dialog still builds, with the list the failed Read carries.
    const Read<std::vector<int>> kolonien = Gartenkolonien_lesen(ctx.db);
    if (!kolonien.ok())
        ctx.dialogs.error(kolonien.result.message);
    m_kolonien->setZeilen(kolonien.value);
    m_gridKolonie = new frame::Listenansicht(QStringLiteral("DBGridKolonie"), this);
    m_gridKolonie->setListenmodell(m_kolonien);
    m_gridKolonie->setAccessibleName(QStringLiteral("Kolonien"));
    m_gridGarten = new frame::Listenansicht(QStringLiteral("DBGridGarten"), this);
    m_gridGarten->setListenmodell(m_gaerten);
    m_gridGarten->setAccessibleName(QStringLiteral("Gärten"));
    // Activating a garden row acts like pressing OK.
    m_gridGarten->setStandardaktion([this](int) { BitBtnOKClick(); });

    auto *details = new QFormLayout;
    // Adds a captioned label to the detail form and returns it; the object name lets it be found
    // by name.
    auto anzeige = [this, details](const QString &name, const QString &text) {
        auto *l = new QLabel(this);
        l->setObjectName(name);
        details->addRow(text, l);
        return l;
    };
    m_flaeche = anzeige(QStringLiteral("DBTextFlaeche"), QStringLiteral("Fläche:"));
    m_wohnflaeche = anzeige(QStringLiteral("DBTextWohnflaeche"), QStringLiteral("Wohnfläche:"));
    // The colony text row has no caption.
    m_kolonieText = anzeige(QStringLiteral("DBTextKolonieText"), QString());

    auto *listen = new QHBoxLayout;
    listen->addWidget(m_gridKolonie);
    listen->addWidget(m_gridGarten);
    inhalt()->addLayout(listen, 1);
    inhalt()->addLayout(details);

    connect(m_gridKolonie, &frame::Listenansicht::aktuelleZeileGeaendert, this,
            &TFStammGartenKolonie::kolonieGewechselt);
    connect(m_gridGarten, &frame::Listenansicht::aktuelleZeileGeaendert, this, &TFStammGartenKolonie::gartenGewechselt);
    // The first colony is selected when any exist. The call after it fills the garden list for the
    // current row, also when that row is -1.
    m_gridKolonie->setAktuelleZeile(m_kolonien->anzahl() > 0 ? 0 : -1);
    kolonieGewechselt(m_gridKolonie->aktuelleZeile());
}

void TFStammGartenKolonie::kolonieGewechselt(int zeile)
{
    // When zeile gives no colony, gaerten stays a default Read and its value empties the garden
    // list.
    const int *k = m_kolonien->zeile(zeile);
    Read<std::vector<GartenKurz>> gaerten;
    if (k) {
        gaerten = Gaerten_der_Kolonie(m_ctx.db, *k);
        if (!gaerten.ok())
            m_ctx.dialogs.error(gaerten.result.message);
    }
    m_gaerten->setZeilen(gaerten.value);
    // As with colonies, the first garden is selected and the details are filled directly, or
    // cleared when there is none.
    m_gridGarten->setAktuelleZeile(m_gaerten->anzahl() > 0 ? 0 : -1);
    gartenGewechselt(m_gridGarten->aktuelleZeile());
}

void TFStammGartenKolonie::gartenGewechselt(int zeile)
{
    const GartenKurz *g = m_gaerten->zeile(zeile);
    // Areas show with German separators and two decimals, e.g. 312.5 gives "312,50".
    const QLocale de(QLocale::German);
    m_flaeche->setText(g ? de.toString(g->flaeche, 'f', 2) : QString());
    m_wohnflaeche->setText(g ? de.toString(g->wohnflaeche, 'f', 2) : QString());
    m_kolonieText->setText(g ? g->kolonieText : QString());
    // OK is enabled only while a garden is current.
    bitBtnOK()->setEnabled(g != nullptr);
}

store::Result TFStammGartenKolonie::speichern()
{
    // Guards the case that OK runs without a current garden, returning a failure with a prompt.
    const GartenKurz *g = m_gaerten->zeile(m_gridGarten->aktuelleZeile());
    if (!g)
        return store::Result::failure(QStringLiteral("Bitte einen Garten auswählen."));
    // The result is the garden's gnr, not the gbez shown in the list.
    m_gewaehlt = g->gnr;
    return store::Result::success();
}

} // namespace zelo::master
