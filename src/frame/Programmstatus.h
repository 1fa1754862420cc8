#pragma once

#include "store/Database.h"
#include "store/Result.h"

#include <QString>

namespace zelo::frame {

// The one PROGRAMMSTATUS row: the business year, the oldest open booking
// year, the calendar year of the last year change, the last year with created
// invoices and the marker of the one-time repair.
struct Programmstatus
{
    bool vorhanden = false; // false while the first initialisation is still to come
    qint64 nr = 0;
    int jahresrechnung = 0;
    int jahresabschluss = 0;
    int kalenderjahr = 0;
    int jErstellung = 0;
    QString resText;
};

// Reads the status row (the first by Nr). A store error is reported in result.
Programmstatus Programmstatus_lesen(store::Database &db, store::Result *result = nullptr);

} // namespace zelo::frame
