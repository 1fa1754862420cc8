/*
 * Checks, copies, empties and restores the program's data folder, whose core is one SQLite
 * database file. Datenbank_pruefen checks a database through Verbindung, a private read-only
 * connection, but only after the plain-file and SQLite-header tests. Datenordner_pruefen adds the
 * check-file comparison on top of that check. dateiKopieren and Datenbank_kopieren write into a
 * '.teil' file created private to the user, sync it to the disk and only then rename it over the
 * target, so a reader sees the old file or the whole new one. A Haltepunkt is asked between such
 * steps and can fail the next step or abort; an abort leaves the '.teil' file behind, as a killed
 * program would.
 */
#include "DBOrdnerFkt.h"

#include "Dateiart.h"
#include "frame/AppContext.h"
#include "frame/Dialogs.h"
#include "frame/Verzeichnis.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/Schemapruefung.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QUuid>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace zelo::maintenance {

namespace {

const QString LFCR = QStringLiteral("\n\r");

QString dbName()
{
    return QString::fromLatin1(store::Database::FileName);
}

QString nativ(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// A connection of its own on one database file, apart from the program's
// DB_ZELO; read-only unless asked, so that a check never changes what it reads.
class Verbindung
{
public:
    // Each instance registers its own QSQLITE connection under a name made unique by a fresh UUID,
    // so several instances and the program's own connection can coexist. A failed open stores the
    // error text; offen() is then false and db() must not be queried.
    explicit Verbindung(const QString &file, bool nurLesen = true)
        : m_name(QStringLiteral("DBOrdner_%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        if (nurLesen)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open())
            m_fehler = db.lastError().text();
    }
    // The handle lives in an inner scope so that it is gone before removeDatabase, which Qt
    // refuses to do cleanly while a handle is still in use. Queries on db() must likewise die
    // first, which callers get by declaring them after the Verbindung.
    ~Verbindung()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    Verbindung(const Verbindung &) = delete;
    Verbindung &operator=(const Verbindung &) = delete;

    bool offen() const { return m_fehler.isNull(); }
    QString fehler() const { return m_fehler; }
    // Looks the connection up by name without reopening it; valid only while this object lives.
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
    QString m_fehler;
};

// True only for a file whose first 16 bytes are the SQLite header text with its terminating NUL. A
// shorter or unreadable file fails, and anything keineGewoehnlicheDatei reports on is refused
// before it is opened.
bool istSqlite(const QString &file)
{
    if (!keineGewoehnlicheDatei(file).isEmpty())
        return false;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

// Forces the file's data to the disk with fsync; fails when the file cannot be opened for writing.
// Other platforms report success without syncing.
bool aufPlatte(const QString &file)
{
#ifdef Q_OS_UNIX
    QFile f(file);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    return ::fsync(f.handle()) == 0;
#else
    Q_UNUSED(file);
    return true;
#endif
}

// A rename reaches the disk only with its folder.
void ordnerAufPlatte(const QString &folder)
{
#ifdef Q_OS_UNIX
    // Errors are ignored here; on other platforms nothing is synced.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

// Replaces to by from in one step: a reader sees the old file or the new one.
bool ersetzen(const QString &from, const QString &to)
{
    // The error_code overload turns a failed rename into a false return instead of an exception;
    // the folder is synced only after a rename that succeeded.
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()), std::filesystem::path(to.toStdU16String()),
                            ec);
    if (ec)
        return false;
    ordnerAufPlatte(QFileInfo(to).absolutePath());
    return true;
}

// The old file is removed first so that NewOnly can create a fresh one; a file that reappears in
// between makes the open fail rather than be written into. The empty file is made owner-only
// before any data reaches it.
bool leereDateiAnlegen(const QString &file)
{
    QFile::remove(file);
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    f.close();
    Datei_privat(file);
    return true;
}

// Copies one file byte for byte under a temporary name and renames it when it
// is complete and on the disk.
bool dateiKopieren(const QString &source, const QString &target, const Haltepunkt &halt, bool *abgebrochen,
                   QString *grund = nullptr)
{
    // Records the failure text for the caller and yields false, so each early failure is one
    // return.
    const auto begruendet = [&](const QString &text) {
        if (grund)
            *grund = text;
        return false;
    };
    // The copy grows beside the target under the '.teil' suffix; the target is touched only by the
    // final rename.
    const QString teil = target + QStringLiteral(".teil");
    const QString ungewoehnlich = nurGewoehnlicheDatei(source);
    if (!ungewoehnlich.isEmpty())
        return begruendet(ungewoehnlich);
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return begruendet(QStringLiteral("%1: %2").arg(nativ(source), dateifehlerText(in)));
    if (!leereDateiAnlegen(teil))
        return begruendet(
            schreibfehlerText(QFileInfo(target).absolutePath(),
                              QStringLiteral("die Datei %1 kann nicht angelegt werden").arg(nativ(teil))));
    QFile out(teil);
    if (!out.open(QIODevice::WriteOnly)) {
        QFile::remove(teil);
        return begruendet(schreibfehlerText(QFileInfo(target).absolutePath(), dateifehlerText(out)));
    }
    bool ok = true;
    // Reads in 1 MiB blocks; an empty block before the end means a read error, and a short write
    // ends the loop as a failure.
    while (ok && !in.atEnd()) {
        const QByteArray block = in.read(1 << 20);
        ok = !block.isEmpty() && out.write(block) == block.size();
    }
    ok = ok && out.flush();
#ifdef Q_OS_UNIX
    ok = ok && ::fsync(out.handle()) == 0;
#endif
    out.close();
    // The written size must equal the source size: a 3 MiB source must give a '.teil' file of
    // 3145728 bytes. A copy cut short is caught this way even when every write reported success.
    ok = ok && out.error() == QFileDevice::NoError && QFileInfo(teil).size() == in.size();
    // Describes the failure by the output's error when Qt reports one, otherwise as an incomplete
    // copy.
    if (!ok && grund)
        *grund = schreibfehlerText(QFileInfo(target).absolutePath(),
                                   out.error() != QFileDevice::NoError ? dateifehlerText(out)
                                                                       : QStringLiteral("die Kopie ist unvollständig"));
    // The halt is asked only after a sound copy. Abbruch returns at once and leaves the '.teil'
    // file in place; Fehler becomes a failed step, whose file is removed below.
    if (ok && halt) {
        const Eingriff e = halt(QStringLiteral("Datei kopiert: ") + QFileInfo(target).fileName());
        if (e == Eingriff::Abbruch) {
            if (abgebrochen)
                *abgebrochen = true;
            return false;
        }
        ok = e == Eingriff::Weiter;
    }
    // A failed copy and a failed rename both remove the partial file. The rename message is used
    // only when no reason was recorded earlier, for example after a Fehler from the halt.
    if (!ok || !ersetzen(teil, target)) {
        QFile::remove(teil);
        if (grund && grund->isEmpty())
            *grund = schreibfehlerText(QFileInfo(target).absolutePath(),
                                       QStringLiteral("die Datei %1 kann nicht ersetzt werden").arg(nativ(target)));
        return false;
    }
    return true;
}

// Byte comparison of two plain files. A size difference, an unreadable or non-existent file, or
// anything keineGewoehnlicheDatei reports on gives false, so a missing target counts as different.
bool gleicherInhalt(const QString &a, const QString &b)
{
    if (!keineGewoehnlicheDatei(a).isEmpty() || !keineGewoehnlicheDatei(b).isEmpty())
        return false;
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    while (!fa.atEnd()) {
        if (fa.read(1 << 20) != fb.read(1 << 20))
            return false;
    }
    return true;
}

// Lists all entries, hidden, system and links included, but not . and .., sorted by name so each
// run works in a fixed order.
QFileInfoList eintraege(const QString &folder)
{
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
}

} // namespace

// mkpath also succeeds on an existing folder, which then gets the owner-only mode too; the result
// is whether a folder is there afterwards.
bool Ordner_anlegen(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return QFileInfo(folder).isDir();
}

void Datei_privat(const QString &file)
{
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}

// An existing check file is kept whatever it lists. A new one holds the count line '*1' and the
// database file name, the two line kinds Datenordner_pruefen reads.
store::Result Pruefdatei_bereitstellen(const QString &workFolder)
{
    const QString file = QDir(workFolder).filePath(DBOrdnerNamen::pruefdatei());
    if (QFileInfo::exists(file))
        return store::Result::success();
    // A complete, closed data folder is its one database file.
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text) ||
        f.write(QByteArrayLiteral("*1\n") + store::Database::FileName + '\n') < 0) {
        return store::Result::failure(
            QStringLiteral("Die Prüfdatei %1 kann nicht angelegt werden.").arg(QDir::toNativeSeparators(file)));
    }
    f.close();
    Datei_privat(file);
    return store::Result::success();
}

