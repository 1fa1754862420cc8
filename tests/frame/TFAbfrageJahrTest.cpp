/*
 * Tests the year prompt TFAbfrageJahr. It opens with today's year, sets enteredYear to 0 on
 * showing, and takes only years from 1900 to 2200. The year is checked when the input is left, on
 * OK and through the static frage. The fixture fixes today and presets enteredYear, so a test can
 * see it reset. A refusal shows one scripted message and keeps the focus in the input. Abbrechen
 * and Escape close without a check and leave enteredYear at 0.
 */
#include "frame/ui/TFAbfrageJahr.h"
#include "support/Bildschirme.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace zelo::frame;
using zelo::test::TestDatabase;

namespace {

const QString JahrFehler = QStringLiteral("Bitte geben Sie eine vierstellige Jahreszahl grösser 1900 ein.");

} // namespace

class TFAbfrageJahrTest : public ::testing::Test
{
protected:
    TFAbfrageJahrTest()
    {
        t.setToday(QDate(2008, 5, 1));
        // The body runs after dialog is built, so the 0 that tests later see comes from showing
        // the dialog, not from constructing it.
        t.context().enteredYear = 1999;
    }

    // Shows the prompt and gives it the focus, as a user would find it.
    void showActive()
    {
        zelo::test::zeigen(dialog);
        dialog.activateWindow();
        // Waits until the window is active, so focusWidget reports the prompt's input.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        ASSERT_EQ(QApplication::focusWidget(), dialog.maskEditJahr());
    }

    TestDatabase t;
    // Declared after t, so it is built from t's context.
    TFAbfrageJahr dialog{t.context()};
};

TEST_F(TFAbfrageJahrTest, ShowsTheCurrentYearAndForgetsTheLastOne)
{
    dialog.setFrage(QStringLiteral("Übersicht für das Jahr:"));
    zelo::test::zeigen(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Jahr"));
    EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("LabelFrage"))->text(),
              QStringLiteral("Übersicht für das Jahr:"));
    // Shows today's year, 2008, not the preset 1999.
    EXPECT_EQ(dialog.maskEditJahr()->text(), QStringLiteral("2008"));
    EXPECT_EQ(t.context().enteredYear, 0);
    EXPECT_EQ(dialog.findChild<QPushButton *>(QStringLiteral("BitBtnOK"))->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.findChild<QPushButton *>(QStringLiteral("BitBtnAbbrechen"))->text(), QStringLiteral("Abbrechen"));
}

TEST_F(TFAbfrageJahrTest, LeavingTheInputTakesOnlyYearsFrom1900To2200)
{
    struct Case
    {
        const char *typed;
        int entered;
        const char *error;
    };
    // Both bounds are accepted. Three digits fail the range check. An empty input fails the
    // integer conversion first, with a different message.
    const Case cases[] = {
        {"2200", 2200, nullptr},
        {"1900", 1900, nullptr},
        {"2012", 2012, nullptr},
        {"1899", 0, "Bitte geben Sie eine vierstellige Jahreszahl grösser 1900 ein."},
        {"2201", 0, "Bitte geben Sie eine vierstellige Jahreszahl grösser 1900 ein."},
        {"208", 0, "Bitte geben Sie eine vierstellige Jahreszahl grösser 1900 ein."},
        {"", 0, "'' ist kein gültiger Integerwert."},
    };
    zelo::test::zeigen(dialog);
    for (const Case &c : cases) {
        // Set before each case, so a 0 afterwards shows that a refusal cleared the year.
        t.context().enteredYear = 4711;
        dialog.maskEditJahr()->setText(QString::fromUtf8(c.typed));
        if (c.error)
            t.dialogs().expectError(QString::fromUtf8(c.error));
        // The exit check returns true only when it accepts the year.
        EXPECT_EQ(dialog.MaskEditJahrExit(), c.error == nullptr) << c.typed;
        EXPECT_EQ(t.context().enteredYear, c.entered) << c.typed;
    }
}

