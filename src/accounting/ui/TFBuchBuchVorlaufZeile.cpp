/*
 * Asks for an insert line in an integer field. It leaves the whole check to the shared
 * Belegerfassung: speichern passes the raw text and m_zeile to Einfuegezeile_pruefen and returns
 * its result.
 */
#include "TFBuchBuchVorlaufZeile.h"

#include "accounting/Belegerfassung.h"

#include <QLineEdit>

namespace zelo::accounting {

TFBuchBuchVorlaufZeile::TFBuchBuchVorlaufZeile(frame::AppContext &ctx, Belegerfassung &erfassung, QWidget *parent)
    : Eingabedialog(ctx, QStringLiteral("TFBuchBuchVorlaufZeile"), QStringLiteral("Zeile"), {}, parent,
                    QSize(300, 120)),
      m_erfassung(erfassung)
{
    m_edit =
        formular().eingabe(QStringLiteral("Zeile"), QStringLiteral("Einfügen in Zeile: "), frame::Format::Ganzzahl);
}

store::Result TFBuchBuchVorlaufZeile::speichern()
{
    return m_erfassung.Einfuegezeile_pruefen(m_edit->text(), m_zeile);
}

} // namespace zelo::accounting
