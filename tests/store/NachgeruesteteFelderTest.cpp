#include "support/Lesen.h"
#include "support/TestDatabase.h"

#include "store/Currency.h"

#include <gtest/gtest.h>

using namespace zelo;

// A data folder written before a table gained a field is opened with that
// field added: existing rows get the field's default, or stay empty where it
// has none.
TEST(Database, OeffnenFuegtNeueFelderMitIhremVorgabewertHinzu)
{
    test::TestDatabase t;
    store::Database &db = t.db();
    ASSERT_TRUE(db.exec("INSERT INTO KONTO (KNr, Jahr, Bezeichnung, Steuerschluessel, Abgeschlossen) "
                        "VALUES (1200, 2024, 'Bank', '0', 0)"));
    ASSERT_TRUE(db.exec("INSERT INTO BUCHUNG (Jahr, Betrag) VALUES (2024, 10000)"));
    ASSERT_TRUE(db.exec("ALTER TABLE KONTO DROP COLUMN EBWert"));
    ASSERT_TRUE(db.exec("ALTER TABLE BUCHUNG DROP COLUMN Erfasst"));
    db.close();

    ASSERT_TRUE(db.open(t.dataFolder()));
    EXPECT_EQ(test::wert(db, "SELECT EBWert FROM KONTO WHERE KNr = 1200").toLongLong(), 0);
    EXPECT_TRUE(test::wert(db, "SELECT Erfasst FROM BUCHUNG").isNull());
    ASSERT_TRUE(db.exec("INSERT INTO KONTO (KNr, Jahr, Bezeichnung, Steuerschluessel, Abgeschlossen) "
                        "VALUES (1201, 2024, 'Bank 2', '0', 0)"));
    EXPECT_EQ(test::wert(db, "SELECT EBWert FROM KONTO WHERE KNr = 1201").toLongLong(), 0);
}
