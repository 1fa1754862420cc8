#include "TFDBOrdnerCopy.h"

namespace zelo::maintenance {

TFDBOrdnerCopy::TFDBOrdnerCopy(frame::AppContext &ctx, QWidget *parent)
    : DBOrdnerFenster(ctx, QStringLiteral("TFDBOrdnerCopy"),
                      QStringLiteral("Datenordner ") + DBOrdnerNamen::version() + QStringLiteral(" kopieren"),
                      std::make_unique<DBOrdnerKopie>(ctx), parent)
{
}

} // namespace zelo::maintenance
