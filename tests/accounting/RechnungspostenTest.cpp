/*
 * Tests how accounts (KONTO) and posting items (RECHNUNGSPOSTEN) are created per year by
 * RechnungspostenFuellen, RPEintrag, BlockpostenAnlegen and VortragKontoAnlegen, and found again
 * by the Rechnungspostensuche and GetEIKNr lookups. Every test starts from its own empty
 * TestDatabase, so no rows carry over between tests. The helpers read the written rows back
 * through SQL and compare them with the control table RECHNUNGSSTEUERUNG. The tests also check
 * three behaviours: repeated calls leave the key sets unchanged, rejected calls write no rows, and
 * the caller's transaction state is respected.
 */
#include "KontenFixture.h"

#include "accounting/Konten.h"
#include "accounting/KontoAnlegen.h"

using namespace zelo;
using namespace zelo::accounting;

namespace {

constexpr int Jahr = 2024;

// One item row as postenDesJahres returns it. The account fields hold the visible account number
// KNr and the account's year, reached through the internal keys IKNr stored on the item.
struct Posten
{
    int postenNr;
    QString bezeichnung;
    int einnahmenKNr;
    int ausgabenKNr;
    int einnahmenJahr;
    int ausgabenJahr;
};

// The posting items of a year with the numbers and years of their accounts.
std::map<QString, Posten> postenDesJahres(store::Database &db, int jahr)
{
    // Accounts are LEFT JOINed, so an item whose key matches no KONTO row still appears, with 0 as
    // its account number and year. The inner JOIN on RECHNUNGSSTEUERUNG drops items with no
    // control row. Because the map is keyed by Kennzeichen, a later row with the same code
    // replaces an earlier one.
    QSqlQuery q = db.prepare(
        "SELECT s.Kennzeichen, p.PostenNr, p.Bezeichnung, e.KNr, a.KNr, e.Jahr, a.Jahr FROM RECHNUNGSPOSTEN p "
        "JOIN RECHNUNGSSTEUERUNG s ON s.Postennr = p.PostenNr "
        "LEFT JOIN KONTO e ON e.IKNr = p.Einnahmenkontonr LEFT JOIN KONTO a ON a.IKNr = p.Ausgabenkontonr "
        "WHERE p.Jahr = ?");
    q.addBindValue(jahr);
    // EXPECT rather than ASSERT because the helper returns a value. A failed query yields an empty
    // map, and the caller's count checks then fail.
    EXPECT_TRUE(q.exec());
    std::map<QString, Posten> posten;
    while (q.next())
        posten[q.value(0).toString()] = {q.value(1).toInt(), q.value(2).toString(), q.value(3).toInt(),
                                         q.value(4).toInt(), q.value(5).toInt(),    q.value(6).toInt()};
    return posten;
}

QString kontoname(store::Database &db, int jahr, int kNr)
{
    return test::wert(db, "SELECT Bezeichnung FROM KONTO WHERE Jahr = ? AND KNr = ?", {jahr, kNr}).toString();
}

TEST(RechnungspostenFuellen, OeffnetAlleKontenUndPostenEinmal)
{
    test::TestDatabase t;
    auto &db = t.db();
    // Called without a caller argument, the fill runs and commits its own transaction, so none may
    // be left open afterwards.
    ASSERT_TRUE(RechnungspostenFuellen(db, Jahr));
    EXPECT_FALSE(db.InTransaction());

    const auto posten = postenDesJahres(db, Jahr);
    QSqlQuery s = db.prepare("SELECT Kennzeichen, Postennr, Bezeichnung, EKontoNr, AKontoNr FROM RECHNUNGSSTEUERUNG");
    ASSERT_TRUE(s.exec());
    while (s.next()) {
        const QString code = s.value(0).toString();
        SCOPED_TRACE(code.toStdString());
        // These two codes are left out of the fill. BlockpostenAnlegen creates their items one
        // slot at a time, as tested below.
        if (code == "v" || code == "u") {
            EXPECT_EQ(posten.count(code), 0u) << "Versicherungen und Umlagen bekommen ihre Posten einzeln";
            continue;
        }
        // Every other control row must produce exactly one item, carrying its text and both
        // account numbers, in the requested year.
        ASSERT_EQ(posten.count(code), 1u);
        const Posten &p = posten.at(code);
        EXPECT_EQ(p.bezeichnung, s.value(2).toString());
        EXPECT_EQ(p.einnahmenKNr, s.value(3).toInt());
        EXPECT_EQ(p.ausgabenKNr, s.value(4).toInt());
        EXPECT_EQ(p.einnahmenJahr, Jahr);
        EXPECT_EQ(p.ausgabenJahr, Jahr);
    }
    // "j": the receivables account is income and expense account of its item.
    EXPECT_EQ(test::wert(db,
                         "SELECT count(*) FROM RECHNUNGSPOSTEN WHERE Jahr = ? AND PostenNr = 90 AND "
                         "Einnahmenkontonr = Ausgabenkontonr",
                         {Jahr})
                  .toInt(),
              1);
    // With the default caller, account 2602 carries the same text as 2102. The Jahresrechnung test
    // below shows the other naming rule.
    EXPECT_EQ(kontoname(db, Jahr, 2102), "Beitrag Landesv.");
    EXPECT_EQ(kontoname(db, Jahr, 2602), "Beitrag Landesv.");
    EXPECT_EQ(kontoname(db, Jahr, 4001), "Pacht");
    // New accounts: zero balance, income on Haben, expense on Soll, no tax.
    EXPECT_EQ(test::anzahl(db, "KONTO",
                           "Jahr = ? AND (Stand <> 0 OR Saldo <> 0 OR Steuerschluessel <> '0' OR Abgeschlossen <> 0)",
                           {Jahr}),
              0);
    EXPECT_EQ(test::wert(db, "SELECT SaldoText FROM KONTO WHERE Jahr = ? AND KNr = 4501", {Jahr}).toString(), "Soll");
    EXPECT_EQ(test::wert(db, "SELECT SaldoText FROM KONTO WHERE Jahr = ? AND KNr = 4001", {Jahr}).toString(), "Haben");

    // The key lists are captured before a second fill. The Jahreswechsel call must neither add nor
    // remove a row of either table.
    const QStringList konten = test::tabelleninhalt(db, "KONTO", "IKNr");
    const QStringList allePosten = test::tabelleninhalt(db, "RECHNUNGSPOSTEN", "IPNr");
    ASSERT_TRUE(RechnungspostenFuellen(db, Jahr, RPAufrufer::Jahreswechsel));
    EXPECT_EQ(test::tabelleninhalt(db, "KONTO", "IKNr"), konten);
    EXPECT_EQ(test::tabelleninhalt(db, "RECHNUNGSPOSTEN", "IPNr"), allePosten);

    // The following year gets its own accounts and items.
    ASSERT_TRUE(RechnungspostenFuellen(db, Jahr + 1));
    // The new year receives as many items and accounts as the first year, instead of reusing the
    // first year's rows.
    EXPECT_EQ(postenDesJahres(db, Jahr + 1).size(), posten.size());
    EXPECT_EQ(test::anzahl(db, "KONTO", "Jahr = ?", {Jahr + 1}), test::anzahl(db, "KONTO", "Jahr = ?", {Jahr}));
}

// With the caller Jahresrechnung, account 2602 takes its text from control row 'f', while 2102
// keeps the text it also gets by default.
TEST(RechnungspostenFuellen, RechnungsmaskeBenenntDasAusgabenkontoNachDerSteuerzeile)
{
    test::TestDatabase t;
    auto &db = t.db();
    ASSERT_TRUE(RechnungspostenFuellen(db, Jahr, RPAufrufer::Jahresrechnung));
    EXPECT_EQ(kontoname(db, Jahr, 2102), "Beitrag Landesv.");
    EXPECT_EQ(kontoname(db, Jahr, 2602),
              test::wert(db, "SELECT Bezeichnung FROM RECHNUNGSSTEUERUNG WHERE Kennzeichen = 'f'").toString());
}

TEST(RechnungspostenFuellen, LaeuftInDerTransaktionDesAufrufers)
{
    test::TestDatabase t;
    auto &db = t.db();
    {
        // The guard opens the transaction, and the fill must join it instead of committing on its
        // own.
        store::TransactionGuard guard(db);
        ASSERT_TRUE(RechnungspostenFuellen(db, Jahr, RPAufrufer::Jahreswechsel));
        EXPECT_TRUE(db.InTransaction());
        EXPECT_GT(test::anzahl(db, "RECHNUNGSPOSTEN"), 0);
    }
    // The guard leaves scope without commit(). The empty tables then prove that the fill's rows
    // were only ever part of the caller's transaction.
    EXPECT_EQ(test::anzahl(db, "RECHNUNGSPOSTEN"), 0);
    EXPECT_EQ(test::anzahl(db, "KONTO"), 0);
}

// Item "e" depends on account 2101, which item "b" creates. Asked alone, "e" fails, names the
// missing account in its message and writes nothing.
TEST(RPEintrag, PartnerPostenBrauchenDieKontenDerMitgliedsposten)
{
    test::TestDatabase t;
    auto &db = t.db();
    const Result r = RPEintrag(db, "e", Jahr);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains("2101")) << r.message.toStdString();
    EXPECT_EQ(test::anzahl(db, "RECHNUNGSPOSTEN"), 0);
    EXPECT_EQ(test::anzahl(db, "KONTO"), 0);

