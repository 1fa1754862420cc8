/*
 * Reads the status row into a Programmstatus. When the query fails or the table has no row, the
 * defaults come back with vorhanden false, and only result tells those two cases apart.
 */
#include "Programmstatus.h"

#include <QSqlQuery>

namespace zelo::frame {

Programmstatus Programmstatus_lesen(store::Database &db, store::Result *result)
{
    Programmstatus s;
    QSqlQuery q = db.prepare(QStringLiteral("SELECT Nr, Jahresrechnung, Jahresabschluss, Kalenderjahr, JErstellung, "
                                            "ResText FROM PROGRAMMSTATUS ORDER BY Nr"));
    const store::Result r = db.exec(q);
    if (result)
        *result = r;
    // Only the first row by Nr is read, and any further rows are ignored.
    if (!r || !q.next())
        return s;
    s.vorhanden = true;
    s.nr = q.value(0).toLongLong();
    s.jahresrechnung = q.value(1).toInt();
    s.jahresabschluss = q.value(2).toInt();
    s.kalenderjahr = q.value(3).toInt();
    s.jErstellung = q.value(4).toInt();
    s.resText = q.value(5).toString();
    return s;
}

} // namespace zelo::frame
