/*
 * Drives the chart-of-accounts screen TFBuchStammKPlan against a test database holding accounts
 * for 2007, 2008 and 2009, with 2008 as the shown year. Each test clicks buttons, types into the
 * search field or triggers menu actions, then checks the listed rows, the detail labels and the
 * KONTO rows. Every dialog the screen raises is scripted through t.dialogs(): an answer or handler
 * is queued before the click that raises it. Handlers for nested dialogs are queued inside the
 * outer handler, before its own button is clicked. Stored values are read back with SQL, so a test
 * catches a screen that only changes what it displays.
 */
#include "accounting/ui/PostenAuswahl.h"
#include "accounting/ui/SteuerAuswahl.h"
#include "accounting/ui/TFBuchStammKPlan.h"
#include "accounting/ui/TFBuchStammKPlanKAendern.h"
#include "accounting/ui/TFBuchStammKPlanKEin.h"
#include "accounting/ui/TFBuchStammKPlanKNeu.h"
#include "accounting/ui/TFBuchStammKPlanSteuer.h"
#include "accounting/ui/TFBuchStammKPlanTextAendern.h"
#include "reports/ui/ReportPreview.h"
#include "shell/ui/TFMain.h"
#include "support/Bildschirme.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace zelo::accounting;
using zelo::test::Fixtures;
using zelo::test::TestDatabase;

namespace {

// The fixture creates accounts one year either side of this one, which is what gives the year
// combo its three entries, 2007 to 2009.
constexpr int Jahr = 2008;
// Short names for the answers the scripted dialogs return.
constexpr auto Yes = zelo::frame::Dialogs::Answer::Yes;
constexpr auto No = zelo::frame::Dialogs::Answer::No;
constexpr auto Ok = zelo::frame::Dialogs::Answer::Ok;
constexpr auto Cancel = zelo::frame::Dialogs::Answer::Cancel;

// Holds one database, its fixture builder and one screen per test, so no test sees another's
// accounts.
class KPlanScreenTest : public ::testing::Test
{
protected:
    // Accounts are created out of number order (1200 before 1000, 3652 before 2520), so the sorted
    // list the tests expect proves the screen sorts by number. The 2007 and 2009 accounts never
    // show in 2008 and only feed the year switch.
    KPlanScreenTest()
    {
        f.programStatus(Jahr, Jahr, Jahr, Jahr - 1);
        f.account(Jahr - 1, 1000);
        // f.account returns the row key, which later SQL uses as IKNr in KONTO and as Konto or
        // Gegenkonto in BUCHUNG.
        bank = f.account(Jahr, 1200);
        f.account(Jahr, 1000);
        forderung = f.account(Jahr, 1401);
        geschenk = f.account(Jahr, 3652, QStringLiteral("Geschenke alt"));
        porto = f.account(Jahr, 2520, QStringLiteral("Porto"));
        f.account(Jahr + 1, 1200);
        f.account(Jahr + 1, 1401);
    }

    // Looks a label up by object name; findChild yields nullptr when no child has that name, so a
    // renamed label crashes the test instead of failing an expectation.
    QLabel *label(const char *name) const { return screen.findChild<QLabel *>(QString::fromLatin1(name)); }
    // Returns the account numbers in the order the screen holds its rows, which is also the order
    // checked against the grid.
    QStringList kontonummern() const
    {
        QStringList knr;
        for (const KontenplanZeile &z : screen.zeilen())
            knr << QString::number(z.kNr);
        return knr;
    }
    // Reads the stored name, not the displayed one, so it proves a change reached the database.
    QString name(int kNr, int jahr = Jahr) const
    {
        return zelo::test::wert(t.db(), QStringLiteral("SELECT Bezeichnung FROM KONTO WHERE KNr = ? AND Jahr = ?"),
                                {kNr, jahr})
            .toString();
    }
    // Being a void helper, a failed ASSERT here only leaves the helper; the calling test keeps
    // running with whatever row is current.
    void stehenAuf(int kNr)
    {
        screen.positionieren(kNr);
        ASSERT_TRUE(screen.aktuellesKonto());
        ASSERT_EQ(screen.aktuellesKonto()->kNr, kNr);
    }

