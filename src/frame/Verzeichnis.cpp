#include "Verzeichnis.h"

#include "AppContext.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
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

QString Pfad_im_Ordner(const QString &ordner, const QString &name)
{
    const QString text = name.trimmed();
    if (text.isEmpty() || ordner.isEmpty())
        return {};
    // Both separators count, so that a name written for Windows is judged as
    // it would be read there; a drive letter makes a name absolute as well.
    static const QRegularExpression trenner(QStringLiteral("[/\\\\]"));
    if (text.startsWith(QLatin1Char('/')) || text.startsWith(QLatin1Char('\\')) || text.contains(QLatin1Char(':')))
        return {};
    const QStringList teile = text.split(trenner, Qt::SkipEmptyParts);
    if (teile.contains(QStringLiteral("..")))
        return {};
    const QString basis = QDir::cleanPath(QFileInfo(ordner).absoluteFilePath());
    const QString pfad = QDir::cleanPath(basis + QLatin1Char('/') + teile.join(QLatin1Char('/')));
    if (pfad == basis || !pfad.startsWith(basis + QLatin1Char('/')))
        return {};
    // A symbolic link inside the folder may still lead out of it: the deepest
    // part that exists must resolve to a place inside the folder.
    const QString echteBasis = QFileInfo(basis).canonicalFilePath();
    QString vorhanden = pfad;
    while (!QFileInfo::exists(vorhanden) && vorhanden.size() > basis.size())
        vorhanden = QFileInfo(vorhanden).path();
    if (!echteBasis.isEmpty() && vorhanden.size() > basis.size()) {
        const QString echt = QFileInfo(vorhanden).canonicalFilePath();
        if (echt != echteBasis && !echt.startsWith(echteBasis + QLatin1Char('/')))
            return {};
    }
    return pfad;
}

} // namespace zelo::frame
