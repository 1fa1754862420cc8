#include "shell/ui/Einzelinstanz.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using zelo::frame::Einzelinstanz;

namespace {

TEST(Einzelinstanz, SecondStartOnTheSameWorkFolderActivatesTheFirst)
{
    QTemporaryDir arbeit;
    Einzelinstanz erste(arbeit.path());
    ASSERT_TRUE(erste.lauschen());
    QSignalSpy aktiviert(&erste, &Einzelinstanz::aktivieren);

    Einzelinstanz zweite(arbeit.path() + QStringLiteral("/."));
    EXPECT_TRUE(zweite.andereAktivieren());
    EXPECT_TRUE(aktiviert.wait(3000));
    EXPECT_EQ(aktiviert.count(), 1);

    QTemporaryDir anderer;
    EXPECT_FALSE(Einzelinstanz(anderer.path()).andereAktivieren(200)) << "another work folder runs on its own";
}

TEST(Einzelinstanz, NameDependsOnlyOnTheWorkFolder)
{
    EXPECT_EQ(Einzelinstanz::servername(QStringLiteral("/srv/verein")),
              Einzelinstanz::servername(QStringLiteral("/srv/./verein/")));
    EXPECT_NE(Einzelinstanz::servername(QStringLiteral("/srv/verein")),
              Einzelinstanz::servername(QStringLiteral("/srv/verein2")));
}

TEST(Einzelinstanz, SocketLeftByACrashedCopyIsReplaced)
{
    QTemporaryDir arbeit;
    Einzelinstanz neu(arbeit.path());
    // What a copy that ended abnormally leaves behind.
    QFile rest(QDir(QDir::tempPath()).filePath(neu.servername()));
    ASSERT_TRUE(rest.open(QIODevice::WriteOnly));
    rest.close();
    EXPECT_FALSE(neu.andereAktivieren(200));
    EXPECT_TRUE(neu.lauschen());
    QFile::remove(rest.fileName());
}

} // namespace