    // Mutable because the const helpers above call t.db(). It is declared first so it exists when
    // f and screen are built from it, since members are initialised in declaration order.
    mutable TestDatabase t;
    Fixtures f{t.db()};
    qint64 bank = 0, forderung = 0, geschenk = 0, porto = 0;
    // Built before the constructor body adds the accounts; each test calls zeigen before it
    // inspects the screen.
    TFBuchStammKPlan screen{t.context()};
};

} // namespace

// Checks the year combo, the row list and the grid for 2008, then switches to 2009 (1200, 1401)
// and 2007 (1000 only).
TEST_F(KPlanScreenTest, YearChoiceOffersThreeYearsAndListsTheAccountsOfTheChosenOne)
{
    zelo::test::zeigen(screen);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Kontenplan"));
    ASSERT_EQ(screen.comboBoxJahr()->count(), 3);
    EXPECT_EQ(screen.comboBoxJahr()->itemText(0), QStringLiteral("2007"));
    EXPECT_EQ(screen.comboBoxJahr()->itemText(2), QStringLiteral("2009"));
    EXPECT_EQ(screen.jahr(), Jahr);
    EXPECT_EQ(kontonummern(), QStringList({"1000", "1200", "1401", "2520", "3652"}));
    EXPECT_EQ(screen.dbGridKonto()->model()->rowCount(), 5);
    // Row 1 is account 1200 after sorting; column 1 holds its name.
    EXPECT_EQ(screen.dbGridKonto()->model()->index(1, 1).data().toString(), QStringLiteral("Bank"));

    screen.setJahr(Jahr + 1);
    EXPECT_EQ(kontonummern(), QStringList({"1200", "1401"}));
    screen.setJahr(Jahr - 1);
    EXPECT_EQ(kontonummern(), QStringList({"1000"}));
    // The year label follows setJahr, not only the combo.
    EXPECT_EQ(label("DBTextJahr")->text(), QStringLiteral("2007"));
}

TEST_F(KPlanScreenTest, DetailPanelAndButtonsFollowTheAccount)
{
    // Gives Porto (2520) a tax key and the automatic flag, which the fixture leaves unset, so its
    // detail panel has these fields to show.
    ASSERT_TRUE(t.db().exec(QStringLiteral("UPDATE KONTO SET Automatisch = 1, Steuerschluessel = '3' WHERE IKNr = ?"),
                            {porto}));
    zelo::test::zeigen(screen);
    struct Case
    {
        int kNr;
        bool aendern;
        bool abgleich;
        const char *nutzung;
    };
    // One account of each kind of use: a freely maintainable range account, a fixed framework
    // definition and the annual-invoice account. Only 1401 cannot be changed, only 1200 cannot be
    // aligned, and all three can be deleted.
    const Case cases[] = {
        {1200, true, false, "frei nutzbar"},   // maintainable range
        {3652, true, true, "nutzbar"},         // usable fixed definition
        {1401, false, true, "Jahresrechnung"}, // account of the annual invoices
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kNr);
        stehenAuf(c.kNr);
        EXPECT_EQ(screen.bitBtnAendern()->isEnabled(), c.aendern);
        EXPECT_EQ(screen.bitBtnAbgleich()->isEnabled(), c.abgleich);
        EXPECT_TRUE(screen.bitBtnLoeschen()->isEnabled());
        EXPECT_EQ(label("DBTextKNr")->text(), QString::number(c.kNr));
        EXPECT_EQ(label("DBTextNutzung")->text(), QString::fromUtf8(c.nutzung));
    }
    stehenAuf(1200);
    EXPECT_EQ(label("DBTextKontenart")->text(), QStringLiteral("Bilanzkonto"));
    EXPECT_EQ(label("DBTextKontenstatus")->text(), QStringLiteral("Aktivkonto"));
    EXPECT_EQ(label("DBTextPosten")->text(), QStringLiteral("Kassenbestand und Guthaben bei Kreditinstituten"));
    // An unset automatic flag shows as an empty label, not as a negated word.
    EXPECT_EQ(label("DBTextAutomatisch")->text(), QString());
    stehenAuf(2520);
    EXPECT_EQ(label("DBTextPosten")->text(), QStringLiteral("Ausgaben ideeller Bereich"));
    // Key '3' from the UPDATE above is shown as its tax description.
    EXPECT_EQ(label("DBTextSteuerschluessel")->text(), QStringLiteral("Vorsteuer voll 19 %"));
    EXPECT_EQ(label("DBTextAutomatisch")->text(), QStringLiteral("Automatisch"));

    EXPECT_TRUE(screen.menuAbschlussverfahren()->isEnabled());
}

