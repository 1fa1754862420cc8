/*
 * Edits the name of one account and, when its definition carries tax, its tax key and automatic
 * split. The constructor reads the account and then its definition, and fills the form from both.
 * speichern sends the edited values back under the account's internal key.
 */
#include "TFBuchStammKPlanKAendern.h"

#include "SteuerAuswahl.h"
#include "accounting/Kontenplan.h"
#include "frame/AppContext.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zelo::accounting {

TFBuchStammKPlanKAendern::TFBuchStammKPlanKAendern(frame::AppContext &ctx, qint64 ikNr, QWidget *parent)
    : Eingabedialog(ctx, QStringLiteral("TFBuchStammKPlanKAendern"), QStringLiteral("Kontendefinition ändern"),
                    QStringLiteral("KONTO"), parent, QSize(560, 320)),
      m_ikNr(ikNr)
{
    // A failed read falls back to a default Konto instead of stopping the dialog. The definition
    // below is looked up by this Konto's kontengruppe, so it depends on this read.
    const Konto konto = Konto_lesen(ctx.db, ikNr).valueOr(Konto{});
    const Kontendefinition definition = Kontendefinition_lesen(ctx.db, konto.kontengruppe).valueOr(Kontendefinition{});

    formular().anzeige(QStringLiteral("KNr"), QStringLiteral("Kontonummer:"))->setText(QString::number(konto.kNr));
    formular()
        .anzeige(QStringLiteral("Kontenrahmen"), QStringLiteral("Kontenbereich:"))
        ->setText(definition.bezeichnung);
    m_dbEditBezeichnung = formular().eingabe(QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung:"));
    m_dbEditBezeichnung->setText(konto.bezeichnung);
    setFehlerfeld(m_dbEditBezeichnung);

    auto *panel = new QGroupBox(QStringLiteral("Steuer"), this);
    panel->setObjectName(QStringLiteral("PanelSteuer"));
    m_steuer = new SteuerAuswahl(panel);
    (new QVBoxLayout(panel))->addWidget(m_steuer);
    m_steuer->setSteuerart(ctx.db, definition.steuerart);
    m_steuer->setAuswahl(konto.steuerschluessel, konto.automatisch);
    // The panel is only hidden, not left out. Its SteuerAuswahl still holds the account's stored
    // key and flag, so speichern sends them whether or not the panel is visible.
    panel->setVisible(definition.traegtSteuer());
    inhalt()->addWidget(panel);
}

store::Result TFBuchStammKPlanKAendern::speichern()
{
    // The tax values are always read from the selector, even when the panel is hidden.
    return Kontendefinition_aendern(m_ctx.db, m_ikNr, m_dbEditBezeichnung->text(), m_steuer->steuerschluessel(),
                                    m_steuer->automatisch());
}

} // namespace zelo::accounting
