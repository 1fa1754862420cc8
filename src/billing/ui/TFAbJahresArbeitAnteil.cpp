/*
 * Dialog for one share amount: the edit is checked when it is left, and speichern parses it into
 * m_wert, which betrag() returns once the dialog has been accepted.
 */
#include "TFAbJahresArbeitAnteil.h"

#include "billing/Gemeinschaftsarbeit.h"

#include <QLineEdit>

namespace zelo::billing {

TFAbJahresArbeitAnteil::TFAbJahresArbeitAnteil(frame::AppContext &ctx, QWidget *parent)
    : Eingabedialog(ctx, QStringLiteral("TFAbJahresArbeitAnteil"), QStringLiteral("Anteil "), QStringLiteral("ARBEIT"),
                    parent, QSize(320, 130))
{
    // The share is typed into the edit buffer ResCurr; no row keeps it.
    m_betrag = formular().eingabe(QStringLiteral("ResCurr"), QStringLiteral("&Anteil "));
    // Leaving the field only validates; the parsed value is thrown away, so m_wert changes only in
    // speichern.
    pruefenBeimVerlassen(m_betrag,
                         [this]() -> store::Result {
                             Currency wert;
                             return Arbeitsbetrag_aus_Text(m_betrag->text(), QStringLiteral("ResCurr"), &wert);
                         },
                         {});
}

store::Result TFAbJahresArbeitAnteil::speichern()
{
    return Arbeitsbetrag_aus_Text(m_betrag->text(), QStringLiteral("ResCurr"), &m_wert);
}

} // namespace zelo::billing
