/*
 * Binds the shared folder screen to a DBOrdnerEinspielen run and reports its outcome in the
 * heading.
 */
#include "TFDBOrdner.h"

#include "frame/AppContext.h"

#include <QLabel>

namespace zelo::maintenance {

TFDBOrdner::TFDBOrdner(frame::AppContext &ctx, QWidget *parent)
    : DBOrdnerFenster(ctx, QStringLiteral("TFDBOrdner"),
                      QStringLiteral("Datenordner Version ") + DBOrdnerNamen::version() + QStringLiteral(" einspielen"),
                      std::make_unique<DBOrdnerEinspielen>(ctx), parent)
{
}

void TFDBOrdner::ausgefuehrt(Ausgang a)
{
    // The heading then ends e.g. "einspielen erfolgreich beendet!"; any started outcome other than
    // Erfolg reads "nicht durchgeführt!".
    labelDBOrdnerVersion()->setText(labelDBOrdnerVersion()->text() + (a == Ausgang::Erfolg
                                                                          ? QStringLiteral(" erfolgreich beendet!")
                                                                          : QStringLiteral(" nicht durchgeführt!")));
}

void TFDBOrdner::geschlossen()
{
    // Shown on every close, whether or not the import ran.
    m_ctx.dialogs.information(
        QStringLiteral("Nach dem Einspielen eines neuen Ordners wird ZELO beendet und neu gestartet."));
}

} // namespace zelo::maintenance
