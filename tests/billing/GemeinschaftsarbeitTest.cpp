/*
 * Tests the community-work amounts kept for each member and year, the share owed and the work
 * credited. It covers saving and reading them back, parsing typed amounts, giving one share to a
 * whole group of members, removing empty rows and the individual amounts stored on the member row.
 * The fixture's f creates persons and members, and anzahl and wert query the tables directly.
 */
#include "BillingFixture.h"

#include "billing/Gemeinschaftsarbeit.h"

using namespace zelo::billing;
using zelo::store::Currency;
using zelo::test::euro;

namespace {

class GemeinschaftsarbeitTest : public zelo::test::BillingTest
{
protected:
    // Reads the row of member pnr for year jahr, Jahr unless given; vorhanden is false while no
    // row exists.
    Arbeit arbeit(qint64 pnr, int jahr = Jahr) { return Arbeit_lesen(db(), jahr, pnr).value; }
};

TEST_F(GemeinschaftsarbeitTest, ShareAndCreditAreKeptPerMemberAndYearAndNeverNegative)
{
    const qint64 anna = f.member("Schmidt", "Anna");
    EXPECT_FALSE(arbeit(anna).vorhanden);
    ASSERT_TRUE(Arbeit_speichern(db(), Jahr, anna, euro(50), euro(80)).ok);
    // This row is for the following year, so the count below sees two rows for Anna. Saving the
    // same year again replaces the amounts rather than adding a row.
    ASSERT_TRUE(Arbeit_speichern(db(), Jahr + 1, anna, euro(10), Currency()).ok);
    EXPECT_EQ(arbeit(anna).anteil, euro(50));
    EXPECT_EQ(arbeit(anna).geleistet, euro(80));
    // What the invoice bills: negative when more work was done than owed.
    EXPECT_EQ(arbeit(anna).anteil - arbeit(anna).geleistet, euro(-30));
    ASSERT_TRUE(Arbeit_speichern(db(), Jahr, anna, euro(60), euro(80)).ok);
    EXPECT_EQ(anzahl("ARBEIT", "PNr = ?", {anna}), 2);
    EXPECT_EQ(arbeit(anna).anteil, euro(60));

    // A refused save names the offending field in Result::field and leaves the stored 60
    // untouched, as the last check shows.
    const Result negativ = Arbeit_speichern(db(), Jahr, anna, euro(-5), Currency());
    EXPECT_FALSE(negativ.ok);
    EXPECT_EQ(negativ.field, "Anteil");
    EXPECT_EQ(Arbeit_speichern(db(), Jahr, anna, Currency(), euro(-1)).field, "Geleistet");
    EXPECT_EQ(arbeit(anna).anteil, euro(60));
}

TEST_F(GemeinschaftsarbeitTest, TypedAmountsAreCheckedAsTheFieldsTakeThem)
{
    struct Fall
    {
        const char *text;
        bool ok;
        double wert;
    };
    // Empty text is taken as zero, and the decimal comma and thousands dot are read. A negative
    // number, letters, a lone minus and an eleven-digit number are refused.
    const Fall faelle[] = {{"", true, 0},     {"12,5", true, 12.5}, {"1.234,56", true, 1234.56}, {"-3", false, 0},
                           {"abc", false, 0}, {"-", false, 0},      {"99999999999", false, 0}};
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.text);
        Currency c;
        const Result r = Arbeitsbetrag_aus_Text(QString::fromUtf8(fall.text), "Anteil", &c);
        EXPECT_EQ(r.ok, fall.ok) << r.message.toStdString();
        if (fall.ok) {
            EXPECT_EQ(c, euro(fall.wert));
        }
    }
    // Individual amounts may be credits.
    Currency c;
    // Unlike work amounts, which refuse "-3", an individual amount may be negative; a refusal
    // names the field passed in.
    EXPECT_TRUE(Individualbetrag_aus_Text("-12,50", "BetragInd1", &c).ok);
    EXPECT_EQ(c, euro(-12.5));
    EXPECT_EQ(Individualbetrag_aus_Text("x", "BetragInd2", &c).field, "BetragInd2");
}

