/*
 * Creates accounts with a typed number inside a maintainable range for one year. Choosing a range
 * in PostenAuswahl runs DefinitionWechsel, which shows the range, proposes a free number, enables
 * OK only while a range is chosen, and shows or hides the tax panel. The number is checked when
 * its field is left and again when storing. A refusal with NichtImBereich replaces the typed
 * number with a free one. After each stored account, gespeichert clears the name and proposes the
 * next number.
 */
#include "TFBuchStammKPlanKNeu.h"

#include "PostenAuswahl.h"
#include "SteuerAuswahl.h"
#include "accounting/Kontenplan.h"
#include "frame/AppContext.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelo::accounting {

TFBuchStammKPlanKNeu::TFBuchStammKPlanKNeu(frame::AppContext &ctx, int jahr, QWidget *parent)
    : Eingabedialog(ctx, QStringLiteral("TFBuchStammKPlanKNeu"), QStringLiteral("Neues Konto"), QStringLiteral("KONTO"),
                    parent, QSize(660, 690)),
      m_jahr(jahr)
{
    setOkText(QStringLiteral("Übernehmen"));
    bitBtnOK()->setObjectName(QStringLiteral("BitBtnUebernehmen"));

    auto *labelJahr = new QLabel(QStringLiteral("Neues Konto für das Jahr ") + QString::number(jahr), this);
    labelJahr->setObjectName(QStringLiteral("LabelJahr"));
    QFont fett = labelJahr->font();
    fett.setBold(true);
    labelJahr->setFont(fett);
    m_auswahl = new PostenAuswahl(ctx.db, Definitionsauswahl::Bereich, this);

    // The account's fields under the choice of its range.
    auto *konto = new QGroupBox(QStringLiteral("Konto"), this);
    konto->setObjectName(QStringLiteral("PanelKonto"));
    formularIn(konto);
    m_labelBereich = formular().anzeige(QStringLiteral("Bereich"), QStringLiteral("Bereich:"));
    m_labelBereich->setObjectName(QStringLiteral("LabelBereich"));
    m_dbEditKNr = formular().eingabe(QStringLiteral("KNr"), QStringLiteral("Kontonummer:"));
    // The field takes at most five characters; whether the number lies in the range is decided by
    // KontoNeu_Nummer_pruefen, not by the field.
    m_dbEditKNr->setMaxLength(5);
    m_dbEditKNr->setMaximumWidth(90);
    m_dbEditBezeichnung = formular().eingabe(QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung:"));

    m_panelSteuer = new QGroupBox(QStringLiteral("Steuer"), this);
    m_panelSteuer->setObjectName(QStringLiteral("PanelSteuer"));
    m_steuer = new SteuerAuswahl(m_panelSteuer);
    (new QVBoxLayout(m_panelSteuer))->addWidget(m_steuer);

    // Inserted at positions 0 and 1, so the year label and the range choice sit above whatever
    // inhalt() already holds. Stretch 1 lets the choice take the spare height.
    inhalt()->insertWidget(0, labelJahr);
    inhalt()->insertWidget(1, m_auswahl, 1);
    inhalt()->addWidget(konto);
    inhalt()->addWidget(m_panelSteuer);

    connect(m_auswahl, &PostenAuswahl::definitionGewechselt, this, &TFBuchStammKPlanKNeu::DefinitionWechsel);
    // The check on leaving the field goes through kNrPruefen, which accepts anything while no
    // range is chosen.
    pruefenBeimVerlassen(m_dbEditKNr, [this] { return kNrPruefen(); });
    // Run once so that the fields, the OK button and the tax panel match the initial selection.
    DefinitionWechsel();
}

void TFBuchStammKPlanKNeu::DefinitionWechsel()
{
    const std::optional<Kontendefinition> d = m_auswahl->definition();
    m_labelBereich->setText(d ? QString::number(d->anfangskonto) + QStringLiteral(" - ") +
                                    QString::number(d->endkonto) + QStringLiteral("  ") + d->bezeichnung
                              : QString());
    // A range change always overwrites any typed number with a fresh proposal.
    m_dbEditKNr->setText(d ? freieNummer(*d) : QString());
    bitBtnOK()->setEnabled(d.has_value());
    Steuer_Pruefen();
}

void TFBuchStammKPlanKNeu::Steuer_Pruefen()
{
    const std::optional<Kontendefinition> d = m_auswahl->definition();
    if (!d || !d->traegtSteuer()) {
        m_panelSteuer->setVisible(false);
        // The selector is reset as well as hidden, because speichern reads the key and flag from
        // m_steuer whether or not the panel is visible.
        m_steuer->setSteuerart(m_ctx.db, QStringLiteral("-"));
        return;
    }
    m_steuer->setSteuerart(m_ctx.db, d->steuerart);
    m_panelSteuer->setVisible(true);
}

QString TFBuchStammKPlanKNeu::freieNummer(const Kontendefinition &bereich)
{
    const store::Read<int> nr = KontoNeu_Vorschlag(m_ctx.db, bereich, m_jahr);
    if (!nr.ok())
        m_ctx.dialogs.error(nr.result.message);
    // On a failed read the message is shown and the range's first number is proposed instead; for
    // example, a range starting at 4000 gives "4000".
    return QString::number(nr.valueOr(bereich.anfangskonto));
}

void TFBuchStammKPlanKNeu::bereichsanfangVorschlagen(const store::Result &r)
{
    const std::optional<Kontendefinition> d = m_auswahl->definition();
    // Only the NichtImBereich refusal brings a new proposal. Other refusals leave the typed number
    // in place for the user to correct.
    if (d && r.message == Meldung::NichtImBereich)
        m_dbEditKNr->setText(freieNummer(*d));
}

bool TFBuchStammKPlanKNeu::DBEditKNrExit()
{
    // When the message appears, a number outside the range may already have been replaced by
    // kNrPruefen.
    const store::Result r = kNrPruefen();
    if (!r)
        fehlerZeigen(r, m_dbEditKNr);
    return r.ok;
}

store::Result TFBuchStammKPlanKNeu::kNrPruefen()
{
    const std::optional<Kontendefinition> d = m_auswahl->definition();
    if (!d)
        return store::Result::success();
    const store::Result r = KontoNeu_Nummer_pruefen(m_ctx.db, *d, m_dbEditKNr->text(), m_jahr);
    bereichsanfangVorschlagen(r);
    return r;
}

store::Result TFBuchStammKPlanKNeu::speichern()
{
    const std::optional<Kontendefinition> d = m_auswahl->definition();
    // This refusal covers a call to speichern with no range chosen; DefinitionWechsel also keeps
    // OK disabled in that state.
    if (!d)
        return store::Result::failure(Meldung::KeineDefinition);
    const NeuesKonto konto{m_dbEditKNr->text(), m_dbEditBezeichnung->text(), m_steuer->steuerschluessel(),
                           m_steuer->automatisch()};
    const store::Result r = Konto_anlegen(m_ctx.db, d->kgr, m_jahr, konto);
    // This is the same replacement as on leaving the field, so a store refused as outside the
    // range leaves a usable proposal behind.
    bereichsanfangVorschlagen(r);
    return r;
}

// After an account is stored the fields start over for the next one.
void TFBuchStammKPlanKNeu::gespeichert()
{
    m_ctx.dialogs.information(Meldung::Uebernommen);
    m_dbEditBezeichnung->clear();
    // Re-running DefinitionWechsel keeps the chosen range and asks KontoNeu_Vorschlag again, so
    // the number just stored is no longer the proposal.
    DefinitionWechsel();
    frame::fokussieren(m_dbEditKNr);
}

} // namespace zelo::accounting
