/*
 * Edits the main meter's consumption for a meter kind and shows the summed consumption and the
 * shrinkage as read-only numbers. The screen name is ZVerHWW for water and ZVerHEW for any other
 * kind. The constructor reads the stored settings once to fill all three fields. speichern parses
 * the typed number and stores it with Hauptverbrauch_setzen.
 */
#include "TFAbWasserZVerHWW.h"

#include "Zahleneingabe.h"
#include "billing/Zaehler.h"
#include "frame/AppContext.h"

#include <QLabel>
#include <QLineEdit>

namespace zelo::billing {

TFAbWasserZVerHWW::TFAbWasserZVerHWW(frame::AppContext &ctx, const Zaehlerart &art, QWidget *parent)
    : Eingabedialog(ctx, art.bildschirm(art.istWasser() ? QStringLiteral("ZVerHWW") : QStringLiteral("ZVerHEW")),
                    art.hauptzaehler, {}, parent, QSize(420, 200)),
      m_art(art)
{
    const Einstellungen e = Einstellungen_lesen(ctx.db, art).value;
    m_haupt = formular().eingabe(QStringLiteral("Hauptverbrauch"), QStringLiteral("Verbrauch Hauptzähler:"));
    m_haupt->setText(zahlText(e.hauptverbrauch));
    formular()
        .anzeige(QStringLiteral("Summenverbrauch"), QStringLiteral("Summenverbrauch:"))
        ->setText(zahlText(e.summenverbrauch));
    formular().anzeige(QStringLiteral("Schwund"), QStringLiteral("Schwund:"))->setText(zahlText(e.schwund));
}

store::Result TFAbWasserZVerHWW::speichern()
{
    const QString feld = QStringLiteral("Hauptverbrauch");
    const QString bitte = QStringLiteral("Bitte einen Verbrauch eingeben!");
    std::optional<double> v;
    ZELO_TRY(zahlLesen(m_haupt->text(), feld, &v, bitte));
    // zahlLesen gives no value for an empty text. An empty field is therefore refused here, with
    // the same message that a text which is no number gets.
    if (!v)
        return store::Result::failure(bitte, feld);
    return Hauptverbrauch_setzen(m_ctx.db, m_art, *v);
}

} // namespace zelo::billing