// "14" lies below every account and lands on 1000. Appending "00" gives 1400, which lands on 1401,
// and "3000" lands on 3652 although 2520 is nearer. The search therefore picks the first account
// whose number is not below the typed one. A letter is removed from the field.
TEST_F(KPlanScreenTest, SearchFieldMovesToTheNearestAccountAndClearsAText)
{
    zelo::test::zeigen(screen);
    // The number is compared as a number: "14" stands before every account.
    QTest::keyClicks(screen.editSuche(), QStringLiteral("14"));
    EXPECT_EQ(screen.aktuellesKonto()->kNr, 1000);
    QTest::keyClicks(screen.editSuche(), QStringLiteral("00"));
    EXPECT_EQ(screen.aktuellesKonto()->kNr, 1401);
    screen.editSuche()->clear();
    QTest::keyClicks(screen.editSuche(), QStringLiteral("3000"));
    EXPECT_EQ(screen.aktuellesKonto()->kNr, 3652);
    screen.editSuche()->clear();
    QTest::keyClicks(screen.editSuche(), QStringLiteral("x"));
    EXPECT_EQ(screen.editSuche()->text(), QString());
}

TEST_F(KPlanScreenTest, AddsAFixedDefinitionAndRefusesItTwice)
{
    zelo::test::zeigen(screen);
    // Returns a fresh handler for each expectation; capturing by value keeps posten and
    // anfangskonto valid after the outer call returns.
    auto uebernehmen = [](int posten, int anfangskonto) {
        return [posten, anfangskonto](QDialog &d) {
            auto &kein = dynamic_cast<TFBuchStammKPlanKEin &>(d);
            EXPECT_EQ(kein.windowTitle(), QStringLiteral("Kontendefinition hinzufügen"));
            // The Erfolg radio button must be chosen before waehlePosten, because the posten 2000
            // and its definition 2110 are looked up in that group.
            kein.postenAuswahl()->radioButtonErfolg()->click();
            kein.postenAuswahl()->waehlePosten(posten);
            EXPECT_TRUE(kein.postenAuswahl()->waehleDefinition(anfangskonto));
            kein.bitBtnUebernehmen()->click();
            return int(QDialog::Accepted);
        };
    };
    t.dialogs().expectDialog("TFBuchStammKPlanKEin", uebernehmen(2000, 2110));
    t.dialogs().expectInformation(QStringLiteral("Kontendefinition wird übernommen"));
    screen.bitBtnHinzufuegen()->click();
    EXPECT_TRUE(kontonummern().contains(QStringLiteral("2110")));

    // The same definition a second time is refused, and the KONTO count below proves no second row
    // was written.
    t.dialogs().expectDialog("TFBuchStammKPlanKEin", uebernehmen(2000, 2110));
    t.dialogs().expectError(QStringLiteral("Konto existiert bereits!"));
    screen.bitBtnHinzufuegen()->click();
    EXPECT_EQ(zelo::test::anzahl(t.db(), QStringLiteral("KONTO"), QStringLiteral("KNr = 2110")), 1);
}

