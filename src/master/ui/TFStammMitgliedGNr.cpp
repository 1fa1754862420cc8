/*
 * Shows the free gardens the caller passes in and records the chosen garden's number; nothing is
 * written to the database here. speichern copies gnr of the current row into m_gewaehlt, which the
 * caller reads through gewaehlt after the dialog closes. speichern fails when no row is current.
 */
#include "TFStammMitgliedGNr.h"

#include <QVBoxLayout>

namespace zelo::master {

TFStammMitgliedGNr::TFStammMitgliedGNr(frame::AppContext &ctx, std::vector<FreierGarten> gaerten, QWidget *parent)
    : Eingabedialog(ctx, QStringLiteral("TFStammMitgliedGNr"), QStringLiteral("Freie Gärten"), {}, parent,
                    QSize(320, 400))
{
    m_modell = new frame::Listenmodell<FreierGarten>(
        {{QStringLiteral("Gartennr."), [](const FreierGarten &g) { return g.gbez; }, Qt::AlignLeft, 110},
         {QStringLiteral("Kolonie"), [](const FreierGarten &g) { return g.kolonie; }, Qt::AlignRight}},
        this);
    m_modell->setZeilen(std::move(gaerten));
    m_grid = new frame::Listenansicht(QStringLiteral("DBGridGarten"), this);
    m_grid->setListenmodell(m_modell);
    m_grid->setStandardaktion([this](int) { BitBtnOKClick(); });
    // OK is not disabled for an empty list; speichern reports the missing choice instead.
    m_grid->setAktuelleZeile(0);
    inhalt()->addWidget(m_grid, 1);
}

store::Result TFStammMitgliedGNr::speichern()
{
    const FreierGarten *g = m_modell->zeile(m_grid->aktuelleZeile());
    if (!g)
        return store::Result::failure(QStringLiteral("Bitte einen Garten auswählen."));
    m_gewaehlt = g->gnr;
    return store::Result::success();
}

} // namespace zelo::master
