/*
 * Tests how the start-up background picture is chosen and how the program's folders are laid out.
 * Each fixture test gets a fresh temporary work folder, and Bilder_bereitstellen fills it with the
 * delivered pictures. Hintergrundbild_bestimmen then runs against scripted dialogs and a chooser
 * lambda that counts its calls and returns a fixed name. The remembered choice lives in ZELOP.chk
 * in the work folder. Tests steer the function by writing, removing or blocking that file, then
 * check what was stored, loaded and reported. The Ordner tests need no fixture.
 */
#include "shell/Bildwahl.h"
#include "shell/Pfade.h"
#include "shell/Programm.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zelo;
using Answer = frame::Dialogs::Answer;

namespace {

class BildwahlTest : public ::testing::Test
{
protected:
    // Temporary work folder for one test, deleted with the fixture, so no choice file or picture
    // carries over between tests.
    QTemporaryDir arbeit;
    test::ScriptedDialogs dialogs;
    // Counts calls of the chooser handed to Hintergrundbild_bestimmen; tests that run several
    // cases reset it per case.
    int auswahlAufrufe = 0;

    // A failed assertion here ends the test before its body runs, so every test starts with the
    // delivered pictures in place.
    void SetUp() override { ASSERT_TRUE(frame::Bilder_bereitstellen(arbeit.path()).ok); }