TEST_F(TFAbfrageJahrTest, OkClosesOnlyWithAValidYear)
{
    zelo::test::zeigen(dialog);
    dialog.maskEditJahr()->setText(QStringLiteral("1899"));
    t.dialogs().expectError(JahrFehler);
    dialog.BitBtnOKClick();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(t.context().enteredYear, 0);

    dialog.maskEditJahr()->setText(QStringLiteral("2010"));
    dialog.BitBtnOKClick();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(t.context().enteredYear, 2010);
}

TEST_F(TFAbfrageJahrTest, TabbingAwayRefusesAndKeepsTheFocusInTheInput)
{
    showActive();
    QLineEdit *input = dialog.maskEditJahr();
    input->selectAll();
    // The typed digits replace the selected year.
    QTest::keyClicks(input, QStringLiteral("1899"));

    t.dialogs().expectError(JahrFehler);
    // Tab runs the leave check. The refusal keeps the focus in the input.
    QTest::keyClick(input, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), input);
    EXPECT_EQ(t.context().enteredYear, 0);

    // The click on OK that left the input does not repeat the message.
    dialog.bitBtnOK()->click();
    EXPECT_TRUE(dialog.isVisible());
    // Still the single message from the Tab.
    EXPECT_EQ(t.dialogs().texts().size(), 1);

    // Enter with the year unchanged asks again.
    t.dialogs().expectError(JahrFehler);
    // Return checks the unchanged 1899 again and shows the message a second time.
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());

    input->selectAll();
    QTest::keyClicks(input, QStringLiteral("2200"));
    QTest::keyClick(input, Qt::Key_Tab);
    EXPECT_EQ(t.context().enteredYear, 2200);
    // A valid year lets the Tab move on to OK.
    EXPECT_EQ(QApplication::focusWidget(), dialog.bitBtnOK());
}

TEST_F(TFAbfrageJahrTest, AbbrechenNeedsNoValidYear)
{
    showActive();
    QLineEdit *input = dialog.maskEditJahr();
    input->selectAll();
    QTest::keyClicks(input, QStringLiteral("1899"));
    // Moving the focus onto Abbrechen runs no check, so the invalid 1899 does not block it.
    dialog.bitBtnAbbrechen()->setFocus(Qt::MouseFocusReason);
    dialog.bitBtnAbbrechen()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(t.context().enteredYear, 0);
    EXPECT_TRUE(t.dialogs().texts().isEmpty());
}

TEST_F(TFAbfrageJahrTest, FrageReturnsTheYearOrZero)
{
    auto answer = [](const QString &typed, bool ok) {
        // Stands in for the prompt's exec: it fills the year, then closes with OK or Escape and
        // returns the result.
        return [typed, ok](QDialog &d) {
            // The handler is registered under the name TFAbfrageJahr, so it receives that dialog.
            auto &prompt = static_cast<TFAbfrageJahr &>(d);
            zelo::test::zeigen(d);
            EXPECT_EQ(prompt.labelFrage()->text(), QStringLiteral("Zählerstände prüfen für das Jahr"));
            prompt.maskEditJahr()->setText(typed);
            if (ok)
                prompt.BitBtnOKClick();
            else
                QTest::keyClick(&d, Qt::Key_Escape);
            return d.result();
        };
    };
    t.dialogs().expectDialog(QStringLiteral("TFAbfrageJahr"), answer(QStringLiteral("2200"), true));
    EXPECT_EQ(TFAbfrageJahr::frage(t.context(), QStringLiteral("Zählerstände prüfen für das Jahr")), 2200);
    EXPECT_EQ(t.context().enteredYear, 2200);

    t.dialogs().expectDialog(QStringLiteral("TFAbfrageJahr"), answer(QStringLiteral("2011"), false));
    // Escape gives 0 and resets enteredYear, even though 2011 is a valid year.
    EXPECT_EQ(TFAbfrageJahr::frage(t.context(), QStringLiteral("Zählerstände prüfen für das Jahr")), 0);
    EXPECT_EQ(t.context().enteredYear, 0);
}
