/*
 * Tests transaction ownership and the opening and closing of a data folder. Only the
 * TransactionGuard that begins a transaction commits it or rolls it back; a nested guard leaves
 * the shared transaction alone. commitPortion keeps the work done so far, and a guard that leaves
 * scope uncommitted rolls back. Closing leaves only zelo.db, and open refuses unusable folders
 * with a message and without changing their files.
 */
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zelo;
using store::Database;
using store::TransactionGuard;

TEST(Database, GuardOwnsOnlyTheTransactionItStarted)
{
    test::TestDatabase t;
    Database &db = t.db();
    {
        TransactionGuard outer(db);
        EXPECT_TRUE(outer.ownsTransaction());
        ASSERT_TRUE(db.exec("INSERT INTO PROTOKOLL (Text) VALUES (?)", {"eins"}));
        {
            TransactionGuard inner(db);
            // The outer guard's transaction is already running, so the inner guard owns nothing.
            EXPECT_FALSE(inner.ownsTransaction());
            ASSERT_TRUE(db.exec("INSERT INTO PROTOKOLL (Text) VALUES (?)", {"zwei"}));
            // The inner commit reports success but leaves the transaction open for the outer
            // guard.
            EXPECT_TRUE(inner.commit());
        }
        // The inner guard neither committed nor rolled back the shared transaction.
        EXPECT_TRUE(db.InTransaction());
        EXPECT_EQ(test::anzahl(db, "PROTOKOLL"), 2);
    }
    // The outer guard went out of scope uncommitted: everything is gone.
    EXPECT_FALSE(db.InTransaction());
    // Leaving scope uncommitted rolls back both rows, including the one that the inner guard
    // "committed".
    EXPECT_EQ(test::anzahl(db, "PROTOKOLL"), 0);
}

TEST(Database, CommitPortionKeepsWhatWasCommittedWhenTheRunStops)
{
    test::TestDatabase t;
    Database &db = t.db();
    {
        TransactionGuard run(db);
        for (int i = 1; i <= 5; ++i) {
            // commitPortion after rows 2 and 4 keeps those four rows; row 5 is rolled back when
            // run leaves scope.
            ASSERT_TRUE(db.exec("INSERT INTO PROTOKOLL (Text) VALUES (?)", {QString::number(i)}));
            if (i % 2 == 0)
                ASSERT_TRUE(run.commitPortion());
        }
        // Stopped after row 5 without a final commit.
    }
    EXPECT_EQ(test::anzahl(db, "PROTOKOLL"), 4);
}

TEST(Database, ClosingLeavesOneFile)
{
    test::TestDatabase t;
    ASSERT_TRUE(t.db().exec("INSERT INTO PROTOKOLL (Text) VALUES ('x')"));
    // Closing must leave no journal or other file beside zelo.db.
    t.db().close();
    const QStringList files = QDir(t.dataFolder()).entryList(QDir::Files);
    EXPECT_EQ(files, QStringList{QStringLiteral("zelo.db")});
}

TEST(Database, RefusesUnusableDataFolders)
{
    QTemporaryDir dir;
    Database db;
    struct Case
    {
        const char *what;
        std::function<QString()> prepare;
        const char *messagePart;
    };
    const std::vector<Case> cases{
        {"missing", [&] { return dir.filePath("fehlt"); }, "existiert nicht"},
        {"no database file",
         [&] {
             // All cases share one temporary folder, each preparing its own subfolder and
             // returning its path.
             QDir(dir.path()).mkpath("leer");
             return dir.filePath("leer");
         },
         "keine Datenbank"},
        {"not sqlite",
         [&] {
             QDir(dir.path()).mkpath("text");
             QFile f(dir.filePath("text/zelo.db"));
             f.open(QIODevice::WriteOnly);
             f.write("Dies ist keine Datenbank, sondern Text.");
             return dir.filePath("text");
         },
         "keine ZELO-Datenbank"},
        {"read-only",
         [&] {
             QDir(dir.path()).mkpath("ro");
             QFile::copy(test::TestDatabase::templateFile(), dir.filePath("ro/zelo.db"));
             // With only read bits set, the file cannot be opened for writing.
             QFile::setPermissions(dir.filePath("ro/zelo.db"), QFile::ReadOwner | QFile::ReadUser);
             return dir.filePath("ro");
         },
         "schreibgeschützt"},
    };
    for (const Case &c : cases) {
        const QString folder = c.prepare();
        // The file list is taken before open, so the check afterwards shows that a refused open
        // neither created nor removed any file.
        const auto before = QDir(folder).entryList(QDir::Files);
        const store::Result r = db.open(folder);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.messagePart))) << c.what << ": " << r.message.toStdString();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), before) << c.what;
    }
}
