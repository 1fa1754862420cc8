/*
 * Checks that the data-folder import (DBOrdnerEinspielen) and the copy (DBOrdnerKopie) refuse a
 * foreign or hostile data folder before they write anything. Each test sets up the
 * FremderDatenordner fixture, which keeps a second database in a temporary folder beside the work
 * folder. It then damages the program's own VERZEICHNIS, a source folder or the data folder, calls
 * vorbereiten, takes snapshots of the folders with Ordnerabbild, queues the dialogs it expects and
 * calls ausfuehren. Afterwards it compares the snapshots, the returned Ausgang and the run's
 * lights. A Wachhund thread guards every run that meets a pipe, so an open that blocks makes the
 * test fail instead of hang.
 */
#include "DBOrdnerFixture.h"
#include "maintenance/DBOrdnerLauf.h"
#include "support/Ordnerabbild.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A data folder brought from elsewhere is outside input: the folders its
// VERZEICHNIS names, the code it may carry (triggers, views, tables of its
// own) and the kind of its files (links, pipes) must not reach outside the
// work folder, run anything or hang the program.

namespace zelo::maintenance {
namespace {

using test::DBOrdnerUmgebung;
using Answer = frame::Dialogs::Answer;
using Kind = frame::Dialogs::Kind;
using namespace std::chrono_literals;

// S, G and R abbreviate the three Licht values, so each expected light sequence below reads as one
// short row per step, such as {G, R, S, S, S, S, R}.
constexpr Licht S = Licht::Schwarz, G = Licht::Gruen, R = Licht::Rot;

// Takes a snapshot of a folder as a map from names to byte contents. The tests compare two
// snapshots to show that a run changed nothing there.
QMap<QString, QByteArray> abbild(const QString &folder)
{
    return test::Ordnerabbild(folder);
}

// Once the time is up, opens the pipes for writing again and again, so that a
// run blocked in opening one of them goes on and the test fails instead of
// hanging.
class Wachhund
{
public:
    // The thread starts in the initializer list and uses m_mutex, m_cv and m_fertig at once. This
    // works only because m_thread is declared after them, so they are already constructed when it
    // starts.
    Wachhund(const QStringList &pipes, std::chrono::milliseconds frist)
        : m_thread([this, pipes, frist] { wachen(pipes, frist); })
    {
    }
    // Stopping in the destructor joins the thread even when a failed assertion leaves the test
    // before hatGeloest is called.
    ~Wachhund() { beenden(); }
    Wachhund(const Wachhund &) = delete;
    Wachhund &operator=(const Wachhund &) = delete;

    // Whether the run needed the pipes opened to go on.
    bool hatGeloest()
    {
        // Stops and joins the thread first, so m_geloest is final when it is read. A second
        // beenden does no more, because the join is guarded by joinable.
        beenden();
        return m_geloest;
    }

private:
    void wachen(const QStringList &pipes, std::chrono::milliseconds frist)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Waits up to frist and returns early when beenden has set m_fertig. That is the normal
        // case when the run never blocked.
        if (m_cv.wait_for(lock, frist, [this] { return m_fertig; }))
            return;
        // Reaching this line means the run outlived the time limit, so that is recorded before any
        // attempt to release it.
        m_geloest = true;
        while (!m_fertig) {
            for (const QString &p : pipes) {
                // O_NONBLOCK keeps this thread from hanging itself. By POSIX, opening a FIFO for
                // writing while it has no reader fails at once. Once the run is blocked opening
                // the FIFO for reading, this open succeeds and lets the run go on.
                const int fd = ::open(QFile::encodeName(p).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            }
            // Retries every 20 ms. wait_for releases the lock between tries, so beenden can set
            // m_fertig and end the loop.
            m_cv.wait_for(lock, 20ms, [this] { return m_fertig; });
        }
    }
    void beenden()
    {
        {
            // m_fertig is set under the mutex, so the predicate checks in wachen cannot miss the
            // notify that follows.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_fertig = true;
        }
        m_cv.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_fertig = false;
    std::atomic<bool> m_geloest{false};
    std::thread m_thread;
};

// Runs one statement on a SQLite file through its own connection named fremd_sql, apart from the
// program's connection. The inner block destroys the query and the database handle before
// removeDatabase, as Qt expects, and the same name is then free for the next call.
void sql(const QString &file, const QString &statement)
{
    const QString name = QStringLiteral("fremd_sql");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(statement)) << q.lastError().text().toStdString();
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// A work folder with the member "Alt" in its data folder and, beside it, a
// folder of another association (member "Fremd" in Fremd/zelo.db) that no run
// may read or write.
class FremderDatenordner : public ::testing::Test
{
public:
    DBOrdnerUmgebung u;
    QTemporaryDir draussen;

