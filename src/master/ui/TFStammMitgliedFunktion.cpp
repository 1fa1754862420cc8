/*
 * Lets the user pick one of the special functions that Sonderfunktionen_frei returns for the
 * person, and assigns it on OK. The constructor loads the list once and preselects the first row;
 * OK is disabled when the list is empty. speichern, run when the dialog accepts, passes the chosen
 * function's number to Sonderfunktion_zuordnen.
 */
#include "TFStammMitgliedFunktion.h"

#include "frame/AppContext.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace zelo::master {

TFStammMitgliedFunktion::TFStammMitgliedFunktion(frame::AppContext &ctx, qint64 pnr, QWidget *parent)
    : Eingabedialog(ctx, QStringLiteral("TFStammMitgliedFunktion"), QStringLiteral("Sonderfunktion"), {}, parent,
                    QSize(360, 360)),
      m_pnr(pnr)
{
    m_modell = new frame::Listenmodell<Funktion>(
        {{QStringLiteral("Bezeichnung"), [](const Funktion &f) { return f.bezeichnung; }}}, this);
    store::Read<std::vector<Funktion>> r = Sonderfunktionen_frei(ctx.db, pnr);
    if (!r.ok())
        ctx.dialogs.error(r.result.message);
    m_modell->setZeilen(std::move(r.value));
    m_grid = new frame::Listenansicht(QStringLiteral("DBGridSonderfunktion"), this);
    m_grid->setListenmodell(m_modell);
    // The grid's default action on a row works like OK.
    m_grid->setStandardaktion([this](int) { BitBtnOKClick(); });
    m_grid->setAktuelleZeile(0);
    inhalt()->addWidget(m_grid, 1);
    bitBtnOK()->setEnabled(m_modell->anzahl() > 0);
}

store::Result TFStammMitgliedFunktion::speichern()
{
    const Funktion *f = m_modell->zeile(m_grid->aktuelleZeile());
    if (!f)
        return store::Result::failure(QStringLiteral("Bitte eine Sonderfunktion auswählen."));
    return Sonderfunktion_zuordnen(ctx().db, m_pnr, f->nr);
}

} // namespace zelo::master