// Reads the characters at indexes 0, 2 and 3 as digits; index 1 is not looked at. So '3.00' gives
// 300 and '4.05' gives 405, while '3.0' (too short) or '3.a0' gives -1.
int Versionsnummer(const QString &stand)
{
    if (stand.size() < 4)
        return -1;
    const QChar a = stand.at(0), b = stand.at(2), c = stand.at(3);
    const auto ziffer = [](QChar z) { return z >= QLatin1Char('0') && z <= QLatin1Char('9'); };
    if (!ziffer(a) || !ziffer(b) || !ziffer(c))
        return -1;
    return 100 * (a.unicode() - '0') + 10 * (b.unicode() - '0') + (c.unicode() - '0');
}

store::Read<bool> Version_pruefen(const QSqlDatabase &db, int nummer)
{
    // A missing VERSION table is a failure, not a false answer, so callers can tell an unreadable
    // file from a different version.
    if (!db.tables(QSql::Tables).contains(QStringLiteral("VERSION"), Qt::CaseInsensitive))
        return store::Read<bool>::failed(store::Result::failure(QStringLiteral("Keine Tabelle VERSION")));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT Stand FROM VERSION")))
        return store::Read<bool>::failed(store::Result::failure(store::Database::errorText(q)));
    // One row with the wanted number is enough; rows with other or unreadable numbers are skipped.
    // An empty table fails rather than answering false.
    bool zeile = false;
    while (q.next()) {
        zeile = true;
        if (Versionsnummer(q.value(0).toString()) == nummer)
            return store::Read<bool>::of(true);
    }
    if (!zeile)
        return store::Read<bool>::failed(store::Result::failure(QStringLiteral("VERSION ist leer")));
    return store::Read<bool>::of(false);
}

