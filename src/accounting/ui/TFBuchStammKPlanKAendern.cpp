#include "TFBuchStammKPlanKAendern.h"

#include "SteuerAuswahl.h"
#include "accounting/Kontenplan.h"
#include "frame/AppContext.h"
#include "frame/ui/Knopfleiste.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelo::accounting {

TFBuchStammKPlanKAendern::TFBuchStammKPlanKAendern(frame::AppContext &ctx, qint64 ikNr, QWidget *parent)
    : QDialog(parent), m_ctx(ctx), m_ikNr(ikNr)
{
    setObjectName(QStringLiteral("TFBuchStammKPlanKAendern"));
    setWindowTitle(QStringLiteral("Kontendefinition ändern"));

    const Konto konto = Konto_lesen(ctx.db, ikNr).valueOr(Konto{});
    const Kontendefinition definition = Kontendefinition_lesen(ctx.db, konto.kontengruppe).valueOr(Kontendefinition{});

    auto *knr = new QLabel(QString::number(konto.kNr), this);
    knr->setObjectName(QStringLiteral("DBTextKNr"));
    auto *bereich = new QLabel(definition.bezeichnung, this);
    bereich->setObjectName(QStringLiteral("DBTextKontenrahmen"));
    m_dbEditBezeichnung = new QLineEdit(konto.bezeichnung, this);
    m_dbEditBezeichnung->setObjectName(QStringLiteral("DBEditBezeichnung"));
    m_dbEditBezeichnung->setMaxLength(80);
    m_dbEditBezeichnung->setMinimumWidth(380);

    auto *panel = new QGroupBox(QStringLiteral("Steuer"), this);
    panel->setObjectName(QStringLiteral("PanelSteuer"));
    m_steuer = new SteuerAuswahl(panel);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(m_steuer);
    m_steuer->setSteuerart(ctx.db, definition.steuerart);
    m_steuer->setAuswahl(konto.steuerschluessel, konto.automatisch);
    panel->setVisible(definition.traegtSteuer());

    const frame::Knopfleiste leiste = frame::okAbbrechen(this);
    m_bitBtnOK = leiste.ok;
    m_bitBtnAbbrechen = leiste.abbrechen;
    connect(m_bitBtnOK, &QPushButton::clicked, this, &TFBuchStammKPlanKAendern::BitBtnOKClick);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Kontonummer:"), knr);
    form->addRow(QStringLiteral("Kontenbereich:"), bereich);
    form->addRow(QStringLiteral("Bezeichnung:"), m_dbEditBezeichnung);
    auto *buttons = leiste.zeile;
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(panel);
    layout->addLayout(buttons);
}

void TFBuchStammKPlanKAendern::BitBtnOKClick()
{
    const Result r = Kontendefinition_aendern(m_ctx.db, m_ikNr, m_dbEditBezeichnung->text(),
                                              m_steuer->steuerschluessel(), m_steuer->automatisch());
    if (!r) {
        m_ctx.dialogs.error(r.message);
        m_dbEditBezeichnung->setFocus();
        return;
    }
    accept();
}

} // namespace zelo::accounting
