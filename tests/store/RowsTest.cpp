/*
 * Checks store::insertRow against the table definitions, checks the defaults of new person and
 * garden rows, and checks that the test::Fixtures helpers build linked members, partners,
 * colonies, gardens and leases in one test database.
 */
#include "support/Fixtures.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zelo;

TEST(Rows, InsertChecksColumnsAgainstTheTableDefinition)
{
    test::TestDatabase t;
    qint64 id = 0;
    // The new row's id is written through the pointer; the first row of the empty PROTOKOLL table
    // gets 1.
    EXPECT_TRUE(store::insertRow(t.db(), "PROTOKOLL", {{"Text", "eins"}}, &id));
    EXPECT_EQ(id, 1);
    // A name that is no field of the table never reaches SQL text.
    const store::Result r = store::insertRow(t.db(), "PROTOKOLL", {{"Text) VALUES ('x'); DROP TABLE PERSON; --", "y"}});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains("Unbekanntes Feld"));
    EXPECT_FALSE(store::insertRow(t.db(), "GIBTESNICHT", {{"Text", "y"}}).ok);
    // PERSON still being listed shows that nothing in the rejected name was run as SQL.
    EXPECT_TRUE(t.db().tableNames().contains("PERSON"));
}

TEST(Rows, NewPersonAndGardenGetTheStoreDefaults)
{
    test::TestDatabase t;
    test::Fixtures f(t.db());
    ASSERT_TRUE(t.db().exec("INSERT INTO PERSON (Name) VALUES ('Neu')"));
    // Joining the six columns with || compares all the defaults in one string: a dash, then five
    // zeros.
    EXPECT_EQ(test::wert(t.db(), "SELECT Beitragsschluessel || Mitglied || Partner || Kinder || Rechnung || Geloescht "
                                 "FROM PERSON WHERE Name = 'Neu'")
                  .toString(),
              "-00000");
    // The garden row below names colony 1, which is created here.
    f.colony(1, "Am Bach");
    ASSERT_TRUE(t.db().exec("INSERT INTO GARTEN (GNr, Kolonie, Flaeche) VALUES ('1', 1, 200)"));
    EXPECT_EQ(test::wert(t.db(), "SELECT Paechter || Wasserzaehler || Stromzaehler FROM GARTEN").toString(), "000");
}

TEST(Rows, FixturesBuildMembersGardensAndLeases)
{
    test::TestDatabase t;
    test::Fixtures f(t.db());
    const qint64 anna = f.member("Schmidt", "Anna");
    const qint64 bernd = f.person("Schmidt", "Bernd", "e");
    f.partnership(anna, bernd);
    f.colony(1, "Am Bach", anna);
    f.lease(anna, f.garden("12", 1, 350.0));
    EXPECT_EQ(test::anzahl(t.db(), "MITGLIED", "MNr = ?", {anna}), 1);
    // partnership marks both Anna and Bernd, so two persons carry Partner = 1.
    EXPECT_EQ(test::anzahl(t.db(), "PERSON", "Partner = 1"), 2);
    EXPECT_EQ(test::wert(t.db(), "SELECT Paechter FROM GARTEN WHERE GNr = '12'").toInt(), 1);
}
