/*
 * Exercises the garden and colony rules of the master data against a test database. It covers
 * turning typed garden numbers into keys, validating and storing gardens, refusing deletions,
 * creating and recalculating colonies, and printing the garden and colony lists. Each test builds
 * its rows through the fixture helpers or raw SQL, with "today" fixed at 15.06.2008. Results are
 * checked in two ways: through the returned result's message or field, and by reading the tables
 * back. This shows that a refused call also leaves the tables unchanged.
 */
#include "master/Garten.h"
#include "MitgliedFixture.h"
#include "master/Kolonie.h"
#include "master/TFStammGartenListeDruck.h"
#include "master/TFStammKolonieGaertenDruck.h"
#include "master/TFStammKolonieUebersichtDruck.h"
#include "reports/Layout.h"

using namespace zelo::master;
using zelo::test::MitgliedTest;
namespace store = zelo::store;
namespace reports = zelo::reports;

namespace {

class GartenTest : public MitgliedTest
{
protected:
    // Builds an unsaved garden row whose display name equals its key. Residential area and lease
    // price are filled, so only the fields a test clears or overrides decide whether saving
    // succeeds.
    GartenSatz garten(const QString &gnr, int kolonie, double flaeche)
    {
        GartenSatz g;
        g.gnr = gnr;
        g.gbez = gnr;
        g.kolonie = kolonie;
        g.flaeche = flaeche;
        g.wohnflaeche = 20.0;
        g.pachtpreis = 2;
        return g;
    }
};

} // namespace

// The key of "Neuer Garten": digits right-aligned in nine places, the suffix
// letter in the tenth; only one closing letter counts; trailing blanks are
// not part of the key.
TEST_F(GartenTest, NewGardenNumberFormsTheKeyAndRefusesEmptyLongAndTakenNumbers)
{
    // Each case pairs the typed text with the expected display name and key. "12AB" keeps only the
    // "A", and the nine-digit cases show that a full number gets no padding.
    struct Fall
    {
        const char *eingabe, *gbez, *gnr;
    } faelle[] = {
        {"12", "12", "000000012"},
        {"12b", "12b", "000000012b"},
        {"12AB", "12A", "000000012A"},
        {"12  ", "12", "000000012"},
        {"7Z", "7Z", "000000007Z"},
        {"123456789", "123456789", "123456789"},
        {"123456789a", "123456789a", "123456789a"},
    };
    for (const Fall &fall : faelle) {
        Gartenschluessel s;
        ASSERT_TRUE(Gartennummer_pruefen(db(), QString::fromUtf8(fall.eingabe), &s)) << fall.eingabe;
        EXPECT_EQ(s.gbez, QString::fromUtf8(fall.gbez)) << fall.eingabe;
        EXPECT_EQ(s.gnr, QString::fromUtf8(fall.gnr)) << fall.eingabe;
    }
    // Ordering by key orders by number: 12 before 12a before 100.
    EXPECT_LT(GNr_normieren("12", GNrVariante::Garten).gnr, GNr_normieren("12a", GNrVariante::Garten).gnr);
    EXPECT_LT(GNr_normieren("12a", GNrVariante::Garten).gnr, GNr_normieren("100", GNrVariante::Garten).gnr);

    Gartenschluessel s;
    // Empty and all-blank input both give the missing-number message rather than a bad-field
    // refusal.
    for (const char *leer : {"", "   "})
        EXPECT_EQ(Gartennummer_pruefen(db(), QString::fromUtf8(leer), &s).message, GartenMeldung::NummerFehlt);
    // Eleven characters do not fit the ten-place key, so the refusal names the GNr field.
    EXPECT_EQ(Gartennummer_pruefen(db(), "12345678901", &s).field, "GNr");
    // Once key 000000012 exists, "12" is refused as taken, while "12a" maps to a different key and
    // still passes.
    f.garden("000000012", 1);
    const store::Result r = Gartennummer_pruefen(db(), "12", &s);
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.message.contains("bereits vergeben"));
    EXPECT_TRUE(Gartennummer_pruefen(db(), "12a", &s));
}

