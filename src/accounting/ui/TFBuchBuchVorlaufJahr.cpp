/*
 * Dialog that asks for a booking year. The field starts with the given calendar year, fully
 * selected. On saving, the typed text, the year-end passed in and m_jahr go to
 * Buchungsjahr_pruefen, whose result decides the outcome.
 */
#include "TFBuchBuchVorlaufJahr.h"

#include "accounting/Belegerfassung.h"

#include <QLineEdit>

namespace zelo::accounting {

TFBuchBuchVorlaufJahr::TFBuchBuchVorlaufJahr(frame::AppContext &ctx, int kalenderjahr, int jahresabschluss,
                                             QWidget *parent)
    : Eingabedialog(ctx, QStringLiteral("TFBuchBuchVorlaufJahr"), QStringLiteral("Buchungsjahr"), {}, parent,
                    QSize(300, 120)),
      m_jahresabschluss(jahresabschluss)
{
    m_edit = formular().eingabe(QStringLiteral("Jahr"), QStringLiteral("Buchungsjahr:"), frame::Format::Jahr);
    m_edit->setText(QString::number(kalenderjahr));
    // Selecting the preset lets the first keystroke replace it.
    m_edit->selectAll();
}

store::Result TFBuchBuchVorlaufJahr::speichern()
{
    return Buchungsjahr_pruefen(m_edit->text(), m_jahresabschluss, m_jahr);
}

} // namespace zelo::accounting