// Picking definition 8606 opens a tax dialog on Übernehmen. Its handler is queued inside the outer
// handler, before that click, because the tax dialog opens from it.
TEST_F(KPlanScreenTest, AFixedDefinitionWithTaxAsksForTheTaxKey)
{
    zelo::test::zeigen(screen);
    t.dialogs().expectDialog("TFBuchStammKPlanKEin", [this](QDialog &d) {
        auto &kein = dynamic_cast<TFBuchStammKPlanKEin &>(d);
        kein.postenAuswahl()->radioButtonErfolg()->click();
        // Typing the definition number into the search field selects its posten, 8500.
        QTest::keyClicks(kein.postenAuswahl()->editSuche(), QStringLiteral("8606"));
        EXPECT_EQ(kein.postenAuswahl()->postenNr(), 8500);
        EXPECT_TRUE(kein.postenAuswahl()->waehleDefinition(8606));
        t.dialogs().expectDialog("TFBuchStammKPlanSteuer", [](QDialog &s) {
            auto &steuer = dynamic_cast<TFBuchStammKPlanSteuer &>(s);
            EXPECT_EQ(steuer.windowTitle(), QStringLiteral("Steuerabzug"));
            SteuerAuswahl *auswahl = steuer.steuerAuswahl();
            // The check box stays hidden until a key is chosen; choosing key "3" shows it.
            EXPECT_EQ(auswahl->comboBox()->count(), 3) << "keine Steuer and the two input-tax keys";
            EXPECT_TRUE(auswahl->checkBox()->isHidden());
            auswahl->comboBox()->setCurrentIndex(auswahl->comboBox()->findData(QStringLiteral("3")));
            EXPECT_FALSE(auswahl->checkBox()->isHidden());
            auswahl->checkBox()->setChecked(true);
            return int(QDialog::Accepted);
        });
        t.dialogs().expectInformation(QStringLiteral("Kontendefinition wird übernommen"));
        kein.bitBtnUebernehmen()->click();
        return int(QDialog::Accepted);
    });
    screen.bitBtnHinzufuegen()->click();
    // Concatenating key and flag checks both in one value: key '3' plus the ticked box stored as 1
    // gives "31".
    EXPECT_EQ(
        zelo::test::wert(t.db(), QStringLiteral("SELECT Steuerschluessel || Automatisch FROM KONTO WHERE KNr = 8606"))
            .toString(),
        QStringLiteral("31"));
}

// Posten 1000 with definition 1200 opens the new-account editor, which proposes the first free
// number. Out-of-range and taken numbers are refused, and a missing name is refused. Two accounts
// are then stored from the same editor in a row.
TEST_F(KPlanScreenTest, NewAccountRefusesANumberOneAboveTheRangeAndStoresSeveralInARow)
{
    zelo::test::zeigen(screen);
    t.dialogs().expectDialog("TFBuchStammKPlanKEin", [this](QDialog &d) {
        auto &kein = dynamic_cast<TFBuchStammKPlanKEin &>(d);
        kein.postenAuswahl()->waehlePosten(1000);
        t.dialogs().expectDialog("TFBuchStammKPlanKNeu", [this](QDialog &n) {
            auto &neu = dynamic_cast<TFBuchStammKPlanKNeu &>(n);
            EXPECT_EQ(neu.windowTitle(), QStringLiteral("Neues Konto"));
            EXPECT_EQ(neu.postenAuswahl()->postenNr(), 1000);
            EXPECT_TRUE(neu.postenAuswahl()->waehleDefinition(1200));
            // 1200 is taken: the first number the year has no account with.
            EXPECT_EQ(neu.dbEditKNr()->text(), QStringLiteral("1201"));
            // DBEditKNrExit is the field's leave check, called directly; it returns whether the
            // number was accepted.
            EXPECT_TRUE(neu.DBEditKNrExit());
            EXPECT_TRUE(neu.panelSteuer()->isHidden());

            neu.dbEditKNr()->setText(QStringLiteral("1300"));
            t.dialogs().expectError(QStringLiteral("Kontonummer liegt nicht im ausgewählten Bereich!"));
            // 1300 is one above the range of definition 1200; the refused number is replaced by
            // the last accepted one, 1201.
            EXPECT_FALSE(neu.DBEditKNrExit());
            EXPECT_EQ(neu.dbEditKNr()->text(), QStringLiteral("1201"));
            neu.dbEditKNr()->setText(QStringLiteral("1200"));
            t.dialogs().expectError(QStringLiteral("Konto existiert bereits!"));
            EXPECT_FALSE(neu.DBEditKNrExit());

            neu.dbEditKNr()->setText(QStringLiteral("1250"));
            t.dialogs().expectError(QStringLiteral("Bitte Kontenbezeichnung eingeben!"));
            neu.bitBtnUebernehmen()->click();
            for (const char *nummer : {"1250", "1260"}) {
                neu.dbEditKNr()->setText(QString::fromLatin1(nummer));
                neu.dbEditBezeichnung()->setText(QStringLiteral("Sparkasse ") + QString::fromLatin1(nummer));
                t.dialogs().expectInformation(QStringLiteral("Kontendefinition wird übernommen"));
                neu.bitBtnUebernehmen()->click();
                EXPECT_EQ(neu.dbEditBezeichnung()->text(), QString()) << "ready for the next account";
            }
            // The editor ends with Rejected after two accounts were stored, so closing it does not
            // undo them.
            return int(QDialog::Rejected);
        });
        kein.bitBtnNeu()->click();
        // Even so the outer dialog ends Accepted after bitBtnNeu.
        EXPECT_EQ(kein.result(), int(QDialog::Accepted)) << "closes after Neues Konto";
        return kein.result();
    });
    screen.bitBtnHinzufuegen()->click();
    EXPECT_EQ(kontonummern(), QStringList({"1000", "1200", "1250", "1260", "1401", "2520", "3652"}));
    EXPECT_EQ(name(1250), QStringLiteral("Sparkasse 1250"));
    // Both stores and the refused attempts must leave no transaction open.
    EXPECT_FALSE(t.db().InTransaction());
}

