/*
 * Checks the menu captions that frame::Menuetext_lesen reads and the closing-form guards in
 * accounting, on the StartFixture database. The abschluss helper rewrites one year's
 * ABSCHLUSSSTEUERUNG row, so each step sets the closing form (e or b) and its confirmation before
 * the code under test reads it.
 */
#include "StartFixture.h"

#include "accounting/Abschlusssteuerung.h"
#include "shell/Menuetext.h"

#include <vector>

using namespace zelo;

namespace {

class MenuetextTest : public test::StartFixture
{
protected:
    // Deletes before inserting so each year holds a single control row; Gebucht is always 0.
    void abschluss(int jahr, const char *typ, bool bestaetigt)
    {
        ausfuehren(QStringLiteral("DELETE FROM ABSCHLUSSSTEUERUNG WHERE Jahr = ?"), {jahr});
        ausfuehren(QStringLiteral("INSERT INTO ABSCHLUSSSTEUERUNG (Jahr, Abschlusstyp, Bestaetigt, Gebucht) "
                                  "VALUES (?, ?, ?, 0)"),
                   {jahr, QString::fromUtf8(typ), bestaetigt ? 1 : 0});
    }
};

TEST_F(MenuetextTest, StatementCaptionsFollowTheClosingFormOfTheOpenYear)
{
    // Jahresabschluss is 2007 in the fixture; the 2008 row must not count.
    abschluss(2007, "e", false);
    abschluss(2008, "b", false);
    ausfuehren(QStringLiteral("UPDATE VEREIN SET TextGemArbeit = 'Arbeitsstunden'"));
    // The update changes nothing on an empty VEREIN, so a row is inserted then.
    if (test::anzahl(t.db(), QStringLiteral("VEREIN")) == 0)
        ausfuehren(QStringLiteral("INSERT INTO VEREIN (TextGemArbeit) VALUES ('Arbeitsstunden')"));
    frame::Menuetexte m = frame::Menuetext_lesen(t.db());
    EXPECT_TRUE(m.gelesen);
    // Form e of the open year gives the Einnahmen-Ausgaben captions; the 2008 row with b is
    // ignored.
    EXPECT_EQ(m.guvAufbau, QStringLiteral("Aufbau Einnahmen-Ausgaben-Überschußrechnung"));
    EXPECT_EQ(m.bilanzAufbau, QStringLiteral("Aufbau Vermögensübersicht"));
    EXPECT_EQ(m.gemArbeit, QStringLiteral("Arbeitsstunden"));

    // Form b for the open year switches to the profit-and-loss and balance-sheet captions.
    abschluss(2007, "b", false);
    m = frame::Menuetext_lesen(t.db());
    EXPECT_EQ(m.guvAufbau, QStringLiteral("Aufbau Gewinn- und Verlustrechnung"));
    EXPECT_EQ(m.bilanzAufbau, QStringLiteral("Aufbau Bilanz"));

    // Without a program status row nothing is read.
    ausfuehren(QStringLiteral("DELETE FROM PROGRAMMSTATUS"));
    EXPECT_FALSE(frame::Menuetext_lesen(t.db()).gelesen);
}

TEST_F(MenuetextTest, ClosingFormGuardTestsTheBookingYear)
{
    abschluss(2007, "b", true);
    abschluss(2008, "b", false);
    // No booking year chosen yet: the open year's row decides.
    EXPECT_TRUE(accounting::Abschlussform_pruefen(t.context(), {}));

    t.context().bookingYear = 2008;
    std::vector<int> festgelegt;
    t.dialogs().expectInformation(QStringLiteral("Bitte erst Buchhaltungsform festlegen!"));
    // Year 2008 is unconfirmed: the guard shows the notice, hands the year to the callback and
    // refuses.
    EXPECT_FALSE(accounting::Abschlussform_pruefen(t.context(), [&](int jahr) { festgelegt.push_back(jahr); }));
    EXPECT_EQ(festgelegt, std::vector<int>{2008});

    // Confirmed in the closing-control screen: the requested screen opens.
    t.dialogs().expectInformation(QStringLiteral("Bitte erst Buchhaltungsform festlegen!"));
    // The callback confirms 2008 in between, so the guard then passes.
    EXPECT_TRUE(accounting::Abschlussform_pruefen(t.context(), [&](int) {
        ausfuehren(QStringLiteral("UPDATE ABSCHLUSSSTEUERUNG SET Bestaetigt = 1 WHERE Jahr = 2008"));
    }));

    // A booking year without a row falls back to the open year's row.
    t.context().bookingYear = 2012;
    EXPECT_TRUE(accounting::Abschlussform_bestaetigt(t.context()));
}

} // namespace
