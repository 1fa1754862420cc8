/*
 * Drives the main window TFMain against a test database. SetUp fixes today's date and the program
 * status at 2008, writes the picture choice file ZELOP.chk, and only then builds the window from
 * the test context. FormShow runs the start-up checks, and their ending decides which top-level
 * menus are enabled; FormActivate reloads the currency symbol and the captions from the data.
 * Dialogs a step is expected to show are queued on t.dialogs() before that step, and allAnswered
 * confirms that each one was met. The cases cover the menu tree, the start-up endings, damaged
 * data, the folder and info dialogs, the background picture, closing and re-activation.
 */
#include "shell/ui/TFMain.h"
#include "shell/Programm.h"
#include "shell/ui/HintergrundBild.h"
#include "support/Beschaedigung.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

using namespace zelo;
using Answer = frame::Dialogs::Answer;

namespace {

QString ohneKuerzel(QString text)
{
    // Strips the '&' keyboard markers, so texts compare as the user reads them.
    return text.remove(QLatin1Char('&'));
}

class TFMainTest : public ::testing::Test
{
public: // the cases of a table prepare the fixture themselves
    // t must come before f, because f is built from t.db() and members are initialised in
    // declaration order.
    test::TestDatabase t;
    test::Fixtures f{t.db()};
    // The table test replaces this pointer for each case, which destroys the previous window.
    std::unique_ptr<frame::TFMain> fenster;

