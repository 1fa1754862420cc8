/*
 * Runs one set of block tests against both insurances and levies through the parameter struct
 * Zwilling. Zwilling bundles each kind's Blockart with its create, change and delete calls and its
 * first income account, first expense account and first posting-item number. The fixture BlockTest
 * wraps the create call and reads a block's slot, Nummer and account names back through SQL built
 * from the Blockart's table, key and slot column names. The tests check that creating a block
 * makes accounts and a posting item named like it, that slots fill the smallest gap up to ten per
 * year, and that deletes, moves and failures leave the tables consistent.
 */
#include "BillingFixture.h"

#include "accounting/Konten.h"
#include "billing/Umlage.h"
#include "billing/Versicherung.h"

using namespace zelo::billing;
using zelo::store::Currency;
using zelo::test::euro;

namespace {

// Insurances and levies share their rules; every case here runs for both.
struct Zwilling
{
    // Supplies the table, key, slot, assignment and message names that the fixture's SQL and the
    // expectations read for this kind of block.
    const Blockart *art;
    // Printed by PrintTo and used as the name suffix of each instantiated test.
    const char *name;
    // Takes the database, year, name, short name and an out pointer for the new key; callers pass
    // nullptr when they only inspect the Result.
    std::function<Result(Database &, int, const QString &, const QString &, qint64 *)> anlegen;
    std::function<Result(Database &, qint64, const QString &, const QString &)> aendern;
    std::function<Result(Database &, qint64)> loeschen;
    int ersteEinnahme; // EKontoNr of the block
    // Expense account number of the block in slot 1; the tests expect the block in slot 2 at this
    // number plus one.
    int ersteAusgabe;
    // Posting item number of the block in slot 1; slot 2's item is one higher.
    int erstePosten;
};

// GoogleTest uses this overload to print a parameter by its name instead of its raw bytes.
void PrintTo(const Zwilling &z, std::ostream *os)
{
    *os << z.name;
}

const Zwilling VersicherungZwilling{&Versicherungen,
                                    "Versicherung",
                                    [](Database &db, int jahr, const QString &b, const QString &k, qint64 *nr) {
                                        return Versicherung_anlegen(db, jahr, b, k, nr);
                                    },
                                    [](Database &db, qint64 nr, const QString &b, const QString &k) {
                                        // The change always passes Beitragsart::Individuell, so
                                        // the insurance twin covers only that contribution type.
                                        return Versicherung_aendern(db, nr, b, k, Beitragsart::Individuell);
                                    },
                                    [](Database &db, qint64 nr) { return Versicherung_loeschen(db, nr); },
                                    2400,
                                    2900,
                                    20};

const Zwilling UmlageZwilling{
    &Umlagen,
    "Umlage",
    [](Database &db, int jahr, const QString &b, const QString &k, qint64 *nr) {
        // Levies need an amount; 10 € is passed both on create and on change, so a change alters
        // only the names.
        return Umlage_anlegen(db, jahr, b, k, euro(10), nr);
    },
    [](Database &db, qint64 nr, const QString &b, const QString &k) { return Umlage_aendern(db, nr, b, k, euro(10)); },
    [](Database &db, qint64 nr) { return Umlage_loeschen(db, nr); },
    2300,
    2800,
    30};

class BlockTest : public zelo::test::BillingTest, public ::testing::WithParamInterface<Zwilling>
{
protected:
    const Blockart &art() const { return *GetParam().art; }

