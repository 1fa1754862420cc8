/*
 * One dialog class serves three small edits of a single meter, chosen by Was: its price category,
 * its credit, or its two free bill items. name and titel pick the screen name and window title for
 * that edit. The constructor creates only the fields of the chosen edit and leaves the other
 * pointers null. speichern branches on the same m_was, so it reads only fields that exist. Each
 * branch saves through its own store function, keyed by the meter's izNr taken from the
 * Zaehlerliste at construction.
 */
#include "TFAbWasserZeile.h"

#include "Zahleneingabe.h"
#include "billing/Zaehler.h"
#include "frame/Allgemein.h"
#include "frame/AppContext.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace zelo::billing {

namespace {
// FreiePosten leaves the switch and reaches the shared return, so any Was value not listed also
// gets the free-items screen name.
QString name(const Zaehlerart &art, TFAbWasserZeile::Was was)
{
    switch (was) {
    case TFAbWasserZeile::Was::Preis:
        return art.bildschirm(QStringLiteral("ZVPreis"));
    case TFAbWasserZeile::Was::Guthaben:
        return art.bildschirm(QStringLiteral("ZGut"));
    case TFAbWasserZeile::Was::FreiePosten:
        break;
    }
    return art.bildschirm(QStringLiteral("ZFRP"));
}

// Uses the same fall-through as name: FreiePosten and any unlisted value get the free-items title.
QString titel(const Zaehlerart &art, TFAbWasserZeile::Was was)
{
    switch (was) {
    case TFAbWasserZeile::Was::Preis:
        return art.wort + QStringLiteral(": ") + art.preiswort;
    case TFAbWasserZeile::Was::Guthaben:
        return art.wort + QStringLiteral(": Zählerguthaben");
    case TFAbWasserZeile::Was::FreiePosten:
        break;
    }
    return art.wort + QStringLiteral("abrechnung: Freie Rechnungsposten");
}
} // namespace

TFAbWasserZeile::TFAbWasserZeile(frame::AppContext &ctx, const Zaehlerart &art, const Zaehlerliste &zaehler, Was was,
                                 QWidget *parent)
    : Eingabedialog(ctx, name(art, was), titel(art, was), art.register_, parent, QSize(460, 240)), m_art(art),
      m_izNr(zaehler.izNr), m_was(was)
{
    frame::Formular &f = formular();
    f.anzeige(QStringLiteral("ZBezAnzeige"), QStringLiteral("Zähler:"))->setText(zaehler.zbez);
    if (was == Was::Preis) {
        const Einstellungen e = Einstellungen_lesen(ctx.db, art).value;
        m_vpreis = f.auswahl(QStringLiteral("VPreis"), art.preiswort + QLatin1Char(':'));
        // Items 1 to 3 show the three configured prices in quotes. The euro sign is written here
        // directly, not taken from ctx.currencySymbol.
        for (int i = 1; i <= 3; ++i)
            m_vpreis->addItem(QLatin1Char('"') + frame::Betragstext(QStringLiteral("€"), e.preis(i)) +
                              QLatin1Char('"'));
        // A stored category outside 1..3 is clamped before it becomes an index, so 0 selects the
        // first item and 5 the third.
        m_vpreis->setCurrentIndex(std::clamp(zaehler.vpreis, 1, 3) - 1);
    } else if (was == Was::Guthaben) {
        m_guthaben = f.eingabe(QStringLiteral("Guthaben"), QStringLiteral("Guthaben:"), frame::Format::Betrag);
        m_guthaben->setText(zaehler.guthaben.toText());
    } else {
        m_text1 = f.eingabe(QStringLiteral("TextInd1"), QStringLiteral("Rechnungstext 1:"));
        m_text1->setText(zaehler.text1);
        m_betrag1 = f.eingabe(QStringLiteral("BetragInd1"), QStringLiteral("Betrag 1:"), frame::Format::Betrag);
        m_betrag1->setText(zaehler.betrag1.toText());
        m_text2 = f.eingabe(QStringLiteral("TextInd2"), QStringLiteral("Rechnungstext 2:"));
        m_text2->setText(zaehler.text2);
        m_betrag2 = f.eingabe(QStringLiteral("BetragInd2"), QStringLiteral("Betrag 2:"), frame::Format::Betrag);
        m_betrag2->setText(zaehler.betrag2.toText());
    }
}

store::Result TFAbWasserZeile::speichern()
{
    using store::Result;
    // Combo index 0..2 is saved as category 1..3.
    if (m_was == Was::Preis)
        return Preiskategorie_setzen(m_ctx.db, m_art, m_izNr, m_vpreis->currentIndex() + 1);
    if (m_was == Was::Guthaben) {
        // betragLesen would read an empty text as zero, so an empty credit is refused here before
        // parsing.
        if (m_guthaben->text().trimmed().isEmpty())
            return Result::failure(QStringLiteral("Bitte einen Wert eingeben!"), QStringLiteral("Guthaben"));
        store::Currency g;
        ZELO_TRY(betragLesen(m_guthaben->text(), QStringLiteral("Guthaben"), &g));
        return Guthaben_setzen(m_ctx.db, m_art, m_izNr, g);
    }
    // In the free items an empty amount is saved as zero, and the texts are saved as typed.
    store::Currency b1, b2;
    ZELO_TRY(betragLesen(m_betrag1->text(), QStringLiteral("BetragInd1"), &b1));
    ZELO_TRY(betragLesen(m_betrag2->text(), QStringLiteral("BetragInd2"), &b2));
    return Freie_Posten_setzen(m_ctx.db, m_art, m_izNr, m_text1->text(), b1, m_text2->text(), b2);
}

} // namespace zelo::billing
