/*
 * Shared base for the member tests. It owns a test database, a fixture helper that writes into it,
 * and a fixed "today", plus small helpers to read one value, count rows and run a statement. The
 * program status is written with 2008 in three places and 2007 in the fourth.
 */
#pragma once

#include "support/Fixtures.h"
#include "support/Lesen.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QVariant>
#include <gtest/gtest.h>

namespace zelo::test {

// A data folder with a program status whose invoice year is open (no display
// mode) and "today" fixed at 15.06.2008.
class MitgliedTest : public ::testing::Test
{
protected:
    static constexpr int Jahr = 2008;
    // Members are built in declaration order (heute, then t, then f), so all three exist before
    // this body runs. f must stay declared after t because it is built from t's database.
    MitgliedTest()
    {
        f.programStatus(Jahr, Jahr, Jahr, Jahr - 1);
        t.setToday(heute);
    }

    store::Database &db() { return t.db(); }
    QVariant wert(const QString &sql, const QVariantList &binds = {}) { return test::wert(t.db(), sql, binds); }
    QVariant personFeld(qint64 pnr, const QString &feld)
    {
        return wert(QStringLiteral("SELECT ") + feld + QStringLiteral(" FROM PERSON WHERE PNr = ?"), {pnr});
    }
    qint64 anzahl(const QString &table, const QString &where = {}, const QVariantList &binds = {})
    {
        return test::anzahl(t.db(), table, where, binds);
    }
    // A failing ASSERT here returns only from this helper; the calling test records the failure
    // and goes on.
    void setzen(const QString &sql, const QVariantList &binds = {}) { ASSERT_TRUE(t.db().exec(sql, binds)); }

    const QDate heute{2008, 6, 15};
    TestDatabase t;
    Fixtures f{t.db()};
};

} // namespace zelo::test
