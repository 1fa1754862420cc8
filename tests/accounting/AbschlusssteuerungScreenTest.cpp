/*
 * Drives the closing-procedure screen TFBuchStammKPlanAbschluss, and the screens that depend on
 * it, against a test database. The fixture sets today to the last day of 2024 and writes the
 * program status and accounts 1000 and 1200. It also writes an ABSCHLUSSSTEUERUNG row for 2024
 * with procedure b, neither confirmed nor booked. Tests rewrite that row through abschluss and
 * script the dialogs they expect in order. They check the stored state through zeile, which joins
 * procedure, confirmed flag and booked flag into one string such as "b 0 0".
 */
#include "KontenFixture.h"
#include "support/Bildschirme.h"

#include "accounting/ui/TFBuchBuchVorlauf.h"
#include "accounting/ui/TFBuchStammKPlan.h"
#include "accounting/ui/TFBuchStammKPlanAbschluss.h"
#include "frame/ui/Eingabedialog.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace zelo;
using namespace zelo::accounting;
using Answer = frame::Dialogs::Answer;

namespace {

constexpr int Jahr = 2024;

class AbschlusssteuerungScreen : public ::testing::Test
{
protected:
    AbschlusssteuerungScreen()
    {
        t.setToday(QDate(2024, 12, 31));
        test::Fixtures f(t.db());
        f.programStatus(Jahr, Jahr, Jahr, Jahr - 1);
        for (int kNr : {1000, 1200})
            f.account(Jahr, kNr);
        abschluss(Jahr, false, false);
    }

    void abschluss(int jahr, bool bestaetigt, bool gebucht)
    {
        // Deleting first leaves one row per call for the year, whatever the fixture or an earlier
        // call wrote.
        ASSERT_TRUE(t.db().exec("DELETE FROM ABSCHLUSSSTEUERUNG WHERE Jahr = ?", {jahr}));
        // The procedure is always b here; the flags are stored as 0 or 1.
        ASSERT_TRUE(t.db().exec("INSERT INTO ABSCHLUSSSTEUERUNG (Jahr, Abschlusstyp, Bestaetigt, Gebucht) "
                                "VALUES (?, 'b', ?, ?)",
                                {jahr, bestaetigt ? 1 : 0, gebucht ? 1 : 0}));
    }

    QString zeile(int jahr)
    {
        // After the fixture alone, zeile(2024) gives "b 0 0".
        const Abschlussstand s = Abschlussstand_lesen(t.db(), jahr).value;
        return QStringLiteral("%1 %2 %3").arg(s.verfahren).arg(s.bestaetigt).arg(s.gebucht);
    }