// A range account (1200) goes straight to its editor. A fixed one (3652) first warns: Cancel opens
// nothing, Ok opens the text editor, which refuses an empty name.
TEST_F(KPlanScreenTest, ChangesARangeAccountInItsEditorAndAFixedOneOnlyAfterTheWarning)
{
    zelo::test::zeigen(screen);
    stehenAuf(1200);
    t.dialogs().expectDialog("TFBuchStammKPlanKAendern", [](QDialog &d) {
        auto &aendern = dynamic_cast<TFBuchStammKPlanKAendern &>(d);
        EXPECT_EQ(aendern.windowTitle(), QStringLiteral("Kontendefinition ändern"));
        aendern.dbEditBezeichnung()->setText(QStringLiteral("Volksbank"));
        aendern.bitBtnOK()->click();
        return aendern.result();
    });
    screen.bitBtnAendern()->click();
    // Both the database row and the screen's current row carry the new name, so the list was
    // refreshed after the editor closed.
    EXPECT_EQ(name(1200), QStringLiteral("Volksbank"));
    EXPECT_EQ(screen.aktuellesKonto()->bezeichnung, QStringLiteral("Volksbank"));

    // Must match the screen's text exactly, including the "\n\r" line break order.
    const QString warnung = QStringLiteral("Es sollte nur die Prozentangabe in der Beschriftung geändert werden!\n\r"
                                           "Sonst entspricht der Text nicht mehr der Kontenbedeutung.");
    stehenAuf(3652);
    // Cancel is the only answer queued here; no editor handler is queued, so the click must open
    // no editor.
    t.dialogs().expect(zelo::frame::Dialogs::Kind::Warning, warnung, Cancel);
    screen.bitBtnAendern()->click();

    t.dialogs().expect(zelo::frame::Dialogs::Kind::Warning, warnung, Ok);
    t.dialogs().expectDialog("TFBuchStammKPlanTextAendern", [this](QDialog &d) {
        auto &text = dynamic_cast<TFBuchStammKPlanTextAendern &>(d);
        EXPECT_EQ(text.windowTitle(), QStringLiteral("Kontenplan: Kontenbeschriftung ändern"));
        text.dbEditBezeichnung()->clear();
        t.dialogs().expectError(QStringLiteral("Bitte Kontenbezeichnung eintragen!"));
        text.bitBtnOK()->click();
        text.dbEditBezeichnung()->setText(QStringLiteral("Geschenke über 35 Euro nicht abzugsfähig"));
        text.bitBtnOK()->click();
        return text.result();
    });
    screen.bitBtnAendern()->click();
    EXPECT_EQ(name(3652), QStringLiteral("Geschenke über 35 Euro nicht abzugsfähig"));
}