TEST_F(GemeinschaftsarbeitTest, SharesGoToTheChosenGroupAndKeepTheCredits)
{
    const qint64 aktiv = f.member("Aktiv", "A", "a");
    const qint64 foerdernd = f.member("Foerdernd", "F", "f");
    const qint64 partner = f.member("Partner", "E", "e");
    const qint64 frei = f.member("Frei", "B", "-");
    f.person("Keinmitglied", "K", "a");
    f.markDeleted(f.member("Geloescht", "G", "a"));
    ASSERT_TRUE(Arbeit_speichern(db(), Jahr, aktiv, euro(10), euro(20)).ok);

    int n = 0;
    // Only the member with key "a" is in the Aktiv group; its existing row takes the share 40 and
    // keeps the credit 20.
    ASSERT_TRUE(Anteile_zuweisen(db(), Jahr, euro(40), Arbeitsgruppe::Aktiv, &n).ok);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(arbeit(aktiv).anteil, euro(40));
    EXPECT_EQ(arbeit(aktiv).geleistet, euro(20));
    EXPECT_FALSE(arbeit(foerdernd).vorhanden);

    ASSERT_TRUE(Anteile_zuweisen(db(), Jahr, euro(30), Arbeitsgruppe::Alle, &n).ok);
    // Alle reaches the members of all four keys but neither the person without a member row nor
    // the one marked deleted. The year still has four rows, so Aktiv's row was updated, not
    // duplicated.
    EXPECT_EQ(n, 4);
    for (qint64 p : {aktiv, foerdernd, partner, frei})
        EXPECT_EQ(arbeit(p).anteil, euro(30));
    EXPECT_EQ(anzahl("ARBEIT", "Jahr = ?", {Jahr}), 4);

    // Deleting the only member with key "-" leaves Beitragsfrei empty, which is refused with the
    // message rather than counted as zero.
    db().exec("DELETE FROM PERSON WHERE Beitragsschluessel = '-'");
    EXPECT_EQ(Anteile_zuweisen(db(), Jahr, euro(30), Arbeitsgruppe::Beitragsfrei, &n).message,
              QStringLiteral("Keine Mitglieder ausgewählt!"));
    EXPECT_FALSE(Anteile_zuweisen(db(), Jahr, euro(-30), Arbeitsgruppe::Alle, &n).ok);
}

// Anna's empty rows go for both years, including the one three years back; Bert's survives through
// its credit 5.
TEST_F(GemeinschaftsarbeitTest, CleaningUpRemovesRowsWithoutAmountsOfEveryYear)
{
    const qint64 anna = f.member("Schmidt", "Anna");
    const qint64 bert = f.member("Meier", "Bert");
    ASSERT_TRUE(Arbeit_speichern(db(), Jahr, anna, Currency(), Currency()).ok);
    ASSERT_TRUE(Arbeit_speichern(db(), Jahr - 3, anna, Currency(), Currency()).ok);
    ASSERT_TRUE(Arbeit_speichern(db(), Jahr, bert, Currency(), euro(5)).ok);
    ASSERT_TRUE(Arbeit_aufraeumen(db()).ok);
    EXPECT_EQ(anzahl("ARBEIT"), 1);
    EXPECT_TRUE(arbeit(bert).vorhanden);
}

TEST_F(GemeinschaftsarbeitTest, IndividualAmountsStayWithTheMember)
{
    const qint64 anna = f.member("Schmidt", "Anna");
    Individualbetraege w;
    w.betrag[0] = euro(15);
    w.text[0] = QStringLiteral("Schlüssel");
    w.betrag[4] = euro(-7.5);
    // "Gutschrift Hecke" plus 60 characters makes 76, and the text read back is cut to 50.
    w.text[4] = QStringLiteral("Gutschrift Hecke") + QString(60, QLatin1Char('x'));
    ASSERT_TRUE(Individualbetraege_speichern(db(), anna, w).ok);
    const Individualbetraege gelesen = Individualbetraege_lesen(db(), anna).value;
    EXPECT_EQ(gelesen.betrag[0], euro(15));
    EXPECT_EQ(gelesen.betrag[4], euro(-7.5));
    EXPECT_TRUE(gelesen.betrag[2].isZero());
    EXPECT_EQ(gelesen.text[4].size(), 50);
    EXPECT_EQ(wert("SELECT BetragInd3 FROM MITGLIED WHERE MNr = ?", {anna}).toLongLong(), 0);

    const qint64 nichtMitglied = f.person("Kein", "Mitglied");
    // Individual amounts live on the member row, so a person without one is refused.
    EXPECT_FALSE(Individualbetraege_speichern(db(), nichtMitglied, w).ok);
}

} // namespace
