#include "Database.h"

#include "DeliveredRows.h"
#include "Schema.h"
#include "Schemapruefung.h"
#include "Upgrade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>
#include <QStorageInfo>
#include <QUuid>

#include "Privat.h"

#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace zelo::store {

namespace {

// SQLite's primary result codes that the messages tell apart.
constexpr int SqliteReadOnly = 8;
constexpr int SqliteCorrupt = 11;
constexpr int SqliteFull = 13;
constexpr int SqliteNotADatabase = 26;
constexpr int SqliteIoError = 10;

struct Kopf
{
    bool sqlite = false;
    int userVersion = 0;
};

// The file header, read as plain bytes: whether this is an SQLite file and
// the layout version it carries, before SQLite opens (and might write) it.
Kopf kopfLesen(const QString &file)
{
    Kopf k;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return k;
    const QByteArray head = f.read(100);
    if (head.size() < 100 || !head.startsWith(QByteArray("SQLite format 3\0", 16)))
        return k;
    k.sqlite = true;
    const auto *b = reinterpret_cast<const unsigned char *>(head.constData()) + 60;
    k.userVersion = int((quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]));
    return k;
}

int sqliteCode(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? (code & 0xff) : -1;
}

bool meldetSchaden(int code)
{
    return code == SqliteCorrupt || code == SqliteNotADatabase;
}

// Causes that the user can do something about, told in words of their own
// rather than by SQLite's text.
bool hatEigeneMeldung(int code)
{
    return code == SqliteFull || code == SqliteIoError || meldetSchaden(code);
}

