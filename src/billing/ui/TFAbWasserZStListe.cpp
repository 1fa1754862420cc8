/*
 * Lets the user pick the sort order of a meter reading list, then builds that list and shows it in
 * a preview. The constructor puts three radio buttons into a group and stores them in m_folge,
 * where the index of each button equals its TFAbWasserZStListeDruck::Folge value; folgeKnopf and
 * speichern both depend on that match. speichern turns the checked button into a Folge, builds the
 * report for the current time and opens the preview.
 */
#include "TFAbWasserZStListe.h"

#include "billing/Abrechnungsdruck.h"
#include "frame/AppContext.h"
#include "reports/ui/ReportPreview.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zelo::billing {

using Folge = TFAbWasserZStListeDruck::Folge;

TFAbWasserZStListe::TFAbWasserZStListe(frame::AppContext &ctx, const Zaehlerart &art, QWidget *parent)
    : Eingabedialog(ctx, art.bildschirm(QStringLiteral("ZStListe")), art.wort + QStringLiteral(": Ableseliste"), {},
                    parent, QSize(340, 220)),
      m_art(art)
{
    auto *gruppe = new QGroupBox(QStringLiteral("Sortierung"), this);
    gruppe->setObjectName(QStringLiteral("RadioGroupSortierung"));
    auto *l = new QVBoxLayout(gruppe);
    const QString texte[3] = {QStringLiteral("&Zählernummer"), QStringLiteral("&Kolonie, Garten"),
                              QStringLiteral("&Garten")};
    const char *namen[3] = {"RadioButtonZaehlernummer", "RadioButtonKolonie", "RadioButtonGarten"};
    // The order of texte and namen must follow the Folge enum, because speichern converts a
    // button's index straight into a Folge.
    for (int i = 0; i < 3; ++i) {
        m_folge[i] = new QRadioButton(texte[i], gruppe);
        m_folge[i]->setObjectName(QLatin1String(namen[i]));
        l->addWidget(m_folge[i]);
    }
    // Checking the first button means a Folge is always chosen; the Zaehlernummer default in
    // speichern only applies if no button is checked.
    m_folge[0]->setChecked(true);
    inhalt()->addWidget(gruppe);
    inhalt()->addStretch(1);
    setOkText(QStringLiteral("&Vorschau"));
}

store::Result TFAbWasserZStListe::speichern()
{
    Folge folge = Folge::Zaehlernummer;
    for (int i = 0; i < 3; ++i)
        if (m_folge[i]->isChecked())
            folge = Folge(i);
    reports::Report report;
    const store::Result r = TFAbWasserZStListeDruck::create(ctx().db, m_art, folge, ctx().now(), report);
    // An empty list is not treated as an error: the user sees the KeineDaten message and the
    // dialog still returns success. Any other failure is passed on by ZELO_TRY below.
    if (!r && r.message == KeineDaten) {
        ctx().dialogs.information(KeineDaten);
        return store::Result::success();
    }
    ZELO_TRY(r);
    reports::showReport(ctx(), report, this);
    return store::Result::success();
}

} // namespace zelo::billing
