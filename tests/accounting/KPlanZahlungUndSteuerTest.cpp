/*
 * Tests the non-screen accounting functions behind the chart of accounts: opening payment
 * accounts, storing and checking the four payment account numbers, counting and closing open
 * annual invoices, and storing the two tax rates. Each test starts from a database with only the
 * program status set and writes its own KONTO, JAHRESRECHNUNG or tax rows. The results are read
 * back with SQL. Every function returns a Result-like object, tested for success by bool() and
 * read through value or message.
 */
#include "accounting/Steuersaetze.h"
#include "accounting/Zahlungskonten.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zelo::accounting;
using zelo::test::Fixtures;
using zelo::test::TestDatabase;

namespace {

constexpr int Kalenderjahr = 2008;

class KPlanZahlungUndSteuerTest : public ::testing::Test
{
protected:
    // No accounts are created here, so any KONTO row a test finds was written by the function
    // under test or by its own setup.
    KPlanZahlungUndSteuerTest() { f.programStatus(Kalenderjahr, Kalenderjahr, Kalenderjahr, Kalenderjahr - 1); }

    // Writes an invoice whose person number equals its invoice number and whose year is stored as
    // text. The amount is always the same; only the remainder varies, and that drives whether it
    // counts as open.
    void rechnung(int nr, int jahr, qint64 restbetrag)
    {
        ASSERT_TRUE(t.db().exec(QStringLiteral("INSERT INTO JAHRESRECHNUNG (Rechnungsnr, PNr, Rechnungsjahr, "
                                               "Rechnungsbetrag, Restbetrag) VALUES (?, ?, ?, 500000, ?)"),
                                {nr, nr, QString::number(jahr), restbetrag}));
    }
    // The year is passed as text because Rechnungsjahr is stored that way by rechnung.
    qint64 offenerBetrag(int jahr) const
    {
        return zelo::test::wert(t.db(),
                                QStringLiteral("SELECT sum(Restbetrag) FROM JAHRESRECHNUNG WHERE Rechnungsjahr = ?"),
                                {QString::number(jahr)})
            .toLongLong();
    }
    QString steuerkonto(const QString &kennzeichen) const
    {
        return zelo::test::wert(t.db(), QStringLiteral("SELECT Bezeichnung FROM STEUERKONTO WHERE Kennzeichen = ?"),
                                {kennzeichen})
            .toString();
    }
    double prozent(const QString &kennzeichen) const
    {
        return zelo::test::wert(t.db(), QStringLiteral("SELECT Prozent FROM STEUERSCHLUESSEL WHERE Kennzeichen = ?"),
                                {kennzeichen})
            .toDouble();
    }

    mutable TestDatabase t;
    Fixtures f{t.db()};
};

} // namespace

// Only 1000 and 1200 are opened. 999 and 1300 lie outside 1000 to 1299, and 1050 lies inside but
// is still refused. Each refused call also writes no row.
TEST_F(KPlanZahlungUndSteuerTest, KontoNeuOpensOnlyPaymentAccountsWithAFrameworkRow)
{
    struct Case
    {
        int kNr;
        bool ok;
    };
    const Case cases[] = {{999, false}, {1300, false}, {1050, false}, {1000, true}, {1200, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kNr);
        EXPECT_EQ(bool(KontoNeu(t.db(), Kalenderjahr, c.kNr)), c.ok);
        EXPECT_EQ(zelo::test::anzahl(t.db(), QStringLiteral("KONTO"), QStringLiteral("KNr = ?"), {c.kNr}),
                  c.ok ? 1 : 0);
    }
    // An existing account is success and no second row.
    EXPECT_TRUE(KontoNeu(t.db(), Kalenderjahr, 1200));
    EXPECT_EQ(zelo::test::anzahl(t.db(), QStringLiteral("KONTO"), QStringLiteral("KNr = 1200")), 1);
    EXPECT_EQ(
        zelo::test::wert(t.db(), QStringLiteral("SELECT SaldoText || EBWertKz FROM KONTO WHERE KNr = 1200")).toString(),
        QStringLiteral("SollS"));
    EXPECT_EQ(zelo::test::wert(t.db(), QStringLiteral("SELECT Bezeichnung FROM KONTO WHERE KNr = 1000")).toString(),
              QStringLiteral("Kasse"));
}

