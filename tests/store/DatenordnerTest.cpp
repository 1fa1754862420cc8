/*
 * Tests how Database treats its data folder on disk. Committed changes live in zelo.db alone, and
 * a file from a newer store version is refused byte for byte unchanged. Created folders and files
 * stay private under a permissive umask, and an interrupted or failed creation is redone on the
 * next start. Other cases tell a full disk apart from an unreadable file, report damage found
 * after an unclean end, and report a close that leaves a journal behind. The helpers read
 * permission bits, run SQL through a separate Qt connection, copy the template database, hash a
 * file's contents and set the umask for one scope.
 */
#include "store/Database.h"
#include "store/Privat.h"
#include "support/TestDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zelo;
using store::Database;
using store::TransactionGuard;

namespace {

int modus(const QString &pfad)
{
    struct stat st
    {
    };
    // Returns -1 when the path cannot be stat'ed, so a missing path never matches an expected
    // mode.
    if (::stat(QFile::encodeName(pfad).constData(), &st) != 0)
        return -1;
    // Only the permission bits are kept; a file with owner read and write alone gives 0600.
    return int(st.st_mode & 0777);
}

// Runs statements on a file through a connection of its own, as another
// program (or a newer version of this one) would.
void fremdAusfuehren(const QString &datei, const QStringList &anweisungen)
{
    // A fresh name keeps this connection apart from those of Database and of earlier calls.
    const QString name = QUuid::createUuid().toString();
    {
        // The connection and query live in this inner block, so both are destroyed before
        // removeDatabase; Qt warns if a connection is removed while still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(datei);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const QString &a : anweisungen)
            ASSERT_TRUE(q.exec(a)) << a.toStdString();
        // A fatal assertion above returns from this helper only, not from the calling test.
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QString kopieAnlegen(const QTemporaryDir &dir, const QString &name)
{
    const QString ordner = dir.filePath(name);
    QDir().mkpath(ordner);
    const QString datei = QDir(ordner).filePath(QStringLiteral("zelo.db"));
    QFile::copy(test::TestDatabase::templateFile(), datei);
    // The copy gets owner read and write only, the mode that the tests expect of a data file.
    QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
    return ordner;
}

QByteArray inhalt(const QString &datei)
{
    QFile f(datei);
    f.open(QIODevice::ReadOnly);
    // A SHA-256 of the whole file, so comparing two calls compares the contents byte for byte.
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class Umask022
{
public:
    // umask returns the previous mask, and the destructor restores it, so 022 holds only while the
    // object lives.
    Umask022() : m_alt(::umask(022)) {}
    ~Umask022() { ::umask(m_alt); }

private:
    mode_t m_alt;
};

} // namespace

TEST(Datenordner, CommittedChangeIsInTheDatabaseFileAlone)
{
    test::TestDatabase t;
    {
        TransactionGuard tx(t.db());
        ASSERT_TRUE(t.db().exec(QStringLiteral("INSERT INTO PROTOKOLL (Text) VALUES ('gebucht')")));
        ASSERT_TRUE(tx.commit());
    }
    // A copy of the one file, taken while the program still runs, as a kill
    // or a power cut would leave it.
    QTemporaryDir kopie;
    const QString ordner = kopie.filePath(QStringLiteral("Daten"));
    QDir().mkpath(ordner);
    ASSERT_TRUE(QFile::copy(t.db().filePath(), QDir(ordner).filePath(QStringLiteral("zelo.db"))));
    // No -wal file exists, so the commit is entirely inside the database file that was copied.
    EXPECT_FALSE(QFileInfo::exists(t.db().filePath() + QStringLiteral("-wal")));

    Database zweite;
    ASSERT_TRUE(zweite.open(ordner));
    const auto n = zweite.readCount(QStringLiteral("PROTOKOLL"), QStringLiteral("Text = 'gebucht'"));
    ASSERT_TRUE(n.ok());
    EXPECT_EQ(n.value, 1);
    // In SQLite, synchronous 2 is FULL.
    EXPECT_EQ(zweite.read(QStringLiteral("PRAGMA synchronous")).value.toInt(), 2) << "FULL";
}

TEST(Datenordner, RefusedNewerVersionFileIsLeftByteForByte)
{
    QTemporaryDir dir;
    const QString ordner = kopieAnlegen(dir, QStringLiteral("Daten"));
    const QString datei = QDir(ordner).filePath(QStringLiteral("zelo.db"));
    // A newer program that left its file in write-ahead mode: opening it for
    // writing would already change it.
    fremdAusfuehren(datei, {QStringLiteral("PRAGMA user_version=%1").arg(Database::StoreVersion + 1),
                            QStringLiteral("PRAGMA journal_mode=WAL")});
    // The hash, the modification time and the file list are taken before open, to prove afterwards
    // that the refusal touched nothing.
    const QByteArray vorher = inhalt(datei);
    const QDateTime geaendert = QFileInfo(datei).lastModified();
    // Hidden files are listed too, so any dot-file that open created would show.
    const QStringList dateien = QDir(ordner).entryList(QDir::Files | QDir::Hidden);

    Database db;
    const store::Result r = db.open(ordner);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(QStringLiteral("neueren Programmversion"))) << r.message.toStdString();
    EXPECT_FALSE(db.isOpen());
    EXPECT_EQ(inhalt(datei), vorher);
    EXPECT_EQ(QFileInfo(datei).lastModified(), geaendert);
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files | QDir::Hidden), dateien);
}

