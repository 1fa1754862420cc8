/*
 * Tests the balance rule of Kontobelasten and the posting routines Kontenbuchen and
 * Kontenentlasten on freshly opened accounts of one year. A parameterised suite plays a list of
 * steps (side, mode, amount) against one account and compares the values it writes as one
 * Kontowerte. Further tests post BUCHUNG rows to both accounts and take them back again. They show
 * that postings against the carry-forward accounts change no KONTO row, that failing calls change
 * no row and leave no transaction open, and that Kontenbuchen joins a transaction the caller
 * already has open.
 */
#include "KontenFixture.h"

#include "accounting/Konten.h"

using namespace zelo;
using namespace zelo::accounting;
using test::euro;
using test::Kontowerte;

namespace {

constexpr int Jahr = 2024;
constexpr int Habenkonto = 2200; // income, status "ee": normal balance Haben
constexpr int Sollkonto = 1200;  // bank, status "va": normal balance Soll

// One call. Buchen adds the amount to the named side's total. Entlasten is given the opposite side
// and removes the amount from the total it went into.
struct Schritt
{
    const char *seite;
    Buchungsmodus modus;
    double betrag;
};

struct Fall
{
    const char *name;
    int kNr;
    std::vector<Schritt> schritte;
    Kontowerte erwartet;
};

// Lets gtest name a failing parameter by its case name instead of dumping its bytes.
void PrintTo(const Fall &f, std::ostream *os)
{
    *os << f.name;
}

constexpr auto B = Buchungsmodus::Buchen;
constexpr auto E = Buchungsmodus::Entlasten;

class Bilanzregel : public ::testing::TestWithParam<Fall>
{
};

TEST_P(Bilanzregel, SetztSummenStandSaldoUndSeite)
{
    test::TestDatabase t;
    const Fall &f = GetParam();
    // A fresh database per case, so the steps of one case never reach another.
    const qint64 konto = test::kontoAnlegen(t.db(), Jahr, f.kNr);
    // The steps go through the member Kontobelasten of one Kontenfuehrung, while the other tests
    // use the free function.
    Kontenfuehrung kf(t.db());
    for (const Schritt &s : f.schritte)
        ASSERT_TRUE(kf.Kontobelasten(konto, QString::fromLatin1(s.seite), s.modus, euro(s.betrag)));
    EXPECT_EQ(test::kontowerte(t.db(), konto), f.erwartet);
}

// Stand is Soll minus Haben on a Soll account and Haben minus Soll on a Haben account. Saldo is
// its amount and SaldoText the side it lies on. For example, HabenkontoWirdNegativ has Haben 30
// and Soll 50, giving Stand -20, Saldo 20 and side Soll. The lambda names each instance after
// Fall::name.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Bilanzregel,
    ::testing::Values(
        Fall{"HabenkontoImHaben", Habenkonto, {{"h", B, 100}}, {euro(0), euro(100), euro(100), euro(100), "Haben"}},
        Fall{"HabenkontoImSoll", Habenkonto, {{"s", B, 100}}, {euro(100), euro(0), euro(-100), euro(100), "Soll"}},
        Fall{"SollkontoImSoll", Sollkonto, {{"s", B, 100}}, {euro(100), euro(0), euro(100), euro(100), "Soll"}},
        Fall{"SollkontoImHaben", Sollkonto, {{"h", B, 100}}, {euro(0), euro(100), euro(-100), euro(100), "Haben"}},
        // A credit-side account whose Stand becomes -20 shows Saldo 20 on the Soll side.
        Fall{"HabenkontoWirdNegativ",
             Habenkonto,
             {{"h", B, 30}, {"s", B, 50}},
             {euro(50), euro(30), euro(-20), euro(20), "Soll"}},
        Fall{"SollkontoWirdNegativ",
             Sollkonto,
             {{"s", B, 30}, {"h", B, 50}},
             {euro(30), euro(50), euro(-20), euro(20), "Haben"}},
        // A balance of exactly zero stands on the account's normal side.
        Fall{"SollkontoAufNull",
             Sollkonto,
             {{"h", B, 50}, {"s", B, 50}},
             {euro(50), euro(50), euro(0), euro(0), "Soll"}},
        Fall{"HabenkontoAufNull",
             Habenkonto,
             {{"s", B, 50}, {"h", B, 50}},
             {euro(50), euro(50), euro(0), euro(0), "Haben"}},
        // Undo is called with the opposite side and takes the amount out of the
        // total it went into.
        Fall{"HabenBuchungZurueck",
             Habenkonto,
             {{"h", B, 100}, {"s", E, 100}},
             {euro(0), euro(0), euro(0), euro(0), "Haben"}},
        Fall{"SollBuchungZurueck",
             Sollkonto,
             {{"s", B, 12.3456}, {"h", E, 12.3456}},
             {euro(0), euro(0), euro(0), euro(0), "Soll"}},
        Fall{"TeilweiseZurueck",
             Sollkonto,
             {{"s", B, 80}, {"h", B, 30}, {"s", E, 30}},
             {euro(80), euro(0), euro(80), euro(80), "Soll"}},
        // Exact to the ten-thousandth however many postings come together.
        Fall{"KleinsteBetraege",
             Sollkonto,
             {{"s", B, 0.0001}, {"s", B, 0.0001}, {"s", B, 0.0001}, {"h", B, 0.0002}},
             {euro(0.0003), euro(0.0002), euro(0.0001), euro(0.0001), "Soll"}}),
    [](const ::testing::TestParamInfo<Fall> &info) { return std::string(info.param.name); });

