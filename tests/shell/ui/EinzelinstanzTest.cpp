/*
 * Tests the per-data-folder single-instance guard. The first Einzelinstanz calls sperren() and
 * gets Sperre::Erhalten, then starts listening under servername() with lauschen(). A later
 * instance for the same folder gets Sperre::Belegt, and its andereAktivieren() makes the first
 * emit aktivieren. The cases check that different spellings of the path, including a symbolic
 * link, count as one folder, and that the socket sits in the private runtime folder. They also
 * check that a lock and socket file left by a dead process are taken over, and that neuStarten
 * releases the folder before the launcher runs.
 */
#include "shell/ui/Einzelinstanz.h"
#include "shell/ui/Neustart.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using zelo::frame::Einzelinstanz;
using Sperre = zelo::frame::Einzelinstanz::Sperre;
using zelo::frame::Aufruf;

namespace {

TEST(Einzelinstanz, SecondStartOnTheSameDataFolderActivatesTheFirst)
{
    QTemporaryDir arbeit;
    const QString daten = arbeit.filePath(QStringLiteral("Daten"));
    Einzelinstanz erste(daten);
    ASSERT_EQ(erste.sperren(), Sperre::Erhalten);
    ASSERT_TRUE(erste.lauschen());
    QSignalSpy aktiviert(&erste, &Einzelinstanz::aktivieren);

    // The trailing "/." is another spelling of the same folder, so it must meet the lock that the
    // first instance holds.
    Einzelinstanz zweite(daten + QStringLiteral("/."));
    EXPECT_EQ(zweite.sperren(), Sperre::Belegt);
    EXPECT_TRUE(zweite.andereAktivieren());
    // wait runs the event loop for up to 3000 ms, so the first instance can accept the connection
    // and emit its signal.
    EXPECT_TRUE(aktiviert.wait(3000));
    EXPECT_EQ(aktiviert.count(), 1);

    QTemporaryDir anderer;
    Einzelinstanz dritte(anderer.filePath(QStringLiteral("Daten")));
    EXPECT_EQ(dritte.sperren(), Sperre::Erhalten) << "another data folder runs on its own";
    // No instance listens for this other folder, so activation reports failure instead of reaching
    // the first window.
    EXPECT_FALSE(dritte.andereAktivieren(200));
}

TEST(Einzelinstanz, FolderReachedThroughASymbolicLinkIsTheSameFolder)
{
    QTemporaryDir arbeit, links;
    const QString daten = arbeit.filePath(QStringLiteral("Daten"));
    Einzelinstanz erste(daten);
    ASSERT_EQ(erste.sperren(), Sperre::Erhalten);
    const QString verweis = links.filePath(QStringLiteral("verein"));
    // The link points at the parent of Daten, so verweis + "/Daten" reaches the same folder by a
    // different path.
    ASSERT_TRUE(QFile::link(arbeit.path(), verweis));

    Einzelinstanz zweite(verweis + QStringLiteral("/Daten"));
    EXPECT_EQ(zweite.sperren(), Sperre::Belegt);
    // Equal names show that the server name is built from the resolved folder and not from the
    // spelling that was passed in.
    EXPECT_EQ(zweite.servername(), erste.servername());
}

TEST(Einzelinstanz, SocketLiesInThePrivateRuntimeFolder)
{
    QTemporaryDir arbeit;
    const QString name = Einzelinstanz::servername(arbeit.path());
    const QString privat = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    ASSERT_FALSE(privat.isEmpty());
    EXPECT_TRUE(name.startsWith(privat + QLatin1Char('/'))) << name.toStdString();
    // Neither group nor others may read or write the folder that holds the socket.
    EXPECT_EQ(QFileInfo(privat).permissions() &
                  (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
              QFile::Permissions{});
}

TEST(Einzelinstanz, LockAndSocketLeftByAKilledCopyAreTakenOver)
{
    QTemporaryDir arbeit;
    const QString daten = arbeit.filePath(QStringLiteral("Daten"));
    ASSERT_TRUE(QDir().mkpath(daten));
    Einzelinstanz neu(daten);

    // A copy that takes the lock and dies without letting go of it.
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        QLockFile sperre(QDir(daten).filePath(QStringLiteral("zelo.sperre")));
        // A stale time of 0 and a non-waiting tryLock take the lock at once; _exit skips
        // destructors, so QLockFile never removes its file and the lock stays behind with a dead
        // owner.
        sperre.setStaleLockTime(0);
        ::_exit(sperre.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    // Exit code 0 means the child really got the lock before it died.
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(QFile::exists(QDir(daten).filePath(QStringLiteral("zelo.sperre"))));

    // An empty regular file at the socket path stands for the socket that a killed copy leaves
    // behind.
    QFile rest(neu.servername());
    ASSERT_TRUE(rest.open(QIODevice::WriteOnly));
    rest.close();
    // Nothing answers at that path, so activation fails; the lock with its dead owner must then be
    // taken, and lauschen must get past the leftover file.
    EXPECT_FALSE(neu.andereAktivieren(200));
    EXPECT_EQ(neu.sperren(), Sperre::Erhalten);
    EXPECT_TRUE(neu.lauschen());
}

// After an import the program starts itself again: the new copy finds the
// data folder free (it would otherwise only bring the old window to the
// front and end) and gets the arguments and the folder of this start.
TEST(Einzelinstanz, RestartReleasesTheFolderBeforeTheNewCopyStarts)
{
    QTemporaryDir arbeit;
    const QString daten = arbeit.filePath(QStringLiteral("Daten"));
    Einzelinstanz alte(daten);
    ASSERT_EQ(alte.sperren(), Sperre::Erhalten);
    ASSERT_TRUE(alte.lauschen());

    const Aufruf aufruf{QStringLiteral("/opt/zelo/zelo"),
                        {QStringLiteral("--arbeitsordner"), QStringLiteral("verein"), QStringLiteral("-platform"),
                         QStringLiteral("xcb")},
                        arbeit.path()};
    int starts = 0;
    // The launcher runs inside neuStarten and receives the program, arguments and folder
    // unchanged; by then the old instance must already have given up both its lock and its
    // listening socket.
    const bool gestartet = zelo::frame::neuStarten(alte, aufruf, [&](const Aufruf &a) {
        ++starts;
        EXPECT_EQ(a.programm, aufruf.programm);
        EXPECT_EQ(a.argumente, aufruf.argumente);
        EXPECT_EQ(a.ordner, aufruf.ordner);
        Einzelinstanz neue(daten);
        EXPECT_EQ(neue.sperren(), Sperre::Erhalten);
        EXPECT_FALSE(neue.andereAktivieren(200)) << "nobody listens for the folder any more";
        return true;
    });
    EXPECT_TRUE(gestartet);
    // The launcher is called exactly once per restart.
    EXPECT_EQ(starts, 1);
    // When the launcher reports failure, neuStarten returns false.
    EXPECT_FALSE(zelo::frame::neuStarten(alte, aufruf, [](const Aufruf &) { return false; }));
}

} // namespace
