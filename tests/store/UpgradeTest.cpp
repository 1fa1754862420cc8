#include "support/Lesen.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace zelo;

// A data folder written before the SEPA bank data existed gets the new
// columns when it is opened, keeps its persons, and records the step.
TEST(Upgrade, OlderDataFolderGetsTheSepaColumnsAndRecordsTheStep)
{
    test::TestDatabase t;
    store::Database &db = t.db();
    ASSERT_TRUE(db.exec("INSERT INTO PERSON (Name, Vorname) VALUES ('Ohne', 'Iban')"));
    for (const char *spalte : {"IBAN", "BIC", "Mandatsreferenz", "Mandatsdatum"})
        ASSERT_TRUE(db.exec(QStringLiteral("ALTER TABLE PERSON DROP COLUMN %1").arg(QLatin1String(spalte))));
    ASSERT_TRUE(db.exec("PRAGMA user_version=1"));
    db.close();

    ASSERT_TRUE(db.open(t.dataFolder()));
    EXPECT_EQ(test::wert(db, "PRAGMA user_version").toInt(), store::Database::StoreVersion);
    ASSERT_TRUE(db.exec("UPDATE PERSON SET IBAN = 'DE89370400440532013000', BIC = 'COBADEFFXXX', "
                        "Mandatsreferenz = 'M-1', Mandatsdatum = '01.02.2014' WHERE Name = 'Ohne'"));
    EXPECT_EQ(test::wert(db, "SELECT Vorname FROM PERSON WHERE IBAN = 'DE89370400440532013000'").toString(), "Iban");
    EXPECT_EQ(test::anzahl(db, "VERSION", "Stand = '3.01'"), 1);

    // Opening again runs no step twice.
    db.close();
    ASSERT_TRUE(db.open(t.dataFolder()));
    EXPECT_EQ(test::anzahl(db, "VERSION", "Stand = '3.01'"), 1);
}

// A data folder written before the association had SEPA data gets IBAN, BIC
// and the creditor identifier, and keeps its association row.
TEST(Upgrade, OlderDataFolderGetsTheSepaColumnsOfTheAssociation)
{
    test::TestDatabase t;
    store::Database &db = t.db();
    ASSERT_TRUE(db.exec("DELETE FROM VEREIN"));
    ASSERT_TRUE(db.exec("INSERT INTO VEREIN (Name) VALUES ('KGV Alt')"));
    for (const char *spalte : {"IBAN", "BIC", "GlaeubigerID"})
        ASSERT_TRUE(db.exec(QStringLiteral("ALTER TABLE VEREIN DROP COLUMN %1").arg(QLatin1String(spalte))));
    ASSERT_TRUE(db.exec("PRAGMA user_version=2"));
    db.close();

    ASSERT_TRUE(db.open(t.dataFolder()));
    EXPECT_EQ(test::wert(db, "PRAGMA user_version").toInt(), store::Database::StoreVersion);
    ASSERT_TRUE(db.exec("UPDATE VEREIN SET GlaeubigerID = 'DE98ZZZ09999999999', IBAN = 'DE89370400440532013000'"));
    EXPECT_EQ(test::wert(db, "SELECT Name FROM VEREIN WHERE GlaeubigerID = 'DE98ZZZ09999999999'").toString(), "KGV Alt");
    EXPECT_EQ(test::anzahl(db, "VERSION", "Stand = '3.02'"), 1);
    EXPECT_EQ(test::anzahl(db, "VERSION", "Stand = '3.01'"), 0);
}
