#pragma once

#include "store/Database.h"
#include "store/Result.h"

#include <QString>

namespace zelo::master {

using store::Read;
using store::Result;

// The association's own record (the one VEREIN row) as the association
// screen keeps it.
struct Vereinsdaten
{
    QString name;
    QString kurzname;
    QString strasse;
    QString plz;
    QString ort;
    QString bankname;
    QString blz;
    QString kontonr;
    QString absender;
    bool jahresrechnungskopf = false;
    QString iban;
    QString bic;
    QString glaeubigerId;
};

// The association's record; an empty record when the row does not exist yet.
Read<Vereinsdaten> Verein_lesen(store::Database &db);

// Checks in the order of the screen: postcode (five digits), bank name (at
// most 27 characters), bank code, account number, short name (at most 27),
// IBAN, BIC, creditor identifier. v receives the stored forms of IBAN, BIC
// and creditor identifier.
Result Verein_pruefen(Vereinsdaten &v);
// Checks and stores the record (creating the row when there is none) in the
// open transaction, or in one of its own.
Result Verein_speichern(store::Database &db, Vereinsdaten v);

} // namespace zelo::master
