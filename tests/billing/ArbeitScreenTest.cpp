/*
 * Drives the yearly work-hours screen and the individual-amounts screen through their widgets, and
 * checks the rows they write. Each test builds on the billing fixture for the business year, which
 * also checks at teardown that no transaction is open and the accounts still balance. The
 * constructor here adds two members and sets the club's label for work hours, which the screen
 * uses in its title. Message boxes and sub-dialogs are scripted: each expectation must be queued
 * before the click that raises it, so the order of expectations and clicks matters.
 */
#include "BillingFixture.h"
#include "support/Bildschirme.h"

#include "billing/Gemeinschaftsarbeit.h"
#include "billing/ui/Mitgliedergitter.h"
#include "billing/ui/TFAbJahresArbeit.h"
#include "billing/ui/TFAbJahresArbeitAnteil.h"
#include "billing/ui/TFAbJahresArbeitViele.h"
#include "billing/ui/TFAbJahresIndividual.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zelo::billing;
using zelo::store::Currency;
using zelo::test::euro;

namespace {

constexpr auto Yes = zelo::frame::Dialogs::Answer::Yes;

// Replaces a field's whole text with real keystrokes, so the screen reacts as it would to a user
// typing, which is what sets its edited state; an empty text leaves the field cleared.
void tippen(QLineEdit *e, const QString &text)
{
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    // Typing no keys keeps the field empty, which is how a share is cleared to zero.
    if (!text.isEmpty())
        QTest::keyClicks(e, text);
}

class ArbeitScreenTest : public zelo::test::BillingTest
{
protected:
    ArbeitScreenTest()
    {
        // Both screen titles checked later are built from this column, for example
        // "Jahresrechnung: Arbeitsstunden".
        db().exec("UPDATE VEREIN SET TextGemArbeit = 'Arbeitsstunden'");
        anna = f.member("Schmidt", "Anna", "a");
        bert = f.member("Meier", "Bert", "f");
    }
    // Reads the stored work row of the fixture year for one member; its vorhanden flag tells
    // whether such a row exists at all.
    Arbeit arbeit(qint64 pnr) { return Arbeit_lesen(db(), Jahr, pnr).value; }
    qint64 anna = 0;
    qint64 bert = 0;
};

TEST_F(ArbeitScreenTest, ShareAndCreditAreEditedPerMemberAndAPendingEditKeepsTheMember)
{
    TFAbJahresArbeit s(ctx());
    zelo::test::zeigen(s);
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Jahresrechnung: Arbeitsstunden"));
    ASSERT_TRUE(s.personen()->waehlen(anna));
    EXPECT_EQ(s.status()->text(), QStringLiteral("Aktives Mitglied"));
    tippen(s.anteil(), "50");
    tippen(s.geleistet(), "80");
    EXPECT_TRUE(s.bearbeitet());
    EXPECT_FALSE(s.bitBtnAnteileZuweisen()->isEnabled());

    // The information is queued before the switch, because with an edit pending the grid refuses
    // the new member and stays on Anna.
    dialogs().expectInformation(QStringLiteral("Bitte erst Eingaben bestätigen!"));
    s.personen()->waehlen(bert);
    EXPECT_EQ(s.personen()->aktuellePnr(), anna);

    // OK stores both amounts and leaves the screen open for the next member.
    s.BitBtnOKClick();
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(arbeit(anna).anteil, euro(50));
    EXPECT_EQ(arbeit(anna).geleistet, euro(80));

    // No negative share: the credit for more work is what makes the item negative.
    ASSERT_TRUE(s.personen()->waehlen(bert));
    // A negative share is rejected with an error, so no row is written for Bert; cancel then
    // resets the field to the formatted zero.
    tippen(s.anteil(), "-5");
    dialogs().expectError(QStringLiteral("Bitte geben Sie keinen negativen Betrag ein."));
    s.BitBtnOKClick();
    EXPECT_FALSE(arbeit(bert).vorhanden);
    s.BitBtnAbbrechenClick();
    EXPECT_FALSE(s.bearbeitet());
    EXPECT_TRUE(s.anteil()->text() == QStringLiteral("0,00"));
}

TEST_F(ArbeitScreenTest, SharesAreGivenToAGroupAndClosingRemovesEmptyRowsOfEveryYear)
{
    // Anna gets an all-zero row two years back, and Bert gets a row this year holding only a
    // credit of 12.
    ASSERT_TRUE(Arbeit_speichern(db(), Jahr - 2, anna, Currency(), Currency()).ok);
    ASSERT_TRUE(Arbeit_speichern(db(), Jahr, bert, Currency(), euro(12)).ok);
    TFAbJahresArbeit s(ctx());
    zelo::test::zeigen(s);
    // The share dialog is answered with 25. In the group dialog, OK with no group chosen gives an
    // information, and choosing Alle then assigns both members.
    dialogs().expectDialog("TFAbJahresArbeitAnteil", [](QDialog &d) {
        auto &a = static_cast<TFAbJahresArbeitAnteil &>(d);
        a.feld()->setText(QStringLiteral("25"));
        a.BitBtnOKClick();
        return a.result();
    });
    dialogs().expectDialog("TFAbJahresArbeitViele", [this](QDialog &d) -> int {
        auto &v = static_cast<TFAbJahresArbeitViele &>(d);
        EXPECT_EQ(v.windowTitle(), QStringLiteral("Arbeitsstunden zuweisen"));
        dialogs().expectInformation(QStringLiteral("Keine Mitglieder ausgewählt!"));
        v.BitBtnOKClick();
        v.gruppe()->button(int(Arbeitsgruppe::Alle))->setChecked(true);
        v.BitBtnOKClick();
        EXPECT_EQ(v.zugewiesen(), 2);
        return v.result();
    });
    s.BitBtnAnteileZuweisenClick();
    EXPECT_EQ(arbeit(anna).anteil, euro(25));
    EXPECT_EQ(arbeit(bert).anteil, euro(25));
    // Setting Bert's share keeps the credit of 12 he already had.
    EXPECT_EQ(arbeit(bert).geleistet, euro(12));

    ASSERT_TRUE(s.personen()->waehlen(anna));
    tippen(s.anteil(), "");
    // Closing with a pending edit asks whether to save; answering Yes stores Anna's share as zero.
    dialogs().expectConfirmation(QStringLiteral("Wollen Sie die Änderungen speichern?"), Yes);
    s.close();
    // Anna's share is 0 now, and so is the old year's row: both are gone.
    EXPECT_EQ(anzahl("ARBEIT", "PNr = ?", {anna}), 0);
    // Only Bert's row survives, because it still holds a share of 25 and a credit of 12.
    EXPECT_EQ(anzahl("ARBEIT"), 1);
}

TEST_F(ArbeitScreenTest, DisplayModeLocksBothScreens)
{
    // Setting all four status years to the business year puts both screens in display mode, which
    // each announces with an information when shown.
    f.programStatus(Jahr, Jahr, Jahr, Jahr);
    {
        TFAbJahresArbeit s(ctx());
        dialogs().expectInformation(QStringLiteral("Anzeigemodus: Jahresrechnungen erstellt"));
        zelo::test::zeigen(s);
        // Pending events are processed so that everything the screen does after being shown has
        // run before the read-only checks.
        QCoreApplication::processEvents();
        EXPECT_TRUE(s.anteil()->isReadOnly());
        EXPECT_TRUE(s.geleistet()->isReadOnly());
        EXPECT_FALSE(s.bitBtnAnteileZuweisen()->isEnabled());
    }
    TFAbJahresIndividual s(ctx());
    dialogs().expectInformation(QStringLiteral("Anzeigemodus: Jahresrechnungen erstellt"));
    zelo::test::zeigen(s);
    QCoreApplication::processEvents();
    // All five text and amount pairs, index 0 to 4, must be locked.
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(s.text(i)->isReadOnly());
        EXPECT_TRUE(s.betrag(i)->isReadOnly());
    }
}