// A rename is durable only once the folder that holds the name is on disk.
void ordnerSichern(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

QString nativ(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

Database::~Database()
{
    close();
}

QString Database::filePath() const
{
    return QDir(m_dataFolder).filePath(QString::fromLatin1(FileName));
}

bool Database::isOpen() const
{
    return !m_connection.isEmpty() && QSqlDatabase::database(m_connection, false).isOpen();
}

QSqlDatabase Database::handle() const
{
    return QSqlDatabase::database(m_connection, false);
}

QString Database::failureText(const QSqlError &error, const QString &file)
{
    int code = sqliteCode(error);
    // Some file systems report a full disk as a failed write or sync.
    if (code == SqliteIoError) {
        const QStorageInfo platz(QFileInfo(file).absolutePath());
        if (platz.isValid() && platz.bytesAvailable() < 1024 * 1024)
            code = SqliteFull;
    }
    switch (code) {
    case SqliteFull:
        return QStringLiteral("Nicht genügend Speicherplatz für die Datenbank %1. Bitte schaffen Sie Platz auf dem "
                              "Datenträger; die letzte Änderung wurde nicht gespeichert.")
            .arg(nativ(file));
    case SqliteCorrupt:
        return QStringLiteral("Die Datenbank %1 ist beschädigt (%2). Bitte lesen Sie die letzte Datensicherung mit "
                              "„Datenordner 4.0 einspielen“ wieder ein.")
            .arg(nativ(file), error.text());
    case SqliteNotADatabase:
        return QStringLiteral("Die Datei %1 ist keine lesbare ZELO-Datenbank.").arg(nativ(file));
    case SqliteIoError:
        return QStringLiteral("Die Datenbank %1 kann nicht gelesen oder geschrieben werden (Ein-/Ausgabefehler: %2).")
            .arg(nativ(file), error.text());
    default:
        return QStringLiteral("Datenbankfehler: %1").arg(error.text());
    }
}

Result Database::open(const QString &dataFolder)
{
    close();
    const QFileInfo folder(dataFolder);
    if (!folder.exists() || !folder.isDir())
        return Result::failure(QStringLiteral("Der Datenordner %1 existiert nicht.").arg(nativ(dataFolder)));
    const QString file = QDir(dataFolder).filePath(QString::fromLatin1(FileName));
    const QFileInfo fi(file);
    if (!fi.exists())
        return Result::failure(QStringLiteral("Im Datenordner %1 gibt es keine Datenbank %2.")
                                   .arg(nativ(dataFolder), QString::fromLatin1(FileName)));
    const Kopf kopf = kopfLesen(file);
    if (!kopf.sqlite)
        return Result::failure(QStringLiteral("Die Datei %1 ist keine ZELO-Datenbank.").arg(nativ(file)));
    if (kopf.userVersion > StoreVersion)
        return Result::failure(QStringLiteral("Der Datenordner %1 wurde mit einer neueren Programmversion angelegt "
                                              "und kann mit dieser Version nicht bearbeitet werden.")
                                   .arg(nativ(dataFolder)));
    // The write bit counts too: an administrator may write anywhere, but a file
    // marked read-only (a copy from a CD, an archive) is not meant to change.
    if (!fi.isWritable() || !folder.isWritable() || !fi.permission(QFileDevice::WriteOwner))
        return Result::failure(
            QStringLiteral("Der Datenordner %1 ist schreibgeschützt. Bitte geben Sie ihn zum Schreiben frei.")
                .arg(nativ(dataFolder)));

    m_dataFolder = QDir(dataFolder).absolutePath();
    const QString mark = QDir(m_dataFolder).filePath(QString::fromLatin1(OpenMarkName));
    // A journal left beside the file means a transaction was cut off; SQLite
    // rolls it back on the first read, inside openFile().
    Result r = openFile(file, false);
    if (!r)
        return r;
    // Triggers and views that the program does not define would run their own
    // statements on its writes: such a file is opened for reading only, before
    // anything is written to it.
    const Read<QStringList> fremd = Fremde_Schemaobjekte(handle());
    if (fremd.ok() && !fremd.value.isEmpty()) {
        dropConnection();
        r = openFile(file, true);
        if (!r)
            return r;
        m_damaged = true;
        m_foreignObjects = fremd.value;
        return Result::success();
    }
    // Damage does not only come from a session that was cut off: a page may
    // have been overwritten while the program was closed. Every opening checks
    // the file before the first write.
    if (!quickCheck()) {
        dropConnection();
        r = openFile(file, true);
        if (!r)
            return r;
        m_damaged = true;
        return Result::success();
    }
    QFile marke(mark);
    if (!Datei_privat_oeffnen(marke, QIODevice::WriteOnly)) {
        dropConnection();
        const QStorageInfo platz(m_dataFolder);
        if (platz.isValid() && platz.bytesAvailable() < 1024 * 1024)
            return Result::failure(QStringLiteral("Nicht genügend Speicherplatz im Datenordner %1. Bitte schaffen Sie "
                                                  "Platz auf dem Datenträger und starten Sie das Programm neu.")
                                       .arg(nativ(m_dataFolder)));
        return Result::failure(
            QStringLiteral("Im Datenordner %1 kann nicht geschrieben werden.").arg(nativ(m_dataFolder)));
    }
    // On disk before any change, so that even a power cut leaves it behind.
    ::fsync(marke.handle());
    marke.close();
    ordnerSichern(m_dataFolder);
    // Data folders of earlier versions were readable by every local user.
    Privat_machen(file);
    Privat_machen(m_dataFolder);
    // An older layout is brought up to date by the steps it has not recorded.
    r = Aufruesten(*this);
    if (!r)
        close();
    return r;
}

Result Database::openFile(const QString &file, bool readOnly)
{
    m_connection = QStringLiteral("%1_%2").arg(QString::fromLatin1(ConnectionName),
                                               QUuid::createUuid().toString(QUuid::WithoutBraces));
    m_prepareFailures.clear();
    m_damaged = false;
    m_foreignObjects.clear();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(file);
    if (readOnly)
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) {
        const QString msg = db.lastError().text();
        db = QSqlDatabase();
        dropConnection();
        return Result::failure(QStringLiteral("Die Datenbank %1 kann nicht geöffnet werden: %2").arg(nativ(file), msg));
    }
    // A damaged or foreign file only shows itself on the first read, which
    // also rolls back a transaction a killed program left in the journal.
    QSqlQuery first(db);
    Result r;
    if (!first.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !first.next())
        r = Result::failure(failureText(first.lastError(), file));
    first.finish();
    // Rollback journal with a full sync at every commit: once a commit has
    // returned, the database file alone holds the change. A write-ahead log
    // would keep committed changes in a side file until a later checkpoint.
    if (r && !readOnly) {
        const Read<QVariant> mode = read(QStringLiteral("PRAGMA journal_mode=DELETE"));
        if (!mode.ok())
            r = mode.result;
        else if (mode.value.toString().compare(QStringLiteral("delete"), Qt::CaseInsensitive) != 0)
            r = Result::failure(QStringLiteral("Die Datenbank %1 kann nicht in den sicheren Schreibmodus gesetzt "
                                               "werden (%2).")
                                    .arg(nativ(file), mode.value.toString()));
    }
    if (r && !readOnly)
        r = exec(QStringLiteral("PRAGMA synchronous=FULL"));
    if (r)
        r = exec(QStringLiteral("PRAGMA cache_size=-32000"));
    if (r)
        r = exec(QStringLiteral("PRAGMA temp_store=MEMORY"));
    if (!r)
        dropConnection();
    return r;
}

void Database::dropConnection()
{
    if (m_connection.isEmpty())
        return;
    const QString name = m_connection;
    m_connection.clear();
    m_inTransaction = false;
    m_transactionLost = false;
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

Result Database::quickCheck() const
{
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("PRAGMA quick_check(1)")) || !q.next())
        return Result::failure(failureText(q.lastError(), filePath()));
    const QString answer = q.value(0).toString();
    if (answer != QStringLiteral("ok"))
        return Result::failure(QStringLiteral("Die Datenbank %1 ist beschädigt: %2").arg(nativ(filePath()), answer));
    return Result::success();
}