    ASSERT_TRUE(RPEintrag(db, "b", Jahr));
    ASSERT_TRUE(RPEintrag(db, "e", Jahr));
    const auto posten = postenDesJahres(db, Jahr);
    EXPECT_EQ(posten.at("e").einnahmenKNr, 2101);
    // After "b", item "e" reuses account 2101 instead of adding a second one. The unknown code "q"
    // is rejected.
    EXPECT_EQ(test::anzahl(db, "KONTO", "KNr = 2101"), 1);
    EXPECT_FALSE(RPEintrag(db, "q", Jahr).ok);
}

TEST(RPEintrag, NimmtEinVorhandenesKontoStattEsDoppeltAnzulegen)
{
    test::TestDatabase t;
    auto &db = t.db();
    // An account that already exists for the year is adopted: the count stays at one, and the
    // item's income key is that account's IKNr.
    const qint64 pacht = test::kontoAnlegen(db, Jahr, 4001);
    ASSERT_TRUE(RPEintrag(db, "p", Jahr));
    EXPECT_EQ(test::anzahl(db, "KONTO", "Jahr = ? AND KNr = 4001", {Jahr}), 1);
    // valueOr(0) yields 0 on a miss, so a failed lookup cannot match the real key.
    EXPECT_EQ(GetEIKNr(db, "p", Jahr).valueOr(0), pacht);
}

