/*
 * Dialog that books the opening balance of one account. It collects date, amount and debit/credit
 * side and hands them, with the account key and the context's clock, to EBWert_setzen. The side
 * uses two radio buttons in a group box added as one form row. The date text is written back after
 * saving.
 */
#include "TFBuchBuchEBWertSetzen.h"

#include "accounting/EBWert.h"
#include "frame/AppContext.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace zelo::accounting {

TFBuchBuchEBWertSetzen::TFBuchBuchEBWertSetzen(frame::AppContext &ctx, qint64 ikNr, QWidget *parent)
    : Eingabedialog(ctx, QStringLiteral("TFBuchBuchEBWertSetzen"), QStringLiteral("Eröffnungsbilanzwert buchen"),
                    QStringLiteral("KONTO"), parent, QSize(360, 200)),
      m_ikNr(ikNr)
{
    m_datum = formular().eingabe(QStringLiteral("Datum"), QStringLiteral("Datum:"), frame::Format::Datum);
    m_betrag = formular().eingabe(QStringLiteral("EBWert"), QStringLiteral("EB-Wert:"));
    auto *seite = new QGroupBox(this);
    seite->setObjectName(QStringLiteral("RadioGroupEBWertKz"));
    auto *zeile = new QHBoxLayout(seite);
    m_soll = new QRadioButton(QStringLiteral("&Soll"), seite);
    m_soll->setObjectName(QStringLiteral("RadioSoll"));
    m_haben = new QRadioButton(QStringLiteral("&Haben"), seite);
    m_haben->setObjectName(QStringLiteral("RadioHaben"));
    zeile->addWidget(m_soll);
    zeile->addWidget(m_haben);
    formular().zeile(QStringLiteral("Seite:"), seite, QStringLiteral("EBWertKz"));
}

store::Result TFBuchBuchEBWertSetzen::speichern()
{
    // Neither radio button starts checked, so the side reaches EBWert_setzen as an empty string
    // unless the user picks one; otherwise it is 's' for Soll or 'h' for Haben.
    EBWerteingabe e{m_datum->text(), m_betrag->text(),
                    m_soll->isChecked() ? QStringLiteral("s")
                                        : (m_haben->isChecked() ? QStringLiteral("h") : QString())};
    const store::Result r = EBWert_setzen(ctx().db, m_ikNr, e, ctx().today(), ctx().now());
    // Written back even when the result is an error, so any change EBWert_setzen made to the date
    // text stays visible.
    m_datum->setText(e.datum);
    return r;
}

} // namespace zelo::accounting
