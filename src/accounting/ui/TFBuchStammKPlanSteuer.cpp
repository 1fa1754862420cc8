#include "TFBuchStammKPlanSteuer.h"

#include "SteuerAuswahl.h"
#include "frame/AppContext.h"
#include "frame/ui/Knopfleiste.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelo::accounting {

TFBuchStammKPlanSteuer::TFBuchStammKPlanSteuer(frame::AppContext &ctx, const Kontendefinition &definition,
                                               QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFBuchStammKPlanSteuer"));
    setWindowTitle(QStringLiteral("Steuerabzug"));

    const QString steuerart =
        ctx.db.read(QStringLiteral("SELECT Bezeichnung FROM STEUER WHERE Kennzeichen = ?"), {definition.steuerart})
            .value.toString();
    auto *konto =
        new QLabel(QString::number(definition.anfangskonto) + QStringLiteral("  ") + definition.bezeichnung, this);
    konto->setObjectName(QStringLiteral("DBTextKonto"));
    auto *art = new QLabel(steuerart, this);
    art->setObjectName(QStringLiteral("DBTextSteuerart"));

    auto *erklaerung =
        new QLabel(QStringLiteral("Für das Konto ist ein automatischer Steuerabzug möglich.\n"
                                  "Dazu muß der Steuerschlüssel (Prozent) eingerichtet und die Automatik\n"
                                  "angeschaltet werden: "),
                   this);
    erklaerung->setObjectName(QStringLiteral("LabelErklaerung"));

    m_steuer = new SteuerAuswahl(this);
    m_steuer->setSteuerart(ctx.db, definition.steuerart);

    const frame::Knopfleiste leiste = frame::okAbbrechen(this);
    m_bitBtnOK = leiste.ok;
    m_bitBtnAbbrechen = leiste.abbrechen;
    connect(m_bitBtnOK, &QPushButton::clicked, this, &QDialog::accept);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Konto:"), konto);
    form->addRow(QStringLiteral("Steuerart:"), art);
    auto *buttons = leiste.zeile;
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addSpacing(6);
    layout->addWidget(erklaerung);
    layout->addWidget(m_steuer);
    layout->addLayout(buttons);
}

QString TFBuchStammKPlanSteuer::steuerschluessel() const
{
    return m_steuer->steuerschluessel();
}

bool TFBuchStammKPlanSteuer::automatisch() const
{
    return m_steuer->automatisch();
}

} // namespace zelo::accounting