TEST(Postensuche, FindetPostenUndEinnahmenkonto)
{
    test::TestDatabase t;
    auto &db = t.db();
    ASSERT_TRUE(RechnungspostenFuellen(db, Jahr));
    Rechnungspostensuche suche(db);
    EXPECT_EQ(suche.GetIPNr("p", Jahr).valueOr(0),
              test::wert(db, "SELECT IPNr FROM RECHNUNGSPOSTEN WHERE Jahr = ? AND PostenNr = 1", {Jahr}).toLongLong());
    // Item "j" is found with account 1401 as its income account.
    EXPECT_EQ(suche.GetEIKNr("j", Jahr).valueOr(0), test::ikNr(db, Jahr, 1401));
    // Each miss reports found false: a year that was never filled, an unknown code, and a block
    // slot not yet created.
    EXPECT_FALSE(suche.GetIPNr("p", Jahr + 1).found);
    EXPECT_FALSE(suche.GetIPNr("q", Jahr).found);
    EXPECT_FALSE(suche.GetIPNr("v", Jahr, 2).found);

    Blockposten b;
    // The lookup index is one below the slot given to BlockpostenAnlegen: slot 3 is found under 2.
    ASSERT_TRUE(BlockpostenAnlegen(db, "v", Jahr, 3, "Feuerversicherung", "Feuer", &b));
    EXPECT_EQ(suche.GetIPNr("v", Jahr, 2).valueOr(0), b.ipNr);
    EXPECT_EQ(GetEIKNr(db, "v", Jahr, 2).valueOr(0), b.einnahmenkonto);
}

