#pragma once

#include "frame/Allgemein.h"
#include "store/Database.h"
#include "store/Result.h"

#include <QSqlQuery>
#include <QVariantList>
#include <cmath>

// Small pieces the meter-billing runs share: binding a prepared statement and
// the exact integer arithmetic of the bill amounts.
namespace zelo::billing::rechnen {

// Binds the values in order and runs the prepared statement.
inline store::Result ausfuehren(const store::Database &db, QSqlQuery &q, const QVariantList &binds)
{
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds.at(i));
    return db.exec(q);
}

// n / d rounded half away from zero; 0 for d = 0.
inline qint64 geteiltGerundet(__int128 n, __int128 d)
{
    if (d == 0)
        return 0;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const __int128 betrag = n < 0 ? -n : n;
    const __int128 q = (betrag + d / 2) / d;
    return qint64(n < 0 ? -q : q);
}

// A percentage as ten-thousandths of a percent, so that 7 % and 16,5 % are exact.
inline qint64 prozentE4(double prozent)
{
    return std::llround(prozent * 10000.0);
}

// A quantity (cbm, kWh) in hundredths, rounded to two places first.
inline qint64 hundertstel(double menge)
{
    return std::llround(frame::Runden(menge, 2) * 100.0);
}

} // namespace zelo::billing::rechnen
