/*
 * Tests the protocol store. Lines are written through a Protokoll object or the free Protokoll_
 * functions into PROTOKOLL, and the tests check their order by Nr, the cut to the field length,
 * deleting and the empty check. Protokoll_in_Datei appends the stored lines to a text file and
 * reports failures through dialogs. Protokolldatei is tested on its own: it opens a file for
 * appending, writes single lines and reports each failure. Errors are scripted with expectError,
 * and the count of shown texts catches any extra message.
 */
#include "frame/Protokoll.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace zelo::frame;
using zelo::test::TestDatabase;

namespace {

// Reads the stored texts in Nr order. The tests compare this with the order in which the lines
// were written.
QStringList protocolLines(zelo::store::Database &db)
{
    QStringList lines;
    QSqlQuery q = db.prepare(QStringLiteral("SELECT Text FROM PROTOKOLL ORDER BY Nr"));
    q.exec();
    while (q.next())
        lines << q.value(0).toString();
    return lines;
}

// A file that cannot be opened yields an empty string, because readAll on a closed QFile returns
// no data.
QString fileText(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly | QIODevice::Text);
    return QString::fromUtf8(file.readAll());
}

// An ASSERT failure only leaves this helper. The calling test goes on, but gtest records the
// failure.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

class ProtokollTest : public ::testing::Test
{
protected:
    TestDatabase t;
    // Declared after t, so t is built before this reference binds to its database.
    zelo::store::Database &db = t.db();
};

TEST_F(ProtokollTest, LinesFollowTheOrderOfWritingAfterDeleting)
{
    // A line from an earlier run, so the delete has something to remove.
    Protokoll old(db);
    ASSERT_TRUE(old.schreiben(QStringLiteral("vom letzten Lauf")));

    ASSERT_TRUE(Protokoll_loeschen(db));
    EXPECT_TRUE(Protokoll_leer(db).value);

    Protokoll protokoll(db);
    // The texts are out of alphabetical order and include an empty one. Nr order must follow the
    // writing, and empty lines are kept.
    const QStringList written = {QStringLiteral("Zeile C"), QStringLiteral("Zeile A"), QString(),
                                 QStringLiteral("Zeile B")};
    for (const QString &line : written)
        ASSERT_TRUE(protokoll.schreiben(line));
    ASSERT_TRUE(Protokoll_schreiben(db, QStringLiteral("Ende")));

    EXPECT_FALSE(Protokoll_leer(db).value);
    EXPECT_EQ(protocolLines(db), written + QStringList{QStringLiteral("Ende")});
    // Numbers go on after the deleted lines rather than starting again.
    EXPECT_GT(zelo::test::wert(db, QStringLiteral("SELECT MIN(Nr) FROM PROTOKOLL")).toInt(), 1);
}

TEST_F(ProtokollTest, LongLinesAreCutToTheField)
{
    ASSERT_TRUE(Protokoll_loeschen(db));
    // 150 characters, of which the first 100 are stored.
    const QString longLine = QStringLiteral("0123456789").repeated(15);
    ASSERT_TRUE(Protokoll_schreiben(db, longLine));
    EXPECT_EQ(protocolLines(db), QStringList{longLine.left(100)});
}

TEST_F(ProtokollTest, LinesAreAppendedToTheFileInOrder)
{
    const QString path = QDir(t.workFolder()).filePath(QStringLiteral("Protokoll.txt"));
    // Existing content that the export must keep, since it appends.
    writeFile(path, "vorher\n");
    ASSERT_TRUE(Protokoll_loeschen(db));
    Protokoll protokoll(db);
    for (const char *line : {"eins", "zwei", "drei"})
        ASSERT_TRUE(protokoll.schreiben(QString::fromUtf8(line)));

    // Both overloads append all three lines. After "vorher" the file therefore holds them twice.
    EXPECT_TRUE(Protokoll_in_Datei(db, t.dialogs(), path));
    EXPECT_TRUE(Protokoll_in_Datei(t.context(), path));
    EXPECT_EQ(fileText(path), QStringLiteral("vorher\neins\nzwei\ndrei\neins\nzwei\ndrei\n"));

    // A file that does not exist yet is created.
    const QString created = QDir(t.workFolder()).filePath(QStringLiteral("neu.prt"));
    EXPECT_TRUE(Protokoll_in_Datei(db, t.dialogs(), created));
    EXPECT_EQ(fileText(created), QStringLiteral("eins\nzwei\ndrei\n"));
}