TEST_F(ArbeitScreenTest, IndividualAmountsAreTypedWithTheirTexts)
{
    TFAbJahresIndividual s(ctx());
    zelo::test::zeigen(s);
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Jahresrechnung: Individualbeträge"));
    ASSERT_TRUE(s.personen()->waehlen(bert));
    tippen(s.text(0), "Hausschluessel");
    // The comma is the decimal sign, so "15,5" is stored as 15.50; a negative amount such as -4 is
    // accepted here, unlike the work share.
    tippen(s.betrag(0), "15,5");
    tippen(s.text(2), "Gutschrift");
    tippen(s.betrag(2), "-4");
    s.BitBtnOKClick();
    const Individualbetraege w = Individualbetraege_lesen(db(), bert).value;
    EXPECT_EQ(w.text[0], QStringLiteral("Hausschluessel"));
    EXPECT_EQ(w.betrag[0], euro(15.5));
    EXPECT_EQ(w.betrag[2], euro(-4));
    // Slot 1 was never typed into, so it stays zero.
    EXPECT_TRUE(w.betrag[1].isZero());

    // A lone minus sign is not a valid amount; OK shows the error and the edit stays pending.
    tippen(s.betrag(1), "-");
    dialogs().expectError(QStringLiteral("ist kein gültiger Betrag"));
    s.BitBtnOKClick();
    EXPECT_TRUE(s.bearbeitet());
    // Cancel restores the stored values: slot 1 shows empty and slot 0 shows "15,50".
    s.BitBtnAbbrechenClick();
    EXPECT_EQ(s.betrag(1)->text(), QString());
    EXPECT_EQ(s.betrag(0)->text(), QStringLiteral("15,50"));
}

} // namespace
