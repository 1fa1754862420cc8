/*
 * Tests fixing a year's closing procedure ("b" or "e"). Fixing it confirms the year's control row,
 * opens that procedure's four tax accounts, points the four tax keys at them and removes unused
 * accounts of the procedure it replaces. The fixture writes control rows with its own SQL and
 * reads KONTO and STEUERSCHLUESSEL back directly, so each test checks stored state as well as
 * returned results. Later tests cover the refusal once tax has been posted, the message for a
 * missing tax account, and the years and account texts offered for selection.
 */
#include "KontenFixture.h"

#include "accounting/Abschlusssteuerung.h"

#include <QSqlQuery>
#include <map>

using namespace zelo;
using namespace zelo::accounting;

namespace {

// The booking year most tests work in; Jahr + 1 and Jahr + 5 stand for other years whose rows must
// stay apart from it.
constexpr int Jahr = 2026;

class Abschlusssteuerung : public ::testing::Test
{
protected:
    // Writes a control row directly, bypassing Abschlussverfahren_festlegen, so a test can start
    // from any mix of the confirmed and posted flags; both booleans are stored as 0 or 1.
    void abschluss(int jahr, const char *typ, bool bestaetigt, bool gebucht)
    {
        ASSERT_TRUE(t.db().exec("INSERT INTO ABSCHLUSSSTEUERUNG (Jahr, Abschlusstyp, Bestaetigt, Gebucht) "
                                "VALUES (?, ?, ?, ?)",
                                {jahr, QString::fromLatin1(typ), bestaetigt ? 1 : 0, gebucht ? 1 : 0}));
    }

    // KNr -> SaldoText of the accounts of the year among the tax accounts of
    // both procedures.
    std::map<int, QString> steuerkonten(int jahr)
    {
        std::map<int, QString> konten;
        // Filters on the eight account numbers of both procedures, so an account of either
        // procedure left behind shows up in the map while the year's other accounts are ignored.
        QSqlQuery q = t.db().prepare("SELECT KNr, SaldoText FROM KONTO WHERE Jahr = ? AND KNr IN "
                                     "(1571, 1576, 1771, 1776, 9701, 9702, 9703, 9704)");
        q.addBindValue(jahr);
        EXPECT_TRUE(q.exec());
        while (q.next())
            konten[q.value(0).toInt()] = q.value(1).toString();
        return konten;
    }

    // Kennzeichen -> (Kontonr, KNr of KontonrIntern) of the four tax keys.
    std::map<QString, std::pair<int, int>> schluessel()
    {
        std::map<QString, std::pair<int, int>> s;
        // The LEFT JOIN keeps a key whose internal account no longer exists; its KNr then reads as
        // 0 through toInt on a null value. Kennzeichen '0' is left out, which leaves the four tax
        // keys.
        QSqlQuery q = t.db().prepare("SELECT s.Kennzeichen, s.Kontonr, k.KNr FROM STEUERSCHLUESSEL s "
                                     "LEFT JOIN KONTO k ON k.IKNr = s.KontonrIntern WHERE s.Kennzeichen <> '0'");
        EXPECT_TRUE(q.exec());
        while (q.next())
            s[q.value(0).toString()] = {q.value(1).toInt(), q.value(2).toInt()};
        return s;
    }

    // A failed read records a test failure without stopping the test, and whatever value the read
    // carries is still returned.
    Abschlussstand stand(int jahr)
    {
        const store::Read<Abschlussstand> s = Abschlussstand_lesen(t.db(), jahr);
        EXPECT_TRUE(s.ok());
        return s.value;
    }