TEST_F(GartenTest, SavingChecksAreaResidentialAreaAndColonyInThisOrderAndStoresNothingOnRefusal)
{
    // All three required values are cleared, so each save attempt reveals the next check in line:
    // area, residential area, colony, and then a negative base area.
    GartenSatz g = garten("000000005", 3, 300);
    g.flaeche.reset();
    g.wohnflaeche.reset();
    g.kolonie.reset();
    EXPECT_EQ(Garten_speichern(db(), g, true).field, "Flaeche");
    g.flaeche = 300;
    EXPECT_EQ(Garten_speichern(db(), g, true).message, GartenMeldung::WohnflaecheFehlt);
    // Zero is accepted as a residential area; only a missing value is refused.
    g.wohnflaeche = 0;
    EXPECT_EQ(Garten_speichern(db(), g, true).message, GartenMeldung::KolonieFehlt);
    g.kolonie = 3;
    g.grundflaeche = -1;
    EXPECT_EQ(Garten_speichern(db(), g, true).field, "Grundflaeche");
    // None of the four refusals wrote a row.
    EXPECT_EQ(anzahl("GARTEN"), 0);

    g.grundflaeche = 300;
    ASSERT_TRUE(Garten_speichern(db(), g, true));
    // A newly saved garden starts with tenant, water meter and electricity meter adding up to
    // zero.
    EXPECT_EQ(wert("SELECT Paechter + Wasserzaehler + Stromzaehler FROM GARTEN").toInt(), 0);
    // The same key a second time is refused; nothing changes.
    EXPECT_FALSE(Garten_speichern(db(), garten("000000005", 4, 1), true));
    // The single row still carries colony 3, so the refused duplicate did not overwrite it.
    EXPECT_EQ(wert("SELECT Kolonie FROM GARTEN").toInt(), 3);
}

TEST_F(GartenTest, AreasAndAmountsMustBeNumbersNotBelowZero)
{
    std::optional<double> qm;
    // The comma is read as the decimal separator, giving 350.5.
    EXPECT_TRUE(Flaeche_lesen("350,5", "Flaeche", &qm));
    EXPECT_DOUBLE_EQ(*qm, 350.5);
    // Empty text is accepted and leaves the optional without a value, so a blank area counts as
    // missing rather than as zero.
    EXPECT_TRUE(Flaeche_lesen("", "Flaeche", &qm));
    EXPECT_FALSE(qm.has_value());
    // Negative, non-numeric and multi-separator input are refused, and the refusal names whichever
    // field name was passed in.
    for (const char *falsch : {"-1", "abc", "1,2,3"})
        EXPECT_EQ(Flaeche_lesen(falsch, "Wohnflaeche", &qm).field, "Wohnflaeche") << falsch;
    store::Currency betrag;
    // "25,50" becomes 2550 cents.
    EXPECT_TRUE(Betrag_lesen("25,50", "Wohnpauschal", &betrag));
    EXPECT_EQ(betrag, store::Currency::fromCents(2550));
    EXPECT_FALSE(Betrag_lesen("-3", "Wohnpauschal", &betrag));
}

// Tenant, water meter, electricity meter: the first that applies refuses.
TEST_F(GartenTest, DeletingIsRefusedForTenantWaterMeterAndElectricityMeterInThisOrder)
{
    // Both meter flags are set and a lease exists, so all three refusals apply at once and only
    // the order of checks picks the message.
    const QString gnr = f.garden("000000001", 1);
    setzen("UPDATE GARTEN SET Wasserzaehler = 1, Stromzaehler = 1");
    f.lease(f.member("Abel", "Karl"), gnr);
    EXPECT_EQ(Garten_loeschen(db(), gnr).message, GartenMeldung::HatPaechter);
    // The tenancy row and the garden's tenant flag are both cleared before the next step expects
    // the water-meter refusal.
    setzen("DELETE FROM PAECHTER");
    setzen("UPDATE GARTEN SET Paechter = 0");
    EXPECT_EQ(Garten_loeschen(db(), gnr).message, GartenMeldung::HatWasserzaehler);
    setzen("UPDATE GARTEN SET Wasserzaehler = 0");
    EXPECT_EQ(Garten_loeschen(db(), gnr).message, GartenMeldung::HatStromzaehler);
    // None of the three refusals deleted the garden.
    EXPECT_EQ(anzahl("GARTEN"), 1);
    setzen("UPDATE GARTEN SET Stromzaehler = 0");
    EXPECT_TRUE(Garten_loeschen(db(), gnr));
    EXPECT_EQ(anzahl("GARTEN"), 0);
}

