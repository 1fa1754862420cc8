/*
 * Drives the yearly assignment screens for insurances and levies through their widgets and click
 * handlers, with dialogs() scripted by the fixture. Each expected message, confirmation or named
 * dialog is queued with its answer or handler before the action that opens it. A handler stands in
 * for the user while its dialog is open, and its return value becomes the dialog's result. Results
 * are checked with anzahl on the assignment tables. knopf and menueFrei find widgets by object
 * name and record a failure when one is missing.
 */
#include "ZuordnungFixture.h"
#include "support/Bildschirme.h"

#include "billing/ui/Mitgliedergitter.h"
#include "billing/ui/TFAbJahresVersicherung.h"
#include "billing/ui/TFAbJahresVersicherungBeitragInd.h"
#include "billing/ui/TFAbJahresVersicherungBeitragStaffel.h"
#include "billing/ui/TFAbJahresZuordnungAuswahl.h"
#include "billing/ui/TFAbJahresZuordnungZuordnen.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

using namespace zelo::billing;
using zelo::test::euro;

namespace {

constexpr auto Yes = zelo::frame::Dialogs::Answer::Yes;
constexpr auto No = zelo::frame::Dialogs::Answer::No;

// Returns null after recording a failure that carries the name.
QPushButton *knopf(QWidget &w, const char *name)
{
    auto *b = w.findChild<QPushButton *>(QString::fromLatin1(name));
    EXPECT_NE(b, nullptr) << name;
    return b;
}

// A menu counts as enabled through its menuAction; a missing one records a failure and counts as
// disabled.
bool menueFrei(TFAbJahresZuordnung &s, const char *name)
{
    auto *m = s.menue()->findChild<QMenu *>(QString::fromLatin1(name));
    EXPECT_NE(m, nullptr) << name;
    return m && m->menuAction()->isEnabled();
}

class JahreszuordnungScreenTest : public zelo::test::ZuordnungTest
{
};

TEST_F(JahreszuordnungScreenTest, WithoutDefinitionsOrMembersTheScreensSaySoAndLockEverything)
{
    struct Fall
    {
        bool versicherung;
        bool definitionen;
        const char *meldung;
    };
    // Missing definitions are reported with the screen's own kind of data; with definitions but no
    // members, both screens give the same message.
    const Fall faelle[] = {{true, false, "Es sind noch keine Versicherungsdaten definiert!"},
                           {false, false, "Es sind noch keine Umlagendaten definiert!"},
                           {true, true, "Es sind noch keine Mitgliederdaten definiert!"},
                           {false, true, "Es sind noch keine Mitgliederdaten definiert!"}};
    // Definitions are never deleted between cases, so the cases without them come first. Clearing
    // PERSON each time keeps one case's members from reaching the next.
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.meldung);
        db().exec("DELETE FROM PERSON");
        if (fall.definitionen) {
            if (fall.versicherung)
                einheitlich("Unfall", 5);
            else
                umlage("Wegebau", 5);
        } else {
            mitglieder(1);
        }
        std::unique_ptr<TFAbJahresZuordnung> s;
        if (fall.versicherung)
            s = std::make_unique<TFAbJahresVersicherung>(ctx());
        else
            s = std::make_unique<TFAbJahresUmlage>(ctx());
        // The information appears while the screen is shown, so it is queued first; processEvents
        // lets pending events run before the locks are checked.
        dialogs().expectInformation(QString::fromUtf8(fall.meldung));
        zelo::test::zeigen(*s);
        QCoreApplication::processEvents();
        EXPECT_FALSE(knopf(*s, "BitBtnHinzufuegen")->isEnabled());
        EXPECT_FALSE(knopf(*s, "BitBtnEntfernen")->isEnabled());
        EXPECT_FALSE(menueFrei(*s, "MenuMitglied"));
        EXPECT_FALSE(menueFrei(*s, "MenuDefinition"));
        EXPECT_FALSE(menueFrei(*s, "MenuUebersicht"));
    }
}