    test::TestDatabase t;
};

// Clearing both tables on each pass means the second pass also starts without accounts, so both
// passes must produce the same four accounts.
TEST_F(Abschlusssteuerung, FestlegenBestaetigtUndEroeffnetDieVierSteuerkonten)
{
    // A year without its row gets one; an unconfirmed "b" is confirmed as it is.
    for (bool zeileVorhanden : {false, true}) {
        SCOPED_TRACE(zeileVorhanden);
        ASSERT_TRUE(t.db().exec("DELETE FROM ABSCHLUSSSTEUERUNG"));
        ASSERT_TRUE(t.db().exec("DELETE FROM KONTO"));
        if (zeileVorhanden)
            abschluss(Jahr, "b", false, false);
        // Before the call neither case reads as confirmed: a missing row and a stored 0 give the
        // same answer.
        EXPECT_FALSE(stand(Jahr).bestaetigt);
        ASSERT_TRUE(Abschlussverfahren_festlegen(t.db(), Jahr, "b"));

        const Abschlussstand s = stand(Jahr);
        EXPECT_TRUE(s.vorhanden);
        EXPECT_TRUE(s.bestaetigt);
        EXPECT_FALSE(s.gebucht);
        EXPECT_EQ(s.verfahren, "b");
        // Input-tax accounts are assets (Soll), output-tax accounts liabilities (Haben).
        EXPECT_EQ(steuerkonten(Jahr),
                  (std::map<int, QString>{{1571, "Soll"}, {1576, "Soll"}, {1771, "Haben"}, {1776, "Haben"}}));
        // Accounts are opened only for the year passed, not for the next one.
        EXPECT_EQ(steuerkonten(Jahr + 1), (std::map<int, QString>{}));
        // Under "b", keys 1 and 2 point at the output-tax accounts 1776 and 1771, and keys 3 and 4
        // at the input-tax accounts 1576 and 1571.
        EXPECT_EQ(schluessel(),
                  (std::map<QString, std::pair<int, int>>{
                      {"1", {1776, 1776}}, {"2", {1771, 1771}}, {"3", {1576, 1576}}, {"4", {1571, 1571}}}));
        EXPECT_EQ(test::wert(t.db(), "SELECT Bezeichnung FROM KONTO WHERE Jahr = ? AND KNr = 1576", {Jahr}).toString(),
                  "Abziehbare Vorsteuer 19 %");
    }
    // Confirming again opens nothing twice.
    ASSERT_TRUE(Abschlussverfahren_festlegen(t.db(), Jahr, "b"));
    // After the loop KONTO holds only the last pass's accounts, so a count of four shows that the
    // repeated call added no duplicate.
    EXPECT_EQ(test::anzahl(t.db(), "KONTO", "Jahr = ?", {Jahr}), 4);
}

TEST_F(Abschlusssteuerung, WechselLoeschtNurUngenutzteSteuerkontenDesFrueherenVerfahrens)
{
    abschluss(Jahr, "b", false, false);
    ASSERT_TRUE(Abschlussverfahren_festlegen(t.db(), Jahr, "b"));
    // 1576 took an opening balance; the other three are untouched.
    ASSERT_TRUE(t.db().exec("UPDATE KONTO SET EBWert = 50000 WHERE Jahr = ? AND KNr = 1576", {Jahr}));
    // The same accounts of another year are none of this year's business.
    ASSERT_TRUE(Abschlussverfahren_festlegen(t.db(), Jahr + 1, "b"));

    // Switching Jahr to "e" opens 9701-9704 and removes 1571, 1771 and 1776, which carried
    // nothing; 1576 stays because it holds an opening balance.
    ASSERT_TRUE(Abschlussverfahren_festlegen(t.db(), Jahr, "e"));
    EXPECT_EQ(stand(Jahr).verfahren, "e");
    EXPECT_EQ(
        steuerkonten(Jahr),
        (std::map<int, QString>{{1576, "Soll"}, {9701, "Haben"}, {9702, "Haben"}, {9703, "Soll"}, {9704, "Soll"}}));
    // Jahr + 1 keeps all four of its "b" accounts.
    EXPECT_EQ(steuerkonten(Jahr + 1).size(), 4u);
    // The keys carry no year, so after the switch they all point at the "e" accounts, whatever
    // procedure other years use.
    EXPECT_EQ(schluessel(), (std::map<QString, std::pair<int, int>>{
                                {"1", {9701, 9701}}, {"2", {9702, 9702}}, {"3", {9703, 9703}}, {"4", {9704, 9704}}}));
    // Each year's tax goes by its own procedure.
    EXPECT_EQ(Steuerkontonummer(t.db(), Jahr, "3").value, 9703);
    // Jahr + 1 is still "b", so key 3 resolves to 1576 there, while the same key gives 9703 in
    // Jahr.
    EXPECT_EQ(Steuerkontonummer(t.db(), Jahr + 1, "3").value, 1576);
    EXPECT_EQ(Steuerkontonummer(t.db(), Jahr + 5, "2").value, 1771) << "a year without row counts as \"b\"";
}

TEST_F(Abschlusssteuerung, NachSteuerbuchungNurNochBestaetigen)
{
    // The row is marked as posted but not confirmed, which is the state the refusal guards.
    abschluss(Jahr, "b", false, true);
    const store::Result r = Abschlussverfahren_festlegen(t.db(), Jahr, "e");
    EXPECT_EQ(r.message, "Steuerkonten bereits bebucht, nur Anzeige möglich!");
    // The refused change confirms nothing, opens no account and leaves no transaction open.
    EXPECT_FALSE(stand(Jahr).bestaetigt);
    EXPECT_EQ(steuerkonten(Jahr).size(), 0u);
    EXPECT_FALSE(t.db().InTransaction());

    // The procedure as it is can still be confirmed, so the year does not
    // stay locked out of the posting screens.
    ASSERT_TRUE(Abschlussverfahren_festlegen(t.db(), Jahr, "b"));
    EXPECT_TRUE(stand(Jahr).bestaetigt);
    EXPECT_EQ(stand(Jahr).verfahren, "b");
}

TEST_F(Abschlusssteuerung, FehlendesSteuerkontoWirdMitNummerNameUndWegGenannt)
{
    // The year is confirmed under "b" but has no KONTO rows, so the account 1576 behind key 3 is
    // missing.
    abschluss(Jahr, "b", true, false);
    const store::Result r = Steuerkonto_pruefen(t.db(), Jahr, "3");
    EXPECT_FALSE(r);
    // Besides the message, the result names the field Steuerschluessel.
    EXPECT_EQ(r.field, "Steuerschluessel");
    EXPECT_TRUE(r.message.startsWith(
        "Das Steuerkonto 1576 „Abziehbare Vorsteuer 19 %“ ist im Buchungsjahr 2026 nicht eingerichtet."))
        << r.message.toStdString();
    EXPECT_TRUE(r.message.contains("„Abschlußverfahren“")) << r.message.toStdString();

    test::kontoAnlegen(t.db(), Jahr, 1576);
    EXPECT_TRUE(Steuerkonto_pruefen(t.db(), Jahr, "3"));
    EXPECT_TRUE(Steuerkonto_pruefen(t.db(), Jahr, "0")) << "no tax, no tax account";
}

TEST_F(Abschlusssteuerung, JahreDerAuswahlUndTexteDerSteuerkonten)
{
    abschluss(2020, "b", true, false);
    abschluss(Jahr + 1, "e", false, false);
    // Here the result holds the years of both rows plus the year passed in, in ascending order,
    // although Jahr itself has no row.
    EXPECT_EQ(Abschlussjahre(t.db(), Jahr).value, (std::vector<int>{2020, Jahr, Jahr + 1}));

    test::kontoAnlegen(t.db(), Jahr + 1, 9703);
    // Only 9703 exists in Jahr + 1, so the entry for it at index 2 is marked present and the first
    // entry is not.
    const store::Read<std::vector<Steuerkontozuordnung>> konten = Steuerkonten_lesen(t.db(), Jahr + 1, "e");
    ASSERT_TRUE(konten.ok());
    ASSERT_EQ(konten.value.size(), 4u);
    EXPECT_EQ(konten.value[2].schluesselText, "Vorsteuer voll 19 %");
    EXPECT_EQ(konten.value[2].kNr, 9703);
    EXPECT_EQ(konten.value[2].bezeichnung, "Vorsteuer 19 % (EAÜ)");
    EXPECT_TRUE(konten.value[2].vorhanden);
    EXPECT_FALSE(konten.value[0].vorhanden);
}

} // namespace
