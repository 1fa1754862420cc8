/*
 * Creates a new meter for a garden that has none yet. It takes the meter number, first reading
 * date and level, a starting credit and a price category from 1 to 3. The constructor fills the
 * garden choice from Gaerten_ohne_Zaehler and sets checks that run when the user leaves the date
 * and level fields. preisZeigen keeps the price label in step with the category combo. speichern
 * collects the fields into a NeuerZaehler and passes it to Zaehler_anlegen together with &m_izNr,
 * the value that neuerZaehler returns afterwards.
 */
#include "TFAbWasserZVerNeu.h"

#include "Zahleneingabe.h"
#include "billing/Zaehler.h"
#include "billing/Zaehlerliste.h"
#include "frame/Allgemein.h"
#include "frame/AppContext.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelo::billing {

TFAbWasserZVerNeu::TFAbWasserZVerNeu(frame::AppContext &ctx, const Zaehlerart &art, QWidget *parent)
    : Eingabedialog(ctx, art.bildschirm(QStringLiteral("ZVerNeu")), art.wort + QStringLiteral(": Neuer Zähler"),
                    art.register_, parent, QSize(460, 320)),
      m_art(art)
{
    frame::Formular &f = formular();
    m_zbez = f.eingabe(QStringLiteral("ZBez"), QStringLiteral("Zählernummer:"));
    m_garten = f.auswahl(QStringLiteral("GNr"), QStringLiteral("Garten:"));
    const auto gaerten = Gaerten_ohne_Zaehler(ctx.db, art);
    for (const auto &[gnr, gbez] : gaerten.value)
        m_garten->addItem(gbez, gnr);
    // No garden is preselected. If the combo is left unchosen, currentData() is invalid and
    // speichern sends an empty gnr.
    m_garten->setCurrentIndex(-1);
    m_datum = f.eingabe(QStringLiteral("Ablesedatum"), QStringLiteral("Ablesedatum:"), frame::Format::Datum);
    m_stand = f.eingabe(QStringLiteral("Stand"), QStringLiteral("Anfangszählerstand:"), frame::Format::Text);
    m_guthaben = f.eingabe(QStringLiteral("Guthaben"), QStringLiteral("Guthaben:"), frame::Format::Betrag);
    m_vpreis = f.auswahl(QStringLiteral("VPreis"), art.preiswort + QLatin1Char(':'));
    m_vpreis->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    m_preis = f.anzeige(QStringLiteral("Preis"), QStringLiteral("Preis:"));
    // preisZeigen runs on every change of the category and once now, so the label already shows
    // the price of the first item before any signal fires.
    connect(m_vpreis, &QComboBox::currentIndexChanged, this, &TFAbWasserZVerNeu::preisZeigen);
    preisZeigen();
    // If the garden list could not be read, OK is disabled, so no meter can be created from an
    // incomplete list.
    if (!gaerten.ok()) {
        ctx.dialogs.error(QStringLiteral("Fehler in den Zählerdaten: Keine Eingabe möglich!"));
        bitBtnOK()->setEnabled(false);
    }
    // Datum_pruefen writes the normalised text back into the field, so "1.1.08" is shown as
    // "01.01.2008". Only after that is the text parsed as dd.MM.yyyy and compared with today, and
    // a later date is refused.
    pruefenBeimVerlassen(m_datum, std::function<bool()>([this] {
                             QString text = m_datum->text();
                             if (!frame::Datum_pruefen(m_ctx, text))
                                 return false;
                             m_datum->setText(text);
                             if (QDate::fromString(text, QStringLiteral("dd.MM.yyyy")) > m_ctx.today()) {
                                 m_ctx.dialogs.error(QStringLiteral("Ablesedatum darf nicht in der Zukunft liegen!"));
                                 return false;
                             }
                             return true;
                         }),
                         {});
    // An empty level passes this check because it has no value. Only a parsed number below zero is
    // refused, and a text that is no number fails through ZELO_TRY.
    pruefenBeimVerlassen(m_stand, [this] {
        std::optional<double> v;
        ZELO_TRY(zahlLesen(m_stand->text(), QStringLiteral("Stand"), &v));
        if (v && *v < 0)
            return store::Result::failure(QStringLiteral("Zählerstand muß größer oder gleich Null sein!"));
        return store::Result::success();
    });
}

void TFAbWasserZVerNeu::preisZeigen()
{
    const Einstellungen e = Einstellungen_lesen(m_ctx.db, m_art).value;
    // The combo index 0..2 stands for price category 1..3. The settings are read again on every
    // change.
    m_preis->setText(frame::Betragstext(m_ctx.currencySymbol, e.preis(m_vpreis->currentIndex() + 1)));
}

store::Result TFAbWasserZVerNeu::speichern()
{
    NeuerZaehler z;
    z.bezeichnung = m_zbez->text();
    z.gnr = m_garten->currentData().toString();
    z.ablesedatum = m_datum->text();
    ZELO_TRY(zahlLesen(m_stand->text(), QStringLiteral("Stand"), &z.stand));
    ZELO_TRY(betragLesen(m_guthaben->text(), QStringLiteral("Guthaben"), &z.guthaben));
    // The same index-to-category mapping as in preisZeigen: index 0 is saved as category 1.
    z.vpreis = m_vpreis->currentIndex() + 1;
    return Zaehler_anlegen(m_ctx.db, m_art, z, m_ctx.today(), &m_izNr);
}

} // namespace zelo::billing
