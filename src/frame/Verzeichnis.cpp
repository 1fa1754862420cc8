/*
 * Looks up named folders in VERZEICHNIS and checks that the names they hold stay inside the work
 * folder. Verzeichnis_lesen fetches a PhysName. Pfad_im_Ordner turns a name into an absolute path
 * under a folder or refuses it. Verzeichnis_im_Arbeitsordner joins the two and produces the
 * Verzeichnisfehler message on refusal. Verzeichnisse_pruefen applies the same check to every row
 * of a database given directly, without AppContext.
 */
#include "Verzeichnis.h"

#include "AppContext.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace zelo::frame {

QString Verzeichnis_lesen(AppContext &ctx, const QString &logName)
{
    QSqlQuery q = ctx.db.prepare(QStringLiteral("SELECT PhysName FROM VERZEICHNIS WHERE LogName = ?"));
    q.addBindValue(logName);
    // A failed query shows its message and returns the same empty text as a missing row.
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
    // For example, "/etc", "\\server\x" and "C:x" are all refused here, before the name is split.
    if (text.startsWith(QLatin1Char('/')) || text.startsWith(QLatin1Char('\\')) || text.contains(QLatin1Char(':')))
        return {};
    // Empty parts from doubled or trailing separators drop out: "sub//x/" gives the parts "sub"
    // and "x".
    const QStringList teile = text.split(trenner, Qt::SkipEmptyParts);
    if (teile.contains(QStringLiteral("..")))
        return {};
    const QString basis = QDir::cleanPath(QFileInfo(ordner).absoluteFilePath());
    const QString pfad = QDir::cleanPath(basis + QLatin1Char('/') + teile.join(QLatin1Char('/')));
    // A name such as "." cleans to the folder itself and is refused, since it names nothing below
    // the folder.
    if (pfad == basis || !pfad.startsWith(basis + QLatin1Char('/')))
        return {};
    // A symbolic link inside the folder may still lead out of it: the deepest
    // part that exists must resolve to a place inside the folder.
    const QString echteBasis = QFileInfo(basis).canonicalFilePath();
    QString vorhanden = pfad;
    // Walks up from the full path until a part exists, never above the base. For example, with
    // only /w/a present, /w/a/b/c stops at /w/a.
    while (!QFileInfo::exists(vorhanden) && vorhanden.size() > basis.size())
        vorhanden = QFileInfo(vorhanden).path();
    // When the base does not exist, canonicalFilePath gives an empty text and the link check is
    // skipped. When only the base exists, vorhanden equals basis and there is nothing below it to
    // resolve.
    if (!echteBasis.isEmpty() && vorhanden.size() > basis.size()) {
        const QString echt = QFileInfo(vorhanden).canonicalFilePath();
        if (echt != echteBasis && !echt.startsWith(echteBasis + QLatin1Char('/')))
            return {};
    }
    return pfad;
}

QString Verzeichnisfehler(const QString &logName, const QString &physName)
{
    return QStringLiteral("Der Eintrag „%1“ der Tabelle VERZEICHNIS nennt „%2“, einen Ort außerhalb des "
                          "Arbeitsordners. Er wird nicht verwendet.")
        .arg(logName, physName.trimmed());
}

QString Verzeichnis_im_Arbeitsordner(AppContext &ctx, const QString &logName, QString &fehler)
{
    // fehler is cleared first, so a missing or blank row never carries a message from an earlier
    // call.
    fehler.clear();
    const QString name = Verzeichnis_lesen(ctx, logName);
    if (name.trimmed().isEmpty())
        return {};
    const QString pfad = Pfad_im_Ordner(ctx.folders.work, name);
    if (pfad.isEmpty())
        fehler = Verzeichnisfehler(logName, name);
    return pfad;
}

Verzeichnisbefund Verzeichnisse_pruefen(const QSqlDatabase &db, const QString &arbeitsordner)
{
    Verzeichnisbefund b;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT LogName, PhysName FROM VERZEICHNIS ORDER BY LogName")))
        return b;
    while (q.next()) {
        const QString logName = q.value(0).toString();
        const QString physName = q.value(1).toString();
        // Rows with a blank PhysName are skipped, just as Verzeichnis_im_Arbeitsordner returns
        // empty without a message for them.
        if (!physName.trimmed().isEmpty() && Pfad_im_Ordner(arbeitsordner, physName).isEmpty())
            b.fehler << Verzeichnisfehler(logName, physName);
    }
    // gelesen is false when the SELECT fails or an error ends the fetch loop; messages gathered
    // before such an error stay in fehler.
    b.gelesen = !q.lastError().isValid();
    return b;
}

} // namespace zelo::frame
