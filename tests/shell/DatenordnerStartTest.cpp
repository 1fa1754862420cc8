/*
 * Tests start-up against real data folders. It checks file modes after a first start, the refusal
 * of folder entries that lead out of the work folder, and a damaged database. It also covers two
 * copies that initialise the same data folder at once. Some tests build an AppContext by hand,
 * with scripted dialogs, a fixed clock and folders from Ordner_bestimmen. Others use
 * StartFixture's starten and ausfuehren. The expected messages are queued on the scripted dialogs
 * before the call that shows them, with the answer each confirmation gets.
 */
#include "StartFixture.h"

#include "frame/Protokoll.h"
#include "frame/Verzeichnis.h"
#include "shell/Bildwahl.h"
#include "shell/Pfade.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <utility>

#include <sys/stat.h>

using namespace zelo;
using frame::Startende;
using Answer = frame::Dialogs::Answer;

namespace {

// Returns only the nine permission bits of the path. A failing stat gives -1, so a vanished entry
// never matches 0600 or 0700.
int modus(const QString &pfad)
{
    struct stat st
    {
    };
    if (::stat(QFile::encodeName(pfad).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 0777);
}

TEST(DatenordnerStart, FirstStartUnderUmask022LeavesOnlyPrivateFoldersAndFiles)
{
    // Under umask 022, plain creation would leave 0755 folders and 0644 files. The test expects
    // 0700 and 0600, so the program must set them itself. The old umask is restored before
    // checking.
    const mode_t alt = ::umask(022);
    QTemporaryDir basis;
    store::Database db;
    test::ScriptedDialogs dialogs;
    frame::NullProgress progress;
    frame::AppContext ctx(db, dialogs, progress);
    ctx.folders = frame::Ordner_bestimmen(basis.filePath(QStringLiteral("ZELO40")));
    // A fixed clock makes the year question read "Jahr 2008 korrekt?" on every run.
    ctx.clock = [] { return QDateTime(QDate(2008, 3, 15), QTime(9, 0)); };
    dialogs.expectInformation(QStringLiteral("Programminitialisierung"))
        .expectConfirmation(QStringLiteral("Jahr 2008 korrekt?"), Answer::Yes)
        .expectConfirmation(QStringLiteral("Landesbundwappen"), Answer::No);
    ASSERT_EQ(frame::Startsequenz(ctx).ende, Startende::Abgeschlossen);

    // Protocol files of runs, written into the protocol folder.
    const QString protokoll = QDir(ctx.folders.work).filePath(QStringLiteral("Protokoll"));
    // The protocol files come from both ways of writing them: exporting the database protocol, and
    // a Protokolldatei opened, written and closed explicitly.
    ASSERT_TRUE(frame::Protokoll_schreiben(db, QStringLiteral("Zeile")));
    ASSERT_TRUE(frame::Protokoll_in_Datei(db, dialogs, QDir(protokoll).filePath(QStringLiteral("lauf.txt"))));
    {
        frame::Protokolldatei datei(dialogs);
        ASSERT_TRUE(datei.Protokolldatei_oeffnen(QDir(protokoll).filePath(QStringLiteral("wartung.txt"))));
        ASSERT_TRUE(datei.Protokollzeile(QStringLiteral("Zeile")));
        ASSERT_TRUE(datei.Protokolldatei_schliessen());
    }
    ::umask(alt);

    // Walks the whole work folder tree, hidden entries included, so every folder and file the
    // start created is checked.
    QDirIterator alles(ctx.folders.work, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                       QDirIterator::Subdirectories);
    int dateien = 0;
    while (alles.hasNext()) {
        const QString pfad = alles.next();
        const bool ordner = QFileInfo(pfad).isDir();
        EXPECT_EQ(modus(pfad), ordner ? 0700 : 0600) << pfad.toStdString();
        dateien += ordner ? 0 : 1;
    }
    EXPECT_EQ(modus(ctx.folders.work), 0700);
    // Only files are counted; at least five are expected, one for each kind named in the message.
    EXPECT_GE(dateien, 5) << "database, open mark, picture choice, pictures, protocol files";
    EXPECT_TRUE(QFileInfo::exists(QDir(ctx.folders.work).filePath(frame::Programm::bildwahldatei())));
}

class DatenordnerStartTest : public test::StartFixture
{
};

// Both the relative form starting with ".." and the absolute form of a path outside the work
// folder get a warning. The start still completes, and the folder is never created.
TEST_F(DatenordnerStartTest, ProtocolFolderOutsideTheWorkFolderIsNotCreated)
{
    QTemporaryDir draussen;
    const QString ziel = draussen.filePath(QStringLiteral("fremd"));
    const QString relativ = QDir(t.workFolder()).relativeFilePath(ziel);
    ASSERT_TRUE(relativ.startsWith(QStringLiteral("..")));
    for (const QString &name : {relativ, ziel}) {
        ausfuehren(QStringLiteral("UPDATE VERZEICHNIS SET PhysName = ? WHERE LogName = 'Protokollverzeichnis'"),
                   {name});
        t.dialogs().expectWarning(QStringLiteral("nicht im Arbeitsordner"));
        EXPECT_EQ(starten().ende, Startende::Abgeschlossen);
        EXPECT_FALSE(QFileInfo::exists(ziel)) << name.toStdString();
    }
}

// Pfad_im_Ordner returns the cleaned absolute path inside the folder, or an empty string to
// refuse. Surrounding spaces and "./" are dropped. Any ".." is refused, even "a/../b", which would
// stay inside. Refused as well are backslash, drive and UNC forms, absolute paths, empty and ".".
// So is a path through the link "verweis", which points outside.
TEST(PfadImOrdner, AcceptsOnlyNamesThatStayInsideTheFolder)
{
    QTemporaryDir ordner, draussen;
    ASSERT_TRUE(QFile::link(draussen.path(), ordner.filePath(QStringLiteral("verweis"))));
    const QString basis = QDir::cleanPath(ordner.path());
    struct Fall
    {
        const char *name;
        const char *erwartet; // relative to the folder; nullptr: refused
    };
    const Fall faelle[] = {
        {"Protokoll", "Protokoll"},
        {"Prot/innen", "Prot/innen"},
        {" Protokoll ", "Protokoll"},
        {"./Protokoll", "Protokoll"},
        {"a/../b", nullptr},
        {"../draussen", nullptr},
        {"..\\draussen", nullptr},
        {"/etc", nullptr},
        {"\\\\server\\freigabe", nullptr},
        {"C:\\Daten", nullptr},
        {"", nullptr},
        {".", nullptr},
        {"verweis/neu", nullptr},
    };
    for (const Fall &f : faelle) {
        const QString pfad = frame::Pfad_im_Ordner(ordner.path(), QString::fromUtf8(f.name));
        // The expected path is built on the cleaned folder path, matching what the function
        // returns.
        const QString soll = f.erwartet ? basis + QLatin1Char('/') + QString::fromUtf8(f.erwartet) : QString();
        EXPECT_EQ(pfad, soll) << f.name;
    }
}

TEST(DatenordnerStart, DamagedDatabaseIsReportedAndOnlyTheDatabaseMenuStaysOpen)
{
    QTemporaryDir arbeit;
    store::Database db;
    test::ScriptedDialogs dialogs;
    frame::NullProgress progress;
    frame::AppContext ctx(db, dialogs, progress);
    ctx.folders = frame::Ordner_bestimmen(arbeit.path());
    QDir().mkpath(ctx.folders.data);
    const QString datei = QDir(ctx.folders.data).filePath(QStringLiteral("zelo.db"));
    ASSERT_TRUE(QFile::copy(test::TestDatabase::templateFile(), datei));
    // Owner-only permissions keep the copied database in line with the rest of the data folder.
    QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
    // The last page (an index) overwritten, the program killed afterwards.
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(f.size() - 4096));
    f.write(QByteArray(4096, '\x11'));
    f.close();
    // An open mark left behind, as after a killed program, makes the start look at the database
    // before using it.
    QFile marke(QDir(ctx.folders.data).filePath(QString::fromLatin1(store::Database::OpenMarkName)));
    ASSERT_TRUE(marke.open(QIODevice::WriteOnly));
    marke.close();

    dialogs.expectError(QStringLiteral("ist beschädigt"));
    const frame::Startergebnis e = frame::Startsequenz(ctx);
    EXPECT_EQ(e.ende, Startende::Datenbankfehler);
    // Only the last menu flag stays on, the database menu, so a backup can be restored while
    // everything else is blocked.
    EXPECT_EQ(e.menus(), (frame::Menuzustand{false, false, false, false, true}));
    ASSERT_FALSE(dialogs.texts().isEmpty());
    EXPECT_TRUE(dialogs.texts().last().contains(QStringLiteral("Datensicherung")));
    EXPECT_TRUE(db.damaged());
}

// Plays the user of the second copy: while it is asked about the year, the
// first copy initialises the same data folder.
class Wettlauf : public test::ScriptedDialogs
{
public:
    // Runs once, at the first message containing "korrekt?". std::exchange clears it before the
    // call, so the first copy's initialisation cannot trigger it again.
    std::function<void()> dazwischen;
    Answer message(Kind kind, const QString &text, Buttons buttons) override
    {
        if (text.contains(QStringLiteral("korrekt?")) && dazwischen)
            std::exchange(dazwischen, nullptr)();
        // After the interjection, the message is answered from the script as usual.
        return test::ScriptedDialogs::message(kind, text, buttons);
    }
};

TEST(DatenordnerStart, FirstInitialisationThatLostTheRaceAddsNothing)
{
    QTemporaryDir arbeit;
    const frame::Folders ordner = frame::Ordner_bestimmen(arbeit.path());
    store::Database erste, zweite;
    // The first copy connects through Datenordner_verbinden; the second only opens the same
    // folder, so the two share one data folder.
    ASSERT_TRUE(frame::Datenordner_verbinden(erste, ordner.data));
    ASSERT_TRUE(zweite.open(ordner.data));
    test::ScriptedDialogs dialoge1;
    Wettlauf dialoge2;
    frame::NullProgress progress;
    frame::AppContext ctx1(erste, dialoge1, progress), ctx2(zweite, dialoge2, progress);
    for (frame::AppContext *c : {&ctx1, &ctx2}) {
        c->folders = ordner;
        c->clock = [] { return QDateTime(QDate(2008, 3, 15), QTime(9, 0)); };
    }
    // Starts at -1 so the last comparison fails if the first copy never ran.
    qint64 posten = -1;
    dialoge1.expectInformation(QStringLiteral("Programminitialisierung"))
        .expectConfirmation(QStringLiteral("korrekt?"), Answer::Yes);
    dialoge2.expectInformation(QStringLiteral("Programminitialisierung"))
        .expectConfirmation(QStringLiteral("korrekt?"), Answer::Yes);
    // While the second copy waits on its year question, the first copy runs its whole
    // initialisation and records the resulting count of RECHNUNGSPOSTEN.
    dialoge2.dazwischen = [&] {
        ASSERT_TRUE(frame::Erstinitialisierung(ctx1).result);
        posten = erste.readCount(QStringLiteral("RECHNUNGSPOSTEN")).value;
    };
    const frame::Schritt s = frame::Erstinitialisierung(ctx2);
    EXPECT_TRUE(s.result) << s.result.message.toStdString();
    EXPECT_TRUE(s.weiter);
    // The second copy ends with exactly one status row and the same RECHNUNGSPOSTEN count, so its
    // late initialisation added nothing.
    EXPECT_EQ(zweite.readCount(QStringLiteral("PROGRAMMSTATUS")).value, 1);
    EXPECT_EQ(zweite.readCount(QStringLiteral("RECHNUNGSPOSTEN")).value, posten);
}

} // namespace