    qint64 anlegen(const QString &name, const QString &kurz = {})
    {
        // Starts at 0 so the caller always gets a defined value; EXPECT_TRUE records a failed
        // create without stopping the test.
        qint64 nr = 0;
        const Result r = GetParam().anlegen(db(), Jahr, name, kurz, &nr);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        return nr;
    }
    // Reads the column named by art().slot, the block's fixed place among the year's ten, which
    // differs from its display Nummer.
    int slot(qint64 nr)
    {
        return wert(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(art().slot, art().tabelle, art().schluessel),
                    {nr})
            .toInt();
    }
    int nummer(qint64 nr)
    {
        return wert(QStringLiteral("SELECT Nummer FROM %1 WHERE %2 = ?").arg(art().tabelle, art().schluessel), {nr})
            .toInt();
    }
    QString kontoname(int knr)
    {
        return wert(QStringLiteral("SELECT Bezeichnung FROM KONTO WHERE Jahr = ? AND KNr = ?"), {Jahr, knr}).toString();
    }
    // Links a new member named Muster to the block through the Blockart's assignment table, which
    // makes a later delete refuse; returns that member's key.
    qint64 zuordnen(qint64 nr)
    {
        const qint64 mnr = f.member(QStringLiteral("Muster"));
        db().exec(QStringLiteral("INSERT INTO %1 (MNr, %2, Jahr, RNr) VALUES (?, ?, ?, 1)")
                      .arg(art().zuordnung, art().schluessel),
                  {mnr, nr, Jahr});
        return mnr;
    }
};

TEST_P(BlockTest, CreatesAccountsAndPostingItemNamedLikeIt)
{
    // The name is longer than 8 characters, so the default short name visibly cuts it to "Feuer
    // un".
    const qint64 nr = anlegen(QStringLiteral("Feuer und Sturm im Garten"));
    const Zwilling &z = GetParam();
    EXPECT_EQ(slot(nr), 1);
    EXPECT_EQ(nummer(nr), 1);
    EXPECT_EQ(kontoname(z.ersteEinnahme), QStringLiteral("Feuer und Sturm im Garten"));
    EXPECT_EQ(kontoname(z.ersteAusgabe), QStringLiteral("Feuer und Sturm im Garten"));
    EXPECT_EQ(wert("SELECT SaldoText FROM KONTO WHERE Jahr = ? AND KNr = ?", {Jahr, z.ersteEinnahme}).toString(),
              QStringLiteral("Haben"));
    EXPECT_EQ(wert("SELECT SaldoText FROM KONTO WHERE Jahr = ? AND KNr = ?", {Jahr, z.ersteAusgabe}).toString(),
              QStringLiteral("Soll"));
    // The block row holds the key of its posting item, which leads on to PostenNr and the item's
    // texts.
    const qint64 ipNr =
        wert(QStringLiteral("SELECT Rechnungsposten FROM %1 WHERE %2 = ?").arg(art().tabelle, art().schluessel), {nr})
            .toLongLong();
    EXPECT_EQ(wert("SELECT PostenNr FROM RECHNUNGSPOSTEN WHERE IPNr = ?", {ipNr}).toInt(), z.erstePosten);
    // The short name defaults to the first 8 characters of the name.
    EXPECT_EQ(wert("SELECT Kurztext FROM RECHNUNGSPOSTEN WHERE IPNr = ?", {ipNr}).toString(),
              QStringLiteral("Feuer un"));

    // One change renames both accounts and sets the item's name and short name together.
    ASSERT_TRUE(z.aendern(db(), nr, QStringLiteral("Glasbruch"), QStringLiteral("Glas")).ok);
    EXPECT_EQ(kontoname(z.ersteEinnahme), QStringLiteral("Glasbruch"));
    EXPECT_EQ(kontoname(z.ersteAusgabe), QStringLiteral("Glasbruch"));
    EXPECT_EQ(wert("SELECT Bezeichnung || '/' || Kurztext FROM RECHNUNGSPOSTEN WHERE IPNr = ?", {ipNr}).toString(),
              QStringLiteral("Glasbruch/Glas"));
}

TEST_P(BlockTest, TakesTheSmallestFreeSlotAndRefusesTheEleventh)
{
    std::vector<qint64> nr;
    for (int i = 1; i <= 4; ++i)
        nr.push_back(anlegen(QStringLiteral("Nr %1").arg(i)));
    // Deleting the third block frees slot 3 while slots 1, 2 and 4 stay taken.
    ASSERT_TRUE(GetParam().loeschen(db(), nr[2]).ok);
    // Slots 1, 2 and 4 are in use: the next one takes 3.
    EXPECT_EQ(Block_freierSlot(db(), art(), Jahr).value, 3);
    EXPECT_EQ(slot(anlegen(QStringLiteral("Neu"))), 3);
    // With the block Neu four blocks exist, so six more fill the year to ten.
    for (int i = 5; i <= 10; ++i)
        anlegen(QStringLiteral("Nr %1").arg(i));
    // Counted before the refused create, to show that it adds no account and no posting item.
    const qint64 konten = anzahl(QStringLiteral("KONTO"));
    const qint64 posten = anzahl(QStringLiteral("RECHNUNGSPOSTEN"));

    const Result elfte = GetParam().anlegen(db(), Jahr, QStringLiteral("Elfte"), {}, nullptr);
    EXPECT_FALSE(elfte.ok);
    EXPECT_EQ(elfte.message, art().limitMeldung);
    EXPECT_EQ(anzahl(art().tabelle, "Jahr = ?", {Jahr}), 10);
    EXPECT_EQ(anzahl(QStringLiteral("KONTO")), konten);
    EXPECT_EQ(anzahl(QStringLiteral("RECHNUNGSPOSTEN")), posten);
    // Another year has its own ten.
    qint64 neu = 0;
    // The limit is per year, so the following year starts again at slot 1.
    EXPECT_TRUE(GetParam().anlegen(db(), Jahr + 1, QStringLiteral("Folgejahr"), {}, &neu).ok);
    EXPECT_EQ(slot(neu), 1);
}

TEST_P(BlockTest, DeletingRenumbersButKeepsSlotsAndRemovesTheAccounts)
{
    const qint64 a = anlegen(QStringLiteral("Erste"));
    const qint64 b = anlegen(QStringLiteral("Zweite"));
    const qint64 c = anlegen(QStringLiteral("Dritte"));
    // Deleting the middle block closes the gap in Nummer (c goes from 3 to 2), while c keeps slot
    // 3; slot 2's two accounts and its posting item go away.
    ASSERT_TRUE(GetParam().loeschen(db(), b).ok);
    EXPECT_EQ(nummer(a), 1);
    EXPECT_EQ(nummer(c), 2);
    EXPECT_EQ(slot(c), 3);
    EXPECT_EQ(anzahl("KONTO", "Jahr = ? AND KNr = ?", {Jahr, GetParam().ersteEinnahme + 1}), 0);
    EXPECT_EQ(anzahl("KONTO", "Jahr = ? AND KNr = ?", {Jahr, GetParam().ersteAusgabe + 1}), 0);
    EXPECT_EQ(anzahl("RECHNUNGSPOSTEN", "Jahr = ? AND PostenNr = ?", {Jahr, GetParam().erstePosten + 1}), 0);
    // The freed slot is the next one's.
    EXPECT_EQ(slot(anlegen(QStringLiteral("Vierte"))), 2);
}

TEST_P(BlockTest, RefusesToDeleteWhileAssignedOrPosted)
{
    const qint64 zugeordnet = anlegen(QStringLiteral("Zugeordnet"));
    zuordnen(zugeordnet);
    Result r = GetParam().loeschen(db(), zugeordnet);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, art().zugeordnet);