TEST_F(KPlanScreenTest, ChangeAndDeleteAreRefusedForAnAccountWithPostings)
{
    // One posting from Bank to Porto, enough to block changing and deleting Porto (2520).
    ASSERT_TRUE(t.db().exec(QStringLiteral("INSERT INTO BUCHUNG (Jahr, Konto, Gegenkonto, Betrag, Buchungstyp) "
                                           "VALUES (?, ?, ?, 100000, 'h')"),
                            {Jahr, bank, porto}));
    zelo::test::zeigen(screen);
    stehenAuf(2520);
    t.dialogs().expectError(QStringLiteral("Buchungsdaten vorhanden, ändern nicht möglich!"));
    screen.bitBtnAendern()->click();
    t.dialogs().expectError(QStringLiteral("Buchungsdaten vorhanden, löschen nicht möglich!"));
    screen.bitBtnLoeschen()->click();
    // 1401 has no postings here but is refused deletion for being the annual-invoice account, a
    // separate check.
    stehenAuf(1401);
    t.dialogs().expectError(QStringLiteral("Jahresrechnungskonto, löschen nicht möglich!"));
    screen.bitBtnLoeschen()->click();
    // All three refusals left the five 2008 accounts in place.
    EXPECT_EQ(kontonummern().size(), 5);
}

// The mouse, the keyboard and the program move one current row, and the
// detail panel, the buttons and the delete question follow it.
TEST_F(KPlanScreenTest, AClickedRowDrivesPanelButtonsAndTheDeleteQuestion)
{
    zelo::test::zeigen(screen);
    stehenAuf(1401);
    zelo::frame::Listenansicht *liste = screen.dbGridKonto();
    // Finds the list position of 3652; this only maps to a grid row because the model rows follow
    // screen.zeilen().
    const int zeile = int(std::find_if(screen.zeilen().begin(), screen.zeilen().end(),
                                       [](const KontenplanZeile &z) { return z.kNr == 3652; }) -
                          screen.zeilen().begin());
    // A point in column 1 of that row, clicked in viewport coordinates as visualRect returns them.
    const QRect rechteck = liste->visualRect(liste->model()->index(zeile, 1));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, rechteck.center());
    EXPECT_EQ(label("DBTextKNr")->text(), QStringLiteral("3652"));
    EXPECT_TRUE(screen.bitBtnAendern()->isEnabled()) << "1401 could not be changed, 3652 can";

    // The delete question names the clicked account, not 1401 where stehenAuf left the screen; No
    // keeps it.
    t.dialogs().expectConfirmation(QStringLiteral("Soll das Konto 3652 wirklich gelöscht werden?"), No);
    screen.bitBtnLoeschen()->click();

    liste->setFocus();
    QTest::keyClick(liste, Qt::Key_Up);
    // Key_Up moves to the row before 3652 in screen order, 2520, and the panel follows.
    EXPECT_EQ(label("DBTextKNr")->text(), QString::number(screen.zeilen()[zeile - 1].kNr));
    QTest::keyClick(liste, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), liste) << "Tab leaves the list";
}

// Deletion needs a Yes; No leaves the account, and the button set records No as the default.
TEST_F(KPlanScreenTest, DeletesAfterConfirmationOnly)
{
    zelo::test::zeigen(screen);
    stehenAuf(3652);
    t.dialogs().expectConfirmation(QStringLiteral("Soll das Konto 3652 wirklich gelöscht werden?"), No);
    screen.bitBtnLoeschen()->click();
    EXPECT_TRUE(kontonummern().contains(QStringLiteral("3652")));
    // buttons() records the button set of each question asked; the last one is the delete
    // question.
    EXPECT_EQ(t.dialogs().buttons().last(), zelo::frame::Dialogs::Buttons::YesNoDefaultNo) << "Enter keeps the account";

    t.dialogs().expectConfirmation(QStringLiteral("Soll das Konto 3652 wirklich gelöscht werden?"), Yes);
    t.dialogs().expectInformation(QStringLiteral("Kontendefinition wurde gelöscht"));
    screen.bitBtnLoeschen()->click();
    EXPECT_EQ(kontonummern(), QStringList({"1000", "1200", "1401", "2520"}));
    // Deleting must not leave a transaction open, whatever it changed inside one.
    EXPECT_FALSE(t.db().InTransaction());
}