TEST_F(ProtokollTest, AFileThatCannotBeWrittenIsReported)
{
    // A line is stored, so the failures below come from the file and not from an empty protocol.
    Protokoll_schreiben(db, QStringLiteral("Zeile"));

    t.dialogs().expectError(QStringLiteral("Fehler beim Zuweisen der Protokolldatei"));
    // An empty path fails at assigning, before any open.
    EXPECT_FALSE(Protokoll_in_Datei(db, t.dialogs(), QString()));

    // A folder cannot be opened as a file, not even by an administrator.
    t.dialogs().expectError(QStringLiteral("Fehler beim Öffnen der Protokolldatei"));
    EXPECT_FALSE(Protokoll_in_Datei(db, t.dialogs(), t.workFolder()));
    t.dialogs().expectError(QStringLiteral("Fehler beim Öffnen der Protokolldatei"));
    // A missing folder is not created, so opening fails.
    EXPECT_FALSE(Protokoll_in_Datei(db, t.dialogs(), t.workFolder() + QStringLiteral("/fehlt/p.txt")));

    // /dev/full opens but every write fails for lack of space, which tests the write error. Not
    // every system has it.
    if (QFile::exists(QStringLiteral("/dev/full"))) {
        t.dialogs().expectError(QStringLiteral("Fehler beim Schreiben der Protokolldatei"));
        EXPECT_FALSE(Protokoll_in_Datei(db, t.dialogs(), QStringLiteral("/dev/full")));
    }
    // One message per failing call: three, or four with /dev/full.
    EXPECT_EQ(t.dialogs().texts().size(), QFile::exists(QStringLiteral("/dev/full")) ? 4 : 3);
}

TEST(Protokolldatei, AppendsLinesUntilClosed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DBCheckFiles.prt"));
    zelo::test::ScriptedDialogs dialogs;
    Protokolldatei datei(dialogs);

    ASSERT_TRUE(datei.Protokolldatei_oeffnen(path));
    EXPECT_TRUE(datei.Protokollzeile(QStringLiteral("*** START: Prüfung")));
    EXPECT_TRUE(datei.Protokollzeile(QString()));
    EXPECT_TRUE(datei.Protokolldatei_schliessen());
    // After closing, the object reports no open file.
    EXPECT_FALSE(datei.isOpen());

    // Reopening appends to the earlier lines instead of truncating them.
    ASSERT_TRUE(datei.Protokolldatei_oeffnen(path));
    EXPECT_TRUE(datei.Protokollzeile(QStringLiteral("  OK: Der Datenordner ist vollständig.")));
    EXPECT_TRUE(datei.Protokolldatei_schliessen());

    // The empty Protokollzeile became an empty line.
    EXPECT_EQ(fileText(path), QStringLiteral("*** START: Prüfung\n\n  OK: Der Datenordner ist vollständig.\n"));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST(Protokolldatei, FailuresAreReportedAndTheCallerGoesOn)
{
    QTemporaryDir dir;
    zelo::test::ScriptedDialogs dialogs;
    Protokolldatei datei(dialogs);

    dialogs.expectError(QStringLiteral("Fehler beim Zuweisen der Protokolldatei"));
    EXPECT_FALSE(datei.Protokolldatei_oeffnen(QString()));

    const QString missing = dir.filePath(QStringLiteral("fehlt/DBOrdnerCopy_30.prt"));
    dialogs.expectError(QStringLiteral("Fehler beim Öffnen der Protokolldatei"));
    EXPECT_FALSE(datei.Protokolldatei_oeffnen(missing));
    // The message is the error text, then "\n\r", the path and a full stop.
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Fehler beim Öffnen der Protokolldatei\n\r") + missing + '.');

    dialogs.expectError(QStringLiteral("Fehler beim Schreiben Protokolldatei."));
    // Writing without an open file reports an error and returns false.
    EXPECT_FALSE(datei.Protokollzeile(QStringLiteral("ohne Datei")));

    if (QFile::exists(QStringLiteral("/dev/full"))) {
        // The open succeeds here. Only the write fails.
        ASSERT_TRUE(datei.Protokolldatei_oeffnen(QStringLiteral("/dev/full")));
        dialogs.expectError(QStringLiteral("Fehler beim Schreiben Protokolldatei."));
        EXPECT_FALSE(datei.Protokollzeile(QStringLiteral("Platte voll")));
        datei.Protokolldatei_schliessen();
    }
}
