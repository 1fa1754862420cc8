/*
 * Builds the dialog that takes the name of a new special function. The constructor adds one input
 * field and a check, run when the field is left, that refuses a blank name. speichern overrides
 * the Eingabedialog hook and hands the text to Sonderfunktion_anlegen, which receives the address
 * of m_nr for neueNr to return.
 */
#include "TFStammSonderfktNeu.h"

#include "frame/AppContext.h"
#include "master/Funktionstraeger.h"

#include <QLineEdit>

namespace zelo::master {

TFStammSonderfktNeu::TFStammSonderfktNeu(frame::AppContext &ctx, QWidget *parent)
    : Eingabedialog(ctx, QStringLiteral("TFStammSonderfktNeu"), QStringLiteral("Sonderfunktion anlegen"),
                    QStringLiteral("SONDERFUNKTION"), parent, QSize(420, 130))
{
    m_edit = formular().eingabe(QStringLiteral("Bezeichnung"), QStringLiteral("&Bezeichnung:"));
    // Leaving the empty field (other than towards Abbrechen) is refused.
    pruefenBeimVerlassen(m_edit,
                         [this] {
                             // Text made only of spaces counts as empty, so "  " is refused just
                             // like "".
                             if (!m_edit->text().trimmed().isEmpty())
                                 return true;
                             m_ctx.dialogs.information(SonderfunktionMeldung::BezeichnungFehlt);
                             return false;
                         },
                         {});
}

store::Result TFStammSonderfktNeu::speichern()
{
    // The text goes to the store as typed, without the trimming the leave check applied.
    return Sonderfunktion_anlegen(m_ctx.db, m_edit->text(), &m_nr);
}

} // namespace zelo::master
