/*
 * Shows the stored main-meter consumption with the summed consumption and shrinkage taken from the
 * settings, and recalculates them on request. NeuBerechnenClick stores the entered main
 * consumption, runs Schwund_berechnen for the year and then rereads the settings through anzeigen,
 * so the labels show what was stored. speichern changes nothing.
 */
#include "TFAbWasserAbSchwund.h"

#include "Zahleneingabe.h"
#include "billing/Zaehlerabrechnung.h"
#include "frame/AppContext.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelo::billing {

TFAbWasserAbSchwund::TFAbWasserAbSchwund(frame::AppContext &ctx, const Zaehlerart &art, int jahr, QWidget *parent)
    : Eingabedialog(ctx, art.bildschirm(QStringLiteral("AbSchwund")), art.wort + QStringLiteral(": Schwundberechnung"),
                    {}, parent, QSize(460, 260)),
      m_art(art), m_jahr(jahr)
{
    m_haupt = formular().eingabe(QStringLiteral("Hauptverbrauch"), QStringLiteral("Verbrauch Hauptzähler:"));
    m_summe = formular().anzeige(QStringLiteral("Summenverbrauch"), QStringLiteral("Summenverbrauch:"));
    m_schwund = formular().anzeige(QStringLiteral("Schwund"), QStringLiteral("Schwund:"));
    m_eingegangen = formular().anzeige(QStringLiteral("Eingegangen"), QStringLiteral("Verbrauchsdaten:"));
    QPushButton *neu = knopf(QStringLiteral("BitBtnNeuBerechnen"), QStringLiteral("&Neu Berechnen"));
    neu->setToolTip(QStringLiteral("Differenz für alle Kolonieen neu berechnen"));
    connect(neu, &QPushButton::clicked, this, &TFAbWasserAbSchwund::NeuBerechnenClick);
    // The main-meter field is filled only here; anzeigen refreshes just the derived labels, so
    // what the user typed is not overwritten.
    m_haupt->setText(zahlText(Einstellungen_lesen(ctx.db, art).value.hauptverbrauch));
    anzeigen();
}

void TFAbWasserAbSchwund::anzeigen()
{
    const Einstellungen e = Einstellungen_lesen(m_ctx.db, m_art).value;
    m_summe->setText(zahlText(e.summenverbrauch));
    m_schwund->setText(zahlText(e.schwund));
}

void TFAbWasserAbSchwund::NeuBerechnenClick()
{
    const QString feld = QStringLiteral("Hauptverbrauch");
    const QString bitte = QStringLiteral("Bitte einen Verbrauch > 0 eingeben!");
    std::optional<double> v;
    const store::Result gelesen = zahlLesen(m_haupt->text(), feld, &v, bitte);
    // A read that succeeds without a value gets the same request for a consumption above zero as a
    // failed read.
    if (!gelesen || !v) {
        fehlerZeigen(gelesen ? store::Result::failure(bitte, feld) : gelesen);
        return;
    }
    store::Result r = Hauptverbrauch_setzen(m_ctx.db, m_art, *v);
    Schwundergebnis s;
    if (r)
        r = Schwund_berechnen(m_ctx.db, m_art, m_jahr, &s);
    // Redrawn even on failure, because the main consumption may already be stored when the
    // calculation fails.
    anzeigen();
    if (!r) {
        // Failures whose message asks for the billing period are shown as a note, all others as
        // errors.
        if (r.message.startsWith(QLatin1String("Bitte Abrechnungszeitraum")))
            m_ctx.dialogs.information(r.message);
        else
            fehlerZeigen(r);
        return;
    }
    // E.g. 38 of 40 meters gives "eingegangen 38 von 40 Zählern" and then the warning, since 38 <
    // 40.
    m_eingegangen->setText(QStringLiteral("eingegangen %1 von %2 Zählern").arg(s.eingegangen).arg(s.anzahlZaehler));
    if (s.eingegangen < s.anzahlZaehler)
        m_ctx.dialogs.warning(QStringLiteral("Es liegen nicht für alle Zähler Verbrauchsdaten vor!"));
}

store::Result TFAbWasserAbSchwund::speichern()
{
    return store::Result::success();
}

} // namespace zelo::billing
