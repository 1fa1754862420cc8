/*
 * Offers the four billing methods as radio buttons and stores the code of the checked one for the
 * year. Verfahren and Texte pair by index, so both arrays must keep the same order and length,
 * which the loops rely on.
 */
#include "TFAbWasserStammAb.h"

#include "billing/Zaehler.h"
#include "frame/AppContext.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zelo::billing {

namespace {
const char *const Verfahren[] = {"-", "o", "p", "s"};
const char *const Texte[] = {"keine Zählerabrechnung", "Zählerabrechnung", "Zählerabrechnung mit Schwundpauschale",
                             "Zählerabrechnung mit verbrauchsabhängiger Aufteilung des Schwundes"};
} // namespace

TFAbWasserStammAb::TFAbWasserStammAb(frame::AppContext &ctx, const Zaehlerart &art, int jahr, QWidget *parent)
    : Eingabedialog(ctx, art.bildschirm(QStringLiteral("StammAb")), art.wort + QStringLiteral(": Abrechnungsverfahren"),
                    {}, parent, QSize(520, 260)),
      m_art(art), m_jahr(jahr)
{
    auto *gruppe = new QGroupBox(QStringLiteral("Abrechnungsverfahren"), this);
    gruppe->setObjectName(QStringLiteral("RadioGroupAbrechnungsverfahren"));
    auto *l = new QVBoxLayout(gruppe);
    const QString aktuell = Einstellungen_lesen(ctx.db, art).value.verfahren;
    for (int i = 0; i < 4; ++i) {
        auto *k = new QRadioButton(frame::mitKuerzel(this, QString::fromUtf8(Texte[i])), gruppe);
        k->setObjectName(QStringLiteral("RadioVerfahren") + QString::fromLatin1(Verfahren[i]));
        // The button whose code equals the stored method is checked; an unknown code leaves none
        // checked, which speichern then refuses.
        k->setChecked(aktuell == QLatin1String(Verfahren[i]));
        l->addWidget(k);
        m_knoepfe << k;
    }
    inhalt()->addWidget(gruppe);
}

store::Result TFAbWasserStammAb::speichern()
{
    // The first checked button's index picks the code, e.g. index 2 stores "p".
    for (int i = 0; i < m_knoepfe.size(); ++i)
        if (m_knoepfe[i]->isChecked())
            return Abrechnungsverfahren_setzen(m_ctx.db, m_art, m_jahr, QString::fromLatin1(Verfahren[i]));
    return store::Result::failure(QStringLiteral("Bitte ein Abrechnungsverfahren wählen!"));
}

} // namespace zelo::billing
