/*
 * Checks that TFDBInfo, built from a Folders value, creates a line edit only for folders that
 * exist on disk and shows each path with native separators.
 */
#include "shell/ui/TFDBInfo.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zelo::frame;

TEST(TFDBInfoTest, ShowsOnlyTheFoldersThatExist)
{
    QTemporaryDir arbeit;
    const QString daten = QDir(arbeit.path()).filePath(QStringLiteral("Daten"));
    ASSERT_TRUE(QDir().mkpath(daten));
    // The third path is never created, so neither of the shared-folder fields may appear in the
    // dialog.
    const Folders ordner{arbeit.path(), daten, QDir(arbeit.path()).filePath(QStringLiteral("gibt-es-nicht"))};
    TFDBInfo info(ordner);
    const auto feld = [&](const char *name) { return info.findChild<QLineEdit *>(QString::fromLatin1(name)); };
    ASSERT_TRUE(feld("EditDatenbankverzeichnis"));
    EXPECT_EQ(QDir::fromNativeSeparators(feld("EditDatenbankverzeichnis")->text()), daten);
    ASSERT_TRUE(feld("EditAktuellesVerzeichnis"));
    EXPECT_EQ(QDir::fromNativeSeparators(feld("EditAktuellesVerzeichnis")->text()), arbeit.path());
    EXPECT_FALSE(feld("EditParadoxverzeichnis")) << "the shared folder is missing on this computer";
    EXPECT_FALSE(feld("EditNetFileverzeichnis"));
}
