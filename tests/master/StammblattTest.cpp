/*
 * Tests the member record sheet: Stammblatt_der_Person and Stammblaetter_lesen turn database rows
 * into Stammblatt values, and StammblattDruck turns those values into a report whose layout is
 * checked as joined page text. Data is set up through the fixture helpers f and setzen, so every
 * expectation traces back to values written in the same test.
 */
#include "master/Stammblatt.h"
#include "MitgliedFixture.h"
#include "master/Kinder.h"
#include "master/Mitgliedschaft.h"
#include "reports/Layout.h"

using namespace zelo::master;
using zelo::test::MitgliedTest;
namespace reports = zelo::reports;

using StammblattTest = MitgliedTest;

TEST_F(StammblattTest, SheetShowsPersonPartnerChildrenGardenAndMembership)
{
    setzen("INSERT INTO VEREIN (Name) VALUES ('KGV Sonnenschein')");
    const qint64 obmann = f.member("Obmann", "Otto");
    f.colony(4, "Am Bach", obmann);
    const qint64 pnr = f.member("Schmidt", "Anna", "a", "01.03.1990");
    // The IBAN is stored without spaces and is expected back on the print grouped in blocks of
    // four.
    setzen("UPDATE PERSON SET IBAN = 'DE89370400440532013000', GebDat = '02.02.1960' WHERE PNr = ?", {pnr});
    f.lease(pnr, f.garden("000000012", 4, 350.0));
    // The partner is created as a plain person, not a member, so the sheet reports partnerMitglied
    // false and the print says Kein Mitglied.
    const qint64 partner = f.person("Schmidt", "Bernd");
    setzen("UPDATE PERSON SET Geschlecht = 'm' WHERE PNr = ?", {partner});
    f.partnership(pnr, partner, true);
    setzen("UPDATE PARTNERSCHAFT SET Datum = '05.05.1985'");
    Kinddaten k;
    k.name = "Schmidt";
    k.vorname = "Lena";
    k.gebDat = "03.04.1995";
    ASSERT_TRUE(Kind_neu(db(), pnr, k, "Tochter", heute));
    ASSERT_TRUE(Auszeichnung_setzen(db(), pnr, 1));

    // One person gives exactly one sheet; the result carries ok() and the sheets in value.
    const auto blaetter = Stammblatt_der_Person(db(), pnr);
    ASSERT_TRUE(blaetter.ok());
    ASSERT_EQ(blaetter.value.size(), 1u);
    const Stammblatt &s = blaetter.value[0];
    EXPECT_EQ(s.kolonie, "4");
    EXPECT_EQ(s.flaeche, "350 qm");
    // The colony chairman is written first name first, unlike the 'Schmidt, Anna' form on the
    // print.
    EXPECT_EQ(s.obmann, "Otto Obmann");
    EXPECT_EQ(s.partnerUeberschrift, "Partner:");
    EXPECT_EQ(s.partnerVorname, "Bernd");
    EXPECT_TRUE(s.verheiratet);
    EXPECT_FALSE(s.partnerMitglied);
    // Each child becomes one line of name, birth date and relation, separated by tabs.
    EXPECT_EQ(s.kinderzeilen, QStringList{"Schmidt, Lena\t03.04.1995\tTochter"});
    EXPECT_EQ(s.status, "Aktives Mitglied");
    EXPECT_EQ(s.auszeichnung, "Goldene Nadel");
    // The print mark is taken back once the sheet is read.
    EXPECT_EQ(personFeld(pnr, "RNr").toInt(), 0);

    reports::Report report;
    // create reads the sheet itself, unlike build, which takes sheets already read.
    ASSERT_TRUE(StammblattDruck::create(db(), pnr, QDateTime(heute, QTime(9, 0)), report));
    const reports::Layout layout = reports::layoutReport(report);
    ASSERT_EQ(layout.pageCount(), 1);
    const QString text = layout.pages[0].texts().join(QLatin1Char('|'));
    // The texts are joined with '|' so each fragment is searched across the whole page.
    for (const char *teil : {"KGV Sonnenschein", "Schmidt, Anna", "DE89 3704 0044 0532 0130 00", "Schmidt, Bernd",
                             "Verheiratet: Ja   Seit: 05.05.1985", "Schmidt, Lena", "Tochter", "350 qm",
                             "Kein Mitglied", "Goldene Nadel", "Ort, Datum", "Unterschrift"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(teil))) << teil;
}

TEST_F(StammblattTest, ApplicantWithoutPartnerOrGardenShowsTheApplicationAndBlanks)
{
    // Created with f.person, so there is no garden and no partner; the application date and remark
    // are the only extra data.
    const qint64 pnr = f.person("Bewerber", "Berta", "b");
    setzen("UPDATE PERSON SET BDatum = '01.05.2008', Bemerkung = 'wartet auf Garten' WHERE PNr = ?", {pnr});
    const auto blaetter = Stammblatt_der_Person(db(), pnr);
    ASSERT_EQ(blaetter.value.size(), 1u);
    EXPECT_FALSE(blaetter.value[0].garten);
    EXPECT_TRUE(blaetter.value[0].bewerber());

    const reports::Layout layout =
        reports::layoutReport(StammblattDruck::build(blaetter.value, {}, QDateTime(heute, QTime(9, 0))));
    const QString text = layout.pages[0].texts().join(QLatin1Char('|'));
    EXPECT_TRUE(text.contains("Bewerbung vom:|01.05.2008|wartet auf Garten"));
    EXPECT_TRUE(text.contains("Partner:|Nein"));
    EXPECT_FALSE(text.contains("Auszeichnung:"));
    // Without a garden no area is printed, so 'qm' must be absent.
    EXPECT_FALSE(text.contains("qm"));
}

TEST_F(StammblattTest, EveryMarkedPersonGetsAPageOfItsOwn)
{
    const qint64 a = f.member("A", "A");
    const qint64 b = f.member("B", "B");
    f.markDeleted(f.member("C", "C"));
    // B gets the lowest mark, A the next and the deleted C the highest; reading must skip C and
    // order by mark, so B comes first.
    setzen("UPDATE PERSON SET RNr = CASE PNr WHEN ? THEN 2 WHEN ? THEN 1 ELSE 3 END", {a, b});
    const auto blaetter = Stammblaetter_lesen(db());
    ASSERT_EQ(blaetter.value.size(), 2u);
    EXPECT_EQ(blaetter.value[0].pnr, b);
    // Each sheet starts its own page, giving two pages for two sheets.
    EXPECT_EQ(reports::layoutReport(StammblattDruck::build(blaetter.value, {}, {})).pageCount(), 2);
}
