#pragma once

#include "Result.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace zelo::store {

// The one connection DB_ZELO on the data folder's database file, with the one
// shared transaction. A screen or run starts a transaction only if none is open
// (TransactionGuard does exactly that) and the one that started it commits or
// rolls it back; everything else works inside it and sees its uncommitted rows.
class Database
{
public:
    static constexpr const char *ConnectionName = "DB_ZELO";
    static constexpr const char *FileName = "zelo.db";
    // Layout version of the database file itself (PRAGMA user_version). A file
    // written by a newer program is refused rather than misread; one of an
    // older layout is upgraded when it is opened (Upgrade.h).
    static constexpr int StoreVersion = 3;

    Database() = default;
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens an existing data folder. Refuses, with a German message and without
    // touching anything, a folder that is missing, has no database file, is
    // read-only, holds no SQLite file or one of a newer layout.
    Result open(const QString &dataFolder);
    // Creates a new data folder with every table and the delivered rows, then
    // opens it. The file is written under a temporary name and renamed when
    // complete, so an interrupted creation leaves no half data folder behind.
    Result create(const QString &dataFolder);
    // Rolls back an open transaction and closes; the data folder is left as
    // the one database file.
    void close();

    bool isOpen() const;
    QString dataFolder() const { return m_dataFolder; }
    QString filePath() const;
    QSqlDatabase handle() const;
    QStringList tableNames() const;

    // The shared transaction.
    bool InTransaction() const { return m_inTransaction; }
    // Starts a transaction only if none is open; tells whether it started one.
    bool startTransactionIfNone();
    Result Commit();
    Result Rollback();

    // Statements with bound parameters. prepare() gives a query to be reused
    // for many rows; exec() runs one statement.
    QSqlQuery prepare(const QString &sql) const;
    Result exec(const QString &sql, const QVariantList &binds = {}) const;
    Result exec(QSqlQuery &query) const;

    // Reads that tell "no row" apart from a failed query: read() gives the
    // first column of the first row, readCount() the number of rows of table
    // that the WHERE clause selects. A failure names the statement.
    Read<QVariant> read(const QString &sql, const QVariantList &binds = {}) const;
    Read<qint64> readCount(const QString &table, const QString &where = {}, const QVariantList &binds = {}) const;

    static QString errorText(const QSqlQuery &query);

private:
    Result openFile(const QString &file);
    QString m_dataFolder;
    QString m_connection;
    bool m_inTransaction = false;
};

// Starts a transaction if none is open and owns it then; rolls it back when
// it goes out of scope uncommitted. A guard made inside an open transaction
// joins it: its commit() does nothing and its destructor leaves it alone.
class TransactionGuard
{
public:
    explicit TransactionGuard(Database &db);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    bool ownsTransaction() const { return m_owns; }
    Result commit();
    // For runs that commit in portions: commits what is done so far and starts
    // the next portion (only when this guard owns the transaction).
    Result commitPortion();
    void rollback();

private:
    Database &m_db;
    bool m_owns = false;
    bool m_done = false;
};

} // namespace zelo::store
