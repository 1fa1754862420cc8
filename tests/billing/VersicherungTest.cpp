/*
 * Tests the insurance and levy billing functions against a real database: creating an insurance,
 * switching its contribution kind between individual, uniform and tiered, passing a new rate on to
 * the insured members, keeping tiers numbered without gaps, refusing bad input with fixed
 * messages, and keeping names unique within a year. The fixture adds helpers on top of BillingTest
 * that create an insurance, change only its kind, insert insured members straight into
 * MITGLIED_VERSICHERUNG and read an insurance back. Rate changes report to a progress object.
 * ZaehlendeAnzeige records the caption and the number of rows. Beobachter counts, from a second
 * connection, how many updated rows are already committed at each reported row.
 */
#include "BillingFixture.h"

#include "billing/Umlage.h"
#include "billing/Versicherung.h"

#include <QSqlDatabase>
#include <QSqlQuery>

using namespace zelo::billing;
using zelo::store::Currency;
using zelo::test::euro;

namespace {

// Counts the portions a run commits by the bar's rows between them.
class ZaehlendeAnzeige : public zelo::frame::NullProgress
{
public:
    // Caption and text are joined with '|' so one comparison checks both. A uniform rate gives a
    // text such as "Haftpflicht " with nothing after the space, while a tier gives "Haftpflicht C
    // neu".
    void show(const QString &caption, const QString &text) override { titel = caption + QLatin1Char('|') + text; }
    // The run calls this once for each member row it updates, so zeilen is compared with the count
    // the run returns, e.g. 25 for 25 insured members.
    void row() override { ++zeilen; }
    QString titel;
    int zeilen = 0;
};

class VersicherungTest : public zelo::test::BillingTest
{
protected:
    // Uses EXPECT rather than ASSERT because gtest's fatal assertions only work in functions
    // returning void; on failure vnr stays 0. The insurance is created in the fixture's year Jahr
    // with an empty second field.
    qint64 versicherung(const QString &name = QStringLiteral("Haftpflicht"))
    {
        qint64 vnr = 0;
        EXPECT_TRUE(Versicherung_anlegen(db(), Jahr, name, {}, &vnr).ok);
        return vnr;
    }
    void art(qint64 vnr, const QString &a)
    {
        // The name passed is always "Haftpflicht", so calling this on an insurance with another
        // name would also rename it; the tests only call it on insurances named that way.
        const Result r = Versicherung_aendern(db(), vnr, QStringLiteral("Haftpflicht"), {}, a);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
    }
    // n members insured at betrag (in tier staffel, 0 for the uniform rate).
    void versichern(qint64 vnr, int n, Currency betrag, qint64 staffel = 0)
    {
        // Each member gets a fresh record named "Mitglied i" and one row inserted by SQL with RNr
        // 1, bypassing the billing functions, so the test controls the stored amount and tier
        // directly.
        for (int i = 0; i < n; ++i) {
            const qint64 mnr = f.member(QStringLiteral("Mitglied %1").arg(i));
            db().exec("INSERT INTO MITGLIED_VERSICHERUNG (MNr, VNr, StaffelNr, Jahr, Betrag, RNr) "
                      "VALUES (?, ?, ?, ?, ?, 1)",
                      {mnr, vnr, staffel, Jahr, betrag.toVariant()});
        }
    }
    // Only the value is returned; a failed read is not checked here.
    Versicherung lesen(qint64 vnr) { return Versicherung_lesen(db(), vnr).value; }
    ZaehlendeAnzeige anzeige;
};

TEST_F(VersicherungTest, NewInsuranceIsIndividualWithoutRates)
{
    const Versicherung v = lesen(versicherung());
    EXPECT_EQ(v.beitragsart, Beitragsart::Individuell);
    EXPECT_TRUE(v.beitrag.isZero());
    EXPECT_EQ(v.eintrag.slot, 1);
}

TEST_F(VersicherungTest, UniformRateChangeReachesEveryInsuredMember)
{
    const qint64 vnr = versicherung();
    art(vnr, Beitragsart::Einheitlich);
    // The first rate is set before any member is insured, so the later change from 12 to 15 is the
    // one that has rows to pass on.
    ASSERT_TRUE(Beitragssatz_setzen(db(), anzeige, vnr, euro(12)).ok);
    versichern(vnr, 25, euro(12));
    // An individual amount of another insurance stays as it is.
    const qint64 andere = versicherung(QStringLiteral("Unfall"));
    // One member of a second insurance at 7 lets the checks below show that the change touches
    // only rows of vnr.
    versichern(andere, 1, euro(7));

    Aktualisiert n;
    // n gets a value only when the change is passed on; here 25 rows move from 12 to 15.
    ASSERT_TRUE(Beitragssatz_setzen(db(), anzeige, vnr, euro(15), &n).ok);
    ASSERT_TRUE(n.has_value());
    EXPECT_EQ(*n, 25);
    EXPECT_EQ(anzeige.zeilen, 25);
    EXPECT_EQ(anzeige.titel, QStringLiteral("Beitragssätze aktualisieren|Haftpflicht "));
    EXPECT_EQ(anzahl("MITGLIED_VERSICHERUNG", "VNr = ? AND Betrag = ?", {vnr, euro(15).toVariant()}), 25);
    EXPECT_EQ(anzahl("MITGLIED_VERSICHERUNG", "VNr = ? AND Betrag = ?", {andere, euro(7).toVariant()}), 1);
    EXPECT_EQ(wert("SELECT ResInt FROM VERSICHERUNG WHERE VNr = ?", {vnr}).toInt(), 1);

    // The same rate again passes nothing on.
    ASSERT_TRUE(Beitragssatz_setzen(db(), anzeige, vnr, euro(15), &n).ok);
    // An unchanged rate leaves n without a value rather than setting a count of 0.
    EXPECT_FALSE(n.has_value());
}

TEST_F(VersicherungTest, RateNotAboveZeroIsRefused)
{
    const qint64 vnr = versicherung();
    art(vnr, Beitragsart::Einheitlich);
    // Zero and a negative amount are both refused with the same message, so the insurance keeps no
    // uniform rate, which the check below relies on.
    for (const Currency c : {euro(0), euro(-1)}) {
        const Result r = Beitragssatz_setzen(db(), anzeige, vnr, c);
        EXPECT_EQ(r.message, QStringLiteral("Bitte geben Sie einen Beitragssatz größer Null ein."));
    }
    QString meldung;
    // The check returns ok even though it changes the kind; the reason reaches the caller only
    // through meldung, and the kind goes back to individual because no rate above zero was stored.
    ASSERT_TRUE(Beitragsart_nachpruefen(db(), vnr, &meldung).ok);
    EXPECT_EQ(meldung, QStringLiteral("Der einheitliche Beitragssatz ist Null. \n"
                                      "Die Beitragsart wird auf individuell zurückgesetzt!"));
    EXPECT_EQ(lesen(vnr).beitragsart, Beitragsart::Individuell);
}

TEST_F(VersicherungTest, TieredWithoutTiersFallsBackToIndividual)
{
    const qint64 vnr = versicherung();
    art(vnr, Beitragsart::Gestaffelt);
    QString meldung;
    ASSERT_TRUE(Beitragsart_nachpruefen(db(), vnr, &meldung).ok);
    // Only the first line of the message is compared.
    EXPECT_TRUE(meldung.startsWith(QStringLiteral("Es wurden keine Beiträge eingegeben. \n")));
    EXPECT_EQ(lesen(vnr).beitragsart, Beitragsart::Individuell);

    // With a tier the kind stays.
    art(vnr, Beitragsart::Gestaffelt);
    ASSERT_TRUE(Staffel_anlegen(db(), vnr, QStringLiteral("Laube"), euro(20)).ok);
    // Cleared first so the emptiness check sees only what the second call writes.
    meldung.clear();
    ASSERT_TRUE(Beitragsart_nachpruefen(db(), vnr, &meldung).ok);
    EXPECT_TRUE(meldung.isEmpty());
    EXPECT_EQ(lesen(vnr).beitragsart, Beitragsart::Gestaffelt);
}

TEST_F(VersicherungTest, SwitchingKindsDeletesTheRatesTheNewKindDoesNotUse)
{
    const qint64 vnr = versicherung();
    art(vnr, Beitragsart::Gestaffelt);
    ASSERT_TRUE(Staffel_anlegen(db(), vnr, QStringLiteral("Klein"), euro(10)).ok);
    ASSERT_TRUE(Staffel_anlegen(db(), vnr, QStringLiteral("Groß"), euro(20)).ok);

    art(vnr, Beitragsart::Einheitlich);
    // Switching from tiered to uniform deletes both tiers of the insurance.
    EXPECT_EQ(anzahl("STAFFELBEITRAG", "VNr = ?", {vnr}), 0);
    ASSERT_TRUE(Beitragssatz_setzen(db(), anzeige, vnr, euro(12)).ok);

    art(vnr, Beitragsart::Individuell);
    // Switching to individual drops the uniform rate, so the stored rate reads as zero.
    EXPECT_TRUE(lesen(vnr).beitrag.isZero());

    // A rename without a kind change keeps the rates.
    art(vnr, Beitragsart::Einheitlich);
    ASSERT_TRUE(Beitragssatz_setzen(db(), anzeige, vnr, euro(12)).ok);
    // Setting the kind the insurance already has counts as no kind change, so the rate of 12 set
    // just before survives.
    art(vnr, Beitragsart::Einheitlich);
    EXPECT_EQ(lesen(vnr).beitrag, euro(12));
}

TEST_F(VersicherungTest, KindOfAnInsuranceWithMembersStays)
{
    const qint64 vnr = versicherung();
    art(vnr, Beitragsart::Einheitlich);
    ASSERT_TRUE(Beitragssatz_setzen(db(), anzeige, vnr, euro(12)).ok);
    versichern(vnr, 1, euro(12));
    const Result r = Versicherung_aendern(db(), vnr, QStringLiteral("Haftpflicht"), {}, Beitragsart::Individuell);
    // With one member insured the kind change is refused with ArtGesperrtMeldung, and the uniform
    // rate of 12 stays.
    EXPECT_EQ(r.message, ArtGesperrtMeldung);
    EXPECT_EQ(lesen(vnr).beitrag, euro(12));
}

TEST_F(VersicherungTest, TiersStayWithoutGapsAndPassOnTheirAmount)
{
    const qint64 vnr = versicherung();
    art(vnr, Beitragsart::Gestaffelt);
    qint64 a = 0, b = 0, c = 0;
    // Tiers A, B and C get SNr 1, 2 and 3 in the order they are created; a, b and c receive their
    // ENr.
    ASSERT_TRUE(Staffel_anlegen(db(), vnr, QStringLiteral("A"), euro(10), &a).ok);
    ASSERT_TRUE(Staffel_anlegen(db(), vnr, QStringLiteral("B"), euro(20), &b).ok);
    ASSERT_TRUE(Staffel_anlegen(db(), vnr, QStringLiteral("C"), euro(30), &c).ok);
    versichern(vnr, 3, euro(30), c);
    versichern(vnr, 2, euro(10), a);

    ASSERT_TRUE(Staffel_loeschen(db(), b).ok);
    // Deleting B closes the gap: C moves from SNr 3 to 2.
    EXPECT_EQ(wert("SELECT SNr FROM STAFFELBEITRAG WHERE ENr = ?", {c}).toInt(), 2);

    // C still has three insured members, so it cannot be deleted.
    const Result r = Staffel_loeschen(db(), c);
    EXPECT_EQ(r.message,
              QStringLiteral("Dieser Beitragssatz ist noch Mitgliedern zugeordnet.\nLöschen nicht möglich!"));

    Aktualisiert n;
    // Renaming C and changing its amount passes 33 on to C's three members only. A's two members
    // keep 10, and the progress text now carries the tier name.
    ASSERT_TRUE(Staffel_aendern(db(), anzeige, c, QStringLiteral("C neu"), euro(33), &n).ok);
    ASSERT_TRUE(n.has_value());
    EXPECT_EQ(*n, 3);
    EXPECT_EQ(anzeige.titel, QStringLiteral("Beitragssätze aktualisieren|Haftpflicht C neu"));
    EXPECT_EQ(anzahl("MITGLIED_VERSICHERUNG", "Betrag = ?", {euro(33).toVariant()}), 3);
    EXPECT_EQ(anzahl("MITGLIED_VERSICHERUNG", "Betrag = ?", {euro(10).toVariant()}), 2);

    // Moving C by -1 swaps it with the tier before it: C takes SNr 1 and A moves to 2.
    ASSERT_TRUE(Staffel_verschieben(db(), c, -1).ok);
    EXPECT_EQ(wert("SELECT SNr FROM STAFFELBEITRAG WHERE ENr = ?", {c}).toInt(), 1);
    EXPECT_EQ(wert("SELECT SNr FROM STAFFELBEITRAG WHERE ENr = ?", {a}).toInt(), 2);
}

TEST_F(VersicherungTest, BadTiersAreRefused)
{
    const qint64 vnr = versicherung();
    art(vnr, Beitragsart::Gestaffelt);
    struct Fall
    {
        QString name;
        Currency betrag;
        QString meldung;
    };
    // A blank name counts as missing, which shows the name is trimmed before the check. Amounts of
    // 0 and below are refused, and 16 characters are one too many.
    for (const Fall &fall :
         {Fall{QStringLiteral(" "), euro(5), QStringLiteral("Bitte eine Bezeichnung eingeben!")},
          Fall{QStringLiteral("Laube"), euro(0), QStringLiteral("Bitte geben Sie einen Beitrag größer Null ein.")},
          Fall{QStringLiteral("Laube"), euro(-3), QStringLiteral("Bitte geben Sie einen Beitrag größer Null ein.")},
          Fall{QString(16, QLatin1Char('x')), euro(5),
               QStringLiteral("Die Bezeichnung darf höchstens 15 Zeichen lang sein.")}}) {
        EXPECT_EQ(Staffel_anlegen(db(), vnr, fall.name, fall.betrag).message, fall.meldung);
    }
    // None of the refused tiers was stored.
    EXPECT_EQ(anzahl("STAFFELBEITRAG"), 0);
    // Fifteen characters are the most a tier name holds, and they are allowed.
    EXPECT_TRUE(Staffel_anlegen(db(), vnr, QString(15, QLatin1Char('x')), euro(5)).ok);
    EXPECT_EQ(anzahl("STAFFELBEITRAG"), 1);
}

TEST_F(VersicherungTest, DeletingATieredInsuranceRemovesItsTiers)
{
    const qint64 vnr = versicherung();
    art(vnr, Beitragsart::Gestaffelt);
    ASSERT_TRUE(Staffel_anlegen(db(), vnr, QStringLiteral("A"), euro(10)).ok);
    ASSERT_TRUE(Versicherung_loeschen(db(), vnr).ok);
    EXPECT_EQ(anzahl("STAFFELBEITRAG"), 0);
    EXPECT_EQ(anzahl("VERSICHERUNG"), 0);
}

TEST_F(VersicherungTest, LevyAmountMustBePositiveAndIsReadByMembersDirectly)
{
    // A levy amount of 0 is refused, and no levy row is written.
    EXPECT_EQ(Umlage_anlegen(db(), Jahr, QStringLiteral("Wegebau"), {}, euro(0)).message,
              QStringLiteral("Es muss ein Betrag > 0 eingegeben werden!"));
    EXPECT_EQ(anzahl("UMLAGE"), 0);
    qint64 unr = 0;
    ASSERT_TRUE(Umlage_anlegen(db(), Jahr, QStringLiteral("Wegebau"), {}, euro(25), &unr).ok);
    const qint64 mnr = f.member(QStringLiteral("Muster"));
    // This insert gives the member no amount of its own. The member's levy amount comes from
    // UMLAGE through the join below, so the change to 30 reaches the member without any pass-on
    // run.
    db().exec("INSERT INTO MITGLIED_UMLAGE (MNr, UNr, Jahr, RNr) VALUES (?, ?, ?, 1)", {mnr, unr, Jahr});
    ASSERT_TRUE(Umlage_aendern(db(), unr, QStringLiteral("Wegebau"), {}, euro(30)).ok);
    const auto liste = Umlagen_lesen(db(), Jahr);
    ASSERT_EQ(liste.value.size(), 1u);
    EXPECT_EQ(liste.value[0].betrag, euro(30));
    // stored() gives the raw integer kept in the table, which is what the SQL value is compared
    // with.
    EXPECT_EQ(wert("SELECT u.Betrag FROM MITGLIED_UMLAGE m JOIN UMLAGE u ON u.UNr = m.UNr WHERE m.MNr = ?", {mnr})
                  .toLongLong(),
              euro(30).stored());
}

} // namespace