TEST_F(GartenTest, ColoniesAreCreatedForEveryUsedNumberAndCalculated)
{
    f.colony(1, "Am Bach", 0, 1000);
    f.garden("000000001", 1, 300);
    f.garden("000000002", 1, 250.5);
    f.garden("000000003", 7, 100);
    // It is called twice to show that only missing colonies are added. Colony 1 already exists,
    // colony 7 is added on the first call and nothing on the second, leaving two rows.
    ASSERT_TRUE(Kolonien_anlegen(db()));
    ASSERT_TRUE(Kolonien_anlegen(db()));
    EXPECT_EQ(anzahl("KOLONIE"), 2);

    // Colony 1 has gardens of 300 and 250.5. That gives a sum of 550.5 over two gardens and a
    // difference of 1000 - 550.5 = 449.5, dated today.
    const auto b = Kolonie_berechnen(db(), 1, 1000, heute);
    ASSERT_TRUE(b.ok());
    EXPECT_DOUBLE_EQ(b.value.qmSumme, 550.5);
    EXPECT_EQ(b.value.gaerten, 2);
    EXPECT_DOUBLE_EQ(b.value.differenz, 449.5);
    EXPECT_EQ(b.value.berDatum, "15.06.2008");

    // A 21-character text is refused on the Text field.
    EXPECT_EQ(Kolonie_speichern(db(), 1, QString(21, QLatin1Char('x')), 1000).field, "Text");
    // Saving with target 1200 stores a difference of 1200 - 550.5 = 649.5, using the area sum from
    // the passed calculation.
    ASSERT_TRUE(Kolonie_speichern(db(), 1, "Am Teich", 1200, b.value));
    EXPECT_EQ(wert("SELECT Text FROM KOLONIE WHERE KolonieNr = 1").toString(), "Am Teich");
    EXPECT_DOUBLE_EQ(wert("SELECT Differenz FROM KOLONIE WHERE KolonieNr = 1").toDouble(), 649.5);

    // A colony whose gardens are all gone keeps its row and values but is
    // no longer listed.
    setzen("DELETE FROM GARTEN WHERE Kolonie = 1");
    // Colony 1 has no gardens now, but its stored sum stays 550.5 instead of being reset.
    ASSERT_TRUE(Kolonien_neu_berechnen(db(), heute));
    EXPECT_DOUBLE_EQ(wert("SELECT QMSumme FROM KOLONIE WHERE KolonieNr = 1").toDouble(), 550.5);
    // Passing true limits the list to colonies that still have gardens, which leaves only 7;
    // passing false lists both rows.
    const auto liste = Kolonien_lesen(db(), true);
    ASSERT_EQ(liste.value.size(), 1u);
    EXPECT_EQ(liste.value[0].kolonieNr, 7);
    EXPECT_EQ(Kolonien_lesen(db(), false).value.size(), 2u);
}