void Database::damageSeen(const QSqlError &error) const
{
    if (m_damaged || m_connection.isEmpty() || !meldetSchaden(sqliteCode(error)))
        return;
    m_damaged = true;
    QSqlQuery q(handle());
    // Nothing of the transaction that met the damage is kept.
    if (m_inTransaction) {
        q.exec(QStringLiteral("ROLLBACK"));
        m_inTransaction = false;
        m_transactionLost = true;
    }
    // From here on SQLite refuses every change on this connection.
    q.exec(QStringLiteral("PRAGMA query_only=1"));
    if (m_damageHandler)
        m_damageHandler();
}

QString Database::specialFailure(const QSqlError &error) const
{
    damageSeen(error);
    if (!isOpen())
        return QStringLiteral("Es ist kein Datenordner geöffnet; die Daten können nicht gelesen oder gespeichert "
                              "werden. Bitte lesen Sie die letzte Datensicherung mit „Datenordner 4.0 einspielen“ "
                              "ein.");
    const int code = sqliteCode(error);
    if (hatEigeneMeldung(code))
        return failureText(error, filePath());
    if (m_damaged && code == SqliteReadOnly)
        return QStringLiteral("Die Datenbank im Datenordner %1 ist nur zum Lesen geöffnet; die Änderung wurde nicht "
                              "gespeichert. Bitte lesen Sie die letzte Datensicherung mit „Datenordner 4.0 "
                              "einspielen“ wieder ein.")
            .arg(nativ(m_dataFolder));
    return {};
}

QString Database::failure(const QSqlError &error, const QString &sql) const
{
    const QString besonders = specialFailure(error);
    if (!besonders.isEmpty())
        return besonders;
    return QStringLiteral("Datenbankfehler: %1 (in „%2“)").arg(error.text(), sql);
}

Result Database::integrityCheck() const
{
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("PRAGMA integrity_check(20)")))
        return Result::failure(failureText(q.lastError(), filePath()));
    QStringList befunde;
    while (q.next())
        befunde << q.value(0).toString();
    if (q.lastError().isValid())
        return Result::failure(failureText(q.lastError(), filePath()));
    if (befunde == QStringList{QStringLiteral("ok")})
        return Result::success();
    return Result::failure(QStringLiteral("Die Datenbank %1 ist beschädigt: %2")
                               .arg(nativ(filePath()), befunde.join(QStringLiteral("; "))));
}

QString Database::damageMessage() const
{
    if (!m_damaged)
        return {};
    if (!m_foreignObjects.isEmpty())
        return QStringLiteral("Die Datenbank im Datenordner %1 enthält Teile, die nicht zu ZELO gehören: %2. Sie ist "
                              "nur zum Lesen geöffnet; Änderungen sind nicht möglich.\nBitte lesen Sie die letzte "
                              "Datensicherung mit „Datenordner 4.0 einspielen“ wieder ein.")
            .arg(nativ(m_dataFolder), m_foreignObjects.join(QStringLiteral(", ")));
    return QStringLiteral("Die Datenbank im Datenordner %1 ist beschädigt. Sie ist nur zum Lesen geöffnet; "
                          "Änderungen sind nicht möglich.\nBitte lesen Sie die letzte Datensicherung mit "
                          "„Datenordner 4.0 einspielen“ wieder ein.")
        .arg(nativ(m_dataFolder));
}