TEST(Kontenbuchen, HabenBuchungAufHabenkontoGegenSollkontoUndZurueck)
{
    test::TestDatabase t;
    auto &db = t.db();
    const qint64 einnahmen = test::kontoAnlegen(db, Jahr, Habenkonto);
    const qint64 bank = test::kontoAnlegen(db, Jahr, Sollkonto);
    // Earlier postings, so that taking the posting back has values to restore.
    ASSERT_TRUE(Kontobelasten(db, einnahmen, "h", Buchungsmodus::Buchen, euro(40)));
    ASSERT_TRUE(Kontobelasten(db, bank, "h", Buchungsmodus::Buchen, euro(15)));
    const Kontowerte einnahmenVorher = test::kontowerte(db, einnahmen);
    const Kontowerte bankVorher = test::kontowerte(db, bank);

    const qint64 bNr = test::buchungAnlegen(db, Jahr, einnahmen, bank, euro(100), "h");
    ASSERT_TRUE(Kontenbuchen(db, bNr));
    // An 'h' posting puts 100 on Konto's Haben (40 + 100 = 140) and on the Gegenkonto's Soll. The
    // bank then has Soll 100 against Haben 15, giving Stand 85 on the Soll side.
    EXPECT_EQ(test::kontowerte(db, einnahmen), (Kontowerte{euro(0), euro(140), euro(140), euro(140), "Haben"}));
    EXPECT_EQ(test::kontowerte(db, bank), (Kontowerte{euro(100), euro(15), euro(85), euro(85), "Soll"}));
    // No transaction is left open once Kontenbuchen returns.
    EXPECT_FALSE(db.InTransaction());

    // Taking back the same BNr must restore both accounts exactly, not just their Stand.
    ASSERT_TRUE(Kontenentlasten(db, bNr));
    EXPECT_EQ(test::kontowerte(db, einnahmen), einnahmenVorher);
    EXPECT_EQ(test::kontowerte(db, bank), bankVorher);
}

TEST(Kontenbuchen, SollBuchungGehtAufDieAndereSeite)
{
    test::TestDatabase t;
    auto &db = t.db();
    const qint64 kasse = test::kontoAnlegen(db, Jahr, 1000);
    const qint64 forderungen = test::kontoAnlegen(db, Jahr, 1401);
    // An 's' posting puts 70 on Konto's Soll and on the Gegenkonto's Haben. 1401 is a Soll
    // account, so its Stand becomes -70.
    ASSERT_TRUE(Kontenbuchen(db, test::buchungAnlegen(db, Jahr, kasse, forderungen, euro(70), "s")));
    EXPECT_EQ(test::kontowerte(db, kasse), (Kontowerte{euro(70), euro(0), euro(70), euro(70), "Soll"}));
    EXPECT_EQ(test::kontowerte(db, forderungen), (Kontowerte{euro(0), euro(70), euro(-70), euro(70), "Haben"}));
}