TEST_F(JahreszuordnungScreenTest, DisplayModeLeavesOnlyTheOverview)
{
    einheitlich("Unfall", 5);
    mitglieder(2);
    // All four years of the program status set to Jahr put the screen into display mode, which the
    // information announces.
    f.programStatus(Jahr, Jahr, Jahr, Jahr);
    TFAbJahresVersicherung s(ctx());
    dialogs().expectInformation(
        QStringLiteral("Anzeigemodus: Jahresrechnungen erstellt, aber noch nicht abgeschlossen. "));
    zelo::test::zeigen(s);
    QCoreApplication::processEvents();
    EXPECT_FALSE(knopf(s, "BitBtnHinzufuegen")->isEnabled());
    for (const char *m : {"MenuMitglied", "MenuDefinition", "MenuBeitraege", "MenuSortierung"})
        EXPECT_FALSE(menueFrei(s, m)) << m;
    EXPECT_TRUE(menueFrei(s, "MenuUebersicht"));
    // Calling the handler directly gets past the disabled button, so the handler itself must
    // refuse to add.
    s.BitBtnHinzufuegenClick();
    EXPECT_EQ(anzahl("MITGLIED_VERSICHERUNG"), 0);
}

TEST_F(JahreszuordnungScreenTest, InsurancesOfEveryKindAreAddedThroughTheChoice)
{
    std::vector<qint64> staffeln;
    einheitlich("Unfall", 8.5);
    const qint64 staffel = gestaffelt("Laube", {24, 36}, &staffeln);
    individuell("Sturm");
    const qint64 anna = f.member("Schmidt", "Anna");
    f.member("Meier", "Bert");

    TFAbJahresVersicherung s(ctx());
    zelo::test::zeigen(s);
    // Anna is selected in the person grid, so the choice adds to her.
    ASSERT_TRUE(s.personen()->waehlen(anna));
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Jahresrechnung: Versicherungen zuordnen"));

    dialogs().expectDialog("TFAbJahresVersicherungAuswahl", [&](QDialog &d) -> int {
        auto &a = static_cast<TFAbJahresZuordnungAuswahl &>(d);
        zelo::test::zeigen(a);
        EXPECT_EQ(a.windowTitle(), QStringLiteral("Jahresrechung: Versicherung zuordnen"));
        // One row per kind in definition order: uniform, tiered, individual.
        EXPECT_EQ(a.zeilen().size(), 3u);
        // Cancelling the tier leaves no row.
        a.liste()->setAktuelleZeile(1);
        // Row 1 is the tiered insurance, so assigning opens the tier dialog, queued first;
        // rejecting it must store nothing.
        dialogs().expectDialog("TFAbJahresVersicherungBeitragStaffel", [](QDialog &) { return QDialog::Rejected; });
        a.BitBtnZuordnenClick();
        EXPECT_EQ(anzahl("MITGLIED_VERSICHERUNG"), 0);
        dialogs().expectDialog("TFAbJahresVersicherungBeitragStaffel", [](QDialog &t) {
            auto &st = static_cast<TFAbJahresVersicherungBeitragStaffel &>(t);
            // Tier row 1 is the second tier, 36, which the check below expects with staffeln[1].
            st.liste()->setAktuelleZeile(1);
            st.BitBtnOKClick();
            return st.result();
        });
        a.BitBtnZuordnenClick();
        EXPECT_EQ(anzahl("MITGLIED_VERSICHERUNG", "VNr = ? AND StaffelNr = ? AND Betrag = ?",
                         {staffel, staffeln[1], euro(36).toVariant()}),
                  1);
        // The assigned insurance leaves the choice, so row 1 is now the individual one.
        EXPECT_EQ(a.zeilen().size(), 2u);
        // The individual amount must be greater than 0.
        a.liste()->setAktuelleZeile(1);
        dialogs().expectDialog("TFAbJahresVersicherungBeitragInd", [this](QDialog &t) {
            auto &ind = static_cast<TFAbJahresVersicherungBeitragInd &>(t);
            ind.betragFeld()->setText(QStringLiteral("0"));
            // The first OK with 0 shows the error and keeps the dialog open; the second with 12,5
            // closes it with the returned result.
            dialogs().expectError(QStringLiteral("Bitte einen Beitrag grösser Null eingeben!"));
            ind.BitBtnOKClick();
            ind.betragFeld()->setText(QStringLiteral("12,5"));
            ind.BitBtnOKClick();
            return ind.result();
        });
        a.BitBtnZuordnenClick();
        a.liste()->setAktuelleZeile(0);
        // This click assigns the uniform insurance, the last one left, then reports that nothing
        // remains and disables the button.
        dialogs().expectInformation(
            QStringLiteral("Der Person wurden bereits alle möglichen Versicherungen zugeordnet"));
        a.BitBtnZuordnenClick();
        EXPECT_FALSE(a.bitBtnZuordnen()->isEnabled());
        return QDialog::Accepted;
    });
    s.BitBtnHinzufuegenClick();

    // The screen lists the rows in choice order, with the tier shown by its name and the
    // individual row by its typed amount.
    ASSERT_EQ(s.zeilen().size(), 3u);
    EXPECT_EQ(s.zeilen()[0].bezeichnung, QStringLiteral("Unfall"));
    EXPECT_EQ(s.zeilen()[1].staffel, QStringLiteral("Stufe 2"));
    EXPECT_EQ(s.zeilen()[2].betrag, euro(12.5));
    EXPECT_TRUE(knopf(s, "BitBtnEntfernen")->isEnabled());

    // Opening the choice again finds nothing left to add.
    dialogs().expectDialog("TFAbJahresVersicherungAuswahl", [this](QDialog &d) {
        dialogs().expectInformation(
            QStringLiteral("Der Person wurden bereits alle möglichen Versicherungen zugeordnet"));
        zelo::test::zeigen(d);
        QCoreApplication::processEvents();
        EXPECT_FALSE(static_cast<TFAbJahresZuordnungAuswahl &>(d).bitBtnZuordnen()->isEnabled());
        return QDialog::Accepted;
    });
    s.BitBtnHinzufuegenClick();
}

