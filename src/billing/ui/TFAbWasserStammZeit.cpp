/*
 * Chooses whether the billing period of business year jahr ends in the previous or in the current
 * year, and stores the choice with Abrechnungszeitraum_festlegen. Zeitraum_anlegen runs first, and
 * its zaehler2 decides which button is preselected. The two labels name the years of the first and
 * second reading and follow the selection.
 */
#include "TFAbWasserStammZeit.h"

#include "billing/Zaehler.h"
#include "frame/AppContext.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace zelo::billing {

TFAbWasserStammZeit::TFAbWasserStammZeit(frame::AppContext &ctx, const Zaehlerart &art, int jahr, QWidget *parent)
    : Eingabedialog(ctx, art.bildschirm(QStringLiteral("StammZeit")),
                    art.wort + QStringLiteral("abrechnung: Abrechnungszeitraum"), {}, parent, QSize(420, 220)),
      m_art(art), m_jahr(jahr)
{
    auto *gruppe = new QGroupBox(QStringLiteral("Abrechnungszeitraum"), this);
    gruppe->setObjectName(QStringLiteral("RadioGroupAbrechnungszeitraum"));
    auto *l = new QHBoxLayout(gruppe);
    m_vorjahr = new QRadioButton(QStringLiteral("&%1").arg(jahr - 1), gruppe);
    m_vorjahr->setObjectName(QStringLiteral("RadioVorjahr"));
    // The mnemonic goes before the fourth character, e.g. 2024 becomes "202&4", while the previous
    // year gets it before its first digit.
    m_aktuell = new QRadioButton(QStringLiteral("%1").arg(jahr).insert(3, QLatin1Char('&')), gruppe);
    m_aktuell->setObjectName(QStringLiteral("RadioAktuell"));
    l->addWidget(m_vorjahr);
    l->addWidget(m_aktuell);
    m_label1 = new QLabel(this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label2 = new QLabel(this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    inhalt()->addWidget(gruppe);
    inhalt()->addWidget(m_label1);
    inhalt()->addWidget(m_label2);

    const store::Read<Zeitraum> z = Zeitraum_anlegen(ctx.db, art, jahr);
    if (!z.ok())
        ctx.dialogs.error(z.result.message);
    (z.value.zaehler2 == jahr ? m_aktuell : m_vorjahr)->setChecked(true);
    // Only m_aktuell is connected: both buttons share the group and toggle together, so this one
    // signal covers either choice.
    connect(m_aktuell, &QRadioButton::toggled, this, &TFAbWasserStammZeit::labelsSetzen);
    labelsSetzen();
}

void TFAbWasserStammZeit::labelsSetzen()
{
    // E.g. jahr 2024 with the current year checked gives readings in 2023 and 2024; with the
    // previous year checked, 2022 and 2023.
    const int z2 = m_aktuell->isChecked() ? m_jahr : m_jahr - 1;
    m_label1->setText(QStringLiteral("1. Ablesung im Jahr %1").arg(z2 - 1));
    m_label2->setText(QStringLiteral("2. Ablesung im Jahr %1").arg(z2));
}

store::Result TFAbWasserStammZeit::speichern()
{
    return Abrechnungszeitraum_festlegen(m_ctx.db, m_art, m_jahr, m_aktuell->isChecked());
}

} // namespace zelo::billing