    QString datei() const { return QDir(arbeit.path()).filePath(QStringLiteral("ZELOP.chk")); }
    // A file that cannot be opened yields the marker "<fehlt>", so a missing file never equals an
    // expected content, not even an empty one.
    QString inhalt() const
    {
        QFile f(datei());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<fehlt>");
    }
    void schreiben(const QByteArray &text)
    {
        QFile f(datei());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // The chooser captures the wanted name by value and bumps the call counter, so a test can see
    // both whether the choice screen was shown and what it returned.
    frame::Hintergrundbild bestimmen(const QString &wahl = QStringLiteral("Varnholm.bmp"))
    {
        return frame::Hintergrundbild_bestimmen(dialogs, arbeit.path(), [this, wahl] {
            ++auswahlAufrufe;
            return wahl;
        });
    }
};

// Three cases. "No" stores the standard name without calling the chooser and gives a null picture.
// "Yes" with Varnholm.bmp calls the chooser once, stores that name and loads it. "Yes" with the
// standard name chosen stores it and again gives a null picture.
TEST_F(BildwahlTest, MissingChoiceAsksAndRemembersTheAnswer)
{
    struct Fall
    {
        Answer antwort;
        QString wahl;
        QString gespeichert;
        bool wappen;
    };
    const Fall faelle[] = {
        {Answer::No, QStringLiteral("Varnholm.bmp"), QStringLiteral("ZELOsbg.bmp\n"), false},
        {Answer::Yes, QStringLiteral("Varnholm.bmp"), QStringLiteral("Varnholm.bmp\n"), true},
        // Cancelled choice screen: the standard picture.
        {Answer::Yes, QStringLiteral("ZELOsbg.bmp"), QStringLiteral("ZELOsbg.bmp\n"), false},
    };
    for (const Fall &fall : faelle) {
        // With no choice file left from the previous case, each case reaches the question again.
        QFile::remove(datei());
        auswahlAufrufe = 0;
        dialogs.expectConfirmation(QStringLiteral("Soll ein Landesbundwappen eingeblendet werden?"), fall.antwort);
        const frame::Hintergrundbild b = bestimmen(fall.wahl);
        // The chooser runs only after a "Yes"; a "No" goes straight to the standard picture.
        EXPECT_EQ(auswahlAufrufe, fall.antwort == Answer::Yes ? 1 : 0);
        EXPECT_EQ(inhalt(), fall.gespeichert);
        // A null picture stands for the built-in standard one; only a chosen coat of arms yields a
        // loaded image.
        EXPECT_EQ(b.bild.isNull(), !fall.wappen) << fall.gespeichert.toStdString();
    }
}

// Both a CRLF ending and no line ending at all are read as the bare file name, and the delivered
// picture loads at 320×400.
TEST_F(BildwahlTest, RememberedChoiceIsTakenWithoutAsking)
{
    for (const QByteArray &zeile : {QByteArray("Varnholm.bmp\r\n"), QByteArray("Varnholm.bmp")}) {
        schreiben(zeile);
        const frame::Hintergrundbild b = bestimmen();
        EXPECT_EQ(b.name, QStringLiteral("Varnholm.bmp"));
        EXPECT_FALSE(b.bild.isNull());
        EXPECT_EQ(b.bild.size(), QSize(320, 400));
    }
    schreiben("zelosbg.BMP\n");
    EXPECT_TRUE(bestimmen().bild.isNull()) << "the built-in picture, whatever the letter case";
    // Across all three calls the chooser never ran, because a remembered choice skips the question
    // entirely.
    EXPECT_EQ(auswahlAufrufe, 0);
}

// A file that does not exist and a name reaching out of the picture folder through ".." both end
// in an error naming the file and in the built-in picture.
TEST_F(BildwahlTest, PictureThatCannotBeLoadedKeepsTheBuiltInOne)
{
    for (const char *name : {"Fehlt.bmp", "../Images/Varnholm.bmp"}) {
        schreiben(QByteArray(name) + '\n');
        dialogs.expectError(QStringLiteral("Fehler beim Laden der Bilddatei ") + QString::fromUtf8(name));
        EXPECT_TRUE(bestimmen().bild.isNull()) << name;
    }
    // A damaged file in the picture folder.
    QFile kaputt(QDir(arbeit.path()).filePath(QStringLiteral("Images/Kaputt.bmp")));
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    kaputt.write("BM kein Bild");
    kaputt.close();
    // The damaged file starts like a bitmap but cannot be decoded, so loading fails and the error
    // names it.
    schreiben("Kaputt.bmp\n");
    dialogs.expectError(QStringLiteral("Fehler beim Laden der Bilddatei Kaputt.bmp"));
    EXPECT_TRUE(bestimmen().bild.isNull());
}

// The expected messages trace the run: reading the choice file fails, the question still comes,
// "No" is answered, and storing the answer fails too.
TEST_F(BildwahlTest, UnreadableAndUnwritableChoiceFileAreReported)
{
    // A folder in place of the file can be neither read nor written.
    ASSERT_TRUE(QDir(arbeit.path()).mkdir(QStringLiteral("ZELOP.chk")));
    dialogs.expectError(QStringLiteral("Fehler beim Öffnen der Datei "))
        .expectConfirmation(QStringLiteral("Landesbundwappen"), Answer::No)
        .expectError(QStringLiteral("Fehler beim Öffnen der Datei "));
    const frame::Hintergrundbild b = bestimmen();
    // Even with both file errors the result falls back to the standard picture name and a null
    // image.
    EXPECT_EQ(b.name, QStringLiteral("ZELOsbg.bmp"));
    EXPECT_TRUE(b.bild.isNull());
    // The first error message names the full path of the choice file.
    EXPECT_TRUE(dialogs.texts().first().endsWith(QStringLiteral("ZELOP.chk")));
}

// The replacement file holds the 12 bytes of "eigenes Bild". After a second delivery the size is
// still 12, so an existing picture is left as it is.
TEST_F(BildwahlTest, DeliveredPicturesDoNotReplaceTheUsersOwn)
{
    const QString wappen = QDir(arbeit.path()).filePath(QStringLiteral("Images/Varnholm.bmp"));
    ASSERT_TRUE(QFileInfo::exists(wappen));
    ASSERT_TRUE(QFile::remove(wappen));
    QFile eigenes(wappen);
    ASSERT_TRUE(eigenes.open(QIODevice::WriteOnly));
    eigenes.write("eigenes Bild");
    eigenes.close();
    ASSERT_TRUE(frame::Bilder_bereitstellen(arbeit.path()).ok);
    EXPECT_EQ(QFileInfo(wappen).size(), 12);
}

// With no argument, the work folder is ZELO40 in the documents folder and data is its Daten
// subfolder. The shared folder sits beside ZELO40. A chosen folder loses its trailing slash, and a
// relative one resolves against the current directory.
TEST(Ordner, InstallationModeVistaLaysOutTheFolders)
{
    const QString docs = frame::Dokumentenordner();
    const frame::Folders standard = frame::Ordner_bestimmen({});
    EXPECT_EQ(standard.work, QDir::cleanPath(docs + QStringLiteral("/ZELO40")));
    EXPECT_EQ(standard.data, QDir::cleanPath(docs + QStringLiteral("/ZELO40/Daten")));
    EXPECT_EQ(standard.shared, QDir::cleanPath(docs + QStringLiteral("/PARADOX SHARED")));

    const frame::Folders gewaehlt = frame::Ordner_bestimmen(QStringLiteral("/srv/verein/"));
    EXPECT_EQ(gewaehlt.work, QStringLiteral("/srv/verein"));
    EXPECT_EQ(gewaehlt.data, QStringLiteral("/srv/verein/Daten"));
    // The shared folder does not follow a chosen work folder; it stays in the documents folder.
    EXPECT_EQ(gewaehlt.shared, standard.shared);

    const frame::Folders relativ = frame::Ordner_bestimmen(QStringLiteral("verein"));
    EXPECT_EQ(relativ.work, QDir::current().absoluteFilePath(QStringLiteral("verein")));
}

// The command-line option wins over ZELO_ARBEITSORDNER. With neither, the result is an empty
// string, which Ordner_bestimmen takes as the standard layout.
TEST(Ordner, OptionComesBeforeTheEnvironment)
{
    qputenv("ZELO_ARBEITSORDNER", "/aus/der/umgebung");
    EXPECT_EQ(frame::Arbeitsordner_waehlen(QStringLiteral("/von/der/option")), QStringLiteral("/von/der/option"));
    EXPECT_EQ(frame::Arbeitsordner_waehlen({}), QStringLiteral("/aus/der/umgebung"));
    // Unsetting the variable keeps it from reaching other tests in the same process.
    qunsetenv("ZELO_ARBEITSORDNER");
    EXPECT_EQ(frame::Arbeitsordner_waehlen({}), QString());
}

} // namespace
