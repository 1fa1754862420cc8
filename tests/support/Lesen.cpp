/*
 * Test-side read helpers that pass a query to the database and record a non-fatal test failure
 * when the read fails, still returning whatever value the read carries.
 */
#include "Lesen.h"

#include <gtest/gtest.h>

namespace zelo::test {

QVariant wert(const store::Database &db, const QString &sql, const QVariantList &binds)
{
    const store::Read<QVariant> r = db.read(sql, binds);
    if (!r.ok())
        ADD_FAILURE() << r.result.message.toStdString();
    return r.value;
}

qint64 anzahl(const store::Database &db, const QString &table, const QString &where, const QVariantList &binds)
{
    const store::Read<qint64> r = db.readCount(table, where, binds);
    if (!r.ok())
        ADD_FAILURE() << r.result.message.toStdString();
    return r.value;
}

} // namespace zelo::test
