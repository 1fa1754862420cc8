#pragma once

#include "Zaehlerart.h"
#include "store/Currency.h"
#include "store/Database.h"

#include <vector>

namespace zelo::billing {

// A meter as the hub lists it, with everything its detail panel shows.
struct Zaehlerliste
{
    qint64 izNr = 0;
    QString zbez, znr, gnr, gbez;
    int kolonie = 0;
    QString name, vorname; // the garden's tenant
    store::Currency guthaben;
    int vpreis = 1;
    QString text1, text2;
    store::Currency betrag1, betrag2;
    QString jDatum; // last yearly reading
    double jStand = 0;
    QString zDatum; // last intermediate reading
    double zStand = 0;
    QString jRechnung; // date of the last bill that is not intermediate
    QString zRechnung; // date of the last intermediate bill
};

// The meters not deleted, ordered by their sortable number, in one read.
store::Read<std::vector<Zaehlerliste>> Zaehlerliste_lesen(const store::Database &db, const Zaehlerart &art);

// Gardens without a meter of the kind, for the new-meter dialog: GNr and GBez.
store::Read<std::vector<std::pair<QString, QString>>> Gaerten_ohne_Zaehler(const store::Database &db,
                                                                           const Zaehlerart &art);

// Persons the search offers (active, supporting or free of contributions, not
// deleted) by name, with the garden they lease.
struct Suchperson
{
    qint64 pnr = 0;
    QString name, vorname, gbez;
};
store::Read<std::vector<Suchperson>> Suchpersonen_lesen(const store::Database &db);

// The meter of the person's garden; a failure names why there is none
// ("Kein Pächter, d.h. keine Wasserabrechnung!", "Kein Garten zugeordnet!",
// "Kein Wasserzähler zugeordnet!").
store::Read<qint64> Zaehler_suchen(const store::Database &db, const Zaehlerart &art, qint64 pnr);

} // namespace zelo::billing