// Alignment compares the account name with the framework name stored in KONTENRAHMEN. It reports
// that the annual-invoice account needs none and asks before taking the name for 3652. Once taken,
// it reports that the names already match.
TEST_F(KPlanScreenTest, AligningAsksBeforeTakingTheFrameworkName)
{
    // The expected framework name is read from the same table the screen reads, so the test does
    // not depend on its wording.
    const QString rahmen =
        zelo::test::wert(t.db(), QStringLiteral("SELECT Bezeichnung FROM KONTENRAHMEN WHERE Anfangskonto = 3652"))
            .toString();
    zelo::test::zeigen(screen);
    stehenAuf(1401);
    t.dialogs().expectInformation(QStringLiteral("Jahresrechnungskonto, keine Textübernahme nötig."));
    screen.bitBtnAbgleich()->click();

    stehenAuf(3652);
    const QString frage =
        QStringLiteral("Neue Bezeichnung: \n\r") + rahmen + QStringLiteral("\n\r\n\rNeue Beschriftung übernehmen? ");
    // Cancel must leave the name unchanged, and the check below reads the database to prove it.
    t.dialogs().expectConfirmation(frage, Cancel);
    screen.bitBtnAbgleich()->click();
    EXPECT_EQ(name(3652), QStringLiteral("Geschenke alt"));
    t.dialogs().expectConfirmation(frage, Ok);
    screen.bitBtnAbgleich()->click();
    EXPECT_EQ(name(3652), rahmen);
    // Once the name matches, no question is asked; a third click only informs.
    t.dialogs().expectInformation(QStringLiteral("Die Bezeichungen stimmen überein."));
    screen.bitBtnAbgleich()->click();
}

// The menu entry opens its own TFBuchStammKPlan as a dialog, separate from the fixture's screen.
// That instance's year change must not reach the print run on the fixture's screen below.
TEST_F(KPlanScreenTest, TheMenuOpensTheScreenAndThePrintsOfTheShownYear)
{
    t.dialogs().expectDialog("TFBuchStammKPlan", [](QDialog &d) {
        auto &kplan = dynamic_cast<TFBuchStammKPlan &>(d);
        zelo::test::zeigen(kplan);
        kplan.setJahr(Jahr + 1);
        return int(QDialog::Accepted);
    });
    zelo::test::menuePunkt(t.context(), QStringLiteral("MenuKontenplan"));

    zelo::test::zeigen(screen);
    // The print must follow the shown year: 2009 has 1401, while Porto exists only in 2008.
    screen.setJahr(Jahr + 1);
    t.dialogs().expectDialog("ReportPreview", [](QDialog &d) {
        auto &preview = dynamic_cast<zelo::reports::ReportPreview &>(d);
        const QString text = zelo::reports::dumpText(preview.layout());
        EXPECT_TRUE(text.contains(QStringLiteral("Jahr 2009")));
        EXPECT_TRUE(text.contains(QStringLiteral("1401")));
        EXPECT_FALSE(text.contains(QStringLiteral("Porto")));
        return int(QDialog::Accepted);
    });
    screen.findChild<QAction *>(QStringLiteral("MenuKontenplanGesamtansicht"))->trigger();
    t.dialogs().expectDialog("ReportPreview", [](QDialog &d) {
        auto &preview = dynamic_cast<zelo::reports::ReportPreview &>(d);
        // The framework overview is checked by title only.
        EXPECT_EQ(preview.layout().title, QStringLiteral("Kontenrahmen"));
        return int(QDialog::Accepted);
    });
    screen.findChild<QAction *>(QStringLiteral("MenuKontenrahmenGesamtansicht"))->trigger();
}

// The main window's menu actions open the chart of accounts and the tax-rate screen by class name.
TEST_F(KPlanScreenTest, MainMenuOpensTheChartOfAccountsAndTheTaxRates)
{
    zelo::frame::TFMain hauptfenster(t.context());
    t.dialogs().expectDialog("TFBuchStammKPlan", [](QDialog &) { return int(QDialog::Accepted); });
    hauptfenster.findChild<QAction *>(QStringLiteral("MenuKontenplan"))->trigger();
    t.dialogs().expectDialog("TFBuchStammSteuer", [](QDialog &) { return int(QDialog::Rejected); });
    hauptfenster.findChild<QAction *>(QStringLiteral("MenuSteuersaetze"))->trigger();
}
