#pragma once

#include "store/Currency.h"
#include "store/Database.h"
#include "store/Result.h"

#include <vector>

namespace zelo::billing {

using store::Currency;
using store::Database;
using store::Read;
using store::Result;

// The yearly contributions of one contribution class (BEITRAGSSTATUS).
struct Beitragsklasse
{
    QString kennzeichen;
    QString bezeichnung;
    Currency verein; // BeitragVerein
    Currency land;   // BeitragLand ("Verband")
    Currency beitrag1;
    Currency beitrag2;
};

// The classes that pay contributions (all but "-"), in the order of Nummer.
Read<std::vector<Beitragsklasse>> Beitragsklassen_lesen(Database &db);
// Stores the amounts of every given class in one transaction.
Result Beitraege_speichern(Database &db, const std::vector<Beitragsklasse> &klassen);

// Names of the two free contributions and their headings in the charge list.
struct Beitragstexte
{
    QString text1;
    QString text2;
    QString kurztext1;
    QString kurztext2;
};

Read<Beitragstexte> Beitragstexte_lesen(Database &db);
// Gives unnamed free contributions the names "Beitrag 1" / "Beitr.1" and
// "Beitrag 2" / "Beitr.2".
Result Beitragstexte_vorbelegen(Database &db);
// Stores the names; an empty one becomes "Beitrag 1", "Beitrag 2",
// "Beitr. 1" or "Beitr. 2".
Result Beitragstexte_speichern(Database &db, Beitragstexte texte);

} // namespace zelo::billing