// Removing needs focus on the assignment list; from the person grid the menu only asks for a
// choice. The confirmation defaults to No, and No keeps the row. Yes through the button deletes it
// and, with none left, disables the button.
TEST_F(JahreszuordnungScreenTest, RemovingAsksAndTheMenuNeedsAnAssignmentChosen)
{
    const qint64 vnr = einheitlich("Unfall", 8.5);
    const qint64 anna = f.member("Schmidt", "Anna");
    ASSERT_TRUE(Zuordnung_anlegen(db(), Versicherungszuordnung, Jahr, anna, vnr).ok);
    TFAbJahresVersicherung s(ctx());
    zelo::test::zeigen(s);
    s.personen()->gitter()->setFocus();
    dialogs().expectInformation(QStringLiteral("Bitte erst eine Zuordnung auswählen!"));
    s.MenuEntfernenClick();

    s.zuordnungen()->setFocus();
    dialogs().expectConfirmation(QStringLiteral("Wollen Sie die Zuordnung wirklich entfernen?"), No);
    s.MenuEntfernenClick();
    EXPECT_EQ(anzahl("MITGLIED_VERSICHERUNG"), 1);
    EXPECT_EQ(dialogs().buttons().last(), zelo::frame::Dialogs::Buttons::YesNoDefaultNo);
    dialogs().expectConfirmation(QStringLiteral("Wollen Sie die Zuordnung wirklich entfernen?"), Yes);
    knopf(s, "BitBtnEntfernen")->click();
    EXPECT_EQ(anzahl("MITGLIED_VERSICHERUNG"), 0);
    EXPECT_FALSE(knopf(s, "BitBtnEntfernen")->isEnabled());
}

// The count covers the checked classes. Class "a" alone is checked at first, giving 3; adding "f"
// gives 5, and BitBtnAlleClick checks all three classes for 6.
TEST_F(JahreszuordnungScreenTest, MassAssignmentCountsTheCheckedClassesAndReports)
{
    const qint64 vnr = einheitlich("Unfall", 8.5);
    mitglieder(3, "a", "A");
    mitglieder(2, "f", "F");
    mitglieder(1, "-", "B");
    TFAbJahresVersicherungZuordnen s(ctx(), Jahr);
    zelo::test::zeigen(s);
    EXPECT_EQ(s.anzahlText()->text(), QStringLiteral("3 Personen"));
    s.klasse("f")->setChecked(true);
    EXPECT_EQ(s.anzahlText()->text(), QStringLiteral("5 Personen"));
    s.BitBtnAlleClick();
    EXPECT_EQ(s.anzahlText()->text(), QStringLiteral("6 Personen"));
    for (const QString &k : Mitgliederklasse::Alle)
        s.klasse(k)->setChecked(false);
    dialogs().expectInformation(QStringLiteral("Keine Mitglieder ausgewählt!"));
    s.BitBtnZuordnenClick();
    EXPECT_EQ(anzahl("MITGLIED_VERSICHERUNG"), 0);

    s.klasse("a")->setChecked(true);
    s.klasse("f")->setChecked(true);
    dialogs().expectInformation(QStringLiteral("Die Versicherung wurde 5 Personen zugeordnet."));
    s.BitBtnZuordnenClick();
    EXPECT_EQ(anzahl("MITGLIED_VERSICHERUNG", "VNr = ?", {vnr}), 5);

    // Lifting removes every row of this insurance, here the 5 just written.
    dialogs().expectConfirmation(QStringLiteral("Sollen a l l e Zuordnungen dieser Versicherung gelöscht werden?"),
                                 Yes);
    dialogs().expectInformation(QStringLiteral("Es wurde die Zuordnung zu 5 Personen aufgehoben."));
    s.BitBtnAufhebenClick();
    EXPECT_EQ(anzahl("MITGLIED_VERSICHERUNG"), 0);

    dialogs().expectConfirmation(QStringLiteral("werden allen Mitgliedern zugeordnet."),
                                 zelo::frame::Dialogs::Answer::Ok);
    // The whole run gives the uniform insurance to all 6 members whatever their class; the whole
    // removal then clears every insurance row.
    s.MenuGesamtZuordnenClick();
    EXPECT_EQ(anzahl("MITGLIED_VERSICHERUNG"), 6);
    dialogs().expectConfirmation(QStringLiteral("ACHTUNG: A L L E Versicherungszuordnungen werden gelöscht!"), Yes);
    s.MenuGesamtAufhebenClick();
    EXPECT_EQ(anzahl("MITGLIED_VERSICHERUNG"), 0);
}

