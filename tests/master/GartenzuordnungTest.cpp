/*
 * Tests leasing a garden to a person by typed number or by key, the list of free gardens, the
 * details shown for the person's garden, and the realignment of the GARTEN tenant flags with the
 * PAECHTER rows. Each lease call replaces the person's single PAECHTER row, and the GARTEN flag
 * follows the garden leased last. A refusal comes back as a result whose message, field and
 * message kind the screen uses for its dialog.
 */
#include "master/Gartenzuordnung.h"
#include "MitgliedFixture.h"
#include "master/Personpruefung.h"

using namespace zelo::master;
using zelo::test::MitgliedTest;
namespace frame = zelo::frame;

using GartenzuordnungTest = MitgliedTest;

TEST_F(GartenzuordnungTest, TypedNumbersFindTheirGardens)
{
    f.garden("000000012", 1);
    f.garden("000000012a", 1);
    const qint64 pnr = f.member("Paechter", "P");
    struct Case
    {
        QString eingabe;
        QString gnr;
    };
    // A trailing blank, extra suffix letters and a leading blank still lead to the existing keys.
    const Case cases[] = {{"12", "000000012"}, {"12a ", "000000012a"}, {"12ab", "000000012a"}, {" 12", "000000012"}};
    for (const Case &c : cases) {
        ASSERT_TRUE(Garten_zuordnen(db(), pnr, c.eingabe)) << c.eingabe.toStdString();
        EXPECT_EQ(Garten_der_Person(db(), pnr).value.gnr, c.gnr);
        // The person keeps exactly one tenancy while the garden changes.
        EXPECT_EQ(anzahl("PAECHTER", "MNr = ?", {pnr}), 1);
    }
    // Only the garden leased now carries the tenant flag.
    EXPECT_EQ(wert("SELECT Paechter FROM GARTEN WHERE GNr = '000000012'").toInt(), 1);
    EXPECT_EQ(wert("SELECT Paechter FROM GARTEN WHERE GNr = '000000012a'").toInt(), 0);
}

TEST_F(GartenzuordnungTest, RefusesUnknownNumbersLeasedGardensAndNonMembers)
{
    const qint64 pnr = f.member("Neu", "N");
    // With no gardens at all, the refusal is shown as information rather than as an error.
    Result r = Garten_zuordnen(db(), pnr, "12");
    EXPECT_EQ(r.message, "Es sind noch keine Gärten eingerichtet!");
    EXPECT_EQ(Meldungsart(r), frame::Dialogs::Kind::Information);

    f.garden("000000012", 1);
    const qint64 anderer = f.member("O'Hara", "A");
    f.lease(anderer, "000000012");
    // An unknown number names the GNr field, so the screen can put the cursor back there.
    r = Garten_zuordnen(db(), pnr, "13");
    EXPECT_EQ(r.message, "Gartennummer existiert nicht!");
    EXPECT_EQ(r.field, "GNr");
    r = Garten_zuordnen(db(), pnr, "12");
    // The refusal for a leased garden names the current tenant, apostrophe included.
    EXPECT_EQ(r.message, "Garten bereits an Paechter O'Hara vergeben!");
    EXPECT_EQ(Meldungsart(r), frame::Dialogs::Kind::Information);
    // Upper-case suffixes are read as part of the number here.
    f.garden("000000014B", 1);
    EXPECT_EQ(Garten_zuordnen(db(), pnr, "14B").message, "Gartennummer existiert nicht!");

    // A person created with class "b" is not a member, so leasing is refused and neither person
    // gets a tenancy.
    const qint64 bewerber = f.person("Bewerber", "B", "b");
    f.garden("000000015", 1);
    r = Garten_zuordnen(db(), bewerber, "15");
    EXPECT_TRUE(r.message.startsWith("Keine Änderungen möglich!"));
    EXPECT_EQ(anzahl("PAECHTER", "MNr IN (?, ?)", {pnr, bewerber}), 0);
}

TEST_F(GartenzuordnungTest, FreeGardensListTheOwnGardenAndRemovingFreesIt)
{
    const qint64 pnr = f.member("Paechter", "P");
    EXPECT_EQ(Freie_Gaerten(db(), pnr).result.message, "Es sind noch keine Gärten eingerichtet!");
    f.garden("000000001", 1);
    f.lease(f.member("Anderer", "A"), "000000001");
    // When every garden is leased to someone else, the list is refused with its own message.
    EXPECT_EQ(Freie_Gaerten(db(), pnr).result.message, "Es ist kein Garten mehr frei!");

    f.garden("000000002", 2);
    // This leases by key rather than by typed number.
    ASSERT_TRUE(Garten_zuordnen_schluessel(db(), pnr, "000000002"));
    f.garden("000000003", 2);
    // The person's own garden is listed together with the truly free one, in key order.
    const auto frei = Freie_Gaerten(db(), pnr);
    ASSERT_TRUE(frei.ok());
    ASSERT_EQ(frei.value.size(), 2u);
    EXPECT_EQ(frei.value[0].gnr, "000000002");
    EXPECT_EQ(frei.value[1].gnr, "000000003");

    // A blank number removes the lease and clears the garden's tenant flag.
    ASSERT_TRUE(Garten_zuordnen(db(), pnr, " "));
    EXPECT_FALSE(Garten_der_Person(db(), pnr).found);
    EXPECT_EQ(wert("SELECT Paechter FROM GARTEN WHERE GNr = '000000002'").toInt(), 0);
}

TEST_F(GartenzuordnungTest, GardenShowsColonyAndWarden)
{
    const qint64 obmann = f.member("Obmann", "Otto");
    f.colony(3, "Am Bach", obmann);
    const qint64 pnr = f.member("Paechter", "P");
    f.lease(pnr, f.garden("000000007", 3, 412.5));
    // The person's garden comes with its colony's text and its warden's first name, alongside the
    // area.
    const auto g = Garten_der_Person(db(), pnr);
    ASSERT_TRUE(g.found);
    EXPECT_EQ(g.value.gbez, "000000007");
    EXPECT_EQ(g.value.kolonie, 3);
    EXPECT_EQ(g.value.kolonieText, "Am Bach");
    EXPECT_EQ(g.value.obmannVorname, "Otto");
    EXPECT_DOUBLE_EQ(g.value.flaeche, 412.5);
}

TEST_F(GartenzuordnungTest, OpeningSetsEveryTenantFlagFromTheTenancies)
{
    f.garden("000000001", 1);
    f.garden("000000002", 1);
    setzen("INSERT INTO PAECHTER (MNr, GNr) VALUES (1, '000000001')");
    setzen("UPDATE GARTEN SET Paechter = 1 WHERE GNr = '000000002'");
    // The flags are rebuilt from the tenancy rows: garden 1 has a tenancy and gets 1, while garden
    // 2 has none and its stale 1 is cleared.
    ASSERT_TRUE(Paechterkennzeichen_abgleichen(db()));
    EXPECT_EQ(wert("SELECT Paechter FROM GARTEN WHERE GNr = '000000001'").toInt(), 1);
    EXPECT_EQ(wert("SELECT Paechter FROM GARTEN WHERE GNr = '000000002'").toInt(), 0);
}
