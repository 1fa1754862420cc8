/*
 * Drives the data-folder maintenance menu entries for copying and importing, and the dialogs they
 * open. Each test queues what it expects on u.t.dialogs(), and the expectations are met in order.
 * Dialog handlers stand in for the modal screens: they press buttons, check the labels and lights,
 * and return the dialog result. test::menuePunkt then fires the entry. Afterwards the test checks
 * whether the main window is still visible, whether a restart was requested, and what is on disk.
 * Copying leaves the program running, while importing always hides the window and requests a
 * restart.
 */
#include "DBOrdnerFixture.h"
#include "frame/ui/Menueregister.h"
#include "frame/ui/Programmende.h"
#include "maintenance/ui/Menue.h"
#include "maintenance/ui/TFDBOrdner.h"
#include "maintenance/ui/TFDBOrdnerCopy.h"
#include "maintenance/ui/TFVerzeichnis.h"
#include "shell/Startup.h"
#include "shell/ui/Hauptmenue.h"
#include "support/Bildschirme.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <gtest/gtest.h>

namespace zelo::maintenance {
namespace {

using test::DBOrdnerUmgebung;
using Answer = frame::Dialogs::Answer;
using Kind = frame::Dialogs::Kind;

// Reads the "licht" property of labels Shape1, Shape2, … in numeric order and stops at the first
// number with no label. A screen with Shape1 to Shape5 therefore yields five entries, and a gap in
// the numbering cuts the list short.
QStringList lichter(const QDialog &d)
{
    QStringList l;
    for (int i = 1;; ++i) {
        auto *licht = d.findChild<QLabel *>(QStringLiteral("Shape%1").arg(i));
        if (!licht)
            return l;
        l << licht->property("licht").toString();
    }
}

// Each test gets a fresh environment and a shown main window. The window must be visible at the
// start so that a later isVisible() of false can show that the menu entry ended the program.
class DBOrdnerScreen : public ::testing::Test
{
protected:
    DBOrdnerScreen() { hauptfenster.show(); }
    DBOrdnerUmgebung u;
    QMainWindow hauptfenster;
};

TEST_F(DBOrdnerScreen, CopyFromTheMenuRunsOnceNamesItsFolderAndTheWorkGoesOn)
{
    // The expected target is a stamped subfolder of COPY in the work folder. Both the result label
    // and the file check at the end compare against it.
    const QString ziel = QDir(u.work()).filePath("COPY/DATCOPY_ZELO_12122026_143005");
    // The handler runs when the menu entry opens the copy screen, and its return value becomes
    // that screen's result.
    u.t.dialogs().expectDialog("TFDBOrdnerCopy", [&](QDialog &d) {
        auto &s = dynamic_cast<TFDBOrdnerCopy &>(d);
        test::zeigen(s);
        EXPECT_EQ(s.windowTitle(), QStringLiteral("ZELO Version 4.0"));
        EXPECT_EQ(s.labelDBOrdnerVersion()->text(), QStringLiteral("Datenordner 4.0 kopieren"));
        EXPECT_EQ(s.editPfad()->text(), QDir(u.work()).filePath("COPY"));
        EXPECT_TRUE(u.t.db().isOpen()) << "the copy reads the open database";
        EXPECT_FALSE(s.bitBtnBeenden()->isVisible());
        EXPECT_FALSE(s.labelErgebnis()->isVisible());
        // Before OK all five lights are black. A successful run turns all five green and disables
        // OK and Abbrechen, so the copy cannot be started twice. It also reveals Beenden and the
        // result label.
        EXPECT_EQ(lichter(s), QStringList(5, "schwarz"));
        s.bitBtnOK()->click();
        EXPECT_EQ(lichter(s), QStringList(5, "grün"));
        EXPECT_FALSE(s.bitBtnOK()->isEnabled());
        EXPECT_FALSE(s.bitBtnAbbrechen()->isEnabled());
        EXPECT_TRUE(s.bitBtnBeenden()->isVisible());
        EXPECT_TRUE(s.labelErgebnis()->isVisible());
        EXPECT_EQ(s.labelErgebnis()->text(),
                  QStringLiteral("Die Kopie steht im Ordner\n") + QDir::toNativeSeparators(ziel));
        s.bitBtnBeenden()->click();
        return s.result();
    });
    // The handler queued above runs inside this call, so every expectation in it is checked before
    // the lines below.
    test::menuePunkt(u.t.context(), "MenuDatenordnerKopieren", &hauptfenster);
    EXPECT_TRUE(hauptfenster.isVisible());
    EXPECT_FALSE(frame::neustartAngefordert(hauptfenster));
    EXPECT_TRUE(u.t.db().isOpen());
    // The copy holds "Alt", the content of the database that stayed open during the copy.
    EXPECT_EQ(DBOrdnerUmgebung::inhalt(u.datei(ziel)), "Alt");
}

TEST_F(DBOrdnerScreen, CopyCancelledKeepsTheProgramRunning)
{
    u.t.dialogs().expectDialog("TFDBOrdnerCopy", [&](QDialog &d) {
        test::zeigen(d);
        d.findChild<QPushButton *>("BitBtnAbbrechen")->click();
        return d.result();
    });
    test::menuePunkt(u.t.context(), "MenuDatenordnerKopieren", &hauptfenster);
    EXPECT_TRUE(hauptfenster.isVisible());
    EXPECT_TRUE(u.t.db().isOpen());
}

TEST_F(DBOrdnerScreen, AFailedCopyClosedWithBeendenKeepsTheProgramRunning)
{
    // A folder that does not exist makes the copy fail.
    const QString fehlt = QDir(u.work()).filePath("gibt-es-nicht");
    u.t.dialogs().expectDialog("TFDBOrdnerCopy", [&](QDialog &d) {
        auto &s = dynamic_cast<TFDBOrdnerCopy &>(d);
        test::zeigen(s);
        s.editPfad()->setText(fehlt);
        // The error appears during the OK click, so it must be queued before that click or the
        // queue would not expect it.
        u.t.dialogs().expectError("nicht vorhanden");
        s.bitBtnOK()->click();
        // Only the last light is checked; it turns red when the copy fails.
        EXPECT_EQ(lichter(s).last(), "rot");
        s.bitBtnBeenden()->click();
        return s.result();
    });
    test::menuePunkt(u.t.context(), "MenuDatenordnerKopieren", &hauptfenster);
    EXPECT_TRUE(hauptfenster.isVisible()) << "no copy was made: the treasurer goes on working";
    EXPECT_TRUE(u.t.db().isOpen());
}

// Even when the import screen is closed without running, the restart notice still comes. The
// window is hidden, a restart is requested, and the data file keeps "Alt".
TEST_F(DBOrdnerScreen, ImportCancelledWithoutRunningStillEndsAndRestartsTheProgram)
{
    u.t.dialogs().expectDialog("TFDBOrdner", [&](QDialog &d) {
        test::zeigen(d);
        d.findChild<QPushButton *>("BitBtnAbbrechen")->click();
        return d.result();
    });
    // Queued after the screen's handler because the notice comes only once the screen has closed.
    u.t.dialogs().expectInformation("Nach dem Einspielen eines neuen Ordners wird ZELO beendet und neu gestartet.");
    test::menuePunkt(u.t.context(), "MenuDatenordnerEinspielen", &hauptfenster);
    EXPECT_FALSE(hauptfenster.isVisible());
    EXPECT_TRUE(frame::neustartAngefordert(hauptfenster));
    EXPECT_EQ(DBOrdnerUmgebung::inhalt(u.datei(u.daten())), "Alt");
}

TEST_F(DBOrdnerScreen, ImportWithThePickerReplacesTheDataAndRestartsTheProgram)
{
    const QString quelle = u.quelle();
    // The picker's handler below changes the current directory; the check at 138 needs the value
    // from before browsing.
    const QString vorher = QDir::currentPath();
    // The script is one queue: the messages of the screen and of the menu
    // entry are expected in the order they come.
    u.t.dialogs().expectDialog("TFDBOrdner", [&](QDialog &d) {
        auto &s = dynamic_cast<TFDBOrdner &>(d);
        test::zeigen(s);
        EXPECT_EQ(s.labelDBOrdnerVersion()->text(), QStringLiteral("Datenordner Version 4.0 einspielen"));
        EXPECT_EQ(s.editPfad()->toolTip(), QStringLiteral("Pfad zum zu importierenden Datenordner"));
        // The import screen has seven lights, two more than the copy screen.
        EXPECT_EQ(lichter(s).size(), 7);
        s.findChild<QPushButton *>("BitBtnDurchsuchen")->click();
        EXPECT_EQ(s.editPfad()->text(), quelle);
        // Browsing must leave the process's current directory unchanged, even though the picker
        // changed it.
        EXPECT_EQ(QDir::currentPath(), vorher);
        s.bitBtnOK()->click();
        EXPECT_EQ(s.labelDBOrdnerVersion()->text(),
                  QStringLiteral("Datenordner Version 4.0 einspielen erfolgreich beendet!"));
        // After a successful import the sixth light stays black while all the others turn green.
        EXPECT_EQ(lichter(s), (QStringList{"grün", "grün", "grün", "grün", "grün", "schwarz", "grün"}));
        s.bitBtnBeenden()->click();
        return s.result();
    });
    // Queued second because the picker opens inside the import handler when Durchsuchen is
    // clicked. The warning and the notice follow when OK is clicked and when the screen closes.
    u.t.dialogs().expectDialog("TFVerzeichnis", [&](QDialog &v) {
        auto &auswahl = dynamic_cast<TFVerzeichnis &>(v);
        test::zeigen(auswahl);
        EXPECT_EQ(auswahl.windowTitle(), QStringLiteral("Dateiliste: Verzeichnis auswählen"));
        QDir::setCurrent(u.work());
        auswahl.verzeichnisWaehlen(quelle);
        auswahl.accept();
        return auswahl.result();
    });
    // Answering Ok to the warning about existing data lets the import overwrite it.
    u.t.dialogs()
        .expect(Kind::Warning, "Achtung: Der Datenordner enthält Daten!", Answer::Ok)
        .expectInformation("Nach dem Einspielen eines neuen Ordners wird ZELO beendet und neu gestartet.");
    test::menuePunkt(u.t.context(), "MenuDatenordnerEinspielen", &hauptfenster);
    EXPECT_FALSE(hauptfenster.isVisible());
    EXPECT_TRUE(frame::neustartAngefordert(hauptfenster));
    // The database is open again and now holds the source's PERSON row "Neu", so the import
    // replaced the data.
    ASSERT_TRUE(u.t.db().isOpen());
    EXPECT_EQ(u.t.db().readCount("PERSON", "Name = ?", {"Neu"}).value, 1);
}

// A missing source folder shows the overwrite warning, then the error, then the restart notice, in
// that order. The heading reports that nothing was done, the first light is green, and the second
// and last are red.
TEST_F(DBOrdnerScreen, FailedImportNamesItInTheHeading)
{
    u.t.dialogs().expectDialog("TFDBOrdner", [&](QDialog &d) {
        auto &s = dynamic_cast<TFDBOrdner &>(d);
        test::zeigen(s);
        s.editPfad()->setText(QDir(u.work()).filePath("fehlt"));
        s.bitBtnOK()->click();
        EXPECT_EQ(s.labelDBOrdnerVersion()->text(),
                  QStringLiteral("Datenordner Version 4.0 einspielen nicht durchgeführt!"));
        EXPECT_EQ(lichter(s).first(), "grün");
        EXPECT_EQ(lichter(s).at(1), "rot");
        EXPECT_EQ(lichter(s).last(), "rot");
        s.bitBtnBeenden()->click();
        return s.result();
    });
    u.t.dialogs()
        .expect(Kind::Warning, "Achtung", Answer::Ok)
        .expectError("nicht vorhanden.")
        .expectInformation("Nach dem Einspielen eines neuen Ordners wird ZELO beendet und neu gestartet.");
    test::menuePunkt(u.t.context(), "MenuDatenordnerEinspielen", &hauptfenster);
    // The data file still holds "Alt", so a failed import leaves the old data in place.
    EXPECT_EQ(DBOrdnerUmgebung::inhalt(u.datei(u.daten())), "Alt");
}

// Both entries sit in the Datenbank menu, so they are usable in every state
// of start-up that leaves that menu usable: after a refused year change or
// an unconfirmed calendar year, the user can still make a backup first.
TEST_F(DBOrdnerScreen, EntriesAreInTheDatenbankMenuAndEnabled)
{
    // Builds the real main menu and registers the maintenance entries. verbinden must report
    // nothing, and both actions must be found by object name, be enabled and sit in the Datenbank
    // menu.
    QMenuBar leiste;
    const frame::Hauptmenue h = frame::MainMenuFMain(&leiste);
    frame::Menueregister r;
    menueEintragen(r);
    EXPECT_TRUE(r.verbinden(&leiste, u.t.context(), &hauptfenster).isEmpty());
    for (const char *name : {"MenuDatenordnerKopieren", "MenuDatenordnerEinspielen"}) {
        auto *action = leiste.findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        EXPECT_TRUE(action->isEnabled()) << name;
        EXPECT_TRUE(h.datenbank->actions().contains(action)) << name;
    }
    // For each listed start-up end, including a database error, the menu state keeps the Datenbank
    // menu enabled.
    for (frame::Startende e : {frame::Startende::JahrNichtBestaetigt, frame::Startende::JahreswechselAbgelehnt,
                               frame::Startende::Datenbankfehler})
        EXPECT_TRUE(frame::Menuzustand_nach(e).datenbank);
}

} // namespace
} // namespace zelo::maintenance
