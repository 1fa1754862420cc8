/*
 * Lets the user pick one bill from rows handed in by the caller, shown in the order the vector
 * arrives with meter, name, type and bill. speichern keeps the current row's rnr in m_rnr for
 * gewaehlteRechnung, and the list's standard action runs the same path as the OK button.
 */
#include "TFAbWasserAbDruckAuswahl.h"

#include <QVBoxLayout>

namespace zelo::billing {

TFAbWasserAbDruckAuswahl::TFAbWasserAbDruckAuswahl(frame::AppContext &ctx, const Zaehlerart &art,
                                                   std::vector<Abrechnungswahl> wahl, QWidget *parent)
    : Eingabedialog(ctx, art.bildschirm(QStringLiteral("AbDruckAuswahl")),
                    art.wort + QStringLiteral("abrechnungsdruck: Auswahl"), {}, parent, QSize(640, 480))
{
    m_model = new frame::Listenmodell<Abrechnungswahl>(
        {{QStringLiteral("Zähler"), [](const Abrechnungswahl &w) { return w.zbez; }, Qt::AlignLeft, 90},
         {QStringLiteral("Name"),
          [](const Abrechnungswahl &w) {
              // Name and first name are joined with a comma only when a first name exists, e.g.
              // "Meier" alone or "Meier, Anna".
              return w.vorname.isEmpty() ? w.name : w.name + QStringLiteral(", ") + w.vorname;
          },
          Qt::AlignLeft, 180},
         {QStringLiteral("Typ"), [](const Abrechnungswahl &w) { return w.rtyp; }, Qt::AlignLeft, 40},
         {QStringLiteral("Abrechnung"), [](const Abrechnungswahl &w) { return w.bezeichnung; }}},
        this);
    m_dbGridAbrechnung = new frame::Listenansicht(QStringLiteral("DBGridAbrechnung"), this);
    m_dbGridAbrechnung->setListenmodell(m_model);
    m_dbGridAbrechnung->setAccessibleName(QStringLiteral("Abrechnungen"));
    m_dbGridAbrechnung->setStandardaktion([this](int) { BitBtnOKClick(); });
    inhalt()->addWidget(m_dbGridAbrechnung);
    m_model->setZeilen(std::move(wahl));
    // An empty list leaves no current row, so speichern refuses with the request to choose.
    m_dbGridAbrechnung->setAktuelleZeile(m_model->anzahl() > 0 ? 0 : -1);
}

store::Result TFAbWasserAbDruckAuswahl::speichern()
{
    const Abrechnungswahl *w = m_model->zeile(m_dbGridAbrechnung->aktuelleZeile());
    // The null check covers the case where there is no current row.
    if (!w)
        return store::Result::failure(QStringLiteral("Bitte eine Abrechnung wählen!"));
    m_rnr = w->rnr;
    return store::Result::success();
}

} // namespace zelo::billing