namespace {

// Watches from a second connection how many rows are committed each time the
// run reports a row.
class Beobachter : public zelo::frame::NullProgress
{
public:
    Beobachter(const QString &datei, zelo::store::Currency betrag) : m_betrag(betrag)
    {
        // A second, separately named SQLite connection to the same file sees only rows that other
        // connections have committed, so row() measures commits rather than updates.
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("beobachter"));
        m_db.setDatabaseName(datei);
        m_db.open();
    }
    ~Beobachter() override
    {
        // The handle is reset before removeDatabase because Qt keeps the connection and warns
        // while any QSqlDatabase object still refers to it.
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("beobachter"));
    }
    void row() override
    {
        // Counts the rows that already carry the new amount at the moment the run reports a row.
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("SELECT count(*) FROM MITGLIED_VERSICHERUNG WHERE Betrag = ?"));
        q.addBindValue(m_betrag.toVariant());
        q.exec();
        q.next();
        festgeschrieben.push_back(q.value(0).toInt());
    }
    std::vector<int> festgeschrieben;

private:
    QSqlDatabase m_db;
    zelo::store::Currency m_betrag;
};

TEST_F(VersicherungTest, RateChangeCommitsInTenths)
{
    const qint64 vnr = versicherung();
    art(vnr, Beitragsart::Einheitlich);
    ASSERT_TRUE(Beitragssatz_setzen(db(), anzeige, vnr, euro(12)).ok);
    versichern(vnr, 25, euro(12));
    int n = 0;
    {
        // The database file lies in the test's data folder. The block closes the observer's
        // connection before the remaining checks and before the fixture tears the database down.
        Beobachter beobachter(t.dataFolder() + QStringLiteral("/zelo.db"), euro(15));
        // BeitraegeNeu is called directly with tier 0, the uniform rate, and reports to the
        // observer instead of the counting bar.
        ASSERT_TRUE(BeitraegeNeu(db(), beobachter, vnr, 0, euro(15), &n).ok);
        // 25 rows in portions of 25 / 10 = 2: after row k the rows of the
        // finished portions before it are committed.
        ASSERT_EQ(beobachter.festgeschrieben.size(), 25u);
        // Trace: at row 3, (3 - 1) / 2 * 2 = 2, so the first portion of two rows is committed. At
        // row 25 the count is 24; the last row is committed only after the final report, as the
        // total of 25 below shows.
        for (int k = 1; k <= 25; ++k)
            EXPECT_EQ(beobachter.festgeschrieben[size_t(k - 1)], (k - 1) / 2 * 2) << k;
    }
    EXPECT_EQ(n, 25);
    EXPECT_EQ(anzahl("MITGLIED_VERSICHERUNG", "Betrag = ?", {euro(15).toVariant()}), 25);
}

} // namespace

