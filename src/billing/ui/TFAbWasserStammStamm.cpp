/*
 * Edits the master data of a meter kind: prices, tax rate, annual-invoice flag, advance payment
 * and flat shrinkage charge. The constructor fills the fields from Einstellungen_lesen. speichern
 * reads the settings again, overwrites the edited fields, checks the advance rule and hands the
 * whole record to Stammdaten_speichern, so settings not shown here keep their stored values.
 */
#include "TFAbWasserStammStamm.h"

#include "Zahleneingabe.h"
#include "billing/Zaehler.h"
#include "frame/AppContext.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace zelo::billing {

TFAbWasserStammStamm::TFAbWasserStammStamm(frame::AppContext &ctx, const Zaehlerart &art, QWidget *parent)
    : Eingabedialog(ctx, art.bildschirm(QStringLiteral("StammStamm")),
                    art.wort + QStringLiteral("abrechnung: Stammdaten"), {}, parent, QSize(480, 420)),
      m_art(art)
{
    const Einstellungen e = Einstellungen_lesen(ctx.db, art).value;
    frame::Formular &f = formular();
    m_grund = f.eingabe(QStringLiteral("Grundpreis"), art.grundwort + QLatin1Char(':'), frame::Format::Betrag);
    m_grund->setText(e.grundpreis.toText());
    for (int i = 0; i < 3; ++i) {
        m_preis[i] = f.eingabe(QStringLiteral("VPreis%1").arg(i + 1),
                               QStringLiteral("%1 %2:").arg(art.preiswort).arg(i + 1), frame::Format::Preis4);
        // Unit prices are shown with four decimals, matching the Preis4 format of the field.
        m_preis[i]->setText(zahlText(e.vpreis[i].toDouble(), 4));
    }
    m_steuer = f.eingabe(QStringLiteral("Mehrwertsteuersatz"), QStringLiteral("Umsatzsteuer in Prozent:"));
    m_steuer->setText(zahlText(e.mehrwertsteuersatz));
    m_jahresrechnung = f.schalter(QStringLiteral("Jahresrechnung"), QStringLiteral("Übernahme in die  Jahresrechnung"));
    m_jahresrechnung->setChecked(e.jahresrechnung);
    m_mitProzent = f.schalter(QStringLiteral("CheckBoxProzent"), QStringLiteral("Vorauszahlung in Prozent"));
    m_prozent = f.eingabe(QStringLiteral("VorausProzent"), QStringLiteral("Prozent:"));
    m_prozent->setText(zahlText(e.vorausProzent));
    m_mitPauschale = f.schalter(QStringLiteral("CheckBoxPauschale"), QStringLiteral("Vorauszahlungspauschale"));
    m_pauschale = f.eingabe(QStringLiteral("VorausPauschale"), QStringLiteral("Pauschale:"), frame::Format::Betrag);
    m_pauschale->setText(e.vorausPauschale.toText());
    m_schwund =
        f.eingabe(QStringLiteral("SchwundPauschale"), QStringLiteral("Schwundpauschale:"), frame::Format::Betrag);
    m_schwund->setText(e.schwundPauschale.toText());
    // The flat shrinkage charge belongs to method p only.
    if (e.verfahren != QLatin1String("p")) {
        m_schwund->setVisible(false);
        if (QWidget *l = f.layout()->labelForField(m_schwund))
            l->setVisible(false);
    }
    // The flat amount wins when one is stored or when the percent is zero; e.g. percent 0 and
    // amount 0 start with the flat option checked.
    const bool pauschal = !e.vorausPauschale.isZero() || e.vorausProzent == 0;
    m_mitPauschale->setChecked(pauschal);
    m_mitProzent->setChecked(!pauschal);
    // The two advance rules exclude each other.
    connect(m_mitProzent, &QCheckBox::toggled, this, [this](bool an) {
        // Each handler sets the other box. Setting a box to the value it already has emits no
        // toggled, so the pair does not loop. Unchecking one box checks the other, so exactly one
        // stays checked.
        m_mitPauschale->setChecked(!an);
        if (an)
            m_prozent->setFocus();
    });
    connect(m_mitPauschale, &QCheckBox::toggled, this, [this](bool an) {
        m_mitProzent->setChecked(!an);
        if (an)
            m_pauschale->setFocus();
    });
}

store::Result TFAbWasserStammStamm::speichern()
{
    using store::Result;
    Einstellungen e = Einstellungen_lesen(m_ctx.db, m_art).value;
    const auto betrag = [](QLineEdit *edit, const QString &feld, store::Currency *ziel) {
        return betragLesen(edit->text(), feld, ziel);
    };
    const auto zahl = [](QLineEdit *edit, const QString &feld, double *ziel) {
        std::optional<double> v;
        ZELO_TRY(zahlLesen(edit->text(), feld, &v));
        *ziel = v.value_or(0.0);
        return Result::success();
    };
    ZELO_TRY(betrag(m_grund, QStringLiteral("Grundpreis"), &e.grundpreis));
    for (int i = 0; i < 3; ++i) {
        double p = 0;
        ZELO_TRY(zahl(m_preis[i], QStringLiteral("VPreis%1").arg(i + 1), &p));
        e.vpreis[i] = store::Currency::fromDouble(p);
    }
    ZELO_TRY(zahl(m_steuer, QStringLiteral("Mehrwertsteuersatz"), &e.mehrwertsteuersatz));
    ZELO_TRY(betrag(m_schwund, QStringLiteral("SchwundPauschale"), &e.schwundPauschale));
    ZELO_TRY(zahl(m_prozent, QStringLiteral("VorausProzent"), &e.vorausProzent));
    ZELO_TRY(betrag(m_pauschale, QStringLiteral("VorausPauschale"), &e.vorausPauschale));
    e.jahresrechnung = m_jahresrechnung->isChecked();
    // With the flat option, a zero amount needs confirmation because it sets every meter's advance
    // to zero. Declining refuses and names the amount field. The percent is cleared so that only
    // one rule is stored.
    if (m_mitPauschale->isChecked()) {
        if (e.vorausPauschale.isZero() &&
            !m_ctx.dialogs.askOverwrite(QStringLiteral("Die Vorausszahlung wird für alle Zähler auf Null gesetzt!")))
            return Result::failure(QStringLiteral("Bitte die Vorauszahlungspauschale erfassen!"),
                                   QStringLiteral("VorausPauschale"));
        e.vorausProzent = 0;
    } else {
        // With the percent option the flat amount is cleared, and a percent of 0 is refused,
        // including a percent field that was read as 0.
        e.vorausPauschale = {};
        if (e.vorausProzent == 0) {
            // Shown as a note, not an error; the refusal only puts the cursor there.
            m_ctx.dialogs.information(QStringLiteral("Bitte Prozentzahl erfassen!"));
            return Result::failure(QString(), QStringLiteral("VorausProzent"));
        }
    }
    return Stammdaten_speichern(m_ctx.db, m_art, e);
}

} // namespace zelo::billing