TEST(Kontenbuchen, BuchungenGegenVortragskontenAendernKeinenStand)
{
    test::TestDatabase t;
    auto &db = t.db();
    const qint64 bank = test::kontoAnlegen(db, Jahr, Sollkonto);
    // Opened before the snapshot, so their rows are part of vorher.
    for (int vortrag : {KontoSaldenvortrag, KontoVortrag, KontoGruppensumme})
        ASSERT_TRUE(VortragKontoAnlegen(db, Jahr, vortrag));
    const QStringList vorher = test::tabelleninhalt(db, "KONTO", "IKNr");
    // Each carry-forward account is used as Konto, as Gegenkonto and once through Kontenentlasten.
    // Every call succeeds, yet the whole KONTO table stays the same, bank included.
    for (int vortrag : {KontoSaldenvortrag, KontoVortrag, KontoGruppensumme}) {
        const qint64 v = test::ikNr(db, Jahr, vortrag);
        EXPECT_TRUE(Kontenbuchen(db, test::buchungAnlegen(db, Jahr, bank, v, euro(60), "s")));
        EXPECT_TRUE(Kontenbuchen(db, test::buchungAnlegen(db, Jahr, v, bank, euro(60), "h")));
        EXPECT_TRUE(Kontenentlasten(db, test::buchungAnlegen(db, Jahr, bank, v, euro(60), "h")));
    }
    EXPECT_EQ(test::tabelleninhalt(db, "KONTO", "IKNr"), vorher);
}

TEST(Kontobelasten, FehlerhafteAufrufeAendernKeineZeile)
{
    test::TestDatabase t;
    auto &db = t.db();
    const qint64 bank = test::kontoAnlegen(db, Jahr, Sollkonto);
    const qint64 kasse = test::kontoAnlegen(db, Jahr, 1000);
    ASSERT_TRUE(Kontobelasten(db, bank, "s", Buchungsmodus::Buchen, euro(10)));
    const QStringList vorher = test::tabelleninhalt(db, "KONTO", "IKNr");

    // Used as an IKNr that no KONTO row has; the error message must contain that number.
    const qint64 fehlt = kasse + 1000;
    const Result r = Kontobelasten(db, fehlt, "s", Buchungsmodus::Buchen, euro(5));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(QString::number(fehlt))) << r.message.toStdString();
    // An unknown side and a negative amount are both rejected.
    EXPECT_FALSE(Kontobelasten(db, bank, "x", Buchungsmodus::Buchen, euro(5)).ok);
    EXPECT_FALSE(Kontobelasten(db, bank, "s", Buchungsmodus::Buchen, euro(-5)).ok);

    // A posting with one missing account is applied to neither of them.
    EXPECT_FALSE(Kontenbuchen(db, test::buchungAnlegen(db, Jahr, bank, fehlt, euro(5), "s")).ok);
    EXPECT_FALSE(Kontenbuchen(db, test::buchungAnlegen(db, Jahr, fehlt, kasse, euro(5), "s")).ok);
    // A posting that does not exist does nothing.
    EXPECT_TRUE(Kontenbuchen(db, 99999).ok);
    EXPECT_TRUE(Kontenentlasten(db, 99999).ok);

    EXPECT_EQ(test::tabelleninhalt(db, "KONTO", "IKNr"), vorher);
    // No failing call leaves a transaction open.
    EXPECT_FALSE(db.InTransaction());
}

TEST(Kontobelasten, KontoOhneKontendefinitionWirdNichtGeraten)
{
    test::TestDatabase t;
    auto &db = t.db();
    const qint64 konto = test::kontoAnlegen(db, Jahr, Sollkonto);
    // With Kontengruppe 0 the account has no definition to take its side from, so the call must
    // fail instead of picking a side.
    ASSERT_TRUE(db.exec("UPDATE KONTO SET Kontengruppe = 0 WHERE IKNr = ?", {konto}));
    const QStringList vorher = test::tabelleninhalt(db, "KONTO", "IKNr");
    const Result r = Kontobelasten(db, konto, "s", Buchungsmodus::Buchen, euro(5));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains("Kontendefinition")) << r.message.toStdString();
    EXPECT_EQ(test::tabelleninhalt(db, "KONTO", "IKNr"), vorher);
}

TEST(Kontenbuchen, LaeuftInDerTransaktionDesAufrufers)
{
    test::TestDatabase t;
    auto &db = t.db();
    const qint64 bank = test::kontoAnlegen(db, Jahr, Sollkonto);
    const qint64 kasse = test::kontoAnlegen(db, Jahr, 1000);
    const qint64 bNr = test::buchungAnlegen(db, Jahr, bank, kasse, euro(25), "s");
    const QStringList vorher = test::tabelleninhalt(db, "KONTO", "IKNr");
    {
        // Kontenbuchen runs inside the guard's open transaction and its change is visible there.
        // Leaving the block without a commit discards the change, so the table again equals
        // vorher.
        store::TransactionGuard guard(db);
        ASSERT_TRUE(Kontenbuchen(db, bNr));
        EXPECT_TRUE(db.InTransaction());
        EXPECT_EQ(test::kontowerte(db, bank).stand, euro(25));
    }
    EXPECT_EQ(test::tabelleninhalt(db, "KONTO", "IKNr"), vorher);
}

} // namespace
