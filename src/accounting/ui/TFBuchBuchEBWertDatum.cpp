/*
 * Dialog that resets one account's opening balance: the constructor presets the date field with
 * today, and speichern hands the date, account key and the context's clock to
 * EBWert_zuruecksetzen.
 */
#include "TFBuchBuchEBWertDatum.h"

#include "accounting/EBWert.h"
#include "frame/AppContext.h"

#include <QLineEdit>

namespace zelo::accounting {

TFBuchBuchEBWertDatum::TFBuchBuchEBWertDatum(frame::AppContext &ctx, qint64 ikNr, QWidget *parent)
    : Eingabedialog(ctx, QStringLiteral("TFBuchBuchEBWertDatum"), QStringLiteral("EB-Wert zurücksetzen"), {}, parent,
                    QSize(320, 120)),
      m_ikNr(ikNr)
{
    m_datum = formular().eingabe(QStringLiteral("Datum"), QStringLiteral("Buchungsdatum"), frame::Format::Datum);
    m_datum->setText(ctx.today().toString(QStringLiteral("dd.MM.yyyy")));
}

store::Result TFBuchBuchEBWertDatum::speichern()
{
    QString datum = m_datum->text();
    const store::Result r = EBWert_zuruecksetzen(ctx().db, m_ikNr, datum, ctx().today(), ctx().now());
    // The non-const copy is written back after the call, also on failure, so any change the call
    // makes to the date text is shown.
    m_datum->setText(datum);
    return r;
}

} // namespace zelo::accounting
