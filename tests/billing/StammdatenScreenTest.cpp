/*
 * Drives the screens for lease prices, contributions and invoice texts through their widgets and
 * checks what ends up in the VEREIN, BEITRAGSSTATUS and RECHNUNGSTEXT tables. Each test builds a
 * screen on the fixture's context and shows it. It then types into line edits found by object
 * name, using feld and tippen. It presses OK, closes the window or clicks Abbrechen, and reads the
 * stored values back with wert or preis. Any question or dialog the screen will show is queued on
 * the dialogs stub before the call that shows it, together with the answer it should get.
 */
#include "BillingFixture.h"
#include "support/Bildschirme.h"

#include "billing/ui/TFAbStammBeitraege.h"
#include "billing/ui/TFAbStammBeitraegeText.h"
#include "billing/ui/TFAbStammPacht.h"
#include "billing/ui/TFAbStammRechnungstexte.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zelo::billing;
using zelo::test::euro;

namespace {

constexpr auto Yes = zelo::frame::Dialogs::Answer::Yes;
constexpr auto No = zelo::frame::Dialogs::Answer::No;

// Looks up a line edit by object name. If the widget is missing, it records a test failure naming
// the widget and returns null.
QLineEdit *feld(QWidget &w, const QString &name)
{
    auto *e = w.findChild<QLineEdit *>(name);
    EXPECT_NE(e, nullptr) << name.toStdString();
    return e;
}

// Replaces the whole content the way a user would. Selecting all first makes the typed keys
// overwrite the old text. An empty text becomes a Delete key press, so the field is cleared
// through key events rather than setText and the screen's input handling sees it.
void tippen(QLineEdit *e, const QString &text)
{
    e->selectAll();
    if (text.isEmpty())
        QTest::keyClick(e, Qt::Key_Delete);
    else
        QTest::keyClicks(e, text);
}

class StammdatenScreenTest : public zelo::test::BillingTest
{
protected:
    // Reads one column of the VEREIN row as a double. The column name is pasted into the SQL text,
    // so only fixed column names belong here.
    double preis(const char *feld) { return wert(QStringLiteral("SELECT %1 FROM VEREIN").arg(feld)).toDouble(); }
};

TEST_F(StammdatenScreenTest, LeasePricesAreRoundedAndClearedFieldsStoreZero)
{
    // Classes 3 and 5 get prices up front. Class 3 checks the display format and that clearing a
    // field stores zero. Class 5 checks that a price the screen does not show stays untouched.
    db().exec("UPDATE VEREIN SET Pachtpreis3 = 0.5, Pachtpreis5 = 0.7");
    TFAbStammPacht s(ctx());
    zelo::test::zeigen(s);
    // The stored 0.5 is shown with a decimal comma and four decimals.
    EXPECT_EQ(feld(s, "DBEditPachtpreis3")->text(), QStringLiteral("0,5000"));
    tippen(feld(s, "DBEditPachtpreis1"), QStringLiteral("1,2346"));
    tippen(feld(s, "DBEditPachtpreis2"), QStringLiteral("0,1234"));
    tippen(feld(s, "DBEditPachtpreis3"), QString());
    tippen(feld(s, "DBEditWohnpreis"), QStringLiteral("2,5"));
    // More than four decimals cannot be typed.
    tippen(feld(s, "DBEditGrundsteuerpreis"), QStringLiteral("0,123456"));
    EXPECT_EQ(feld(s, "DBEditGrundsteuerpreis")->text(), QStringLiteral("0,1234"));
    s.BitBtnOKClick();
    EXPECT_EQ(s.result(), QDialog::Accepted);
    // 1,2346 is stored as 1.235, keeping four significant digits. 0,1234 keeps all four digits
    // because its leading zero does not count.
    EXPECT_DOUBLE_EQ(preis("Pachtpreis1"), 1.235);
    EXPECT_DOUBLE_EQ(preis("Pachtpreis2"), 0.1234);
    EXPECT_DOUBLE_EQ(preis("Pachtpreis3"), 0);
    EXPECT_DOUBLE_EQ(preis("Wohnpreis"), 2.5);
    // The price class 5 is nobody's to edit here.
    EXPECT_DOUBLE_EQ(preis("Pachtpreis5"), 0.7);
}

TEST_F(StammdatenScreenTest, ClosingTheWindowAsksAboutChanges)
{
    {
        TFAbStammPacht s(ctx());
        zelo::test::zeigen(s);
        tippen(feld(s, "DBEditPachtpreis1"), QStringLiteral("3"));
        // The question is queued before close. Yes stores 3. In the next block, No leaves that 3
        // in place although 4 was typed.
        dialogs().expectConfirmation(QStringLiteral("Wollen Sie die Änderungen speichern?"), Yes);
        s.close();
        EXPECT_DOUBLE_EQ(preis("Pachtpreis1"), 3);
    }
    {
        TFAbStammPacht s(ctx());
        zelo::test::zeigen(s);
        tippen(feld(s, "DBEditPachtpreis1"), QStringLiteral("4"));
        dialogs().expectConfirmation(QStringLiteral("Wollen Sie die Änderungen speichern?"), No);
        s.close();
        EXPECT_DOUBLE_EQ(preis("Pachtpreis1"), 3);
    }
    {
        // Abbrechen discards without a question.
        TFAbStammPacht s(ctx());
        zelo::test::zeigen(s);
        tippen(feld(s, "DBEditPachtpreis1"), QStringLiteral("5"));
        s.bitBtnAbbrechen()->click();
        EXPECT_DOUBLE_EQ(preis("Pachtpreis1"), 3);
    }
}

TEST_F(StammdatenScreenTest, DisplayModeLocksThePrices)
{
    // With all four years of the program status set to the current year, the screen opens in
    // display mode and announces it with an information.
    f.programStatus(Jahr, Jahr, Jahr, Jahr);
    TFAbStammPacht s(ctx());
    dialogs().expectInformation(QStringLiteral("Anzeigemodus: Jahresrechnungen erstellt"));
    zelo::test::zeigen(s);
    // Lets queued events run before the locked state of the widgets is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(feld(s, "DBEditPachtpreis1")->isReadOnly());
    EXPECT_FALSE(s.bitBtnOK()->isEnabled());
}

TEST_F(StammdatenScreenTest, ContributionsOfSeveralClassesAreSavedTogether)
{
    TFAbStammBeitraege s(ctx());
    zelo::test::zeigen(s);
    QStringList klassen;
    for (const Beitragsklasse &k : s.klassen())
        klassen << k.kennzeichen;
    // The screen lists exactly these four classes in this order.
    EXPECT_EQ(klassen, (QStringList{"a", "f", "e", "b"}));
    // The free contributions are labelled with their default names.
    auto *b1 = feld(s, "DBEditBeitrag1");
    EXPECT_EQ(b1->accessibleName(), QStringLiteral("Beitrag 1"));
    EXPECT_EQ(wert("SELECT KurztextBeitrag1 FROM VEREIN").toString(), QStringLiteral("Beitr.1"));

    // The grid selects the current class; the edit fields show and change that class's amounts.
    auto *liste = s.findChild<zelo::frame::Listenansicht *>("DBGridBeitragsstatus");
    tippen(feld(s, "DBEditBeitragVerein"), QStringLiteral("48"));
    tippen(feld(s, "DBEditBeitragLand"), QString());
    // Switching to the second row ('f') keeps the edits made for 'a', so a single OK saves both
    // rows. The emptied Land field is stored as 0.
    liste->setAktuelleZeile(1);
    tippen(feld(s, "DBEditBeitragVerein"), QStringLiteral("24,5"));
    s.BitBtnOKClick();
    // Amounts are compared in the stored integer form given by euro(...).stored(), not as doubles.
    EXPECT_EQ(wert("SELECT BeitragVerein FROM BEITRAGSSTATUS WHERE Kennzeichen = 'a'").toLongLong(), euro(48).stored());
    EXPECT_EQ(wert("SELECT BeitragLand FROM BEITRAGSSTATUS WHERE Kennzeichen = 'a'").toLongLong(), 0);
    EXPECT_EQ(wert("SELECT BeitragVerein FROM BEITRAGSSTATUS WHERE Kennzeichen = 'f'").toLongLong(),
              euro(24.5).stored());
}

TEST_F(StammdatenScreenTest, NamesDialogRelabelsTheFreeContributions)
{
    TFAbStammBeitraege s(ctx());
    zelo::test::zeigen(s);
    // The handler answers the names dialog itself: it renames Beitrag 1, empties the second short
    // text and confirms with OK.
    dialogs().expectDialog("TFAbStammBeitraegeText", [](QDialog &d) {
        auto &t = dynamic_cast<TFAbStammBeitraegeText &>(d);
        tippen(feld(t, "DBEditTextBeitrag1"), QStringLiteral("Wegegeld"));
        tippen(feld(t, "DBEditKurztextBeitrag2"), QString());
        t.BitBtnOKClick();
        return t.result();
    });
    s.BitBtnBezeichnungenClick();
    EXPECT_EQ(feld(s, "DBEditBeitrag1")->accessibleName(), QStringLiteral("Wegegeld"));
    // The emptied short text is stored with a blank before the digit, unlike the default without a
    // blank.
    EXPECT_EQ(wert("SELECT KurztextBeitrag2 FROM VEREIN").toString(), QStringLiteral("Beitr. 2"));
}

TEST_F(StammdatenScreenTest, InvoiceTextsAreCreatedForTheYearAndBlankLinesStoredEmpty)
{
    db().exec("UPDATE VEREIN SET TextGemArbeit = 'Gemeinschaftsarbeit', KurztextGemArbeit = 'GemArb'");
    TFAbStammRechnungstexte s(ctx());
    zelo::test::zeigen(s);
    // Opening the screen creates four text rows for the current year.
    EXPECT_EQ(anzahl("RECHNUNGSTEXT", "Jahr = ?", {Jahr}), 4);
    ASSERT_EQ(s.texte().size(), 4u);
    EXPECT_EQ(s.texte()[3].bezeichnung, QStringLiteral("Unterzeichner"));

    auto *liste = s.findChild<zelo::frame::Listenansicht *>("DBGridRechnungstext");
    liste->setAktuelleZeile(1);
    tippen(feld(s, "DBEditZeile1"), QStringLiteral("Bitte zahlen Sie den Betrag."));
    // A line holding only blanks is stored empty, so the concatenated result ends right after the
    // separator.
    tippen(feld(s, "DBEditZeile2"), QStringLiteral("   "));
    // Row 3 is the Unterzeichner text, stored under Kennzeichen 'z'.
    liste->setAktuelleZeile(3);
    tippen(feld(s, "DBEditZeile1"), QStringLiteral("Der Vorstand"));
    s.BitBtnOKClick();
    EXPECT_EQ(wert("SELECT Zeile1 || '|' || Zeile2 FROM RECHNUNGSTEXT WHERE Jahr = ? AND Kennzeichen = 'u'", {Jahr})
                  .toString(),
              QStringLiteral("Bitte zahlen Sie den Betrag.|"));
    EXPECT_EQ(wert("SELECT Zeile1 FROM RECHNUNGSTEXT WHERE Jahr = ? AND Kennzeichen = 'z'", {Jahr}).toString(),
              QStringLiteral("Der Vorstand"));
}

TEST_F(StammdatenScreenTest, EmptyCommunityWorkTextIsRefusedWhenLeft)
{
    TFAbStammRechnungstexte s(ctx());
    zelo::test::zeigen(s);
    s.activateWindow();
    // Focus changes only take effect in an active window, so the test waits for activation before
    // moving focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
    auto *text = feld(s, "DBEditTextGemArbeit");
    text->setFocus();
    dialogs().expectInformation(QStringLiteral("Bitte geben Sie einen Rechnungstext für Gemeinschaftsarbeit ein!"));
    // Leaving the empty community work text shows the note, and the focus is put back on that
    // field.
    feld(s, "DBEditKurztextGemArbeit")->setFocus();
    EXPECT_TRUE(text->hasFocus());
}

TEST_F(StammdatenScreenTest, MenuEntriesOpenTheScreens)
{
    for (const auto &[menu, name] :
         {std::pair{"MenuPacht", "TFAbStammPacht"}, std::pair{"MenuBeitraege", "TFAbStammBeitraege"},
          std::pair{"MenuRechnungstexte", "TFAbStammRechnungstexte"}}) {
        // Each menu entry must open a dialog of the named class that fits in 1024 by 768.
        // Rejecting the dialog closes it so the loop can go on.
        dialogs().expectDialog(name, [](QDialog &d) {
            EXPECT_LE(d.width(), 1024);
            EXPECT_LE(d.height(), 768);
            return int(QDialog::Rejected);
        });
        zelo::test::menuePunkt(ctx(), QString::fromLatin1(menu));
    }
}

} // namespace
