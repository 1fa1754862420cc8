/*
 * Asks for the billing date of new bills, prefilled with the hub's date held by reference. The
 * Heute button puts today into the field. pruefen checks the date when the field is left and again
 * on save. speichern writes an accepted date back into the hub's string and closes the dialog
 * itself. gespeichert is empty, so the base does not close after a refused date.
 */
#include "TFAbWasserAbDatum.h"

#include "billing/Einzelabrechnung.h"
#include "frame/Allgemein.h"
#include "frame/AppContext.h"

#include <QLineEdit>
#include <QPushButton>

namespace zelo::billing {

TFAbWasserAbDatum::TFAbWasserAbDatum(frame::AppContext &ctx, const Zaehlerart &art, QString &rdatum, QWidget *parent)
    : Eingabedialog(ctx, art.bildschirm(QStringLiteral("AbDatum")), art.wort + QStringLiteral("abrechnung"), {}, parent,
                    QSize(380, 160)),
      m_rdatum(rdatum)
{
    m_datum = formular().eingabe(QStringLiteral("RDatum"), QStringLiteral("&Rechnungsdatum:"), frame::Format::Datum);
    m_datum->setText(rdatum);
    QPushButton *heute = knopf(QStringLiteral("BitBtnHeute"), QStringLiteral("&Heute"));
    connect(heute, &QPushButton::clicked, this, &TFAbWasserAbDatum::BitBtnHeuteClick);
    pruefenBeimVerlassen(m_datum, std::function<bool()>([this] { return pruefen(); }), {heute});
}

void TFAbWasserAbDatum::BitBtnHeuteClick()
{
    m_datum->setText(m_ctx.today().toString(QStringLiteral("dd.MM.yyyy")));
}

bool TFAbWasserAbDatum::pruefen()
{
    QString text = m_datum->text();
    if (!frame::Datum_pruefen(m_ctx, text))
        return false;
    // Datum_pruefen may rewrite the text it receives, so the rewritten date is put back before the
    // billing-date check.
    m_datum->setText(text);
    const store::Result r = Rechnungsdatum_pruefen(m_ctx.db, text);
    if (!r)
        m_ctx.dialogs.error(r.message);
    return r.ok;
}

store::Result TFAbWasserAbDatum::speichern()
{
    if (!pruefen()) {
        frame::fokussieren(m_datum);
        // A refused date returns success so no second error appears; the focus goes back to the
        // field and the dialog stays open.
        return store::Result::success();
    }
    m_rdatum = m_datum->text();
    accept();
    return store::Result::success();
}

void TFAbWasserAbDatum::gespeichert() {}

} // namespace zelo::billing