TEST_F(VersicherungTest, OneYearHoldsEachNameOnceForInsurancesAndLevies)
{
    const qint64 haftpflicht = versicherung(QStringLiteral("Haftpflicht"));
    const qint64 laube = versicherung(QStringLiteral("Laube"));
    // The clash message names the year of the insurance.
    const QString schon = QStringLiteral("Die Bezeichnung „Haftpflicht“ gibt es im Jahr %1 schon.").arg(Jahr);
    // The duplicate is found regardless of case and surrounding blanks, and the error points at
    // the field Bezeichnung.
    for (const QString &name : {QStringLiteral("Haftpflicht"), QStringLiteral(" haftpflicht ")}) {
        const Result r = Versicherung_anlegen(db(), Jahr, name, {});
        EXPECT_EQ(r.field, QStringLiteral("Bezeichnung")) << name.toStdString();
        EXPECT_TRUE(r.message.startsWith(QStringLiteral("Die Bezeichnung „"))) << r.message.toStdString();
    }
    EXPECT_EQ(Versicherung_aendern(db(), laube, QStringLiteral("Haftpflicht"), {}, Beitragsart::Individuell).message,
              schon);
    // An insurance may keep its own name while its other fields change; the Result is checked
    // through its conversion to bool.
    EXPECT_TRUE(Versicherung_aendern(db(), haftpflicht, QStringLiteral("Haftpflicht"), QStringLiteral("HP"),
                                     Beitragsart::Individuell));
    // The same name is accepted in the following year, so names need to be unique only within a
    // year.
    EXPECT_TRUE(Versicherung_anlegen(db(), Jahr + 1, QStringLiteral("Haftpflicht"), {}).ok);
    EXPECT_EQ(anzahl("VERSICHERUNG", "Jahr = ?", {Jahr}), 2);

    ASSERT_TRUE(Umlage_anlegen(db(), Jahr, QStringLiteral("Wegebau"), {}, euro(20)).ok);
    // Levies follow the same rule in their own table: the second "Wegebau" is refused on
    // Bezeichnung, and only one row exists.
    EXPECT_EQ(Umlage_anlegen(db(), Jahr, QStringLiteral("Wegebau"), {}, euro(30)).field, QStringLiteral("Bezeichnung"));
    EXPECT_EQ(anzahl("UMLAGE", "Jahr = ?", {Jahr}), 1);
}