// "Neu Berechnen" commits after every 20 rows walked, with or without
// gardens, and at the end; a transaction open before is committed first.
TEST_F(GartenTest, RecalculatingFortyFiveColoniesCommitsAfterTheTwentiethFortiethAndLastRow)
{
    // Every third colony gets one garden of 100, so 15 of the 45 colonies have a garden and
    // receive a calculation date.
    for (int nr = 1; nr <= 45; ++nr) {
        f.colony(nr, QStringLiteral("K%1").arg(nr), 0, 500);
        if (nr % 3 == 0)
            f.garden(QStringLiteral("%1").arg(nr, 9, 10, QLatin1Char('0')), nr, 100);
    }
    // A transaction with a pending change is opened before the run. Since the text still reads
    // 'offen' afterwards, the run committed it rather than rolling it back.
    ASSERT_TRUE(db().startTransactionIfNone());
    ASSERT_TRUE(db().exec("UPDATE KOLONIE SET Text = 'offen' WHERE KolonieNr = 2"));

    std::vector<int> commits;
    std::vector<qint64> gerechnet;
    // The callback runs at each commit with the number of rows walked so far, and counts the
    // colonies already stamped with today's date.
    ASSERT_TRUE(Kolonien_neu_berechnen(db(), heute, [&](int zeilen) {
        commits.push_back(zeilen);
        EXPECT_FALSE(db().InTransaction() && zeilen == 45);
        gerechnet.push_back(zelo::test::anzahl(db(), "KOLONIE", "BerDatum = '15.06.2008'"));
    }));
    EXPECT_EQ(commits, (std::vector<int>{20, 40, 45}));
    // After 20 rows, colonies 3 to 18 are stamped (6); after 40 rows, colonies 3 to 39 (13); at
    // the end, all 15.
    EXPECT_EQ(gerechnet, (std::vector<qint64>{6, 13, 15}));
    EXPECT_FALSE(db().InTransaction());
    EXPECT_EQ(wert("SELECT Text FROM KOLONIE WHERE KolonieNr = 2").toString(), "offen");
    // Colony 3's difference is its target of 500 minus its one garden of 100, which is 400. Colony
    // 4 has no garden and gets no date.
    EXPECT_DOUBLE_EQ(wert("SELECT Differenz FROM KOLONIE WHERE KolonieNr = 3").toDouble(), 400.0);
    EXPECT_TRUE(wert("SELECT BerDatum FROM KOLONIE WHERE KolonieNr = 4").toString().isEmpty());
}

TEST_F(GartenTest, ListsPrintTheirLinesAndSums)
{
    const qint64 obmann = f.member("Obst", "Otto");
    f.colony(1, "Am Bach", obmann, 1000);
    f.colony(2, "Am Hang", 0, 500);
    f.garden("000000001", 1, 300.25);
    f.garden("000000002", 1, 200);
    // Garden 2 gets a flat residential fee and garden 1 a tenant, so the lists have a tenant line,
    // a flat fee and one free garden to show.
    setzen("UPDATE GARTEN SET WGBerechnung = 'p', Wohnpauschal = 125000 WHERE GNr = '000000002'");
    f.lease(f.member("Pächter", "Paula"), "000000001");
    ASSERT_TRUE(Kolonien_neu_berechnen(db(), heute));

    reports::Report r;
    // Colony 1's garden list shows the warden in its header, the tenant's name, and an area sum of
    // 300.25 + 200 = 500.25.
    ASSERT_TRUE(TFStammKolonieGaertenDruck::create(t.context(), 1, r));
    QString text = reports::dumpText(reports::layoutReport(r));
    EXPECT_TRUE(text.contains("Kolonie Nr.1      Obmann: Otto Obst")) << text.toStdString();
    EXPECT_TRUE(text.contains("Paula Pächter"));
    EXPECT_TRUE(text.contains("Summe:"));
    EXPECT_TRUE(text.contains("500,25")); // the garden areas
    EXPECT_TRUE(text.contains("12,50"));  // the flat fees

    // The overview sums the targets 1000 + 500 and shows colony 1's difference of 1000 - 500.25.
    ASSERT_TRUE(TFStammKolonieUebersichtDruck::create(t.context(), r));
    text = reports::dumpText(reports::layoutReport(r));
    EXPECT_TRUE(text.contains("Übersicht Kolonien"));
    EXPECT_TRUE(text.contains("1.500,00")); // target areas
    EXPECT_TRUE(text.contains("499,75"));   // 1000 - 500,25; colony 2 never calculated
    EXPECT_TRUE(text.contains("Otto Obst"));

    // With true, only free gardens are listed, so the leased garden of 300,25 is absent while the
    // flat-fee garden appears.
    ASSERT_TRUE(TFStammGartenListeDruck::create(t.context(), true, r));
    text = reports::dumpText(reports::layoutReport(r));
    EXPECT_TRUE(text.contains("Freie Gärten"));
    EXPECT_TRUE(text.contains("pauschal"));
    EXPECT_FALSE(text.contains("300,25"));
}