TEST_F(KPlanZahlungUndSteuerTest, PaymentAccountsMustBeAccountsOfTheCalendarYearFrom1000To1299)
{
    f.account(Kalenderjahr, 1000);
    f.account(Kalenderjahr, 1210, QStringLiteral("Sparkasse"));
    f.account(Kalenderjahr, 1300);
    f.account(Kalenderjahr - 1, 1250);
    // Snapshot of the stored numbers, used to prove that each refused save changes nothing.
    const Zahlungskontonummern vorher = Zahlungskonten_lesen(t.db()).value;

    struct Case
    {
        std::array<QString, 4> nummern;
        bool ok;
    };
    // Refused: 1300 above the band, 1250 from 2007, an empty field and "12a0". Only the last set,
    // all accounts of 2008 in the band, is accepted, and it is stored in field order.
    const Case cases[] = {
        {{"1210", "1210", "1300", "1000"}, false}, // outside the band
        {{"1210", "1250", "1000", "1000"}, false}, // an account of another year
        {{"1210", "", "1000", "1000"}, false},     {{"1210", "12a0", "1000", "1000"}, false},
        {{"1210", "1000", "1000", "1210"}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nummern[1].toStdString() + "/" + c.nummern[2].toStdString());
        const Result r = Zahlungskonten_speichern(t.db(), Kalenderjahr, c.nummern);
        EXPECT_EQ(bool(r), c.ok);
        if (!c.ok) {
            // Every kind of refusal gives the same message.
            EXPECT_EQ(r.message,
                      QStringLiteral("Bitte eine Kontonummer zwischen 1000 und 1299\n\raus dem Kontenplan eingeben!"));
            EXPECT_EQ(Zahlungskonten_lesen(t.db()).value, vorher);
        }
    }
    EXPECT_EQ(Zahlungskonten_lesen(t.db()).value, (Zahlungskontonummern{1210, 1000, 1000, 1210}));

    // The offer lists only the 2008 accounts in the band, 1000 and 1210; 1300 is outside the band
    // and 1250 belongs to 2007.
    const std::vector<Zahlungskonto> angebot = Zahlungskonten_Angebot(t.db(), Kalenderjahr).value;
    ASSERT_EQ(angebot.size(), 2u);
    EXPECT_EQ(angebot[0].kNr, 1000);
    EXPECT_EQ(angebot[1].bezeichnung, QStringLiteral("Sparkasse"));
    // A field of only a blank counts as empty, not as an unknown number.
    EXPECT_EQ(Zahlungskonto_pruefen(t.db(), Kalenderjahr, " ").value, Zahlungskontopruefung::Leer);
    EXPECT_EQ(Zahlungskonto_pruefen(t.db(), Kalenderjahr, "1300").value, Zahlungskontopruefung::NichtAngeboten);
    EXPECT_EQ(Zahlungskonto_pruefen(t.db(), Kalenderjahr, "1210").value, Zahlungskontopruefung::Gueltig);
}

// Fills all four fields with 1200, 1200, 1000, 1000 and opens both accounts for the year, so the
// filled fields pass the save that follows.
TEST_F(KPlanZahlungUndSteuerTest, PresetOpensCashAndBankAndProposesThem)
{
    std::array<QString, 4> felder{"", "", "", ""};
    ASSERT_TRUE(Zahlungskonten_voreinstellen(t.db(), Kalenderjahr, felder));
    EXPECT_EQ(felder, (std::array<QString, 4>{"1200", "1200", "1000", "1000"}));
    EXPECT_EQ(zelo::test::anzahl(t.db(), QStringLiteral("KONTO"), QStringLiteral("Jahr = ? AND KNr IN (1000, 1200)"),
                                 {Kalenderjahr}),
              2);
    ASSERT_TRUE(Zahlungskonten_speichern(t.db(), Kalenderjahr, felder));
    EXPECT_EQ(Zahlungskonten_lesen(t.db()).value, (Zahlungskontonummern{1200, 1200, 1000, 1000}));
}