TEST(Datenordner, CreatedFoldersAndFilesArePrivateUnderUmask022)
{
    // Under umask 022, default modes would be 0755 for folders and 0644 for files; the test
    // expects the narrower modes regardless.
    Umask022 maske;
    QTemporaryDir dir;
    // create must make all three missing levels.
    const QString ordner = dir.filePath(QStringLiteral("neu/tiefer/Daten"));
    Database db;
    ASSERT_TRUE(db.create(ordner));
    for (const QString &o : {dir.filePath(QStringLiteral("neu")), dir.filePath(QStringLiteral("neu/tiefer")), ordner})
        EXPECT_EQ(modus(o), 0700) << o.toStdString();
    EXPECT_EQ(modus(db.filePath()), 0600);
    // The open mark gets the same private mode as the database file.
    EXPECT_EQ(modus(QDir(ordner).filePath(QString::fromLatin1(Database::OpenMarkName))), 0600);
    {
        // The journal of an open transaction holds member data too.
        TransactionGuard tx(db);
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO PROTOKOLL (Text) VALUES ('x')")));
        const QString journal = db.filePath() + QStringLiteral("-journal");
        ASSERT_TRUE(QFileInfo::exists(journal));
        EXPECT_EQ(modus(journal), 0600);
        ASSERT_TRUE(tx.commit());
    }

    // A data folder of an earlier version, readable by everybody, is narrowed.
    const QString alt = kopieAnlegen(dir, QStringLiteral("alt"));
    // The folder is set to 0755 and the file below to 0644; opening must narrow them to 0700 and
    // 0600.
    QFile::setPermissions(alt, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                   QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    QFile::setPermissions(QDir(alt).filePath(QStringLiteral("zelo.db")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup);
    Database altDb;
    ASSERT_TRUE(altDb.open(alt));
    EXPECT_EQ(modus(alt), 0700);
    EXPECT_EQ(modus(altDb.filePath()), 0600);

    QFile datei(dir.filePath(QStringLiteral("vorhanden.txt")));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();
    // A plain QFile under this umask gives 0644, the starting point for the private reopen below.
    ASSERT_EQ(modus(datei.fileName()), 0644);
    // Reopening for append narrows the existing file to 0600.
    ASSERT_TRUE(store::Datei_privat_oeffnen(datei, QIODevice::WriteOnly | QIODevice::Append));
    EXPECT_EQ(modus(datei.fileName()), 0600);
}

TEST(Datenordner, InterruptedCreationIsRedone)
{
    QTemporaryDir dir;
    const QString ordner = dir.filePath(QStringLiteral("Daten"));
    QDir().mkpath(ordner);
    // What a kill while the new file was written leaves: half a file, its
    // journal, the lock of the killed copy.
    for (const char *name : {"zelo.db.neu", "zelo.db.neu-journal", "zelo.sperre"}) {
        QFile f(QDir(ordner).filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 3000 bytes of 'x' give each leftover a size without being valid content.
        f.write(QByteArray(3000, 'x'));
    }
    // Only leftovers of a creation are present, so the folder still counts as one to be created.
    EXPECT_TRUE(Database::needsCreation(ordner));
    Database db;
    ASSERT_TRUE(db.create(ordner));
    const QStringList dateien = QDir(ordner).entryList(QDir::Files);
    EXPECT_FALSE(dateien.contains(QStringLiteral("zelo.db.neu")));
    EXPECT_FALSE(dateien.contains(QStringLiteral("zelo.db.neu-journal")));
    EXPECT_TRUE(db.readCount(QStringLiteral("VERZEICHNIS")).value > 0);
    ASSERT_TRUE(db.close());
    // After a finished creation and close, needsCreation is false.
    EXPECT_FALSE(Database::needsCreation(ordner)) << "a finished data folder is never built again";

    // Anything else in the folder is not ours to replace.
    QTemporaryDir fremd;
    QFile brief(fremd.filePath(QStringLiteral("brief.txt")));
    ASSERT_TRUE(brief.open(QIODevice::WriteOnly));
    brief.close();
    // A folder that holds an unrelated file is never created over.
    EXPECT_FALSE(Database::needsCreation(fremd.path()));
}

TEST(Datenordner, FullDiskIsToldApartFromAnUnreadableFile)
{
    test::TestDatabase t;
    Database &db = t.db();
    // SQLite reports the page limit exactly as a full disk.
    const qint64 seiten = db.read(QStringLiteral("PRAGMA page_count")).value.toLongLong();
    // Capping the page count at its current value makes the first insert that needs a new page
    // fail, reported like a full disk.
    ASSERT_TRUE(db.read(QStringLiteral("PRAGMA max_page_count=%1").arg(seiten)).ok());
    TransactionGuard tx(db);
    store::Result r;
    QSqlQuery ein = db.prepare(QStringLiteral("INSERT INTO PROTOKOLL (Text) VALUES (?)"));
    // The loop stops at the first failed insert, because a Result tests as its ok state.
    for (int i = 0; i < 2000 && r; ++i) {
        ein.bindValue(0, QString(200, QLatin1Char('a' + i % 26)));
        r = db.exec(ein);
    }
    ASSERT_FALSE(r.ok);
    EXPECT_TRUE(r.message.startsWith(QStringLiteral("Nicht genügend Speicherplatz"))) << r.message.toStdString();
    // Rolling back ends the failed transaction before the second half of the test.
    tx.rollback();

    // A file with an SQLite header and nothing readable behind it.
    QTemporaryDir dir;
    const QString ordner = dir.filePath(QStringLiteral("Daten"));
    QDir().mkpath(ordner);
    QFile kaputt(QDir(ordner).filePath(QStringLiteral("zelo.db")));
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    // The 16-byte SQLite header string, followed by a filler byte up to three pages of 4096 bytes,
    // 12288 bytes in all.
    QByteArray kopf("SQLite format 3\0", 16);
    kopf.append(QByteArray(4096 * 3 - kopf.size(), '\x5a'));
    kaputt.write(kopf);
    kaputt.close();
    Database zweite;
    const store::Result offen = zweite.open(ordner);
    EXPECT_FALSE(offen.ok);
    // The message for this file must not suggest that the disk is full.
    EXPECT_FALSE(offen.message.contains(QStringLiteral("Speicherplatz"))) << offen.message.toStdString();
}

TEST(Datenordner, FailedPreparationNamesTheStatement)
{
    test::TestDatabase t;
    const QString sql = QStringLiteral("SELECT Wert FROM FEHLENDE_TABELLE WHERE Nr = ?");
    QSqlQuery q = t.db().prepare(sql);
    q.addBindValue(1);
    // One value is bound to the one placeholder, so the only failure left is the missing table.
    const store::Result r = t.db().exec(q);
    ASSERT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(sql)) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains(QStringLiteral("FEHLENDE_TABELLE")));
    // The message names the statement and the table, not a parameter problem.
    EXPECT_FALSE(r.message.contains(QStringLiteral("Parameter"))) << r.message.toStdString();
}

TEST(Datenordner, DamagedPageIsFoundAfterAnUncleanEnd)
{
    QTemporaryDir dir;
    const QString ordner = kopieAnlegen(dir, QStringLiteral("Daten"));
    const QString datei = QDir(ordner).filePath(QStringLiteral("zelo.db"));
    int seite = 0;
    {
        Database db;
        ASSERT_TRUE(db.open(ordner));
        TransactionGuard tx(db);
        QSqlQuery ein = db.prepare(QStringLiteral("INSERT INTO PROTOKOLL (Text) VALUES (?)"));
        // 400 rows, each repeating its text eight times, spread PROTOKOLL over many pages, so its
        // root page lies beyond page 1.
        for (int i = 0; i < 400; ++i) {
            ein.bindValue(0, QStringLiteral("Zeile %1 ").arg(i).repeated(8));
            ASSERT_TRUE(db.exec(ein));
        }
        ASSERT_TRUE(tx.commit());
        EXPECT_TRUE(db.integrityCheck());
        seite = db.read(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'PROTOKOLL'")).value.toInt();
        ASSERT_GT(seite, 1);
        ASSERT_TRUE(db.close());
    }
    // The table's root page overwritten, and the program killed afterwards
    // (the open mark is still there).
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const int groesse = 4096;
    // Page n starts at (n - 1) × 4096; root page 5, for example, starts at byte 16384.
    ASSERT_TRUE(f.seek(qint64(seite - 1) * groesse));
    f.write(QByteArray(groesse, '\x07'));
    f.close();
    // An empty open mark stands for a run that ended without closing, so the next open checks the
    // file.
    QFile marke(QDir(ordner).filePath(QString::fromLatin1(Database::OpenMarkName)));
    ASSERT_TRUE(marke.open(QIODevice::WriteOnly));
    marke.close();

    Database db;
    ASSERT_TRUE(db.open(ordner));
    // The damage is found on open, and the message points to the import of a copy.
    EXPECT_TRUE(db.damaged());
    EXPECT_TRUE(db.damageMessage().contains(QStringLiteral("Datenordner 4.0 einspielen")))
        << db.damageMessage().toStdString();
    // A damaged file is opened for reading only, so the insert must fail.
    EXPECT_FALSE(db.exec(QStringLiteral("INSERT INTO VERZEICHNIS (LogName, PhysName) VALUES ('x', 'y')")))
        << "open for reading only";
    // The integrity check now fails where it passed before the page was overwritten.
    EXPECT_FALSE(db.integrityCheck());
}

TEST(Datenordner, CloseThatLeavesAJournalBehindIsReported)
{
    test::TestDatabase t;
    ASSERT_TRUE(t.db().exec(QStringLiteral("INSERT INTO PROTOKOLL (Text) VALUES ('x')")));
    // Stands for a write-back that did not reach the database file.
    QFile rest(t.db().filePath() + QStringLiteral("-journal"));
    // An empty -journal file stands for a write-back that did not reach the database file.
    ASSERT_TRUE(rest.open(QIODevice::WriteOnly));
    rest.close();
    const store::Result r = t.db().close();
    // close reports failure instead of silently leaving the journal.
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(QStringLiteral("nicht vollständig zurückgeschrieben"))) << r.message.toStdString();
    // The open mark stays, so the next start treats the folder as not cleanly closed.
    EXPECT_TRUE(QFileInfo::exists(QDir(t.dataFolder()).filePath(QString::fromLatin1(Database::OpenMarkName))))
        << "the next start checks the file";
}

TEST(Datenordner, WriteFailureDuringCreationLeavesNothingForTheNextStart)
{
    QTemporaryDir dir;
    const QString ordner = dir.filePath(QStringLiteral("Daten"));
    // A child process whose files may not grow past a size: the writes of the
    // new database fail halfway, as on a failing or full disk.
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // Files in the child may not grow past 64 KiB plus 100 bytes, 65636 bytes; with SIGXFSZ
        // ignored, a larger write fails instead of killing the process.
        const rlimit grenze{64 * 1024 + 100, 64 * 1024 + 100};
        ::setrlimit(RLIMIT_FSIZE, &grenze);
        Database db;
        const store::Result r = db.create(ordner);
        // Either the I/O error text or the full-disk text counts as a proper report.
        const bool gemeldet = !r.ok && (r.message.contains(QStringLiteral("Ein-/Ausgabefehler")) ||
                                        r.message.startsWith(QStringLiteral("Nicht genügend Speicherplatz")));
        // An unexpected message is printed, so a failing exit code can be traced.
        if (!gemeldet)
            std::fprintf(stderr, "%s\n", r.message.toUtf8().constData());
        ::_exit(gemeldet ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    // The child must exit normally with code 0; _exit there skips the handlers that the forked
    // test runner inherited.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(QFileInfo::exists(QDir(ordner).filePath(QStringLiteral("zelo.db"))));
    // Neither the finished file nor the file being built may remain after the failed creation.
    EXPECT_FALSE(QFileInfo::exists(QDir(ordner).filePath(QString::fromLatin1(Database::NewFileName))));
    // With nothing left behind, the next start creates the database again.
    EXPECT_TRUE(Database::needsCreation(ordner)) << "the next start creates it";
}
