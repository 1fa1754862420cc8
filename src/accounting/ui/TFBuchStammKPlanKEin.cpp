/*
 * Offers the fixed framework definitions and opens the chosen one's account in the given year, or
 * hands off to the dialog for a new account in a maintainable range. A selection change in
 * PostenAuswahl runs zustandSetzen, which enables the take-over button. Taking over checks the
 * definition for the year, asks for tax settings only when the definition carries tax, and then
 * stores. Each click is its own operation, so several definitions can be taken over before
 * closing.
 */
#include "TFBuchStammKPlanKEin.h"

#include "PostenAuswahl.h"
#include "TFBuchStammKPlanKNeu.h"
#include "TFBuchStammKPlanSteuer.h"
#include "accounting/Kontenplan.h"
#include "frame/AppContext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelo::accounting {

TFBuchStammKPlanKEin::TFBuchStammKPlanKEin(frame::AppContext &ctx, int jahr, QWidget *parent)
    : Bildschirm(ctx, QStringLiteral("TFBuchStammKPlanKEin"), QStringLiteral("Kontendefinition hinzufügen"), parent,
                 QSize(620, 560)),
      m_jahr(jahr)
{
    auto *labelJahr = new QLabel(QStringLiteral("Konten für das Jahr ") + QString::number(jahr), this);
    labelJahr->setObjectName(QStringLiteral("LabelJahr"));
    QFont fett = labelJahr->font();
    fett.setBold(true);
    labelJahr->setFont(fett);

    // Only fixed definitions are listed here; the new-account dialog uses the Bereich mode
    // instead.
    m_auswahl = new PostenAuswahl(ctx.db, Definitionsauswahl::Fest, this);

    m_bitBtnUebernehmen = new QPushButton(QStringLiteral("Kontendefinition &übernehmen"), this);
    m_bitBtnUebernehmen->setObjectName(QStringLiteral("BitBtnUebernehmen"));
    m_bitBtnUebernehmen->setDefault(true);
    m_bitBtnNeu = new QPushButton(QStringLiteral("&Neu anlegen"), this);
    m_bitBtnNeu->setObjectName(QStringLiteral("BitBtnNeu"));
    m_bitBtnSchliessen = new QPushButton(QStringLiteral("Schl&ießen"), this);
    m_bitBtnSchliessen->setObjectName(QStringLiteral("BitBtnSchliessen"));

    connect(m_bitBtnUebernehmen, &QPushButton::clicked, this, &TFBuchStammKPlanKEin::BitBtnUebernehmenClick);
    connect(m_bitBtnNeu, &QPushButton::clicked, this, &TFBuchStammKPlanKEin::BitBtnNeuClick);
    connect(m_bitBtnSchliessen, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_auswahl, &PostenAuswahl::definitionGewechselt, this, &TFBuchStammKPlanKEin::zustandSetzen);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_bitBtnUebernehmen);
    buttons->addWidget(m_bitBtnNeu);
    buttons->addStretch();
    buttons->addWidget(m_bitBtnSchliessen);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(labelJahr);
    layout->addWidget(m_auswahl);
    layout->addLayout(buttons);
    // Run once so that the take-over button starts disabled while nothing is chosen.
    zustandSetzen();
}

void TFBuchStammKPlanKEin::zustandSetzen()
{
    m_bitBtnUebernehmen->setEnabled(m_auswahl->definition().has_value());
}

void TFBuchStammKPlanKEin::BitBtnUebernehmenClick()
{
    const std::optional<Kontendefinition> definition = m_auswahl->definition();
    if (!definition)
        return;
    // The check runs before the tax dialog, so a definition that is refused for the year never
    // asks for tax settings.
    Result r = Kontendefinition_pruefen(m_ctx.db, definition->kgr, m_jahr);
    if (!r) {
        m_ctx.dialogs.error(r.message);
        return;
    }
    // These defaults are stored when the definition carries no tax or the tax dialog is cancelled.
    // Cancelling that dialog therefore does not cancel the take-over; the account is opened with
    // key "0" and no automatic split.
    QString schluessel = QStringLiteral("0");
    bool automatisch = false;
    if (definition->traegtSteuer()) {
        TFBuchStammKPlanSteuer steuer(m_ctx, *definition, this);
        if (m_ctx.dialogs.exec(steuer) == QDialog::Accepted) {
            schluessel = steuer.steuerschluessel();
            automatisch = steuer.automatisch();
        }
    }
    r = Kontendefinition_uebernehmen(m_ctx.db, definition->kgr, m_jahr, schluessel, automatisch);
    if (!r) {
        m_ctx.dialogs.error(r.message);
        return;
    }
    m_ctx.dialogs.information(Meldung::Uebernommen);
}

void TFBuchStammKPlanKEin::BitBtnNeuClick()
{
    TFBuchStammKPlanKNeu neu(m_ctx, m_jahr, this);
    // The new-account dialog starts on the same balance side and, when an item is chosen (postenNr
    // >= 0), on the same item.
    neu.postenAuswahl()->setBilanz(m_auswahl->bilanz());
    if (m_auswahl->postenNr() >= 0)
        neu.postenAuswahl()->waehlePosten(m_auswahl->postenNr());
    m_ctx.dialogs.exec(neu);
    // This screen closes after the new-account dialog, whatever that dialog's outcome.
    accept();
}

} // namespace zelo::accounting