TEST_F(JahreszuordnungScreenTest, IndividualMassAssignmentAsksEveryPersonUntilCancelled)
{
    individuell("Sturm");
    const std::vector<qint64> m = mitglieder(3);
    TFAbJahresVersicherungZuordnen s(ctx(), Jahr);
    zelo::test::zeigen(s);
    // Each queued dialog takes one person in name order. The first gets 20 and the second is
    // cancelled. Confirming the abort stops the run before the third is asked, so the report
    // counts 1.
    dialogs().expectDialog("TFAbJahresVersicherungBeitragInd", [](QDialog &d) {
        auto &ind = static_cast<TFAbJahresVersicherungBeitragInd &>(d);
        ind.betragFeld()->setText(QStringLiteral("20"));
        ind.BitBtnOKClick();
        return ind.result();
    });
    dialogs().expectDialog("TFAbJahresVersicherungBeitragInd", [](QDialog &) { return QDialog::Rejected; });
    dialogs().expectConfirmation(QStringLiteral("Wollen Sie die Zuordnung ganz abbrechen?"), Yes);
    dialogs().expectInformation(QStringLiteral("Die Versicherung wurde 1 Personen zugeordnet."));
    s.BitBtnZuordnenClick();
    EXPECT_EQ(anzahl("MITGLIED_VERSICHERUNG", "MNr = ? AND Betrag = ?", {m[0], euro(20).toVariant()}), 1);
    EXPECT_EQ(anzahl("MITGLIED_VERSICHERUNG"), 1);
}

TEST_F(JahreszuordnungScreenTest, LevyScreenOpensFromTheMenuAndAddsThroughItsChoice)
{
    const qint64 unr = umlage("Wegebau", 25);
    const qint64 anna = f.member("Schmidt", "Anna");
    // The levy screen is a dialog opened by the menu item below, so its handler is queued first
    // and does the whole check while the screen is open; it has no MenuBeitraege.
    dialogs().expectDialog("TFAbJahresUmlage", [&](QDialog &d) -> int {
        auto &s = static_cast<TFAbJahresZuordnung &>(d);
        zelo::test::zeigen(s);
        EXPECT_EQ(s.windowTitle(), QStringLiteral("Jahresrechnung: Umlagen zuordnen"));
        EXPECT_EQ(s.menue()->findChild<QMenu *>("MenuBeitraege"), nullptr);
        dialogs().expectDialog("TFAbJahresUmlageAuswahl", [this](QDialog &a) {
            auto &auswahl = static_cast<TFAbJahresZuordnungAuswahl &>(a);
            zelo::test::zeigen(auswahl);
            dialogs().expectInformation(QStringLiteral("Der Person wurden bereits alle möglichen Umlagen zugeordnet"));
            // One click assigns the only levy and then reports that none remains, as in the
            // insurance choice.
            auswahl.BitBtnZuordnenClick();
            return QDialog::Accepted;
        });
        s.BitBtnHinzufuegenClick();
        EXPECT_EQ(s.zeilen().size(), 1u);
        EXPECT_EQ(s.zeilen()[0].betrag, euro(25));
        return QDialog::Accepted;
    });
    zelo::test::menuePunkt(ctx(), QStringLiteral("MenuJahresUmlagen"));
    // After the screen closes, Anna's row exists for this year at position RNr 1.
    EXPECT_EQ(anzahl("MITGLIED_UMLAGE", "MNr = ? AND UNr = ? AND Jahr = ? AND RNr = 1", {anna, unr, Jahr}), 1);
}

} // namespace