// A user_version above this program's store version answers false before VERSION is read.
// Otherwise VERSION is tried for 300, then 400, and the first failure or match ends the search.
store::Read<bool> Version_lesbar(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
        return store::Read<bool>::failed(store::Result::failure(store::Database::errorText(q)));
    // A file written by a newer program is not misread, whatever VERSION says.
    if (q.value(0).toInt() > store::Database::StoreVersion)
        return store::Read<bool>::of(false);
    q.finish();
    for (int nummer : {300, 400}) {
        const store::Read<bool> r = Version_pruefen(db, nummer);
        if (!r.ok() || r.value)
            return r;
    }
    return store::Read<bool>::of(false);
}

// The checks run in a fixed order, and the first that rules the file out ends the run with a
// reason in gruende. They cover plain files, the SQLite header, the read-only open, known tables,
// integrity, version, foreign schema objects and the VERZEICHNIS folders. A version that does not
// fit is recorded but does not end the checks; lesbar is set only after all the others pass.
Datenbankbefund Datenbank_pruefen(const QString &file, const Protokollzeile &protokoll, const QString &arbeitsordner)
{
    Datenbankbefund b;
    const QString name = QFileInfo(file).fileName();
    // Both lambdas return the findings so far with lesbar still false, so a failed check ends with
    // a single return of their result.
    const auto keineZelo = [&] {
        protokoll(QStringLiteral("FEHLER: Die Datei %1 ist keine ZELO-Datenbank").arg(name));
        b.gruende << QStringLiteral("Die Datei %1 ist keine ZELO-Datenbank.").arg(nativ(file));
        return b;
    };
    const auto beschaedigt = [&](const QString &befund) {
        protokoll(QStringLiteral("FEHLER: Die Datenbank %1 ist beschädigt: %2").arg(name, befund));
        b.gruende << QStringLiteral("Die Datenbank %1 ist beschädigt (%2).").arg(nativ(file), befund.left(200));
        return b;
    };
    // Nothing but plain files is opened, and the checks below open the file.
    const QString ungewoehnlich = nurGewoehnlicheDateien(file);
    if (!ungewoehnlich.isEmpty()) {
        protokoll(QStringLiteral("FEHLER: ") + ungewoehnlich);
        b.gruende << ungewoehnlich;
        return b;
    }
    if (!istSqlite(file))
        return keineZelo();
    Verbindung v(file);
    if (!v.offen()) {
        protokoll(QStringLiteral("FEHLER: Die Datenbank %1 kann nicht geöffnet werden: %2").arg(name, v.fehler()));
        b.gruende << QStringLiteral("Die Datenbank %1 kann nicht geöffnet werden: %2").arg(nativ(file), v.fehler());
        return b;
    }
    // Names are compared upper-case because SQLite table names ignore case.
    QSet<QString> vorhanden;
    {
        QSqlQuery q(v.db());
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
            return beschaedigt(q.lastError().text());
        while (q.next())
            vorhanden.insert(q.value(0).toString().toUpper());
    }
    QStringList fehlend;
    for (const store::Table &t : store::allTables()) {
        if (!vorhanden.contains(t.name.toUpper()))
            fehlend << t.name;
    }
    // A file with none of the registry's tables is some other SQLite database. A file with at
    // least one of them is treated as ZELO, and its missing tables are judged later against its
    // version.
    if (fehlend.size() == int(store::allTables().size()))
        return keineZelo();
    {
        QSqlQuery q(v.db());
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("PRAGMA integrity_check")))
            return beschaedigt(q.lastError().text());
        QStringList befunde;
        while (q.next())
            befunde << q.value(0).toString();
        if (q.lastError().isValid())
            befunde << q.lastError().text();
        // A sound file answers a single row 'ok'; any other rows, or an error while stepping, are
        // findings. The first five go to the protocol and the first goes into the reason, each cut
        // to 200 characters.
        if (befunde != QStringList{QStringLiteral("ok")}) {
            protokoll(QStringLiteral("FEHLER: Die Datenbank %1 ist beschädigt:").arg(name));
            for (const QString &z : befunde.mid(0, 5))
                protokoll(QStringLiteral("        ") + z.left(200));
            b.gruende
                << QStringLiteral("Die Datenbank %1 ist beschädigt (%2).").arg(nativ(file), befunde.value(0).left(200));
            return b;
        }
    }
    {
        QSqlQuery q(v.db());
        if (q.exec(QStringLiteral("PRAGMA user_version")) && q.next())
            b.speicherversion = q.value(0).toInt();
    }
    const store::Read<bool> version = Version_lesbar(v.db());
    b.versionPasst = version.ok() && version.value;
    // Tells an unreadable version entry from one that does not fit. A user_version above this
    // program's store version is reported as written by a newer program.
    if (!version.ok()) {
        b.versionsfehler = QStringLiteral("FEHLER: Lesen Versionseintrag");
        b.gruende << QStringLiteral("Der Versionseintrag der Datenbank %1 kann nicht gelesen werden.").arg(nativ(file));
    } else if (!version.value) {
        b.versionsfehler = QStringLiteral("FEHLER: Version Datenordner nicht ") + DBOrdnerNamen::version();
        b.gruende << (b.speicherversion > store::Database::StoreVersion
                          ? QStringLiteral("Die Datenbank %1 wurde mit einer neueren Programmversion angelegt und "
                                           "kann mit dieser Version nicht gelesen werden.")
                                .arg(nativ(file))
                          : QStringLiteral("Die Datenbank %1 hat nicht die Version %2.")
                                .arg(nativ(file), DBOrdnerNamen::version()));
    }
    // Code of its own (triggers, views) is refused in any layout; the tables
    // of another layout are not this program's to compare.
    const store::Read<QStringList> fremd = store::Fremde_Schemaobjekte(v.db(), b.versionPasst);
    // A failed read of the schema objects counts as damage. Any foreign object rules the file out
    // even when its version does not fit.
    if (!fremd.ok())
        return beschaedigt(fremd.result.message);
    if (!fremd.value.isEmpty()) {
        for (const QString &f : fremd.value)
            protokoll(QStringLiteral("FEHLER: %1 gehört nicht zu ZELO").arg(f));
        b.gruende << QStringLiteral("Die Datenbank %1 enthält Teile, die nicht zu ZELO gehören: %2.")
                         .arg(nativ(file), fremd.value.join(QStringLiteral(", ")));
        return b;
    }
    // The named folders of the file are used below the work folder.
    if (!arbeitsordner.isEmpty() && b.versionPasst && !fehlend.contains(QStringLiteral("VERZEICHNIS"))) {
        // Runs only with a work folder, a readable version and a VERZEICHNIS table. Any wrong
        // folder makes the file unusable, with lesbar still false.
        const frame::Verzeichnisbefund verzeichnisse = frame::Verzeichnisse_pruefen(v.db(), arbeitsordner);
        if (!verzeichnisse.gelesen)
            return beschaedigt(QStringLiteral("VERZEICHNIS kann nicht gelesen werden"));
        for (const QString &f : verzeichnisse.fehler) {
            protokoll(QStringLiteral("FEHLER: ") + f);
            b.gruende << f;
        }
        if (!verzeichnisse.fehler.isEmpty())
            return b;
    }
    // A version that does not fit returns here with tabellenDa false, since its tables are not
    // compared.
    b.lesbar = true;
    if (!b.versionPasst)
        return b;
    // A table a later layout brought is added when the folder is opened.
    fehlend.removeIf([&b](const QString &t) { return store::findTable(t)->seitSchemaversion > b.speicherversion; });
    // For example, a table with seitSchemaversion 5 in a file whose user_version is 4 was dropped
    // above and is neither logged nor a reason. Every table still in the list is both.
    for (const QString &t : fehlend)
        protokoll(QStringLiteral("FEHLER: Tabelle %1 fehlt in der Datenbank").arg(t));
    if (!fehlend.isEmpty())
        b.gruende << QStringLiteral("In der Datenbank %1 fehlen Tabellen: %2.")
                         .arg(nativ(file), fehlend.join(QStringLiteral(", ")));
    b.tabellenDa = fehlend.isEmpty();
    if (b.tabellenDa)
        protokoll(QStringLiteral("  OK: Die Datenbank %1 ist unbeschädigt.").arg(name));
    return b;
}

