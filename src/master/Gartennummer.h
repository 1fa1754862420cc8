#pragma once

#include <QString>

namespace zelo::master {

// Which screen reads the typed garden number. The member screen takes only a
// lower-case letter as the suffix of a number ("12a"); the garden screen takes
// any letter from "A" upwards, so that "12B" is a garden of its own there.
enum class GNrVariante { Mitglied, Garten };

// The garden number as shown (GBez) and as stored key (GNr). The key holds the
// digits right-aligned in nine places and the suffix letter in the tenth, so
// that ordering by key orders by number and 12 comes before 12a. Trailing
// blanks carry no meaning in keys; both texts are returned without them.
struct Gartenschluessel
{
    QString gbez;
    QString gnr;
    bool leer() const { return gnr.isEmpty(); }
};

// Turns a typed garden number into its key: "12" gives 000000012, "12a"
// gives 000000012a, and "12ab" is read as "12a" (only the first letter of a
// closing run of letters counts). A text of blanks only gives the empty key.
Gartenschluessel GNr_normieren(const QString &eingabe, GNrVariante variante);

} // namespace zelo::master