TEST(BlockpostenAnlegen, OeffnetKontenUndPostenDesPlatzes)
{
    test::TestDatabase t;
    auto &db = t.db();
    Blockposten erste;
    Blockposten zehnte;
    ASSERT_TRUE(BlockpostenAnlegen(db, "v", Jahr, 1, "Haftpflichtversicherung", "Haftpfl.", &erste));
    ASSERT_TRUE(BlockpostenAnlegen(db, "u", Jahr, 10, "Wegeumlage", "Wege", &zehnte));
    EXPECT_FALSE(db.InTransaction());

    struct Erwartet
    {
        Blockposten b;
        int eKNr, aKNr, postenNr;
        const char *name;
    };
    // The expected numbers follow one pattern per block. Slot n of "v" gives accounts 2400+n-1 and
    // 2900+n-1 with item number 19+n, so slot 1 gives 2400, 2900 and item 20. Slot n of "u" gives
    // 2300+n-1, 2800+n-1 and item 29+n, so slot 10 gives 2309, 2809 and item 39.
    for (const Erwartet &e :
         {Erwartet{erste, 2400, 2900, 20, "Haftpflichtversicherung"}, Erwartet{zehnte, 2309, 2809, 39, "Wegeumlage"}}) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.b.einnahmenkonto, test::ikNr(db, Jahr, e.eKNr));
        EXPECT_EQ(e.b.ausgabenkonto, test::ikNr(db, Jahr, e.aKNr));
        EXPECT_EQ(kontoname(db, Jahr, e.eKNr), e.name);
        // The income account balances on Haben and the expense account on Soll, as with the
        // accounts created by the full fill.
        EXPECT_EQ(test::wert(db, "SELECT SaldoText FROM KONTO WHERE IKNr = ?", {e.b.einnahmenkonto}).toString(),
                  "Haben");
        EXPECT_EQ(test::wert(db, "SELECT SaldoText FROM KONTO WHERE IKNr = ?", {e.b.ausgabenkonto}).toString(), "Soll");
        QSqlQuery q = db.prepare("SELECT PostenNr, Jahr, Bezeichnung, Einnahmenkontonr, Ausgabenkontonr FROM "
                                 "RECHNUNGSPOSTEN WHERE IPNr = ?");
        q.addBindValue(e.b.ipNr);
        ASSERT_TRUE(q.exec() && q.next());
        EXPECT_EQ(q.value(0).toInt(), e.postenNr);
        EXPECT_EQ(q.value(1).toInt(), Jahr);
        EXPECT_EQ(q.value(2).toString(), e.name);
        EXPECT_EQ(q.value(3).toLongLong(), e.b.einnahmenkonto);
        EXPECT_EQ(q.value(4).toLongLong(), e.b.ausgabenkonto);
    }
    // The group is the framework row the block starts with.
    EXPECT_EQ(test::wert(db, "SELECT Kontengruppe FROM KONTO WHERE IKNr = ?", {zehnte.einnahmenkonto}),
              test::wert(db, "SELECT Kgr FROM KONTENRAHMEN WHERE Anfangskonto = 2300"));
}

TEST(BlockpostenAnlegen, UebernimmtWasDerPlatzSchonHat)
{
    test::TestDatabase t;
    auto &db = t.db();
    Blockposten alt;
    ASSERT_TRUE(BlockpostenAnlegen(db, "u", Jahr, 2, "Wasserumlage", "Wasser", &alt));
    // A booking is made on the old account before the slot is renamed, so the end of the test can
    // prove that bookings survive.
    ASSERT_TRUE(Kontobelasten(db, alt.einnahmenkonto, "h", Buchungsmodus::Buchen, test::euro(30)));

    Blockposten neu;
    // A second call for an occupied slot keeps the item key and both account keys. It renames the
    // income account and the item's Kurztext and adds no further accounts.
    ASSERT_TRUE(BlockpostenAnlegen(db, "u", Jahr, 2, "Heckenumlage", "Hecke", &neu));
    EXPECT_EQ(neu.ipNr, alt.ipNr);
    EXPECT_EQ(neu.einnahmenkonto, alt.einnahmenkonto);
    EXPECT_EQ(neu.ausgabenkonto, alt.ausgabenkonto);
    EXPECT_EQ(test::anzahl(db, "KONTO", "Jahr = ? AND KNr IN (2301, 2801)", {Jahr}), 2);
    EXPECT_EQ(kontoname(db, Jahr, 2301), "Heckenumlage");
    EXPECT_EQ(test::wert(db, "SELECT Kurztext FROM RECHNUNGSPOSTEN WHERE IPNr = ?", {neu.ipNr}).toString(), "Hecke");
    EXPECT_EQ(test::kontowerte(db, neu.einnahmenkonto).haben, test::euro(30)) << "Buchungen bleiben erhalten";
}