    test::TestDatabase t;
};

// Answers the closing-procedure screen: checks what it shows, chooses a
// procedure and presses OK (or Abbrechen).
test::ScriptedDialogs::DialogHandler festlegen(int jahr, bool eauE, bool ok = true)
{
    return [=](QDialog &d) {
        // A reference dynamic_cast throws std::bad_cast if the dialog shown is of another class.
        auto &screen = dynamic_cast<TFBuchStammKPlanAbschluss &>(d);
        test::zeigen(screen);
        EXPECT_EQ(screen.windowTitle(), "Abschlußsteuerung");
        EXPECT_EQ(screen.jahr(), jahr);
        // Duplicate shortcut letters on the screen fail the check, and the failure message lists
        // them.
        EXPECT_TRUE(test::doppelteKuerzel(screen).isEmpty()) << test::doppelteKuerzel(screen).join(' ').toStdString();
        (eauE ? screen.radioEAUe() : screen.radioBilanz())->setChecked(true);
        if (!ok)
            return int(QDialog::Rejected);
        screen.BitBtnOKClick();
        // Returning result() hands the dialog's Accepted or Rejected back to the scripted caller.
        return screen.result();
    };
}

TEST_F(AbschlusssteuerungScreen, ZeigtDieSteuerkontenDesVerfahrensUndBestaetigt)
{
    TFBuchStammKPlanAbschluss screen(t.context(), Jahr);
    test::zeigen(screen);
    // The fixture's procedure b shows as Bilanz, and the group stays enabled because nothing is
    // booked.
    EXPECT_TRUE(screen.radioBilanz()->isChecked());
    EXPECT_TRUE(screen.findChild<QGroupBox *>("RadioGroupAbschlussverfahren")->isEnabled());
    EXPECT_TRUE(screen.labelSteuerkonten()->text().contains("Vorsteuer voll 19 %: 1576 Abziehbare Vorsteuer 19 % "
                                                            "(wird eröffnet)"))
        << screen.labelSteuerkonten()->text().toStdString();
    // Switching to EAÜ changes the listed tax accounts at once: 9703 replaces 1576 for full 19 %
    // input tax.
    screen.radioEAUe()->setChecked(true);
    EXPECT_TRUE(screen.labelSteuerkonten()->text().contains("Vorsteuer voll 19 %: 9703 Vorsteuer 19 % (EAÜ)"))
        << screen.labelSteuerkonten()->text().toStdString();
    // The open booking year and the year after it are offered.
    EXPECT_EQ(screen.comboBoxJahr()->count(), 2);

    screen.BitBtnOKClick();
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    // OK stores procedure e as confirmed and not booked, and opens the four EAÜ accounts 9701 to
    // 9704 for 2024.
    EXPECT_EQ(zeile(Jahr), "e 1 0");
    EXPECT_EQ(test::anzahl(t.db(), "KONTO", "Jahr = ? AND KNr BETWEEN 9701 AND 9704", {Jahr}), 4);
}

TEST_F(AbschlusssteuerungScreen, NachSteuerbuchungNurAnzeige)
{
    // With Gebucht set, the screen gives its notice once and locks the procedure group.
    abschluss(Jahr, false, true);
    TFBuchStammKPlanAbschluss screen(t.context(), Jahr);
    t.dialogs().expectInformation("Steuerkonten bereits bebucht, nur Anzeige möglich!");
    test::zeigen(screen);
    EXPECT_TRUE(screen.nurAnzeige());
    EXPECT_FALSE(screen.findChild<QGroupBox *>("RadioGroupAbschlussverfahren")->isEnabled());
    // OK still confirms the procedure as it stands.
    screen.BitBtnOKClick();
    // Bestaetigt becomes 1, while procedure b and Gebucht 1 stay.
    EXPECT_EQ(zeile(Jahr), "b 1 1");
}

TEST_F(AbschlusssteuerungScreen, KontenplanMenueOeffnetDenBildschirmFuerDasGezeigteJahr)
{
    TFBuchStammKPlan kplan(t.context());
    test::zeigen(kplan);
    // The fixture writes no row for 2025. The menu must open the screen for the year shown, not
    // for the fixture's year.
    kplan.setJahr(Jahr + 1);
    ASSERT_TRUE(kplan.menuAbschlussverfahren()->isEnabled());
    t.dialogs().expectDialog("TFBuchStammKPlanAbschluss", festlegen(Jahr + 1, false));
    kplan.menuAbschlussverfahren()->trigger();
    // Bilanz and OK leave 2025 confirmed with procedure b, and the tax accounts for that year are
    // opened.
    EXPECT_EQ(zeile(Jahr + 1), "b 1 0");
    // The list shows the tax accounts just opened.
    QStringList konten;
    for (const KontenplanZeile &z : kplan.zeilen())
        konten << QString::number(z.kNr);
    EXPECT_EQ(konten, (QStringList{"1571", "1576", "1771", "1776"}));
}

// The screens that post open only once the booking year's procedure is
// confirmed; the way to confirm it is opened on the spot.
TEST_F(AbschlusssteuerungScreen, BuchendeBildschirmeErstNachBestaetigtemVerfahren)
{
    for (const char *menue : {"MenuBelege", "MenuEBWerte"}) {
        SCOPED_TRACE(menue);
        // The row is reset on each pass, so the second menu again meets an unconfirmed procedure.
        abschluss(Jahr, false, false);
        // Abbrechen in the closing-procedure screen: nothing opens.
        t.dialogs().expectInformation("Bitte erst Buchhaltungsform festlegen!");
        t.dialogs().expectDialog("TFBuchStammKPlanAbschluss", festlegen(Jahr, false, false));
        test::menuePunkt(t.context(), QString::fromLatin1(menue));
        // Abbrechen leaves the row as it was.
        EXPECT_EQ(zeile(Jahr), "b 0 0");
        EXPECT_TRUE(t.dialogs().allAnswered());

        // Confirmed there: the requested screen opens.
        t.dialogs().expectInformation("Bitte erst Buchhaltungsform festlegen!");
        t.dialogs().expectDialog("TFBuchStammKPlanAbschluss", festlegen(Jahr, false));
        // menue is a const char *. Wrapping it in std::string compares the text, not the pointer.
        t.dialogs().expectDialog(std::string(menue) == "MenuBelege" ? "TFBuchBuchVorlauf" : "TFBuchBuchEBWert",
                                 [](QDialog &) { return int(QDialog::Rejected); });
        test::menuePunkt(t.context(), QString::fromLatin1(menue));
        EXPECT_EQ(zeile(Jahr), "b 1 0");
    }
    // Confirmed once, the screens open without a word.
    t.dialogs().expectDialog("TFBuchBuchVorlauf", [](QDialog &) { return int(QDialog::Rejected); });
    test::menuePunkt(t.context(), "MenuBelege");
}

// The voucher screen takes vouchers only for a year whose procedure is
// confirmed: choosing the next year first asks for its procedure.
TEST_F(AbschlusssteuerungScreen, BelegbuchungVerlangtDasVerfahrenDesGewaehltenJahres)
{
    // 2024 is confirmed, so the notice only comes for 2025, the year entered in the year dialog.
    abschluss(Jahr, true, false);
    for (bool bestaetigen : {false, true}) {
        SCOPED_TRACE(bestaetigen);
        TFBuchBuchVorlauf screen(t.context());
        t.dialogs().expectDialog("TFBuchBuchVorlaufJahr", [](QDialog &d) {
            d.findChild<QLineEdit *>("DBEditJahr")->setText("2025");
            static_cast<frame::Eingabedialog &>(d).BitBtnOKClick();
            return d.result();
        });
        t.dialogs().expectInformation("Bitte erst Buchhaltungsform festlegen!");
        t.dialogs().expectDialog("TFBuchStammKPlanAbschluss", festlegen(Jahr + 1, true, bestaetigen));
        test::zeigen(screen);
        // When cancelled, the screen has no entry part and does not show; when confirmed, it has
        // one and is visible.
        EXPECT_EQ(screen.erfassung() != nullptr, bestaetigen);
        EXPECT_EQ(screen.isVisible(), bestaetigen);
    }
    // The second pass chose EAÜ and OK, so 2025 ends as e, confirmed, not booked.
    EXPECT_EQ(zeile(Jahr + 1), "e 1 0");
}

} // namespace