    void SetUp() override
    {
        // The date is fixed so the start-up year checks meet 2008, the same year as the program
        // status set just below.
        t.setToday(QDate(2008, 3, 15));
        f.programStatus(2008, 2007, 2008, 2007);
        // With a picture choice already on file, FormShow does not ask for a coat of arms; the two
        // picture tests delete the file to get that question.
        bildwahl(frame::Programm::standardbild());
        fenster = std::make_unique<frame::TFMain>(t.context());
    }
    void bildwahl(const QString &name)
    {
        QFile datei(QDir(t.workFolder()).filePath(QStringLiteral("ZELOP.chk")));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file holds the picture name followed by a newline; after a choice in the dialog it
        // holds, for example, "Varnholm.bmp".
        datei.write(name.toUtf8() + '\n');
    }
    void ausfuehren(const QString &sql, const QVariantList &binds = {})
    {
        const store::Result r = t.db().exec(sql, binds);
        // A fatal assertion inside this void helper returns only from the helper, so callers keep
        // running after a failed statement.
        ASSERT_TRUE(r.ok) << r.message.toStdString();
    }
    QAction *aktion(const char *name) { return fenster->findChild<QAction *>(QString::fromLatin1(name)); }
    QMenu *menue(const char *name) { return fenster->findChild<QMenu *>(QString::fromLatin1(name)); }
    // Enabled states of Stammdaten, Abrechnung, Buchhaltung, Listen, Datenbank, Info.
    QString menuzustand()
    {
        // One character per menu in the order of the comment above, '1' for enabled; "000011", for
        // example, leaves only Datenbank and Info usable.
        QString s;
        for (const char *name : {"MenuStammdaten", "MenuAbrechnung", "MenuBuchhaltung", "MenuListen", "MenuDatenbank"})
            s += menue(name)->menuAction()->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s + (aktion("MenuInfo")->isEnabled() ? QLatin1Char('1') : QLatin1Char('0'));
    }
};

TEST_F(TFMainTest, MainMenuHasEveryItemAndOnlyWorkingOnesEnabled)
{
    EXPECT_EQ(fenster->windowTitle(), QStringLiteral("Zelowerk ZELO 4.0"));
    EXPECT_EQ(fenster->menuBar()->objectName(), QStringLiteral("MainMenuFMain"));
    QStringList oben;
    // Hidden top-level entries are skipped, which keeps the hidden Testoption menu out of the
    // list.
    for (QAction *a : fenster->menuBar()->actions())
        if (a->isVisible())
            oben << ohneKuerzel(a->text());
    EXPECT_EQ(oben, (QStringList{"Stammdaten", "Abrechnung", "Buchhaltung", "Listen", "Datenbank", "Info"}));
    EXPECT_FALSE(menue("MenuTestoption")->menuAction()->isVisible());
    EXPECT_FALSE(menue("MenuTestoption")->menuAction()->isEnabled());

    // Each menu object name is paired with its visible entries in order; separators are not
    // listed, and submenus appear by their text.
    const std::pair<const char *, QStringList> inhalte[] = {
        {"MenuStammdaten",
         {"Verein", "Gärten", "Mitglieder", "Kolonien", "Obleute", "Vorstand", "Sonderfunktionen", "Programm beenden"}},
        {"MenuAbrechnungStammdaten", {"Pacht", "Beiträge", "Versicherungen", "Umlagen", "Rechnungstexte"}},
        {"MenuAbrechnung", {"Stammdaten", "Wasserabrechnung", "Stromabrechnung", "Jahresrechnung"}},
        {"MenuJahresrechnung",
         {"Versicherungen", "Umlagen", "Gemeinschaftsarbeit", "Individualbeträge", "Vorschau", "Erstellung"}},
        {"MenuBuchhaltung", {"Stammdaten", "Buchen", "Auswertung", "Abschlüsse"}},
        {"MenuBuchhaltungStammdaten",
         {"Kontenplan", "Aufbau Gewinn- und Verlustrechnung", "Aufbau Bilanz", "Steuersätze"}},
        {"MenuBuchen", {"Zahlung Jahresrechnung", "Belege", "EB-Werte"}},
        {"MenuAuswertung",
         {"Kontenstand", "Kontenblätter", "Journal", "Summen- und Saldenliste", "Offene Jahresrechnungen",
          "Bezahlte Jahresrechnungen"}},
        {"MenuAbschluesse", {"Jahresabschluss"}},
        {"MenuListen",
         {"Standard", "Mitglieder", "Bewerber", "Vorstand", "Obleute", "Sonderfunktionsinhaber", "Versicherte",
          "Auszeichnungsträger", "Geburtstage und Jubiläen", "Kinder"}},
        {"MenuDatenbank", {"Daten loeschen", "Datenordner kopieren", "Datenordner einspielen", "Verzeichnisse"}},
    };
    // These are the object names of the leaf actions that work; every other leaf must be disabled
    // and carry the "not yet available" tooltip.
    const QStringList verfuegbar{"MenuProgrammBeenden",
                                 "MenuVerzeichnisse",
                                 "MenuKontenplan",
                                 "MenuSteuersaetze",
                                 "MenuDatenordnerKopieren",
                                 "MenuDatenordnerEinspielen",
                                 "MenuPacht",
                                 "MenuBeitraege",
                                 "MenuVersicherungen",
                                 "MenuUmlagen",
                                 "MenuRechnungstexte",
                                 "MenuJahresVersicherungen",
                                 "MenuJahresUmlagen",
                                 "MenuGemeinschaftsarbeit",
                                 "MenuIndividualbetraege",
                                 "MenuWasserabrechnung",
                                 "MenuStromabrechnung",
                                 "MenuBelege",
                                 "MenuEBWerte",
                                 "MenuMitglieder",
                                 "MenuVerein",
                                 "MenuGaerten",
                                 "MenuKolonien",
                                 "MenuObleute",
                                 "MenuVorstand",
                                 "MenuSonderfunktionen"};
    for (const auto &[name, erwartet] : inhalte) {
        SCOPED_TRACE(name);
        QMenu *m = menue(name);
        ASSERT_NE(m, nullptr);
        QStringList texte;
        for (QAction *a : m->actions()) {
            if (a->isSeparator())
                continue;
            texte << ohneKuerzel(a->text());
            // An entry that opens a submenu has no enabled rule of its own here; its submenu is
            // checked by its own row in the table.
            if (a->menu())
                continue;
            EXPECT_FALSE(a->objectName().isEmpty()) << a->text().toStdString();
            // The object name decides availability, so a leaf without a name would fail the check
            // above as well as this one.
            const bool frei = verfuegbar.contains(a->objectName());
            EXPECT_EQ(a->isEnabled(), frei) << a->objectName().toStdString();
            if (!frei) {
                EXPECT_EQ(a->toolTip(), QStringLiteral("Noch nicht verfügbar")) << a->objectName().toStdString();
            }
        }
        EXPECT_EQ(texte, erwartet);
    }
}

TEST_F(TFMainTest, StartUpEndingDecidesTheTopLevelMenus)
{
    struct Fall
    {
        const char *name;
        std::function<void(TFMainTest &)> vorbereiten;
        // A six-character string in the form that menuzustand returns.
        const char *zustand;
    };
    const Fall faelle[] = {
        {"abgeschlossen", [](TFMainTest &) {}, "111111"},
        {"Version 2.00",
         [](TFMainTest &s) {
             // Version 2.00 leads to the update-procedure notice and leaves only Info enabled.
             s.ausfuehren(QStringLiteral("UPDATE VERSION SET Stand = '2.00'"));
             s.t.dialogs().expectInformation(QStringLiteral("Updateprozedur"));
         },
         "000001"},
        {"Datenverzeichnis leer",
         [](TFMainTest &s) {
             // An empty physical name for the data folder is rejected with an error, and again
             // only Info stays enabled.
             s.ausfuehren(QStringLiteral("UPDATE VERZEICHNIS SET PhysName = '' WHERE LogName = 'Datenverzeichnis'"));
             s.t.dialogs().expectError(QStringLiteral("ZELO-Datenvererzeichnis ungültig!"));
         },
         "000001"},
        {"Jahr nicht bestätigt",
         [](TFMainTest &s) {
             // With no program status, the year 2008 is offered and declined, so only Datenbank
             // and Info stay usable.
             s.ausfuehren(QStringLiteral("DELETE FROM PROGRAMMSTATUS"));
             s.t.dialogs()
                 .expectInformation(QStringLiteral("Programminitialisierung"))
                 .expectConfirmation(QStringLiteral("Jahr 2008 korrekt?"), Answer::No)
                 .expectInformation(QStringLiteral("Rechnerdatum"));
         },
         "000011"},
        {"Jahreswechsel abgelehnt",
         [](TFMainTest &s) {
             // A status one year behind today's date asks about the year change; cancelling it
             // suggests a backup and leaves Listen, Datenbank and Info enabled.
             s.f.programStatus(2007, 2006, 2007, 2007);
             s.t.dialogs()
                 .expectConfirmation(QStringLiteral("Jahreswechsel auf 2008"), Answer::Cancel)
                 .expectInformation(QStringLiteral("Datensicherung"));
         },
         "000111"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The shared state is reset before each case, because the preparation of the previous case
        // changed the database.
        f.programStatus(2008, 2007, 2008, 2007);
        ausfuehren(QStringLiteral("UPDATE VERSION SET Stand = '3.00'"));
        ausfuehren(QStringLiteral("UPDATE VERZEICHNIS SET PhysName = 'Daten' WHERE LogName = 'Datenverzeichnis'"));
        fall.vorbereiten(*this);
        // Each case gets a new window, so nothing from the previous FormShow carries over.
        fenster = std::make_unique<frame::TFMain>(t.context());
        fenster->FormShow();
        EXPECT_EQ(menuzustand(), QString::fromLatin1(fall.zustand));
        EXPECT_TRUE(t.dialogs().allAnswered());
        // The import entry shows the version in its caption whatever the start-up ending was.
        EXPECT_EQ(aktion("MenuDatenordnerEinspielen")->text(), QStringLiteral("Datenordner 4.0 einspielen"));
    }
}

// A data folder that cannot be opened: the start says why, and of the menus
// only "Datenbank" is left, whose import brings back the last copy.
TEST_F(TFMainTest, TruncatedDataFolderLeavesOnlyTheDatabaseMenu)
{
    // The path is taken while the database is still open; closing it first leaves no open
    // connection while the file is being cut.
    const QString datei = t.db().filePath();
    ASSERT_TRUE(t.db().close());
    ASSERT_TRUE(test::Datei_kuerzen(datei, 2000));
    t.dialogs().expectError(QString());
    fenster->FormShow();
    EXPECT_EQ(menuzustand(), QStringLiteral("000011"));
    EXPECT_TRUE(aktion("MenuDatenordnerEinspielen")->isEnabled());
    // The error shown must not pass on the raw driver wording.
    EXPECT_FALSE(t.dialogs().texts().join(QLatin1Char('\n')).contains(QStringLiteral("Driver")))
        << t.dialogs().texts().join(QLatin1Char('\n')).toStdString();
}

// Damage met by a statement while the program runs: the damage message once,
// and only "Datenbank" stays usable.
TEST_F(TFMainTest, DamageMetWhileRunningIsToldOnceAndLeavesOnlyTheDatabaseMenu)
{
    fenster->FormShow();
    ASSERT_EQ(menuzustand(), QStringLiteral("111111"));
    // The root page number of PERSON tells the helper which page to overwrite.
    const int seite =
        test::wert(t.db(), QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'PERSON'")).toInt();
    ASSERT_TRUE(test::Seite_ueberschreiben(t.db().filePath(), seite, true));

    // The message is queued before the statement, because it appears while the failing statement
    // runs.
    t.dialogs().expectError(QStringLiteral("ist beschädigt. Sie ist nur zum Lesen geöffnet"));
    EXPECT_FALSE(t.db().exec(QStringLiteral("UPDATE PERSON SET Name = 'Neu'")).ok);
    EXPECT_TRUE(t.dialogs().allAnswered());
    EXPECT_EQ(menuzustand(), QStringLiteral("000011"));
    // Further statements meeting the damage show nothing more.
    EXPECT_FALSE(t.db().read(QStringLiteral("SELECT sum(length(Name)) FROM PERSON NOT INDEXED")).ok());
    // The NOT INDEXED read goes through the table's own pages, so it meets the damage again, yet
    // no second message is added.
    EXPECT_EQ(t.dialogs().texts().size(), 1);
    auto *status = fenster->findChild<QLabel *>(QStringLiteral("LabelJahre"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), QStringLiteral("Datenordner nur zum Lesen geöffnet"));
}

TEST_F(TFMainTest, ActivationTakesCurrencyAndCaptionsFromTheData)
{
    fenster->FormShow();
    // This 2007 closing row is what the Gewinn- und Verlust and Bilanz captions checked at the end
    // follow.
    ausfuehren(QStringLiteral("DELETE FROM ABSCHLUSSSTEUERUNG WHERE Jahr = 2007"));
    ausfuehren(QStringLiteral("INSERT INTO ABSCHLUSSSTEUERUNG (Jahr, Abschlusstyp, Bestaetigt, Gebucht) "
                              "VALUES (2007, 'e', 1, 0)"));
    ausfuehren(QStringLiteral("UPDATE VEREIN SET TextGemArbeit = 'Arbeitsstunden'"));
    // 2001 must give DM and 2002 must give €, so the symbol follows the calendar year that each
    // FormActivate reads again.
    for (const auto &[jahr, symbol] : {std::pair{2001, "DM"}, std::pair{2002, "€"}}) {
        ausfuehren(QStringLiteral("UPDATE PROGRAMMSTATUS SET Kalenderjahr = ?"), {jahr});
        fenster->FormActivate();
        EXPECT_EQ(t.context().currencySymbol, QString::fromUtf8(symbol)) << jahr;
    }
    EXPECT_EQ(aktion("MenuGuVAufbau")->text(), QStringLiteral("Aufbau Einnahmen-Ausgaben-Überschußrechnung"));
    EXPECT_EQ(aktion("MenuBilanzAufbau")->text(), QStringLiteral("Aufbau Vermögensübersicht"));
    EXPECT_EQ(aktion("MenuGemeinschaftsarbeit")->text(), QStringLiteral("Arbeitsstunden"));
}

TEST_F(TFMainTest, BlockedStartLeavesCurrencyAndCaptionsAlone)
{
    ausfuehren(QStringLiteral("UPDATE VERSION SET Stand = '2.00'"));
    t.dialogs().expectInformation(QStringLiteral("Updateprozedur"));
    fenster->FormShow();
    // The symbol is set by hand after a blocked start; FormActivate must leave it as it is.
    t.context().currencySymbol = QStringLiteral("?");
    fenster->FormActivate();
    EXPECT_EQ(t.context().currencySymbol, QStringLiteral("?"));
}

TEST_F(TFMainTest, FolderInformationAndInfoBoxOpenAsModalDialogs)
{
    fenster->FormShow();
    // The handler stands for the modal dialog and returns the code the dialog would end with; it
    // is queued before the menu action opens the dialog.
    t.dialogs().expectDialog(QStringLiteral("TFDBInfo"), [&](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Verzeichnisse"));
        const auto feld = [&](const char *name) {
            auto *e = d.findChild<QLineEdit *>(QString::fromLatin1(name));
            // A missing field yields "<fehlt>", so a failed comparison prints a readable value.
            return e ? QDir::fromNativeSeparators(e->text()) : QStringLiteral("<fehlt>");
        };
        EXPECT_EQ(feld("EditDatenbankverzeichnis"), t.context().folders.data);
        EXPECT_EQ(feld("EditParadoxverzeichnis"), t.context().folders.shared);
        EXPECT_EQ(feld("EditAktuellesVerzeichnis"), t.context().folders.work);
        EXPECT_EQ(d.findChild<QLabel *>(QStringLiteral("LabelEinstellung"))->text(),
                  QStringLiteral("VISTA Einstellung"));
        return int(QDialog::Accepted);
    });
    aktion("MenuVerzeichnisse")->trigger();

    t.dialogs().expectDialog(QStringLiteral("TFInfo"), [](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Info zu ZELO"));
        EXPECT_EQ(d.findChild<QLabel *>(QStringLiteral("LabelVersion"))->text(), QStringLiteral("ZELO  4.0"));
        EXPECT_TRUE(
            d.findChild<QLabel *>(QStringLiteral("LabelPatch"))->text().contains(QStringLiteral("13.01.08 VISTA")));
        return int(QDialog::Accepted);
    });
    aktion("MenuInfo")->trigger();
    EXPECT_TRUE(t.dialogs().allAnswered());
}

TEST_F(TFMainTest, ChosenCoatOfArmsBecomesTheBackground)
{
    // Without the choice file, FormShow asks whether to show a coat of arms.
    QFile::remove(QDir(t.workFolder()).filePath(QStringLiteral("ZELOP.chk")));
    t.dialogs()
        .expectConfirmation(QStringLiteral("Soll ein Landesbundwappen eingeblendet werden?"), Answer::Yes)
        .expectDialog(QStringLiteral("TFBildauswahl"), [](QDialog &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Hintergrundbild"));
            auto *liste = d.findChild<QListWidget *>(QStringLiteral("ListBoxBild"));
            // The list starts on row 0, the standard picture; row 1 is the first coat of arms.
            EXPECT_EQ(liste->currentRow(), 0);
            EXPECT_EQ(liste->item(1)->text(), QStringLiteral("Landesbund Varnholm"));
            liste->setCurrentRow(1);
            return int(QDialog::Accepted);
        });
    fenster->FormShow();
    // A picture chosen from the list no longer reports istEingebaut, and it has the size of the
    // chosen file, 320×400.
    EXPECT_FALSE(fenster->hintergrund()->istEingebaut());
    EXPECT_EQ(fenster->hintergrund()->bild().size(), QSize(320, 400));
    QFile datei(QDir(t.workFolder()).filePath(QStringLiteral("ZELOP.chk")));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    // The choice is remembered by file name for the next start.
    EXPECT_EQ(datei.readAll().trimmed(), QByteArray("Varnholm.bmp"));
}

TEST_F(TFMainTest, CancelledPictureChoiceKeepsTheStandardPicture)
{
    QFile::remove(QDir(t.workFolder()).filePath(QStringLiteral("ZELOP.chk")));
    t.dialogs()
        .expectConfirmation(QStringLiteral("Landesbundwappen"), Answer::Yes)
        .expectDialog(QStringLiteral("TFBildauswahl"), [](QDialog &d) {
            d.findChild<QListWidget *>(QStringLiteral("ListBoxBild"))->setCurrentRow(1);
            // Rejecting the dialog discards the row selected in it, so the built-in picture stays.
            return int(QDialog::Rejected);
        });
    fenster->FormShow();
    EXPECT_TRUE(fenster->hintergrund()->istEingebaut());
    EXPECT_FALSE(fenster->hintergrund()->bild().isNull());
}

TEST_F(TFMainTest, ClosingRollsBackAndLeavesOneDatabaseFile)
{
    fenster->FormShow();
    fenster->show();
    // An open transaction holding an unsaved row, as at the moment the user quits.
    ASSERT_TRUE(t.db().startTransactionIfNone());
    ausfuehren(QStringLiteral("INSERT INTO PERSON (Name) VALUES ('Ungespeichert')"));
    // Quitting must roll the row back, close the database and hide the window.
    aktion("MenuProgrammBeenden")->trigger();
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_FALSE(t.db().isOpen());
    // Only zelo.db may remain, with no journal or other file beside it.
    EXPECT_EQ(QDir(t.dataFolder()).entryList(QDir::Files), QStringList{QStringLiteral("zelo.db")});
    // The database is reopened only to check that the row did not survive.
    ASSERT_TRUE(t.db().open(t.dataFolder()).ok);
    EXPECT_EQ(test::anzahl(t.db(), QStringLiteral("PERSON"), QStringLiteral("Name = 'Ungespeichert'")), 0);
}

TEST_F(TFMainTest, SecondStartBringsTheWindowBack)
{
    fenster->FormShow();
    fenster->show();
    fenster->setWindowState(Qt::WindowMinimized);
    // aktivieren must lift the window out of its minimised state and keep it shown.
    fenster->aktivieren();
    EXPECT_FALSE(fenster->windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(fenster->isVisible());
}

} // namespace