    // Builds the foreign association. The database file of u.quelle, called with Vorlage and
    // Fremd, is copied into draussen/Fremd. The Vorlage folder is then removed from the work
    // folder, so only the copy beside the work folder remains.
    FremderDatenordner()
    {
        const QString fremd = draussen.filePath(QStringLiteral("Fremd"));
        QDir().mkpath(fremd);
        QFile::copy(u.datei(u.quelle(QStringLiteral("Vorlage"), QStringLiteral("Fremd"))), u.datei(fremd));
        QDir(QDir(u.work()).filePath(QStringLiteral("Vorlage"))).removeRecursively();
    }

    QString fremdeDatenbank() const { return u.datei(draussen.filePath(QStringLiteral("Fremd"))); }
    // A name for a place beside the work folder, as an absolute path or as
    // one leading up out of it.
    QString draussenName(const QString &name, bool absolut) const
    {
        const QString ziel = draussen.filePath(name);
        // Example: with the work folder at /tmp/a and draussen at /tmp/b, the name Fremd gives
        // /tmp/b/Fremd or ../b/Fremd. The runs must refuse both forms.
        return absolut ? ziel : QDir(u.work()).relativeFilePath(ziel);
    }
    QString sicherung() const { return QDir(u.work()).filePath(DBOrdnerNamen::sicherungsordner()); }
    QString kopien() const { return QDir(u.work()).filePath(DBOrdnerNamen::kopieordner()); }
};

// ------------------------------------------- the folders of the data folder

struct Verzeichnisfall
{
    const char *name;
    bool einspielen; // else the copy
    const char *logName;
    const char *draussen; // the place beside the work folder it names
    bool absolut;
};

// Lets gtest print a case by its name instead of as raw bytes.
void PrintTo(const Verzeichnisfall &f, std::ostream *os)
{
    *os << f.name;
}

class EigenesVerzeichnisDraussen : public FremderDatenordner, public ::testing::WithParamInterface<Verzeichnisfall>
{
};

// The program's own VERZEICHNIS names a folder outside: neither run uses it,
// and nothing takes its place.
TEST_P(EigenesVerzeichnisDraussen, RefusesTheRunBeforeAnythingIsTouched)
{
    const Verzeichnisfall &f = GetParam();
    const QString name = draussenName(QString::fromUtf8(f.draussen), f.absolut);
    // The program's own VERZEICHNIS is changed through its live connection, so the run meets the
    // outside path from its very start.
    ASSERT_TRUE(u.t.db()
                    .exec(QStringLiteral("UPDATE VERZEICHNIS SET PhysName = ? WHERE LogName = ?"),
                          {name, QString::fromUtf8(f.logName)})
                    .ok);
    const QString quelle = u.quelle();
    // Taken before vorbereiten, so a write beside the work folder during preparation would show as
    // well.
    const auto beiseite = abbild(draussen.path());
    std::unique_ptr<DBOrdnerLauf> lauf;
    if (f.einspielen)
        lauf = std::make_unique<DBOrdnerEinspielen>(u.t.context());
    else
        lauf = std::make_unique<DBOrdnerKopie>(u.t.context());
    lauf->vorbereiten();
    // The copy's target is read from the prepared run. The import takes the source folder instead.
    const QString ziel = f.einspielen ? quelle : static_cast<DBOrdnerKopie &>(*lauf).kopieordner();
    // These snapshots are taken after vorbereiten, so they show only what ausfuehren writes.
    const auto daten = abbild(u.daten()), kopieordner = abbild(kopien());

    // Queued in the order the run must show them: first the error that names the entry and its
    // path, then the notice that the run was not carried out.
    u.t.dialogs()
        .expectError(QStringLiteral("Der Eintrag „%1“ der Tabelle VERZEICHNIS nennt „%2“, einen Ort außerhalb des "
                                    "Arbeitsordners.")
                         .arg(QString::fromUtf8(f.logName), name))
        .expectInformation(f.einspielen ? "Datenübernahme nicht durchgeführt" : "Datenkopie nicht durchgeführt");
    const Ausgang a = f.einspielen ? static_cast<DBOrdnerEinspielen &>(*lauf).ausfuehren(ziel)
                                   : static_cast<DBOrdnerKopie &>(*lauf).ausfuehren(ziel);
    EXPECT_EQ(a, Ausgang::Fehlschlag);
    // Both the first and the last light are red, so the run is already refused at its first step.
    EXPECT_EQ(lauf->lichter().first(), R);
    EXPECT_EQ(lauf->lichter().last(), R);
    EXPECT_EQ(abbild(draussen.path()), beiseite);
    EXPECT_EQ(abbild(u.daten()), daten);
    EXPECT_EQ(abbild(kopien()), kopieordner);
    // Neither a backup folder nor the DBCheckFiles log may appear, because the refusal must come
    // before both.
    EXPECT_FALSE(QFileInfo::exists(sicherung()));
    EXPECT_FALSE(QFileInfo::exists(QDir(u.work()).filePath(QStringLiteral("Protokoll/DBCheckFiles.prt"))));
}

// Eight cases: each run kind against each of the two entries, each named by an absolute and by a
// relative path. Only Fremd exists beside the work folder, so Protokoll names a place that is not
// there.
INSTANTIATE_TEST_SUITE_P(
    Faelle, EigenesVerzeichnisDraussen,
    ::testing::Values(Verzeichnisfall{"KopieDatenAbsolut", false, "Datenverzeichnis", "Fremd", true},
                      Verzeichnisfall{"KopieDatenRelativ", false, "Datenverzeichnis", "Fremd", false},
                      Verzeichnisfall{"KopieProtokollAbsolut", false, "Protokollverzeichnis", "Protokoll", true},
                      Verzeichnisfall{"KopieProtokollRelativ", false, "Protokollverzeichnis", "Protokoll", false},
                      Verzeichnisfall{"EinspielenDatenAbsolut", true, "Datenverzeichnis", "Fremd", true},
                      Verzeichnisfall{"EinspielenDatenRelativ", true, "Datenverzeichnis", "Fremd", false},
                      Verzeichnisfall{"EinspielenProtokollAbsolut", true, "Protokollverzeichnis", "Protokoll", true},
                      Verzeichnisfall{"EinspielenProtokollRelativ", true, "Protokollverzeichnis", "Protokoll", false}),
    [](const ::testing::TestParamInfo<Verzeichnisfall> &info) { return std::string(info.param.name); });

// ----------------------------------------------------- a hostile source

struct Feindesgut
{
    const char *name;
    // Spoils the source folder; draussen is the folder beside the work folder.
    std::function<void(FremderDatenordner &t, const QString &quelle)> anrichten;
    const char *meldung; // what the error must say after the headline
};

void PrintTo(const Feindesgut &f, std::ostream *os)
{
    *os << f.name;
}

class FeindlicheQuelle : public FremderDatenordner, public ::testing::WithParamInterface<Feindesgut>
{
public:
    QString draussenPfad(const QString &name, bool absolut) const { return draussenName(name, absolut); }
    QString fremdeDb() const { return fremdeDatenbank(); }
    // Writes straight into the source's zelo.db through a separate connection, because the source
    // is not the program's open database.
    static void verzeichnis(const QString &quelle, const char *logName, const QString &physName)
    {
        sql(QDir(quelle).filePath(QStringLiteral("zelo.db")),
            QStringLiteral("UPDATE VERZEICHNIS SET PhysName = '%1' WHERE LogName = '%2'")
                .arg(physName, QString::fromUtf8(logName)));
    }
};

QStringList pipesIn(const QString &folder)
{
    QStringList l;
    // QDir::System is needed because Qt lists FIFOs only under that filter. lstat does not follow
    // links, so a link that points to a pipe is not counted.
    for (const QString &name : QDir(folder).entryList(QDir::System | QDir::Files | QDir::Hidden)) {
        struct stat st
        {
        };
        const QString pfad = QDir(folder).filePath(name);
        if (::lstat(QFile::encodeName(pfad).constData(), &st) == 0 && S_ISFIFO(st.st_mode))
            l << pfad;
    }
    return l;
}

// The import's check refuses the source before anything is written: the data
// folder stays as it was to the byte, no backup is made, nothing beside the
// work folder changes, and no pipe makes it wait.
TEST_P(FeindlicheQuelle, IsRefusedByTheCheckWithItsReason)
{
    const Feindesgut &f = GetParam();
    const QString quelle = u.quelle();
    // The source is spoiled before any snapshot, so vorher holds the hostile state that the run
    // must leave as it is.
    f.anrichten(*this, quelle);
    const auto beiseite = abbild(draussen.path()), vorher = abbild(quelle);
    DBOrdnerEinspielen lauf(u.t.context());
    lauf.vorbereiten();
    const auto daten = abbild(u.daten());

    // The warning about existing data is answered Ok so that the run goes on to the check, which
    // must then raise the case's error.
    u.t.dialogs()
        .expect(Kind::Warning, "Achtung: Der Datenordner enthält Daten!", Answer::Ok)
        .expectError(QString::fromUtf8(f.meldung));
    // Pipes are collected now, after anrichten has made them. With none, the guard only waits and
    // is stopped after the run.
    Wachhund wache(pipesIn(quelle), 10s);
    const Ausgang a = lauf.ausfuehren(quelle);
    EXPECT_FALSE(wache.hatGeloest()) << "the run waited on a pipe";
    EXPECT_EQ(a, Ausgang::Fehlschlag);
    ASSERT_EQ(u.t.dialogs().texts().size(), 2);
    // The second dialog must begin with the check's headline. The case's reason follows it.
    EXPECT_TRUE(u.t.dialogs().texts().at(1).startsWith("Datendateien nicht vollständig vorhanden!\n"));
    // Seven lights: the first step is green and the check is red. The four later steps stay
    // Schwarz because they never start, and the last light is red.
    EXPECT_EQ(lauf.lichter(), QVector<Licht>({G, R, S, S, S, S, R}));
    EXPECT_EQ(abbild(u.daten()), daten);
    EXPECT_EQ(abbild(draussen.path()), beiseite);
    // The source must be unchanged as well, so the check reads it without writing there.
    EXPECT_EQ(abbild(quelle), vorher);
    EXPECT_FALSE(QFileInfo::exists(sicherung()));
}

// Used by two suites. An AFTER UPDATE trigger on PERSON is code that SQLite would run on every
// later update of a person.
const QString Trigger = QStringLiteral("CREATE TRIGGER Zuschlag AFTER UPDATE ON PERSON BEGIN UPDATE PERSON SET Name = "
                                       "'Zuschlag' WHERE PNr = NEW.PNr; END");

INSTANTIATE_TEST_SUITE_P(
    Faelle, FeindlicheQuelle,
    ::testing::Values(
        Feindesgut{"DatenverzeichnisAbsolut",
                   [](FremderDatenordner &t, const QString &q) {
                       auto &s = static_cast<FeindlicheQuelle &>(t);
                       // The absolute path changes with the temporary folder, so the expected text
                       // stops at its leading slash. The relative case likewise stops at ../.
                       FeindlicheQuelle::verzeichnis(q, "Datenverzeichnis", s.draussenPfad("Fremd", true));
                   },
                   "Der Eintrag „Datenverzeichnis“ der Tabelle VERZEICHNIS nennt „/"},
        Feindesgut{"DatenverzeichnisRelativ",
                   [](FremderDatenordner &t, const QString &q) {
                       auto &s = static_cast<FeindlicheQuelle &>(t);
                       FeindlicheQuelle::verzeichnis(q, "Datenverzeichnis", s.draussenPfad("Fremd", false));
                   },
                   "Der Eintrag „Datenverzeichnis“ der Tabelle VERZEICHNIS nennt „../"},
        Feindesgut{"ProtokollverzeichnisRelativ",
                   [](FremderDatenordner &, const QString &q) {
                       // Going two levels up names a fixed place, so the whole path can be
                       // expected in the message.
                       FeindlicheQuelle::verzeichnis(q, "Protokollverzeichnis", "../../Protokoll");
                   },
                   "Der Eintrag „Protokollverzeichnis“ der Tabelle VERZEICHNIS nennt „../../Protokoll“"},
        Feindesgut{"Trigger", [](FremderDatenordner &, const QString &q) { sql(q + "/zelo.db", Trigger); },
                   "enthält Teile, die nicht zu ZELO gehören: Trigger „Zuschlag“."},
        Feindesgut{"Sicht",
                   [](FremderDatenordner &, const QString &q) {
                       sql(q + "/zelo.db", "CREATE VIEW Ablage AS SELECT Name FROM PERSON");
                   },
                   "enthält Teile, die nicht zu ZELO gehören: Sicht „Ablage“."},
        Feindesgut{
            "ZusaetzlicheTabelle",
            [](FremderDatenordner &, const QString &q) { sql(q + "/zelo.db", "CREATE TABLE Mitschrift (Text TEXT)"); },
            "enthält Teile, die nicht zu ZELO gehören: Tabelle „Mitschrift“."},
        Feindesgut{"DatenbankAlsVerknuepfung",
                   [](FremderDatenordner &t, const QString &q) {
                       auto &s = static_cast<FeindlicheQuelle &>(t);
                       // QFile::link does not replace an existing file, so zelo.db is removed
                       // first.
                       QFile::remove(q + "/zelo.db");
                       ASSERT_TRUE(QFile::link(s.fremdeDb(), q + "/zelo.db"));
                   },
                   "zelo.db ist eine Verknüpfung und keine gewöhnliche Datei; sie wird nicht geöffnet."},
        Feindesgut{"JournalAlsPipe",
                   [](FremderDatenordner &, const QString &q) {
                       // A FIFO under the name of SQLite's rollback journal. Opening it for
                       // reading would wait for a writer.
                       ASSERT_EQ(::mkfifo(QFile::encodeName(q + "/zelo.db-journal").constData(), 0600), 0);
                   },
                   "zelo.db-journal ist eine Pipe und keine gewöhnliche Datei; sie wird nicht geöffnet."},
        Feindesgut{"WalAlsVerknuepfung",
                   [](FremderDatenordner &t, const QString &q) {
                       auto &s = static_cast<FeindlicheQuelle &>(t);
                       // The source has no -wal file, so the link can be made without removing
                       // anything first.
                       ASSERT_TRUE(QFile::link(s.fremdeDb(), q + "/zelo.db-wal"));
                   },
                   "zelo.db-wal ist eine Verknüpfung"}),
    [](const ::testing::TestParamInfo<Feindesgut> &info) { return std::string(info.param.name); });

// ------------------------------------------- the program's own data folder

struct EigenerSchaden
{
    const char *name;
    std::function<void(FremderDatenordner &t)> anrichten; // with the program's connection closed
    const char *meldung;
};

void PrintTo(const EigenerSchaden &f, std::ostream *os)
{
    *os << f.name;
}

class EigenerDatenordner : public FremderDatenordner, public ::testing::WithParamInterface<EigenerSchaden>
{
public:
    QString fremdeDb() const { return fremdeDatenbank(); }
};

// The copy checks the data folder it copies in the same way: nothing is
// copied, nothing waits on a pipe.
TEST_P(EigenerDatenordner, IsNotCopied)
{
    const EigenerSchaden &f = GetParam();
    const auto beiseite = abbild(draussen.path());
    DBOrdnerKopie lauf(u.t.context());
    // The damage is done after vorbereiten, as the field comment requires, and before the snapshot
    // and the pipe list.
    lauf.vorbereiten();
    f.anrichten(*this);
    const QString ziel = lauf.kopieordner();
    const auto daten = abbild(u.daten());

    // Only the headline is queued here. The reason is checked after the run, in the last dialog
    // text.
    u.t.dialogs().expectError(QStringLiteral("Datendateien nicht vollständig vorhanden!\n"));
    Wachhund wache(pipesIn(u.daten()), 10s);
    const Ausgang a = lauf.ausfuehren(ziel);
    EXPECT_FALSE(wache.hatGeloest()) << "the run waited on a pipe";
    EXPECT_EQ(a, Ausgang::Fehlschlag);
    ASSERT_FALSE(u.t.dialogs().texts().isEmpty());
    EXPECT_TRUE(u.t.dialogs().texts().last().contains(QString::fromUtf8(f.meldung)))
        << u.t.dialogs().texts().last().toStdString();
    // Five lights for the copy: two green steps, then the check in red, one step that never
    // starts, and a red end.
    EXPECT_EQ(lauf.lichter(), QVector<Licht>({G, G, R, S, R}));
    EXPECT_EQ(abbild(u.daten()), daten);
    EXPECT_EQ(abbild(draussen.path()), beiseite);
    // The copy folder must have received nothing.
    EXPECT_TRUE(QDir(ziel).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, EigenerDatenordner,
    ::testing::Values(EigenerSchaden{"Trigger", [](FremderDatenordner &t) { sql(t.u.datei(t.u.daten()), Trigger); },
                                     "enthält Teile, die nicht zu ZELO gehören: Trigger „Zuschlag“."},
                      EigenerSchaden{"JournalAlsPipe",
                                     [](FremderDatenordner &t) {
                                         const QString j = t.u.datei(t.u.daten()) + "-journal";
                                         ASSERT_EQ(::mkfifo(QFile::encodeName(j).constData(), 0600), 0);
                                     },
                                     "zelo.db-journal ist eine Pipe"},
                      EigenerSchaden{"DatenbankAlsVerknuepfung",
                                     [](FremderDatenordner &t) {
                                         auto &s = static_cast<EigenerDatenordner &>(t);
                                         // The program's database is replaced by a link to the
                                         // foreign database beside the work folder.
                                         QFile::remove(t.u.datei(t.u.daten()));
                                         ASSERT_TRUE(QFile::link(s.fremdeDb(), t.u.datei(t.u.daten())));
                                     },
                                     "zelo.db ist eine Verknüpfung"}),
    [](const ::testing::TestParamInfo<EigenerSchaden> &info) { return std::string(info.param.name); });

// A pipe among the files of the data folder stops the import's backup with
// its reason instead of blocking it.
TEST_F(FremderDatenordner, APipeInTheDataFolderStopsTheBackupWithItsReason)
{
    const QString quelle = u.quelle();
    DBOrdnerEinspielen lauf(u.t.context());
    lauf.vorbereiten();
    // notiz.txt is not a database file, so here the backup, not the check, must refuse the pipe.
    const QString pipe = QDir(u.daten()).filePath(QStringLiteral("notiz.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const auto daten = abbild(u.daten());
    u.t.dialogs()
        .expect(Kind::Warning, "Achtung", Answer::Ok)
        .expectError("Fehler beim Sichern der Datenbankdateien.\n" + pipe + " ist eine Pipe")
        .expectInformation("Datenübernahme nicht durchgeführt");
    Wachhund wache({pipe}, 10s);
    EXPECT_EQ(lauf.ausfuehren(quelle), Ausgang::Fehlschlag);
    EXPECT_FALSE(wache.hatGeloest()) << "the run waited on a pipe";
    EXPECT_EQ(abbild(u.daten()), daten);
}

// ------------------------------------------------------ why a copy failed

TEST_F(FremderDatenordner, AFailedCopyNamesItsCause)
{
    DBOrdnerKopie lauf(u.t.context());
    lauf.vorbereiten();
    // The copy cannot be written where it belongs: a folder holds its name.
    lauf.halt = [&](const QString &schritt) {
        if (schritt == "Kopierverzeichnis angelegt")
            QDir().mkpath(QDir(kopien()).filePath("DATCOPY_ZELO_12122026_143005/zelo.db.teil"));
        return Eingriff::Weiter;
    };
    u.t.dialogs()
        .expectError("Fehler beim Kopieren der Datenbankdateien.\nIn ")
        .expectInformation("Datenkopie nicht durchgeführt");
    EXPECT_EQ(lauf.ausfuehren(lauf.kopieordner()), Ausgang::Fehlschlag);
    ASSERT_GE(u.t.dialogs().texts().size(), 1);
    // The first dialog must name the file that could not be created, not only give the headline.
    EXPECT_TRUE(u.t.dialogs().texts().first().contains("zelo.db.teil kann nicht angelegt werden"))
        << u.t.dialogs().texts().first().toStdString();
}

} // namespace
} // namespace zelo::maintenance
