/*
 * Changes only an account's name. The constructor reads the account by its internal key and shows
 * its number. speichern writes the edited name back through Kontenbeschriftung_aendern.
 */
#include "TFBuchStammKPlanTextAendern.h"

#include "accounting/Kontenplan.h"
#include "frame/AppContext.h"

#include <QLabel>
#include <QLineEdit>

namespace zelo::accounting {

TFBuchStammKPlanTextAendern::TFBuchStammKPlanTextAendern(frame::AppContext &ctx, qint64 ikNr, QWidget *parent)
    : Eingabedialog(ctx, QStringLiteral("TFBuchStammKPlanTextAendern"),
                    QStringLiteral("Kontenplan: Kontenbeschriftung ändern"), QStringLiteral("KONTO"), parent,
                    QSize(520, 140)),
      m_ikNr(ikNr)
{
    // A failed read falls back to a default Konto instead of stopping the dialog.
    const Konto konto = Konto_lesen(ctx.db, ikNr).valueOr(Konto{});
    formular().anzeige(QStringLiteral("KNr"), QStringLiteral("Kontonummer:"))->setText(QString::number(konto.kNr));
    m_dbEditBezeichnung = formular().eingabe(QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung:"));
    m_dbEditBezeichnung->setText(konto.bezeichnung);
    setFehlerfeld(m_dbEditBezeichnung);
}

store::Result TFBuchStammKPlanTextAendern::speichern()
{
    return Kontenbeschriftung_aendern(m_ctx.db, m_ikNr, m_dbEditBezeichnung->text());
}

} // namespace zelo::accounting
