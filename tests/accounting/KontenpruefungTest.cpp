/*
 * Tests the account check Kontenpruefung against a small booked year that SetUp builds. Clean
 * books give an empty list of findings. Each single manipulation of a KONTO row gives findings
 * that contain the expected text fragments in the given order. Every manipulation runs inside a
 * TransactionGuard and is rolled back, so all cases start from the same books. A last test shows
 * that under Abschlusstyp 'e' a tax account posted beside an income account does not count toward
 * the sums, while under 'b' it gives one finding.
 */
#include "KontenFixture.h"

#include "accounting/Konten.h"
#include "accounting/Kontenpruefung.h"

using namespace zelo;
using namespace zelo::accounting;
using test::euro;

namespace {

constexpr int Jahr = 2024;

// A small year: invoice accounts, a bank, an opening balance, a payment and a
// posting taken back again.
class Kontenpruefung_ : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &db = t.db();
        // Must run first: accounts 1401 and 4001 are only looked up afterwards, not opened, so
        // they come from these invoice posting items.
        ASSERT_TRUE(RechnungspostenFuellen(db, Jahr));
        ASSERT_TRUE(VortragKontoAnlegen(db, Jahr, KontoSaldenvortrag));
        bank = test::kontoAnlegen(db, Jahr, 1200);
        forderungen = test::ikNr(db, Jahr, 1401);
        pacht = test::ikNr(db, Jahr, 4001);
        // Opening balance: the account on its side, 9000 on the other.
        ASSERT_TRUE(Kontobelasten(db, bank, "s", Buchungsmodus::Buchen, euro(500)));
        ASSERT_TRUE(Kontobelasten(db, test::ikNr(db, Jahr, KontoSaldenvortrag), "h", Buchungsmodus::Buchen, euro(500)));
        ASSERT_TRUE(Kontenbuchen(db, test::buchungAnlegen(db, Jahr, pacht, forderungen, euro(120.5), "h")));
        ASSERT_TRUE(Kontenbuchen(db, test::buchungAnlegen(db, Jahr, bank, forderungen, euro(80.25), "s")));
        // Booked and then taken back, so these 10 leave no net trace; this checks that
        // Kontenentlasten keeps the books consistent.
        const qint64 storniert = test::buchungAnlegen(db, Jahr, bank, forderungen, euro(10), "s");
        ASSERT_TRUE(Kontenbuchen(db, storniert));
        ASSERT_TRUE(Kontenentlasten(db, storniert));
    }

    test::TestDatabase t;
    qint64 bank = 0;
    qint64 forderungen = 0;
    qint64 pacht = 0;
};

TEST_F(Kontenpruefung_, OrdentlicheBuecherHabenKeineBefunde)
{
    EXPECT_EQ(Kontenpruefung(t.db(), Jahr), QStringList());
    // The following year has no accounts at all and also yields no findings.
    EXPECT_EQ(Kontenpruefung(t.db(), Jahr + 1), QStringList());
}

TEST_F(Kontenpruefung_, FindetManipulierteKonten)
{
    struct Fall
    {
        const char *name;
        const char *aenderung;
        QStringList erwartet; // parts of the findings, in order
    };
    // The raw column value 10000 shows up as 1,00 in the findings: bank Stand 580,25 becomes
    // 581,25. In the Soll case, 1401's Soll rises from 120,50 to 121,50, so total Soll 580,25 +
    // 121,50 = 701,75 stands against total Haben 500 + 120,50 + 80,25 = 700,75.
    const std::vector<Fall> faelle{
        {"Stand",
         "UPDATE KONTO SET Stand = Stand + 10000 WHERE KNr = 1200",
         {"Konto 1200", "Stand 581,25 passt nicht", "Konto 1200",
          "Saldo 580,25 ist nicht der Betrag des Standes 581,25"}},
        {"Soll",
         "UPDATE KONTO SET Soll = Soll + 10000 WHERE KNr = 1401",
         {"Konto 1401", "Stand 40,25 passt nicht", "Summe Soll 701,75", "Summe Haben 700,75"}},
        {"Seite", "UPDATE KONTO SET SaldoText = 'Haben' WHERE KNr = 1200", {"Konto 1200", "\"Haben\" statt \"Soll\""}},
        {"Kontendefinition",
         "UPDATE KONTO SET Kontengruppe = NULL WHERE KNr = 4001",
         {"Konto 4001", "keine Kontendefinition"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        store::TransactionGuard guard(t.db());
        ASSERT_TRUE(t.db().exec(QString::fromLatin1(f.aenderung)));
        const QString befunde = Kontenpruefung(t.db(), Jahr).join('\n');
        // Each match moves pos past itself, so the fragments must appear in order; a missing
        // fragment leaves pos where it was, so the later fragments are still searched.
        qsizetype pos = 0;
        for (const QString &teil : f.erwartet) {
            const qsizetype gefunden = befunde.indexOf(teil, pos);
            EXPECT_GE(gefunden, 0) << teil.toStdString() << " in:\n" << befunde.toStdString();
            pos = gefunden < 0 ? pos : gefunden + teil.size();
        }
        // Undoes the manipulation, so the next case sees the untouched SetUp books again.
        guard.rollback();
    }
}

TEST_F(Kontenpruefung_, SteuerkontenDerUeberschussrechnungZaehlenNichtZurSumme)
{
    auto &db = t.db();
    // Marks the year as Überschussrechnung, under which the tax account stays outside the
    // Soll/Haben sums.
    ASSERT_TRUE(db.exec("INSERT INTO ABSCHLUSSSTEUERUNG (Jahr, Abschlusstyp) VALUES (?, 'e')", {Jahr}));
    const qint64 steuer = test::kontoAnlegen(db, Jahr, 9701);
    // A gross voucher of 107 with 7 tax contained: the income account keeps 107,
    // the tax account records the 7 beside it.
    const qint64 erloese = test::kontoAnlegen(db, Jahr, 8300);
    ASSERT_TRUE(Kontenbuchen(db, test::buchungAnlegen(db, Jahr, erloese, bank, euro(107), "h")));
    // Only the tax account is posted, with no counter-entry: Haben exceeds Soll by 7 if this
    // account is counted.
    ASSERT_TRUE(Kontobelasten(db, steuer, "h", Buchungsmodus::Buchen, euro(7)));
    EXPECT_EQ(Kontenpruefung(db, Jahr), QStringList());

    // With type 'b' the 7 counts, the sums differ by it, and exactly one finding results.
    ASSERT_TRUE(db.exec("UPDATE ABSCHLUSSSTEUERUNG SET Abschlusstyp = 'b' WHERE Jahr = ?", {Jahr}));
    EXPECT_EQ(Kontenpruefung(db, Jahr).size(), 1);
}

} // namespace
