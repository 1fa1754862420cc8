#include "Database.h"

#include "DeliveredRows.h"
#include "Schema.h"
#include "Upgrade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>
#include <QUuid>

namespace zelo::store {

namespace {

bool looksLikeSqlite(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(16);
    return head == QByteArray("SQLite format 3\0", 16);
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

Result Database::open(const QString &dataFolder)
{
    close();
    const QFileInfo folder(dataFolder);
    if (!folder.exists() || !folder.isDir())
        return Result::failure(
            QStringLiteral("Der Datenordner %1 existiert nicht.").arg(QDir::toNativeSeparators(dataFolder)));
    const QString file = QDir(dataFolder).filePath(QString::fromLatin1(FileName));
    const QFileInfo fi(file);
    if (!fi.exists())
        return Result::failure(QStringLiteral("Im Datenordner %1 gibt es keine Datenbank %2.")
                                   .arg(QDir::toNativeSeparators(dataFolder), QString::fromLatin1(FileName)));
    if (!looksLikeSqlite(file))
        return Result::failure(
            QStringLiteral("Die Datei %1 ist keine ZELO-Datenbank.").arg(QDir::toNativeSeparators(file)));
    // The write bit counts too: an administrator may write anywhere, but a file
    // marked read-only (a copy from a CD, an archive) is not meant to change.
    if (!fi.isWritable() || !folder.isWritable() || !fi.permission(QFileDevice::WriteOwner))
        return Result::failure(
            QStringLiteral("Der Datenordner %1 ist schreibgeschützt. Bitte geben Sie ihn zum Schreiben frei.")
                .arg(QDir::toNativeSeparators(dataFolder)));
    m_dataFolder = QDir(dataFolder).absolutePath();
    Result r = openFile(file);
    if (!r)
        return r;
    const Read<QVariant> version = read(QStringLiteral("PRAGMA user_version"));
    if (!version.ok()) {
        close();
        return version.result;
    }
    if (version.value.toInt() > StoreVersion) {
        close();
        return Result::failure(QStringLiteral("Der Datenordner %1 wurde mit einer neueren Programmversion angelegt "
                                              "und kann mit dieser Version nicht bearbeitet werden.")
                                   .arg(QDir::toNativeSeparators(dataFolder)));
    }
    if (version.value.toInt() < StoreVersion) {
        r = upgradeLayout(*this, version.value.toInt());
        if (!r) {
            close();
            return r;
        }
    }
    return r;
}

Result Database::openFile(const QString &file)
{
    m_connection = QStringLiteral("%1_%2").arg(QString::fromLatin1(ConnectionName),
                                               QUuid::createUuid().toString(QUuid::WithoutBraces));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(file);
    if (!db.open()) {
        const QString msg = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
        m_connection.clear();
        return Result::failure(
            QStringLiteral("Die Datenbank %1 kann nicht geöffnet werden: %2").arg(QDir::toNativeSeparators(file), msg));
    }
    // A damaged or foreign file only shows itself on the first read.
    Result r = exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    if (r)
        r = exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    if (r)
        r = exec(QStringLiteral("PRAGMA cache_size=-32000"));
    if (r)
        r = exec(QStringLiteral("PRAGMA temp_store=MEMORY"));
    if (r && !read(QStringLiteral("SELECT count(*) FROM sqlite_master")).found)
        r = Result::failure(
            QStringLiteral("Die Datei %1 ist keine lesbare ZELO-Datenbank.").arg(QDir::toNativeSeparators(file)));
    if (!r) {
        const QString name = m_connection;
        m_connection.clear();
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    return r;
}

Result Database::create(const QString &dataFolder)
{
    close();
    if (!QDir().mkpath(dataFolder))
        return Result::failure(
            QStringLiteral("Der Datenordner %1 kann nicht angelegt werden.").arg(QDir::toNativeSeparators(dataFolder)));
    const QString final = QDir(dataFolder).filePath(QString::fromLatin1(FileName));
    if (QFileInfo::exists(final))
        return Result::failure(QStringLiteral("Im Datenordner %1 gibt es schon eine Datenbank.")
                                   .arg(QDir::toNativeSeparators(dataFolder)));
    const QString temp = final + QStringLiteral(".neu");
    QFile::remove(temp);
    m_dataFolder = QDir(dataFolder).absolutePath();
    Result r = openFile(temp);
    if (!r)
        return r;
    r = exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    if (r && startTransactionIfNone()) {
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
            r = exec(QStringLiteral("PRAGMA user_version=%1").arg(StoreVersion));
        if (r)
            r = Commit();
        else
            Rollback();
    }
    const QString name = m_connection;
    m_connection.clear();
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
    if (!r) {
        QFile::remove(temp);
        return r;
    }
    if (!QFile::rename(temp, final)) {
        QFile::remove(temp);
        return Result::failure(
            QStringLiteral("Die Datenbank %1 kann nicht angelegt werden.").arg(QDir::toNativeSeparators(final)));
    }
    return open(dataFolder);
}

void Database::close()
{
    if (m_connection.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isOpen()) {
            if (m_inTransaction)
                db.rollback();
            // Leave the data folder as one file that can be copied.
            QSqlQuery q(db);
            q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            q.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_connection);
    m_connection.clear();
    m_inTransaction = false;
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
    if (!m_inTransaction)
        return Result::success();
    QSqlDatabase db = handle();
    if (!db.commit())
        return Result::failure(QStringLiteral("Fehler beim Speichern: %1").arg(db.lastError().text()));
    m_inTransaction = false;
    return Result::success();
}

Result Database::Rollback()
{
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
    q.prepare(sql);
    return q;
}

QString Database::errorText(const QSqlQuery &query)
{
    return QStringLiteral("Datenbankfehler: %1").arg(query.lastError().text());
}

Result Database::exec(QSqlQuery &query) const
{
    if (!query.exec())
        return Result::failure(errorText(query));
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
        return Result::failure(errorText(q));
    return Result::success();
}

Read<QVariant> Database::read(const QString &sql, const QVariantList &binds) const
{
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return Read<QVariant>::failed(Result::failure(QStringLiteral("Lesefehler in „%1“: %2").arg(sql, errorText(q))));
    for (const QVariant &b : binds)
        q.addBindValue(b);
    if (!q.exec())
        return Read<QVariant>::failed(Result::failure(QStringLiteral("Lesefehler in „%1“: %2").arg(sql, errorText(q))));
    if (!q.next())
        return Read<QVariant>::none();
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
