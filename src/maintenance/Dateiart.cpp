/*
 * Tells what a name in the data folder is without opening it or following a link, and turns that
 * kind, and file, SQLite and disk failures, into German messages. keineGewoehnlicheDatei is the
 * one test. The two nurGewoehnliche functions wrap the kind it reports into a sentence naming the
 * file. The database variant also walks the companion files SQLite may open next to the database.
 * The write-error helpers stand on their own and use neither the test nor each other.
 */
#include "Dateiart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace zelo::maintenance {

namespace {

// Paths are shown with the platform's separators, so with backslashes on Windows.
QString nativ(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString ungewoehnlichText(const QString &file, const QString &art)
{
    return QStringLiteral("%1 ist %2 und keine gewöhnliche Datei; sie wird nicht geöffnet.").arg(nativ(file), art);
}

} // namespace

QString keineGewoehnlicheDatei(const QString &file, bool *absent)
{
    // Reset first, so the caller's flag is false on every path except the ones that report nothing
    // of that name.
    if (absent)
        *absent = false;
#ifdef Q_OS_UNIX
    struct stat st
    {
    };
    // lstat reports a link itself rather than its target; any failure of the call is treated as
    // nothing of that name.
    if (::lstat(QFile::encodeName(file).constData(), &st) != 0) {
        if (absent)
            *absent = true;
        return QStringLiteral("nicht vorhanden");
    }
    if (S_ISREG(st.st_mode))
        return {};
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("eine Verknüpfung");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("eine Pipe");
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return QStringLiteral("ein Gerät");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("ein Ordner");
    return QStringLiteral("eine Datei besonderer Art");
#else
    const QFileInfo fi(file);
    // exists() follows links, so a dangling link fails it; the second test keeps such a link from
    // counting as absent and lets it be reported as a link below.
    if (!fi.exists() && !fi.isSymLink()) {
        if (absent)
            *absent = true;
        return QStringLiteral("nicht vorhanden");
    }
    if (fi.isSymLink())
        return QStringLiteral("eine Verknüpfung");
    if (fi.isDir())
        return QStringLiteral("ein Ordner");
    return fi.isFile() ? QString() : QStringLiteral("eine Datei besonderer Art");
#endif
}

QString nurGewoehnlicheDatei(const QString &file)
{
    const QString art = keineGewoehnlicheDatei(file);
    return art.isEmpty() ? QString() : ungewoehnlichText(file, art);
}

QString nurGewoehnlicheDateien(const QString &dbFile)
{
    const QString art = keineGewoehnlicheDatei(dbFile);
    if (!art.isEmpty())
        return ungewoehnlichText(dbFile, art);
    // A missing companion passes; only one that is present but not a plain file stops the open.
    // For a.db the names tested are a.db-journal, a.db-wal and a.db-shm.
    for (const char *rest : {"-journal", "-wal", "-shm"}) {
        const QString begleiter = dbFile + QString::fromLatin1(rest);
        bool fehlt = false;
        const QString a = keineGewoehnlicheDatei(begleiter, &fehlt);
        if (!fehlt && !a.isEmpty())
            return ungewoehnlichText(begleiter, a);
    }
    return {};
}

QString schreibfehlerText(const QString &folder, const QString &technisch)
{
    const QStorageInfo platz(folder);
    // With less than one MiB (1024 * 1024 bytes) free, the disk-full text replaces the technical
    // cause; when the storage info is invalid the technical text is used.
    if (platz.isValid() && platz.bytesAvailable() < 1024 * 1024)
        return QStringLiteral("Auf dem Datenträger von %1 ist nicht genügend Speicherplatz frei.").arg(nativ(folder));
    return QStringLiteral("In %1 kann nicht geschrieben werden (%2).").arg(nativ(folder), technisch);
}

QString dateifehlerText(const QFileDevice &f)
{
    switch (f.error()) {
    case QFileDevice::ResourceError:
        return QStringLiteral("nicht genügend Speicherplatz oder Systemmittel");
    case QFileDevice::PermissionsError:
        return QStringLiteral("keine Berechtigung");
    case QFileDevice::WriteError:
        return QStringLiteral("Schreibfehler: ") + f.errorString();
    case QFileDevice::ReadError:
        return QStringLiteral("Lesefehler: ") + f.errorString();
    case QFileDevice::OpenError:
        return QStringLiteral("Datei kann nicht geöffnet werden: ") + f.errorString();
    default:
        return f.errorString();
    }
}

QString sqliteSchreibfehler(const QSqlError &e)
{
    bool zahl = false;
    // Extended result codes keep the primary code in the low byte, so for example 778 (an I/O
    // error while writing) masks to 10; a code that is not a number, such as an empty one, yields
    // the driver's own text.
    const int code = e.nativeErrorCode().toInt(&zahl) & 0xff;
    if (!zahl)
        return e.text();
    switch (code) {
    case 13: // SQLITE_FULL
        return QStringLiteral("der Datenträger ist voll");
    case 10: // SQLITE_IOERR
        return QStringLiteral("Ein-/Ausgabefehler: ") + e.text();
    case 8: // SQLITE_READONLY
        return QStringLiteral("schreibgeschützt");
    case 3:  // SQLITE_PERM
    case 23: // SQLITE_AUTH
        return QStringLiteral("keine Berechtigung");
    case 14: // SQLITE_CANTOPEN
        return QStringLiteral("die Datei kann nicht geöffnet werden");
    default:
        return e.text();
    }
}

} // namespace zelo::maintenance
