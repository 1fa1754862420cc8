/*
 * Dialog for an individual insurance amount. pruefen parses the text with the same rules as
 * community-work amounts and rejects any value not above zero. It runs when the field is left,
 * with an information message, and in speichern, which keeps the value in m_wert for betrag().
 */
#include "TFAbJahresVersicherungBeitragInd.h"

#include "billing/Gemeinschaftsarbeit.h"
#include "billing/Jahreszuordnung.h"
#include "frame/AppContext.h"

#include <QLabel>
#include <QLineEdit>

namespace zelo::billing {

TFAbJahresVersicherungBeitragInd::TFAbJahresVersicherungBeitragInd(frame::AppContext &ctx, const QString &versicherung,
                                                                   const QString &person, QWidget *parent)
    : Eingabedialog(ctx, QStringLiteral("TFAbJahresVersicherungBeitragInd"), QStringLiteral("Individualbeitrag"),
                    QStringLiteral("MITGLIED_VERSICHERUNG"), parent, QSize(420, 180))
{
    auto *v = formular().anzeige(QStringLiteral("Versicherung"), QStringLiteral("Versicherung:"));
    v->setText(versicherung);
    auto *p = formular().anzeige(QStringLiteral("Person"), QStringLiteral("Person:"));
    p->setText(person);
    m_betrag = formular().eingabe(QStringLiteral("Betrag"), QStringLiteral("&Betrag:"));
    // When the field is left, a failure is shown as information and the check returns false; the
    // parsed value is thrown away.
    pruefenBeimVerlassen(m_betrag,
                         [this] {
                             store::Currency wert;
                             const store::Result r = pruefen(&wert);
                             if (!r)
                                 this->ctx().dialogs.information(r.message);
                             return bool(r);
                         },
                         {});
}

store::Result TFAbJahresVersicherungBeitragInd::pruefen(store::Currency *wert) const
{
    ZELO_TRY(Arbeitsbetrag_aus_Text(m_betrag->text(), QStringLiteral("Betrag"), wert));
    // Zero and negative stored values fail with the field name "Betrag", so the input can get the
    // focus.
    if (wert->stored() <= 0)
        return store::Result::failure(BeitragGroesserNullMeldung, QStringLiteral("Betrag"));
    return store::Result::success();
}

store::Result TFAbJahresVersicherungBeitragInd::speichern()
{
    // Writes m_wert even when the check fails, so betrag() is meaningful only after the dialog was
    // accepted.
    return pruefen(&m_wert);
}

} // namespace zelo::billing