// A missing folder or check file is reported by a dialog alone and gives vollstaendig false before
// any protocol line. From then on prot writes each line to the caller's protocol and to zeilen,
// which becomes the check protocol file.
Ordnerbefund Datenordner_pruefen(frame::Dialogs &dialogs, const QString &folder, const QString &checkFile,
                                 const QString &arbeitsordner, const Protokollzeile &protokoll,
                                 const QString &zeitstempel, const QString &pruefprotokollOrdner)
{
    Ordnerbefund ergebnis;
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        dialogs.error(QStringLiteral("Verzeichnis") + LFCR + folder + LFCR + QStringLiteral("nicht vorhanden."));
        return ergebnis;
    }
    if (!QFileInfo::exists(checkFile)) {
        dialogs.error(QStringLiteral("Vergleichsdatei ") + LFCR + checkFile + LFCR + QStringLiteral("nicht gefunden."));
        return ergebnis;
    }
    QStringList zeilen;
    const auto prot = [&](const QString &line) {
        zeilen << line;
        protokoll(line);
    };
    prot(QStringLiteral("*** START: Prüfung Datenordner ") + folder + QStringLiteral(" vom ") + zeitstempel);
    prot(QStringLiteral("  Prüfdatei: ") + checkFile);
    bool vollstaendig = true;
    bool datenbankGenannt = false;
    QFile f(checkFile);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        dialogs.error(QStringLiteral("Fehler beim Öffnen der Prüfdatei") + LFCR + checkFile + QLatin1Char('.'));
        prot(QStringLiteral("FEHLER: Prüfdatei konnte nicht geöffnet werden."));
        vollstaendig = false;
    } else {
        QTextStream in(&f);
        QString line;
        while (in.readLineInto(&line)) {
            // A line starting with '*' carries the count of checked files and is logged when it
            // parses, so '*1' logs 1; it is never taken as a file name.
            if (line.startsWith(QLatin1Char('*'))) {
                bool zahl = false;
                const int n = line.mid(1).trimmed().toInt(&zahl);
                if (zahl)
                    prot(QStringLiteral("  Anzahl geprüfter Dateien: ") + QString::number(n));
                continue;
            }
            if (line.trimmed().isEmpty())
                continue;
            // A name is a file of this folder, never a path leading out of it.
            const bool sicher =
                !line.contains(QLatin1Char('/')) && !line.contains(QLatin1Char('\\')) && line != QStringLiteral("..");
            // Remembered so that a listed database that is missing is reported once, by this loop,
            // and not again below.
            if (line == dbName())
                datenbankGenannt = true;
            // A name that fails the test, or that names no plain file in the folder, is reported
            // missing; names such as '..' or 'a/b' never reach the file system.
            if (!sicher || !QFileInfo(QDir(folder).filePath(line)).isFile()) {
                prot(QStringLiteral("FEHLER: ") + line + QStringLiteral(" nicht gefunden"));
                ergebnis.gruende << QStringLiteral("Die Datei %1 fehlt.").arg(line);
                vollstaendig = false;
            }
        }
        // A read error of the check file marks the folder incomplete even when every listed name
        // was found.
        if (in.status() != QTextStream::Ok) {
            dialogs.error(QStringLiteral("Fehler beim Lesen der Prüfdatei."));
            prot(QStringLiteral("FEHLER: Fehler beim Lesen der Prüfdatei"));
            vollstaendig = false;
        }
        f.close();
    }
    // The database is the data folder, whatever the check file lists.
    const QString db = QDir(folder).filePath(dbName());
    bool dbFehlt = false;
    // The flag this call sets decides whether the database is absent. Its text is not used, since
    // Datenbank_pruefen repeats the plain-file test.
    keineGewoehnlicheDatei(db, &dbFehlt);
    if (dbFehlt) {
        if (!datenbankGenannt) {
            prot(QStringLiteral("FEHLER: ") + dbName() + QStringLiteral(" nicht gefunden"));
            ergebnis.gruende << QStringLiteral("Die Datei %1 fehlt.").arg(dbName());
        }
        vollstaendig = false;
    } else {
        // The database's lines go through prot, so they land in the check protocol file as well.
        const Datenbankbefund b = Datenbank_pruefen(db, prot, arbeitsordner);
        ergebnis.gruende << b.gruende;
        ergebnis.versionPasst = b.versionPasst;
        ergebnis.versionsfehler = b.versionsfehler;
        ergebnis.speicherversion = b.speicherversion;
        // A version this program does not read leaves the folder complete with versionPasst false.
        // Only damage, or missing tables in a readable version, make it incomplete.
        if (!b.lesbar || (b.versionPasst && !b.tabellenDa))
            vollstaendig = false;
    }
    ergebnis.vollstaendig = vollstaendig;
    prot(vollstaendig ? QStringLiteral("  OK: Der Datenordner ist vollständig.")
                      : QStringLiteral("FEHLER: Der Datenordner ist nicht vollständig!"));
    prot(QStringLiteral("*** ENDE: Prüfung Datenordner ") + folder + QStringLiteral(" vom ") + zeitstempel);
    prot(QString());

    // The check protocol holds the last check; the hint of a failed check
    // points to it.
    if (!pruefprotokollOrdner.isEmpty()) {
        // Truncated each time, so the file holds only this check. It is skipped silently when it
        // cannot be opened and made private before any line is written.
        const QString name = QDir(pruefprotokollOrdner).filePath(DBOrdnerNamen::protokollPruefung());
        QFile p(name);
        if (p.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            Datei_privat(name);
            p.write((zeilen.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        }
    }
    return ergebnis;
}

// Removes files and links, links to folders included, but never descends into a sub-folder; such
// an entry makes the result false while the rest are still removed. The folder is synced so the
// removals reach the disk, and rmdir succeeds only on a folder left empty.
bool Ordner_leeren(frame::Dialogs &dialogs, const QString &folder, bool entfernen)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        dialogs.error(QStringLiteral("Verzeichnis") + LFCR + folder + LFCR + QStringLiteral("nicht vorhanden."));
        return false;
    }
    bool ok = true;
    for (const QFileInfo &e : eintraege(folder)) {
        if (e.isDir() && !e.isSymLink())
            ok = false;
        else if (!QFile::remove(e.absoluteFilePath()))
            ok = false;
    }
    ordnerAufPlatte(folder);
    if (entfernen && !QDir().rmdir(folder))
        ok = false;
    return ok;
}