bool Database::needsCreation(const QString &dataFolder)
{
    const QDir dir(dataFolder);
    if (!dir.exists())
        return true;
    const QString neu = QString::fromLatin1(NewFileName);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString &e : entries) {
        const bool leftover = e == neu || e.startsWith(neu + QLatin1Char('-')) || e == QString::fromLatin1(LockName) ||
                              e == QString::fromLatin1(OpenMarkName);
        if (!leftover)
            return false;
    }
    return true;
}

Result Database::create(const QString &dataFolder)
{
    close();
    if (!Ordner_privat_anlegen(dataFolder))
        return Result::failure(QStringLiteral("Der Datenordner %1 kann nicht angelegt werden.").arg(nativ(dataFolder)));
    const QString final = QDir(dataFolder).filePath(QString::fromLatin1(FileName));
    if (QFileInfo::exists(final))
        return Result::failure(
            QStringLiteral("Im Datenordner %1 gibt es schon eine Datenbank.").arg(nativ(dataFolder)));
    // What an interrupted creation left behind is started afresh.
    const QString temp = QDir(dataFolder).filePath(QString::fromLatin1(NewFileName));
    for (const char *side : {"", "-journal", "-wal", "-shm"})
        QFile::remove(temp + QLatin1String(side));
    {
        // SQLite gives its side files the rights of the database file.
        QFile leer(temp);
        if (!Datei_privat_oeffnen(leer, QIODevice::WriteOnly))
            return Result::failure(QStringLiteral("Die Datenbank %1 kann nicht angelegt werden.").arg(nativ(final)));
    }
    m_dataFolder = QDir(dataFolder).absolutePath();
    Result r = openFile(temp, false);
    if (!r) {
        QFile::remove(temp);
        return r;
    }
    if (startTransactionIfNone()) {
        for (const Table &t : allTables()) {
            for (const QString &stmt : createStatements(t)) {
                r = exec(stmt);
                if (!r)
                    break;
            }
            if (!r)
                break;
        }
        if (r)
            r = insertDeliveredRows(*this);
        if (r)
            r = Alle_Schritte_vermerken(*this);
        if (r)
            r = exec(QStringLiteral("PRAGMA user_version=%1").arg(StoreVersion));
        if (r)
            r = Commit();
        else
            Rollback();
    } else {
        r = Result::failure(failureText(handle().lastError(), temp));
    }
    dropConnection();
    if (!r) {
        QFile::remove(temp);
        if (r.message.startsWith(QStringLiteral("Nicht genügend Speicherplatz")))
            r.message = QStringLiteral("Nicht genügend Speicherplatz, um den Datenordner %1 anzulegen. Bitte "
                                       "schaffen Sie Platz auf dem Datenträger und starten Sie das Programm neu.")
                            .arg(nativ(dataFolder));
        return r;
    }
    if (!QFile::rename(temp, final)) {
        QFile::remove(temp);
        return Result::failure(QStringLiteral("Die Datenbank %1 kann nicht angelegt werden.").arg(nativ(final)));
    }
    ordnerSichern(m_dataFolder);
    return open(dataFolder);
}

Result Database::close()
{
    if (m_connection.isEmpty())
        return Result::success();
    const QString file = filePath();
    const QString folder = m_dataFolder;
    const bool damaged = m_damaged;
    Result r;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isOpen() && m_inTransaction && !db.rollback())
            r = Result::failure(failureText(db.lastError(), file));
    }
    dropConnection();
    m_damaged = false;
    // A journal that is still there holds a change that did not reach the
    // database file; the next start rolls it back.
    for (const char *side : {"-journal", "-wal"}) {
        if (r && QFileInfo::exists(file + QLatin1String(side)))
            r = Result::failure(QString());
    }
    if (!r) {
        r.message = QStringLiteral("Die Datenbank %1 konnte beim Schließen nicht vollständig zurückgeschrieben "
                                   "werden.%2 Beim nächsten Start wird sie geprüft; die zuletzt gespeicherten "
                                   "Änderungen bleiben erhalten.")
                        .arg(nativ(file), r.message.isEmpty() ? QString() : QStringLiteral(" ") + r.message);
        return r;
    }
    if (!damaged)
        QFile::remove(QDir(folder).filePath(QString::fromLatin1(OpenMarkName)));
    return r;
}

QStringList Database::tableNames() const
{
    return handle().tables(QSql::Tables);
}

bool Database::startTransactionIfNone()
{
    if (m_inTransaction)
        return false;
    m_inTransaction = handle().transaction();
    return m_inTransaction;
}

