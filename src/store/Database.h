#pragma once

#include "Result.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <functional>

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
    // The new database is written under this name and renamed when complete.
    static constexpr const char *NewFileName = "zelo.db.neu";
    // Present while a program has the data folder open; found at opening, it
    // tells that the last session did not end cleanly.
    static constexpr const char *OpenMarkName = "zelo.db.offen";
    // The lock that lets only one copy of the program work on the folder.
    static constexpr const char *LockName = "zelo.sperre";
    // Layout version of the database file itself (PRAGMA user_version): the
    // number of the last schema step (Upgrade.h). A file written by a newer
    // program is refused rather than misread; one of an older layout is
    // upgraded when it is opened.
    static constexpr int StoreVersion = 8;

    Database() = default;
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens an existing data folder. Refuses, with a German message and without
    // touching anything, a folder that is missing, has no database file, is
    // read-only, holds no SQLite file or one of a newer layout: those checks
    // read the file's header before SQLite opens it for writing.
    // Before anything is written, the file is checked for damage (the quick
    // check of every page, at every opening): a damaged file is opened for
    // reading only (see damaged()).
    Result open(const QString &dataFolder);
    // Creates a new data folder with every table and the delivered rows, then
    // opens it. The file is written under a temporary name and renamed when
    // complete, so an interrupted creation leaves no half data folder behind;
    // the leftovers of one are removed first.
    Result create(const QString &dataFolder);
    // True when the folder is missing or holds nothing but what an
    // interrupted creation, the lock and the open mark leave behind, so that
    // create() may (re)build the data folder there.
    static bool needsCreation(const QString &dataFolder);
    // Rolls back an open transaction and closes; the data folder is left as
    // the one database file. A failure to get there is reported.
    Result close();

    bool isOpen() const;
    // The file failed its check for damage when opened, a statement found it
    // damaged later on, or it holds triggers, views or tables the program does
    // not define: it is open for reading only, and damageMessage() tells the
    // user what was found and what to do.
    bool damaged() const { return m_damaged; }
    QString damageMessage() const;
    // Called once when a statement of the running session finds the file
    // damaged and the connection has just turned read-only; a damaged file
    // found at opening is told by whoever opened it.
    void setDamageHandler(std::function<void()> handler) { m_damageHandler = std::move(handler); }
    // The full check of every page and index (slow on a large file); copy and
    // import of the data folder run it before they begin.
    Result integrityCheck() const;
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
    // A German message for a failed statement that tells a full disk and a
    // damaged or unreadable file apart; file names the database file.
    static QString failureText(const QSqlError &error, const QString &file);

private:
    Result openFile(const QString &file, bool readOnly);
    void dropConnection();
    Result quickCheck() const;
    // Every failed statement passes here: damage reported by SQLite turns the
    // connection read-only at once, with any open transaction rolled back.
    void damageSeen(const QSqlError &error) const;
    // The message of a failed statement whose cause the user can act on
    // (damage, full disk, no open data folder, a write refused on a file open
    // for reading only); empty for any other cause.
    QString specialFailure(const QSqlError &error) const;
    // The message of a failed statement; sql names it where no better cause
    // than SQLite's own text is known.
    QString failure(const QSqlError &error, const QString &sql) const;
    QString m_dataFolder;
    QString m_connection;
    // Changed by damageSeen(), which every statement may reach.
    mutable bool m_inTransaction = false;
    mutable bool m_damaged = false;
    // The open transaction was rolled back because damage was found: its
    // commit must fail, not report success.
    mutable bool m_transactionLost = false;
    std::function<void()> m_damageHandler;
    // Triggers, views and tables of a file the program does not define; the
    // file is then open for reading only, as a damaged one.
    QStringList m_foreignObjects;
    // Statements whose preparation failed, with the reason, so that running
    // one names it instead of SQLite's later complaint about parameters.
    mutable QHash<QString, QString> m_prepareFailures;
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