// Both folders must exist. Each entry goes through dateiKopieren on its own without a halt, so one
// failure does not stop the others, and its reason is collected.
bool Ordner_kopieren(frame::Dialogs &dialogs, const QString &source, const QString &target, QStringList *gruende)
{
    if (source.isEmpty() || !QFileInfo(source).isDir()) {
        dialogs.error(QStringLiteral("Quellverzeichnis") + LFCR + source + LFCR + QStringLiteral("nicht vorhanden."));
        return false;
    }
    if (target.isEmpty() || !QFileInfo(target).isDir()) {
        dialogs.error(QStringLiteral("Zielverzeichnis") + LFCR + target + LFCR + QStringLiteral("nicht vorhanden."));
        return false;
    }
    bool ok = true;
    for (const QFileInfo &e : eintraege(source)) {
        QString grund;
        if (e.isDir() && !e.isSymLink())
            grund = QStringLiteral("%1 ist ein Ordner.").arg(nativ(e.absoluteFilePath()));
        else if (dateiKopieren(e.absoluteFilePath(), QDir(target).filePath(e.fileName()), {}, nullptr, &grund))
            continue;
        ok = false;
        if (gruende)
            *gruende << grund;
    }
    return ok;
}

store::Result Datenbank_kopieren(const QString &sourceFile, const QString &targetFile, const Haltepunkt &halt,
                                 bool *abgebrochen)
{
    // Uses the same '.teil' naming as dateiKopieren; gescheitert also removes any journal SQLite
    // left beside the temporary file.
    const QString teil = targetFile + QStringLiteral(".teil");
    const QString zielordner = QFileInfo(targetFile).absolutePath();
    const auto gescheitert = [&](const QString &grund) {
        QFile::remove(teil);
        QFile::remove(teil + QStringLiteral("-journal"));
        return store::Result::failure(grund);
    };
    // The source is opened by SQLite only as a plain file with plain journal
    // files: a pipe would block the opening for good.
    const QString ungewoehnlich = nurGewoehnlicheDateien(sourceFile);
    if (!ungewoehnlich.isEmpty())
        return store::Result::failure(ungewoehnlich);
    // VACUUM INTO writes into a new or empty file; made here first so that it
    // is private to the user from its first byte.
    if (!leereDateiAnlegen(teil))
        return gescheitert(
            schreibfehlerText(zielordner, QStringLiteral("die Datei %1 kann nicht angelegt werden").arg(nativ(teil))));
    {
        // The source connection and its query live in this block so they are closed and removed
        // before the copy is opened for writing.
        Verbindung quelle(sourceFile);
        if (!quelle.offen())
            return gescheitert(QStringLiteral("Die Datenbank %1 kann nicht gelesen werden: %2")
                                   .arg(nativ(sourceFile), quelle.fehler()));
        QSqlQuery q(quelle.db());
        q.prepare(QStringLiteral("VACUUM INTO ?"));
        // The target path is bound as a parameter, so it needs no quoting inside the SQL.
        q.addBindValue(teil);
        if (!q.exec())
            return gescheitert(QStringLiteral("Die Datenbank kann nicht kopiert werden: ") +
                               schreibfehlerText(zielordner, sqliteSchreibfehler(q.lastError())));
    }
    {
        // The copy is one file of its own, whatever journal the source kept.
        Verbindung kopie(teil, false);
        QSqlQuery q(kopie.db());
        // Opened writable to set the journal mode on the copy itself; failing to open or to switch
        // fails the copy.
        if (!kopie.offen() || !q.exec(QStringLiteral("PRAGMA journal_mode=DELETE")))
            return gescheitert(QStringLiteral("Die Kopie der Datenbank kann nicht geöffnet werden."));
    }
    QStringList befunde;
    // Checked without a work folder, so VERZEICHNIS is not compared, and its protocol lines only
    // feed the error text. A readable copy whose version does not fit still passes.
    const Datenbankbefund b = Datenbank_pruefen(teil, [&](const QString &z) { befunde << z; });
    if (!b.lesbar || (b.versionPasst && !b.tabellenDa))
        return gescheitert(QStringLiteral("Die Kopie der Datenbank ist fehlerhaft: ") + befunde.join(QLatin1Char(' ')));
    if (!aufPlatte(teil))
        return gescheitert(QStringLiteral("Die Kopie der Datenbank kann nicht geschrieben werden: ") +
                           schreibfehlerText(zielordner, QStringLiteral("die Daten erreichen den Datenträger nicht")));
    // Abbruch returns before gescheitert, leaving the checked '.teil' file as a killed run would;
    // Fehler fails the step and cleans up.
    if (halt) {
        const Eingriff e = halt(QStringLiteral("Kopie geprüft, vor dem Umbenennen"));
        if (e == Eingriff::Abbruch) {
            if (abgebrochen)
                *abgebrochen = true;
            return store::Result::failure(QStringLiteral("abgebrochen"));
        }
        if (e == Eingriff::Fehler)
            return gescheitert(QStringLiteral("Die Kopie der Datenbank kann nicht geschrieben werden."));
    }
    if (!ersetzen(teil, targetFile))
        return gescheitert(
            QStringLiteral("Die Datei %1 kann nicht ersetzt werden.").arg(QDir::toNativeSeparators(targetFile)));
    Datei_privat(targetFile);
    return store::Result::success();
}