Result Database::Commit()
{
    if (!m_inTransaction) {
        if (std::exchange(m_transactionLost, false))
            return Result::failure(damageMessage());
        return Result::success();
    }
    // Through a statement rather than QSqlDatabase::commit(), whose error
    // carries no SQLite code, so that a full disk is told as such.
    QSqlQuery q(handle());
    if (!q.exec(QStringLiteral("COMMIT"))) {
        const QSqlError fehler = q.lastError();
        // SQLite may have ended the transaction already; either way none of
        // it is kept, and the connection is left without an open one.
        q.exec(QStringLiteral("ROLLBACK"));
        m_inTransaction = false;
        const QString besonders = specialFailure(fehler);
        if (!besonders.isEmpty())
            return Result::failure(besonders);
        return Result::failure(QStringLiteral("Fehler beim Speichern: %1").arg(fehler.text()));
    }
    m_inTransaction = false;
    return Result::success();
}

Result Database::Rollback()
{
    m_transactionLost = false;
    if (!m_inTransaction)
        return Result::success();
    QSqlDatabase db = handle();
    m_inTransaction = false;
    if (!db.rollback())
        return Result::failure(QStringLiteral("Fehler beim Verwerfen der Änderungen: %1").arg(db.lastError().text()));
    return Result::success();
}

QSqlQuery Database::prepare(const QString &sql) const
{
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        damageSeen(q.lastError());
        m_prepareFailures.insert(sql, q.lastError().text());
    } else {
        m_prepareFailures.remove(sql);
    }
    return q;
}

QString Database::errorText(const QSqlQuery &query)
{
    return QStringLiteral("Datenbankfehler: %1").arg(query.lastError().text());
}

Result Database::exec(QSqlQuery &query) const
{
    const auto failed = m_prepareFailures.constFind(query.lastQuery());
    if (failed != m_prepareFailures.constEnd())
        return Result::failure(
            QStringLiteral("Die Anweisung „%1“ kann nicht vorbereitet werden: %2").arg(query.lastQuery(), *failed));
    if (!query.exec())
        return Result::failure(failure(query.lastError(), query.lastQuery()));
    return Result::success();
}

Result Database::exec(const QString &sql, const QVariantList &binds) const
{
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    bool ok = binds.isEmpty() ? q.exec(sql) : q.prepare(sql);
    if (ok && !binds.isEmpty()) {
        for (const QVariant &b : binds)
            q.addBindValue(b);
        ok = q.exec();
    }
    if (!ok)
        return Result::failure(failure(q.lastError(), sql));
    return Result::success();
}

Read<QVariant> Database::read(const QString &sql, const QVariantList &binds) const
{
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    const auto lesefehler = [&] {
        const QString besonders = specialFailure(q.lastError());
        return Read<QVariant>::failed(Result::failure(
            !besonders.isEmpty() ? besonders : QStringLiteral("Lesefehler in „%1“: %2").arg(sql, errorText(q))));
    };
    if (!q.prepare(sql))
        return lesefehler();
    for (const QVariant &b : binds)
        q.addBindValue(b);
    if (!q.exec())
        return lesefehler();
    if (!q.next()) {
        // A row that cannot be read is no missing row.
        if (q.lastError().isValid())
            return lesefehler();
        return Read<QVariant>::none();
    }
    return Read<QVariant>::of(q.value(0));
}

Read<qint64> Database::readCount(const QString &table, const QString &where, const QVariantList &binds) const
{
    QString sql = QStringLiteral("SELECT count(*) FROM ") + table;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    const Read<QVariant> r = read(sql, binds);
    if (!r.ok())
        return Read<qint64>::failed(r.result);
    return Read<qint64>::of(r.value.toLongLong());
}

TransactionGuard::TransactionGuard(Database &db) : m_db(db), m_owns(db.startTransactionIfNone()) {}

TransactionGuard::~TransactionGuard()
{
    if (m_owns && !m_done)
        m_db.Rollback();
}

Result TransactionGuard::commit()
{
    if (!m_owns || m_done)
        return Result::success();
    m_done = true;
    return m_db.Commit();
}

Result TransactionGuard::commitPortion()
{
    if (!m_owns || m_done)
        return Result::success();
    Result r = m_db.Commit();
    if (!r) {
        m_done = true;
        return r;
    }
    m_db.startTransactionIfNone();
    return r;
}

void TransactionGuard::rollback()
{
    if (m_owns && !m_done)
        m_db.Rollback();
    m_done = true;
}

} // namespace zelo::store
