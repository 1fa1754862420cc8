/*
 * Shows an account's definition and tax type and lets the user pick a tax key and an automatic
 * split. steuerschluessel and automatisch only forward to the SteuerAuswahl. speichern does
 * nothing, so accepting writes nothing to the database; the caller stores the choice itself.
 */
#include "TFBuchStammKPlanSteuer.h"

#include "SteuerAuswahl.h"
#include "frame/AppContext.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelo::accounting {

TFBuchStammKPlanSteuer::TFBuchStammKPlanSteuer(frame::AppContext &ctx, const Kontendefinition &definition,
                                               QWidget *parent)
    : Eingabedialog(ctx, QStringLiteral("TFBuchStammKPlanSteuer"), QStringLiteral("Steuerabzug"), QString(), parent,
                    QSize(520, 320))
{
    // Looks up the display name of the definition's tax type in STEUER by its Kennzeichen. Only
    // the returned value is used.
    const QString steuerart =
        ctx.db.read(QStringLiteral("SELECT Bezeichnung FROM STEUER WHERE Kennzeichen = ?"), {definition.steuerart})
            .value.toString();
    formular()
        .anzeige(QStringLiteral("Konto"), QStringLiteral("Konto:"))
        ->setText(QString::number(definition.anfangskonto) + QStringLiteral("  ") + definition.bezeichnung);
    formular().anzeige(QStringLiteral("Steuerart"), QStringLiteral("Steuerart:"))->setText(steuerart);

    auto *erklaerung =
        new QLabel(QStringLiteral("Für das Konto ist ein automatischer Steuerabzug möglich.\n"
                                  "Dazu muß der Steuerschlüssel (Prozent) eingerichtet und die Automatik\n"
                                  "angeschaltet werden: "),
                   this);
    erklaerung->setObjectName(QStringLiteral("LabelErklaerung"));

    m_steuer = new SteuerAuswahl(this);
    m_steuer->setSteuerart(ctx.db, definition.steuerart);

    inhalt()->addSpacing(6);
    inhalt()->addWidget(erklaerung);
    inhalt()->addWidget(m_steuer);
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
