#pragma once

#include <QString>
#include <QStringList>
#include <ostream>
#include <vector>

namespace zelo::test {

// A data folder as an earlier version of the program left it, built from the
// table definitions that version wrote. Each earlier layout differs from the
// newest one only in the tables named here.
struct Altlayout
{
    const char *name;
    int userVersion;     // PRAGMA user_version it wrote
    bool stromAlteNamen; // SABRECHNUNG with CbmPreis and Grund_HWW
    bool buchungErfasst; // BUCHUNG.Erfasst
    bool personSepa;     // PERSON.IBAN, BIC, Mandatsreferenz, Mandatsdatum
    bool vereinSepa;     // VEREIN.IBAN, BIC, GlaeubigerID
    // The first layout after it had been opened by the versions that added
    // every missing field before renaming: KwhPreis and Grund_HEW empty beside
    // CbmPreis and Grund_HWW, one row per upgrade in VERSION.
    bool spaeterErgaenzt = false;
};

inline void PrintTo(const Altlayout &a, std::ostream *os)
{
    *os << a.name;
}

// Every layout an earlier version wrote, the oldest first.
const std::vector<Altlayout> &Altlayouts();

// Writes the database file of the layout into dataFolder (created if needed)
// with the same rows in each: an electricity bill, a water bill, a person, the
// association, a posting, two payments taken over without kind, the program
// status before the one-time repair, and VERSION as that version left it.
bool Altlayout_anlegen(const QString &dataFolder, const Altlayout &layout, QString *fehler = nullptr);

} // namespace zelo::test