TEST(BlockpostenAnlegen, LehntPlaetzeAusserhalbDesBlocksAb)
{
    test::TestDatabase t;
    auto &db = t.db();
    // Slots 11 of "v" and 0 of "u" lie outside the accepted range, which the tests show as 1 to
    // 10, and "p" is not a block code. No rejected call writes a row.
    for (const auto &[code, nr] : {std::pair{"v", 11}, std::pair{"u", 0}, std::pair{"p", 1}}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(BlockpostenAnlegen(db, code, Jahr, nr, "Zu viel", "Zu viel").ok);
    }
    EXPECT_EQ(test::anzahl(db, "KONTO"), 0);
    EXPECT_EQ(test::anzahl(db, "RECHNUNGSPOSTEN"), 0);
}

TEST(VortragKontoAnlegen, LegtJedesVortragskontoEinmalAn)
{
    test::TestDatabase t;
    auto &db = t.db();
    // Two passes over the three carry-forward accounts. The second pass must find the accounts
    // already there, so the total stays at three.
    for (int durchlauf = 0; durchlauf < 2; ++durchlauf)
        for (int k : {KontoVortrag, KontoGruppensumme, KontoSaldenvortrag})
            ASSERT_TRUE(VortragKontoAnlegen(db, Jahr, k));
    EXPECT_EQ(test::anzahl(db, "KONTO"), 3);
    for (int k : {KontoVortrag, KontoGruppensumme, KontoSaldenvortrag}) {
        SCOPED_TRACE(k);
        QSqlQuery q = db.prepare("SELECT k.SaldoText, k.Steuerschluessel, k.Abgeschlossen, k.Stand, k.Soll, "
                                 "r.Anfangskonto, k.Bezeichnung = r.Bezeichnung FROM KONTO k "
                                 "JOIN KONTENRAHMEN r ON r.Kgr = k.Kontengruppe WHERE k.Jahr = ? AND k.KNr = ?");
        q.addBindValue(Jahr);
        q.addBindValue(k);
        ASSERT_TRUE(q.exec() && q.next());
        EXPECT_EQ(q.value(0).toString(), "VORTR");
        EXPECT_EQ(q.value(1).toString(), "0");
        EXPECT_FALSE(q.value(2).toBool());
        EXPECT_EQ(q.value(3).toLongLong(), 0);
        EXPECT_EQ(q.value(4).toLongLong(), 0);
        // KontoSaldenvortrag belongs to the framework group that starts at 9000, the other two to
        // the group that starts at 9800.
        EXPECT_EQ(q.value(5).toInt(), k == KontoSaldenvortrag ? 9000 : 9800);
        EXPECT_TRUE(q.value(6).toBool());
    }
    // An account number outside the three carry-forward constants is refused and adds no row.
    EXPECT_FALSE(VortragKontoAnlegen(db, Jahr, 1200).ok);
    EXPECT_EQ(test::anzahl(db, "KONTO"), 3);

    // The first posting gives the account a real side.
    const qint64 vortrag = test::ikNr(db, Jahr, KontoSaldenvortrag);
    // A carry-forward account starts with SaldoText VORTR. Its first Haben booking replaces that
    // with Haben.
    ASSERT_TRUE(Kontobelasten(db, vortrag, "h", Buchungsmodus::Buchen, test::euro(500)));
    EXPECT_EQ(test::kontowerte(db, vortrag).saldoText, "Haben");
}

} // namespace
