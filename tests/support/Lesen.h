#pragma once

#include "store/Database.h"

#include <QString>
#include <QVariant>

namespace zelo::test {

// Reads for checks in tests. A query that fails fails the running test, so a
// typo in a check's SQL never passes as "no row" or "0".
//   EXPECT_EQ(test::wert(db, "SELECT Name FROM PERSON WHERE PNr = ?", {anna}).toString(), "Schmidt");
//   EXPECT_EQ(test::anzahl(db, "KONTO", "Jahr = ?", {2008}), 3);
QVariant wert(const store::Database &db, const QString &sql, const QVariantList &binds = {});
qint64 anzahl(const store::Database &db, const QString &table, const QString &where = {},
              const QVariantList &binds = {});

} // namespace zelo::test
