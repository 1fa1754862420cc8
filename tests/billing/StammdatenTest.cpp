/*
 * Checks the non-UI functions behind the master data screens. These cover price rounding and
 * parsing, currency amount parsing, contribution classes and their free names, and the invoice
 * texts of each year. Each test works on the fixture's database and reads results back either
 * through the module's reading functions or with SQL. A failure comes back as a Result whose field
 * names the rejected column and whose message is the text shown to the user.
 */
#include "BillingFixture.h"

#include "billing/Beitraege.h"
#include "billing/Pacht.h"
#include "billing/Rechnungstexte.h"

using namespace zelo::billing;
using zelo::test::euro;

namespace {

using StammdatenTest = zelo::test::BillingTest;

TEST_F(StammdatenTest, PricesKeepFourSignificantDigits)
{
    // Rounding keeps four significant digits. 1.23456 becomes 1.235. 0.123456 becomes 0.1235,
    // because leading zeros do not count. 12.5 and 0 stay as they are.
    const std::pair<double, double> faelle[] = {{1.23456, 1.235}, {0.123456, 0.1235}, {12.5, 12.5}, {0, 0}};
    for (const auto &[eingabe, gespeichert] : faelle)
        EXPECT_DOUBLE_EQ(Preis_runden(eingabe), gespeichert) << eingabe;

    Pachtpreise p;
    p.pacht = {1.23456, 0.123456, 0, 2};
    p.wohnpreis = 3.14159;
    p.grundsteuerpreis = 0.05;
    // Saving applies the same rounding, as the values read back show: the house price 3.14159
    // returns as 3.142.
    ASSERT_TRUE(Pachtpreise_speichern(db(), p).ok);
    const Pachtpreise gelesen = Pachtpreise_lesen(db()).value;
    EXPECT_DOUBLE_EQ(gelesen.pacht[0], 1.235);
    EXPECT_DOUBLE_EQ(gelesen.pacht[1], 0.1235);
    EXPECT_DOUBLE_EQ(gelesen.pacht[2], 0);
    EXPECT_DOUBLE_EQ(gelesen.wohnpreis, 3.142);
    // The text form of 1.235 is padded to four decimals and uses a comma.
    EXPECT_EQ(Preis_als_Text(gelesen.pacht[0]), QStringLiteral("1,2350"));
}

TEST_F(StammdatenTest, PriceAndAmountTextsAreChecked)
{
    double preis = -1;
    // An empty text is accepted as zero. preis starts at -1 so that the overwrite is visible.
    EXPECT_TRUE(Preis_aus_Text(QString(), QStringLiteral("Pachtpreis1"), &preis).ok);
    EXPECT_EQ(preis, 0);
    EXPECT_TRUE(Preis_aus_Text(QStringLiteral("1,5"), QStringLiteral("Pachtpreis1"), &preis).ok);
    EXPECT_EQ(preis, 1.5);
    // A price is typed in German form as every number: "1.5" is refused, "1.234,5" is 1234.5.
    EXPECT_TRUE(Preis_aus_Text(QStringLiteral("1.234,5"), QStringLiteral("Pachtpreis1"), &preis).ok);
    EXPECT_EQ(preis, 1234.5);
    // Letters, a negative value, 1000000 and an English decimal point are all refused. Each
    // failure names the field that was passed in, here Wohnpreis.
    for (const QString &falsch :
         {QStringLiteral("abc"), QStringLiteral("-1"), QStringLiteral("1000000"), QStringLiteral("1.5")}) {
        const Result r = Preis_aus_Text(falsch, QStringLiteral("Wohnpreis"), &preis);
        EXPECT_FALSE(r.ok) << falsch.toStdString();
        EXPECT_EQ(r.field, QStringLiteral("Wohnpreis"));
    }
    zelo::store::Currency betrag;
    // Amounts follow the same rules: an empty text is zero, thousands separators are accepted, and
    // negative values and words are refused.
    EXPECT_TRUE(Betrag_aus_Text(QStringLiteral(""), QStringLiteral("BeitragLand"), &betrag).ok);
    EXPECT_TRUE(betrag.isZero());
    EXPECT_TRUE(Betrag_aus_Text(QStringLiteral("12,50"), QStringLiteral("BeitragLand"), &betrag).ok);
    EXPECT_EQ(betrag, euro(12.5));
    EXPECT_TRUE(Betrag_aus_Text(QStringLiteral("5.230,00"), QStringLiteral("BeitragLand"), &betrag).ok);
    EXPECT_EQ(betrag, euro(5230));
    EXPECT_FALSE(Betrag_aus_Text(QStringLiteral("-3"), QStringLiteral("BeitragLand"), &betrag).ok);
    EXPECT_FALSE(Betrag_aus_Text(QStringLiteral("zwölf"), QStringLiteral("BeitragLand"), &betrag).ok);
}

TEST_F(StammdatenTest, ContributionClassesLeaveOutTheClassWithoutContribution)
{
    // Only four classes come back, in this order.
    auto klassen = Beitragsklassen_lesen(db()).value;
    QStringList kennzeichen;
    for (const Beitragsklasse &k : klassen)
        kennzeichen << k.kennzeichen;
    EXPECT_EQ(kennzeichen, (QStringList{"a", "f", "e", "b"}));
    // The first class is 'a', so its Verein amount is the one checked in BEITRAGSSTATUS below.
    klassen[0].verein = euro(48);
    klassen[0].land = euro(6.5);
    ASSERT_TRUE(Beitraege_speichern(db(), klassen).ok);
    EXPECT_EQ(wert("SELECT BeitragVerein FROM BEITRAGSSTATUS WHERE Kennzeichen = 'a'").toLongLong(), euro(48).stored());
    // A negative amount in any class makes the whole save fail, and the failure names the column
    // Beitrag2.
    klassen[1].beitrag2 = euro(-1);
    EXPECT_EQ(Beitraege_speichern(db(), klassen).field, QStringLiteral("Beitrag2"));
}

TEST_F(StammdatenTest, FreeContributionNamesHaveDefaults)
{
    // Defaults are written first: long names take the form "Beitrag n" and short names "Beitr.n"
    // without a blank.
    ASSERT_TRUE(Beitragstexte_vorbelegen(db()).ok);
    Beitragstexte t = Beitragstexte_lesen(db()).value;
    EXPECT_EQ(t.text1, QStringLiteral("Beitrag 1"));
    EXPECT_EQ(t.kurztext2, QStringLiteral("Beitr.2"));
    // The names dialog fills emptied names with a blank before the digit.
    t.text2 = QStringLiteral("Wasserumlage");
    t.kurztext1.clear();
    // Saving fills the emptied short name with a default, as the read-back below shows.
    ASSERT_TRUE(Beitragstexte_speichern(db(), t).ok);
    t = Beitragstexte_lesen(db()).value;
    EXPECT_EQ(t.text2, QStringLiteral("Wasserumlage"));
    EXPECT_EQ(t.kurztext1, QStringLiteral("Beitr. 1"));
    // A short name of ten characters is refused, and the failure names its column.
    t.kurztext2 = QStringLiteral("neun Zeich");
    EXPECT_EQ(Beitragstexte_speichern(db(), t).field, QStringLiteral("KurztextBeitrag2"));
}

TEST_F(StammdatenTest, InvoiceTextsOfAYearAreCreatedOnceAndBlankLinesStoredEmpty)
{
    ASSERT_TRUE(Rechnungstexte_anlegen(db(), Jahr).ok);
    // A second call for the same year succeeds without adding rows: the list below still holds
    // only four names.
    ASSERT_TRUE(Rechnungstexte_anlegen(db(), Jahr).ok);
    auto texte = Rechnungstexte_lesen(db(), Jahr).value;
    QStringList namen;
    for (const Rechnungstext &t : texte)
        namen << t.bezeichnung;
    EXPECT_EQ(namen, (QStringList{"Anlagen", "Überweisung", "Lastschrift", "Unterzeichner"}));

    texte[1].zeilen[0] = QStringLiteral("Bitte überweisen Sie bis zum 31.03.");
    // A second line of blanks is stored as an empty string.
    texte[1].zeilen[1] = QStringLiteral("   ");
    ASSERT_TRUE(
        Rechnungstexte_speichern(db(), Jahr, {QStringLiteral("Gemeinschaftsarbeit"), QStringLiteral("GemArb")}, texte)
            .ok);
    EXPECT_EQ(wert("SELECT Zeile2 FROM RECHNUNGSTEXT WHERE Jahr = ? AND Kennzeichen = 'u'", {Jahr}).toString(),
              QString());
    EXPECT_EQ(wert("SELECT Zeile1 FROM RECHNUNGSTEXT WHERE Jahr = ? AND Kennzeichen = 'u'", {Jahr}).toString(),
              QStringLiteral("Bitte überweisen Sie bis zum 31.03."));
    // Only the year passed in gets rows; the next year has none.
    EXPECT_EQ(anzahl("RECHNUNGSTEXT", "Jahr = ?", {Jahr + 1}), 0);

    // Empty texts for community work and over-long lines are refused.
    EXPECT_EQ(Rechnungstexte_speichern(db(), Jahr, {QString(), QStringLiteral("GemArb")}, texte).field,
              QStringLiteral("TextGemArbeit"));
    // A blank short text counts as empty and gets its own message, separate from the long-text
    // check.
    EXPECT_EQ(Rechnungstexte_speichern(db(), Jahr, {QStringLiteral("GA"), QStringLiteral(" ")}, texte).message,
              QStringLiteral("Bitte geben Sie ein Überschrift für Gemeinschaftsarbeit ein!"));
    // An 81-character fourth line in the first text is refused, and the failure names Zeile4.
    texte[0].zeilen[3] = QString(81, QLatin1Char('x'));
    EXPECT_EQ(Rechnungstexte_speichern(db(), Jahr, {QStringLiteral("GA"), QStringLiteral("GA")}, texte).field,
              QStringLiteral("Zeile4"));
}

} // namespace