// An empty folder name counts as empty with no error. A database that is not a plain SQLite file,
// or does not open, gives true together with oeffnenFehler, so callers must read the flag before
// trusting the answer.
bool Datenordner_leer(const QString &dataFolder, bool &oeffnenFehler)
{
    oeffnenFehler = false;
    if (dataFolder.isEmpty())
        return true;
    // A connection of its own that only reads: an import that is refused later
    // leaves the data folder as it was, to the byte.
    const QString file = QDir(dataFolder).filePath(dbName());
    if (!nurGewoehnlicheDateien(file).isEmpty() || !istSqlite(file)) {
        oeffnenFehler = true;
        return true;
    }
    Verbindung v(file);
    if (!v.offen()) {
        oeffnenFehler = true;
        return true;
    }
    bool leer = true;
    // Each table is probed for one row, and a failed query sets oeffnenFehler while the other
    // tables are still probed. For example, a missing GARTEN table plus a row in PERSON gives
    // false with oeffnenFehler set.
    for (const char *tabelle : {"GARTEN", "PERSON", "BUCHUNG"}) {
        QSqlQuery q(v.db());
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(QString::fromLatin1(tabelle))))
            oeffnenFehler = true;
        else if (q.next())
            leer = false;
    }
    return leer;
}

bool Datenordner_wiederherstellen(frame::Dialogs &dialogs, const QString &dataFolder, const QString &backupFolder,
                                  const Protokollzeile &protokoll, const Haltepunkt &halt, bool *abgebrochen)
{
    // The closing lines of a failed restore; an abort returns without them.
    const auto mitFehlern = [&] {
        protokoll(QStringLiteral("WIEDERHERSTELLEN des bisherigen Datenordners mit Fehlern beendet"));
        protokoll(QStringLiteral("WICHTIG: Bitte spielen Sie eine Datensicherung ein!"));
    };
    if (dataFolder.isEmpty() || !QFileInfo(backupFolder).isDir() || !QFileInfo(dataFolder).isDir()) {
        mitFehlern();
        return false;
    }
    QSet<QString> gesichert;
    for (const QFileInfo &e : eintraege(backupFolder))
        gesichert.insert(e.fileName());
    // What the backup does not hold goes first (the journal files of the
    // imported database above all, which must never meet the restored one);
    // the files the backup holds are then replaced each in one step, so the
    // data folder never lacks its database.
    bool ok = true;
    for (const QFileInfo &e : eintraege(dataFolder)) {
        // A directory the backup lacks is never removed and counts as a failure, as does a file
        // that cannot be removed; the loop goes on through the rest.
        if (!gesichert.contains(e.fileName()) && (e.isDir() || !QFile::remove(e.absoluteFilePath())))
            ok = false;
    }
    if (!ok) {
        mitFehlern();
        dialogs.error(QStringLiteral("Das bisherige Datenverzeichnis ") + dataFolder + LFCR +
                      QStringLiteral(" kann nicht gelöscht werden.") + LFCR +
                      QStringLiteral("Bitte prüfen und restaurieren Sie das Verzeichnis."));
        return false;
    }
    for (const QFileInfo &e : eintraege(backupFolder)) {
        const QString ziel = QDir(dataFolder).filePath(e.fileName());
        // A file the failed run never replaced needs no copy, and a full
        // disk cannot spoil a restore that has nothing to write.
        if (!e.isDir() && gleicherInhalt(e.absoluteFilePath(), ziel))
            continue;
        // A directory in the backup cannot be restored and counts as a failure; each file goes
        // through dateiKopieren with the caller's halt.
        if (e.isDir() || !dateiKopieren(e.absoluteFilePath(), ziel, halt, abgebrochen))
            ok = false;
        // An abort ends the restore at once, leaving the folder as a killed run would.
        if (abgebrochen && *abgebrochen)
            return false;
    }
    if (!ok) {
        mitFehlern();
        return false;
    }
    protokoll(QStringLiteral("Der bisherige Datenordner wurde wiederhergestellt."));
    return true;
}

// Two-digit day and month, then a four-digit year, an underscore and 24-hour hours, minutes and
// seconds. Each field is zero-padded, so every stamp has the same length.
QString Kopiestempel(const QDateTime &when)
{
    return when.toString(QStringLiteral("ddMMyyyy_HHmmss"));
}

} // namespace zelo::maintenance
