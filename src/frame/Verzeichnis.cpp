#include "Verzeichnis.h"

#include "AppContext.h"

#include <QSqlQuery>

namespace zelo::frame {

QString Verzeichnis_lesen(AppContext &ctx, const QString &logName)
{
    QSqlQuery q = ctx.db.prepare(QStringLiteral("SELECT PhysName FROM VERZEICHNIS WHERE LogName = ?"));
    q.addBindValue(logName);
    if (!q.exec()) {
        ctx.dialogs.error(QStringLiteral("Fehler beim Öffnen der Tabelle VERZEICHNIS"));
        return {};
    }
    return q.next() ? q.value(0).toString() : QString();
}

QString Datenverzeichnis_lesen(AppContext &ctx)
{
    return Verzeichnis_lesen(ctx, QStringLiteral("Datenverzeichnis"));
}

QString Protokollverzeichnis_lesen(AppContext &ctx)
{
    return Verzeichnis_lesen(ctx, QStringLiteral("Protokollverzeichnis"));
}

} // namespace zelo::frame