    const qint64 bebucht = anlegen(QStringLiteral("Bebucht"));
    // A payment of 5 € posted to the income account against the cash account.
    const qint64 kasse = f.account(Jahr, 1000);
    // The second block takes slot 2, so its income account is ersteEinnahme + 1.
    const qint64 einnahme =
        wert("SELECT IKNr FROM KONTO WHERE Jahr = ? AND KNr = ?", {Jahr, GetParam().ersteEinnahme + 1}).toLongLong();
    // Debits the cash account and credits the income account with 5 €, so the income account
    // carries a booking.
    ASSERT_TRUE(zelo::accounting::Kontobelasten(db(), kasse, "s", zelo::accounting::Buchungsmodus::Buchen, euro(5)).ok);
    ASSERT_TRUE(
        zelo::accounting::Kontobelasten(db(), einnahme, "h", zelo::accounting::Buchungsmodus::Buchen, euro(5)).ok);
    r = GetParam().loeschen(db(), bebucht);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, BebuchtMeldung);
    // Neither refused delete removed its block or the income account.
    EXPECT_EQ(anzahl(art().tabelle), 2);
    EXPECT_EQ(anzahl("KONTO", "Jahr = ? AND KNr = ?", {Jahr, GetParam().ersteEinnahme + 1}), 1);
}

