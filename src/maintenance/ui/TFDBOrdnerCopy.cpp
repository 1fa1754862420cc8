/*
 * Binds the shared folder screen to a DBOrdnerKopie run.
 */
#include "TFDBOrdnerCopy.h"

#include <QDir>

namespace zelo::maintenance {

TFDBOrdnerCopy::TFDBOrdnerCopy(frame::AppContext &ctx, QWidget *parent)
    : DBOrdnerFenster(ctx, QStringLiteral("TFDBOrdnerCopy"),
                      QStringLiteral("Datenordner ") + DBOrdnerNamen::version() + QStringLiteral(" kopieren"),
                      std::make_unique<DBOrdnerKopie>(ctx), parent)
{
}

void TFDBOrdnerCopy::ausgefuehrt(Ausgang a)
{
    // Only a successful copy shows its target folder; any other outcome leaves the result label
    // hidden.
    if (a == Ausgang::Erfolg)
        ergebnisZeigen(QStringLiteral("Die Kopie steht im Ordner\n") + QDir::toNativeSeparators(lauf().ziel()));
}

} // namespace zelo::maintenance