// Open means a remainder above zero. Before 2008 there are 2006 with one open invoice and 2007
// with two (the zero one does not count), giving 3. Closing 2007 zeroes its remainders only,
// leaving 1, and writes no posting.
TEST_F(KPlanZahlungUndSteuerTest, OutdatedOpenInvoicesAreCountedAndClosedPerYearWithoutPosting)
{
    rechnung(1, 2006, 10000);
    rechnung(2, 2007, 20000);
    rechnung(3, 2007, 30000);
    rechnung(4, 2007, 0);
    rechnung(5, 2008, 40000);
    EXPECT_EQ(Alte_Jahresrechnung_Vorhanden(t.db(), Kalenderjahr).value, 3);
    EXPECT_EQ(Offene_Jahresrechnungen(t.db(), 2007).value, 2);
    // Two or more use a colon and two spaces, one uses "Eine", and none drops the colon.
    EXPECT_EQ(Offene_Jahresrechnungen_text(2007, 2), QStringLiteral("2007:  2 Jahresrechnungen offen"));
    EXPECT_EQ(Offene_Jahresrechnungen_text(2006, 1), QStringLiteral("2006: Eine Jahresrechnung offen"));
    EXPECT_EQ(Offene_Jahresrechnungen_text(2005, 0), QStringLiteral("2005 Keine Jahresrechnungen offen"));

    ASSERT_TRUE(Jahresrechnungen_schliessen(t.db(), 2007));
    EXPECT_EQ(offenerBetrag(2007), 0);
    EXPECT_EQ(offenerBetrag(2006), 10000);
    EXPECT_EQ(offenerBetrag(2008), 40000);
    EXPECT_EQ(Alte_Jahresrechnung_Vorhanden(t.db(), Kalenderjahr).value, 1);
    EXPECT_EQ(zelo::test::anzahl(t.db(), QStringLiteral("BUCHUNG")), 0);
}

// The rate-2 tax accounts are renamed by hand after the first save, so a second save that rewrote
// them would be caught. Keys 1 and 3 follow rate 1 and key 2 follows rate 2.
TEST_F(KPlanZahlungUndSteuerTest, ChangingRateOneRenamesItsFourTaxAccountsAndLeavesRateTwo)
{
    ASSERT_TRUE(Steuersaetze_speichern(t.db(), "16", "7"));
    EXPECT_EQ(Steuersatz_lesen(t.db(), 1).value, QStringLiteral("16"));
    ASSERT_TRUE(t.db().exec(QStringLiteral("UPDATE STEUERKONTO SET Bezeichnung = 'unberührt' WHERE Prozentsatz = 2")));

    ASSERT_TRUE(Steuersaetze_speichern(t.db(), "19", "7"));
    EXPECT_DOUBLE_EQ(prozent("1"), 19.0);
    EXPECT_DOUBLE_EQ(prozent("3"), 19.0);
    EXPECT_DOUBLE_EQ(prozent("2"), 7.0);
    EXPECT_EQ(steuerkonto("bm1"), QStringLiteral("Bilanz Mehrwert 19%"));
    EXPECT_EQ(steuerkonto("bv1"), QStringLiteral("Bilanz Vorsteuer 19%"));
    EXPECT_EQ(steuerkonto("em1"), QStringLiteral("EAÜ Mehrwert 19%"));
    EXPECT_EQ(steuerkonto("ev1"), QStringLiteral("EAÜ Vorsteuer 19%"));
    for (const char *k : {"bm2", "bv2", "em2", "ev2"})
        EXPECT_EQ(steuerkonto(k), QStringLiteral("unberührt")) << k;
    EXPECT_FALSE(t.db().InTransaction());
}

TEST_F(KPlanZahlungUndSteuerTest, ARateThatIsNoNumberIsRefusedAndNothingStored)
{
    // Each text is refused with a message quoting it, and nothing is stored. This holds even
    // though the first rate "16" is valid, so rate 1 and its account name stay at 19.
    for (const QString &text : {QString(), QStringLiteral("1a"), QStringLiteral("-5"), QStringLiteral("100")}) {
        SCOPED_TRACE(text.toStdString());
        const Result r = Steuersaetze_speichern(t.db(), "16", text);
        EXPECT_EQ(r.message, QStringLiteral("'") + text + QStringLiteral("' ist kein gültiger Gleitkommawert."));
        EXPECT_DOUBLE_EQ(prozent("1"), 19.0);
        EXPECT_EQ(steuerkonto("bm1"), QStringLiteral("Bilanz Mehrwert 19%"));
    }
}