TEST_P(BlockTest, MovesWithinTheEnds)
{
    const qint64 a = anlegen(QStringLiteral("A"));
    const qint64 b = anlegen(QStringLiteral("B"));
    // Moving the first block up leaves it first; moving it down swaps its Nummer with B's; moving
    // the last block down again changes nothing.
    ASSERT_TRUE(Block_verschieben(db(), art(), a, -1).ok);
    EXPECT_EQ(nummer(a), 1);
    ASSERT_TRUE(Block_verschieben(db(), art(), a, +1).ok);
    EXPECT_EQ(nummer(a), 2);
    EXPECT_EQ(nummer(b), 1);
    ASSERT_TRUE(Block_verschieben(db(), art(), a, +1).ok);
    EXPECT_EQ(nummer(a), 2);
    // Slots do not move with the rows.
    EXPECT_EQ(slot(a), 1);
}

TEST_P(BlockTest, BadNamesAndMissingControlRowLeaveNothingBehind)
{
    // A name of blanks counts as missing and is reported on the Bezeichnung field.
    Result r = GetParam().anlegen(db(), Jahr, QStringLiteral("   "), {}, nullptr);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, art().ohneBezeichnung);
    EXPECT_EQ(r.field, QStringLiteral("Bezeichnung"));
    // Sixty characters are over the allowed length; only the failure is checked, not its text.
    r = GetParam().anlegen(db(), Jahr, QString(60, QLatin1Char('x')), {}, nullptr);
    EXPECT_FALSE(r.ok);
    r = GetParam().anlegen(db(), Jahr, QStringLiteral("Gut"), QStringLiteral("Viel zu lang"), nullptr);
    EXPECT_EQ(r.field, QStringLiteral("Kurzbezeichnung"));

    // Removing the chart row for the expense block makes the create fail partway; the checks after
    // it show that no block row, account or posting item remains.
    db().exec("DELETE FROM KONTENRAHMEN WHERE Anfangskonto = ?", {GetParam().ersteAusgabe});
    const qint64 konten = anzahl(QStringLiteral("KONTO"));
    r = GetParam().anlegen(db(), Jahr, QStringLiteral("Ohne Rahmen"), {}, nullptr);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.startsWith(art().anlegenFehler)) << r.message.toStdString();
    EXPECT_EQ(anzahl(art().tabelle), 0);
    EXPECT_EQ(anzahl(QStringLiteral("KONTO")), konten);
    EXPECT_EQ(anzahl(QStringLiteral("RECHNUNGSPOSTEN"), "Jahr = ?", {Jahr}), 0);
}

TEST_P(BlockTest, ChangeWithMissingAccountIsAnError)
{
    const qint64 nr = anlegen(QStringLiteral("Erste"));
    // With slot 1's expense account gone the change fails, and the block keeps its old name.
    db().exec("DELETE FROM KONTO WHERE Jahr = ? AND KNr = ?", {Jahr, GetParam().ersteAusgabe});
    const Result r = GetParam().aendern(db(), nr, QStringLiteral("Neu"), {});
    EXPECT_EQ(r.message, art().datenFehler);
    EXPECT_EQ(wert(QStringLiteral("SELECT Bezeichnung FROM %1").arg(art().tabelle)).toString(),
              QStringLiteral("Erste"));
}

// Each test runs once per twin, and reports show Versicherung or Umlage instead of an index.
INSTANTIATE_TEST_SUITE_P(Zwillinge, BlockTest, ::testing::Values(VersicherungZwilling, UmlageZwilling),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
