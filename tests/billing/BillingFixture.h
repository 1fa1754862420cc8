#pragma once

#include "support/Fixtures.h"
#include "support/Lesen.h"
#include "support/TestDatabase.h"

#include "accounting/Kontenpruefung.h"
#include "store/Currency.h"

#include <gtest/gtest.h>

namespace zelo::test {

inline store::Currency euro(double betrag)
{
    return store::Currency::fromDouble(betrag);
}

// A data folder in business year 2024 whose invoices are not being created.
class BillingTest : public ::testing::Test
{
protected:
    static constexpr int Jahr = 2024;

    BillingTest()
    {
        f.programStatus(Jahr, Jahr, Jahr, Jahr - 1);
        if (test::anzahl(db(), QStringLiteral("VEREIN")) == 0)
            db().exec(QStringLiteral("INSERT INTO VEREIN (Name) VALUES ('KGV Test')"));
    }

    ~BillingTest() override
    {
        // Whatever a test did, the books of the year still hold together and
        // no transaction is left open.
        EXPECT_FALSE(db().InTransaction());
        EXPECT_EQ(accounting::Kontenpruefung(db(), Jahr), QStringList());
    }

    store::Database &db() { return t.db(); }
    ScriptedDialogs &dialogs() { return t.dialogs(); }
    frame::AppContext &ctx() { return t.context(); }

    QVariant wert(const QString &sql, const QVariantList &binds = {}) { return test::wert(db(), sql, binds); }
    qint64 anzahl(const QString &table, const QString &where = {}, const QVariantList &binds = {})
    {
        return test::anzahl(db(), table, where, binds);
    }

    TestDatabase t;
    Fixtures f{t.db()};
};

} // namespace zelo::test
