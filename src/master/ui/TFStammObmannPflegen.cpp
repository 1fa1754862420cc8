/*
 * A screen listing all colonies with their wardens. laden rereads the list and reselects a colony
 * by number, and knoepfeSetzen enables the buttons for the current row. Changing opens
 * TFStammObmannAendern, deleting calls Obmann_loeschen, and both end with laden for the same
 * colony so the row stays selected.
 */
#include "TFStammObmannPflegen.h"

#include "TFStammObmannAendern.h"
#include "frame/AppContext.h"
#include "frame/ui/Formular.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelo::master {

TFStammObmannPflegen::TFStammObmannPflegen(frame::AppContext &ctx, QWidget *parent)
    : Bildschirm(ctx, QStringLiteral("TFStammObmannPflegen"), QStringLiteral("Stammdaten Obleute"), parent,
                 QSize(560, 420))
{
    // Three columns: colony number on the right, warden text, then the colony name in the
    // remaining width.
    m_modell = new frame::Listenmodell<Kolonie>(
        {{QStringLiteral("Nr."), [](const Kolonie &k) { return k.kolonieNr; }, Qt::AlignRight, 50},
         {QStringLiteral("Obmann"), [](const Kolonie &k) { return k.obmannText(); }, Qt::AlignLeft, 220},
         {QStringLiteral("Kolonie"), [](const Kolonie &k) { return k.text; }}},
        this);
    m_grid = new frame::Listenansicht(QStringLiteral("DBGridKolonie"), this);
    m_grid->setListenmodell(m_modell);
    m_grid->setAccessibleName(QStringLiteral("Obleute"));
    // Activating a row acts like the change button.
    m_grid->setStandardaktion([this](int) { BitBtnAendernClick(); });
    m_aendern = new QPushButton(frame::mitKuerzel(this, QStringLiteral("Ä&ndern")), this);
    m_aendern->setObjectName(QStringLiteral("BitBtnAendern"));
    m_loeschen = new QPushButton(frame::mitKuerzel(this, QStringLiteral("&Löschen")), this);
    m_loeschen->setObjectName(QStringLiteral("BitBtnLoeschen"));
    auto *schliessen = new QPushButton(frame::mitKuerzel(this, QStringLiteral("&Schließen")), this);
    schliessen->setObjectName(QStringLiteral("BitBtnSchliessen"));
    for (QPushButton *b : {m_aendern, m_loeschen, schliessen})
        b->setAutoDefault(false);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(m_aendern);
    knoepfe->addWidget(m_loeschen);
    knoepfe->addStretch();
    knoepfe->addWidget(schliessen);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(knoepfe);

    connect(m_grid, &frame::Listenansicht::aktuelleZeileGeaendert, this, &TFStammObmannPflegen::knoepfeSetzen);
    connect(m_aendern, &QPushButton::clicked, this, &TFStammObmannPflegen::BitBtnAendernClick);
    connect(m_loeschen, &QPushButton::clicked, this, &TFStammObmannPflegen::BitBtnLoeschenClick);
    // Closing accepts the dialog.
    connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);
    // -1 selects the first row, unless some colony has that number.
    laden(-1);
}

void TFStammObmannPflegen::laden(int kolonieNr)
{
    // On a failed read the error is shown, and the model still takes whatever list was returned.
    const Read<std::vector<Kolonie>> liste = Kolonien_lesen(m_ctx.db, false);
    if (!liste.ok())
        m_ctx.dialogs.error(liste.result.message);
    m_modell->setZeilen(liste.value);
    // Defaults to the first row, or to -1 when the list is empty. The loop then moves to the row
    // with the wanted number; if numbers repeat, the last match wins.
    int zeile = m_modell->anzahl() > 0 ? 0 : -1;
    for (int i = 0; i < m_modell->anzahl(); ++i)
        if (m_modell->zeile(i)->kolonieNr == kolonieNr)
            zeile = i;
    m_grid->setAktuelleZeile(zeile);
    knoepfeSetzen();
}

void TFStammObmannPflegen::knoepfeSetzen()
{
    const Kolonie *k = m_modell->zeile(m_grid->aktuelleZeile());
    m_aendern->setEnabled(k != nullptr);
    // Deleting needs a selected colony that has a warden (obmann not 0).
    m_loeschen->setEnabled(k != nullptr && k->obmann != 0);
}

void TFStammObmannPflegen::BitBtnAendernClick()
{
    const Kolonie *k = m_modell->zeile(m_grid->aktuelleZeile());
    if (!k)
        return;
    // The number is copied before the dialog, because laden replaces the rows that k points into.
    const int nr = k->kolonieNr;
    TFStammObmannAendern dialog(m_ctx, *k, this);
    // The dialog result is not checked; the list is reloaded either way.
    m_ctx.dialogs.exec(dialog);
    laden(nr);
}

void TFStammObmannPflegen::BitBtnLoeschenClick()
{
    const Kolonie *k = m_modell->zeile(m_grid->aktuelleZeile());
    if (!k)
        return;
    const int nr = k->kolonieNr;
    // The warden is removed without asking first. A failure shows an error, and the list is
    // reloaded in both cases.
    const Result r = Obmann_loeschen(m_ctx.db, nr);
    if (!r)
        m_ctx.dialogs.error(r.message);
    laden(nr);
}

} // namespace zelo::master
