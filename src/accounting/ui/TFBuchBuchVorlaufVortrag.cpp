/*
 * Carry-forward dialog that collects amount, date, side and account number. On saving, it packs
 * these into a Vortragseingabe and passes it to the shared Belegerfassung through Vortrag_buchen.
 * The side goes as "s" for Soll and "h" for Haben.
 */
#include "TFBuchBuchVorlaufVortrag.h"

#include "accounting/Belegerfassung.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace zelo::accounting {

TFBuchBuchVorlaufVortrag::TFBuchBuchVorlaufVortrag(frame::AppContext &ctx, Belegerfassung &erfassung, QWidget *parent)
    : Eingabedialog(ctx, QStringLiteral("TFBuchBuchVorlaufVortrag"), QStringLiteral("Vortrag"),
                    QStringLiteral("VORBUCHUNG"), parent, QSize(360, 220)),
      m_erfassung(erfassung)
{
    m_betrag = formular().eingabe(QStringLiteral("Betrag"), QStringLiteral("Betrag:"));
    m_datum = formular().eingabe(QStringLiteral("Datum"), QStringLiteral("Datum:"));
    auto *seite = new QGroupBox(this);
    seite->setObjectName(QStringLiteral("RadioGroupBuchungstyp"));
    auto *zeile = new QHBoxLayout(seite);
    m_soll = new QRadioButton(QStringLiteral("&Soll"), seite);
    m_soll->setObjectName(QStringLiteral("RadioSoll"));
    auto *haben = new QRadioButton(QStringLiteral("&Haben"), seite);
    haben->setObjectName(QStringLiteral("RadioHaben"));
    // Soll is the default. Both buttons share one parent, so Qt keeps exactly one of them checked.
    m_soll->setChecked(true);
    zeile->addWidget(m_soll);
    zeile->addWidget(haben);
    formular().zeile(QStringLiteral("Seite:"), seite, QStringLiteral("Buchungstyp"));
    m_konto = formular().eingabe(QStringLiteral("Konto"), QStringLiteral("Kontonummer:"), frame::Format::Ganzzahl);
}

store::Result TFBuchBuchVorlaufVortrag::speichern()
{
    // The brace order must match the member order of Vortragseingabe: amount, date, side, account.
    Vortragseingabe e{m_betrag->text(), m_datum->text(),
                      m_soll->isChecked() ? QStringLiteral("s") : QStringLiteral("h"), m_konto->text()};
    const store::Result r = m_erfassung.Vortrag_buchen(e);
    // The date field is refilled from e.datum whatever r says, so any change Vortrag_buchen makes
    // to e.datum shows up in the dialog.
    m_datum->setText(e.datum);
    return r;
}

} // namespace zelo::accounting
