#pragma once

#include "store/Database.h"

#include <QString>
#include <vector>

namespace zelo::accounting {

// One account of a year with what the chart of accounts shows about it:
// its framework data with the texts of the codes, its tax key and its
// statement item. Accounts whose group is missing show empty framework data.
struct KontenplanZeile
{
    qint64 ikNr = 0;
    int kNr = 0;
    int jahr = 0;
    QString bezeichnung;
    bool hatDefinition = false;
    bool pflegbar = false;
    QString kontenart, kontenartText;
    QString kontenstatus, kontenstatusText;
    QString steuerart, steuerartText;
    QString nutzungsschluessel, nutzungText;
    QString steuerschluessel, steuerschluesselText;
    double prozent = 0.0;
    bool automatisch = false;
    // The ERGEBNISPOSTEN name for a result account, the VERMOEGENSPOSTEN name
    // for a balance-sheet account.
    QString posten;

    // "Ändern" is offered for maintainable ranges, usable fixed definitions
    // and tax accounts; "Abgleich Kontenrahmen" for fixed definitions.
    bool aenderbar() const;
    bool abgleichbar() const { return hatDefinition && !pflegbar; }
    // The tax key's name with its percentage ("Vorsteuer voll 19 %").
    QString steuerText() const;
};

// The accounts of a year ordered by account number, read in one query.
store::Read<std::vector<KontenplanZeile>> KontenplanZeilen(const store::Database &db, int jahr);

// The row of the nearest account: the first whose number is not smaller
// than kNr, else the last; -1 for an empty list.
int Kontenplan_suchen(const std::vector<KontenplanZeile> &zeilen, int kNr);

// The closing procedure of a year as the chart of accounts names it, from
// the year's ABSCHLUSSSTEUERUNG row.
store::Read<QString> Abschlussverfahren_text(const store::Database &db, int jahr);

// The association's name (VEREIN.Name), empty without a row.
store::Read<QString> Vereinsname_lesen(const store::Database &db);

} // namespace zelo::accounting
