#include "Schema.h"

namespace zelo::store {

// Children, relations, special functions and awards of the persons; the board
// and the catalogue of special functions.
void addMasterTables(std::vector<Table> &t)
{
    t.push_back({"KIND",
                 {autoinc("KindNr"), str("Name", 40), str("Vorname", 40), str("GebDat", 10),
                  // A new child starts as a girl until the user chooses otherwise.
                  withDefault(str("Geschlecht", 1), "'w'"), str("Text", 100), integer("RNr")},
                 {"KindNr"},
                 {{"iNameVorname", {"Name", "Vorname"}}, {"iVornameName", {"Vorname", "Name"}}}});

    t.push_back({"BEZIEHUNG",
                 {autoinc("ENr"), integer("PNr"), integer("KindNr"), str("Bezeichnung", 30)},
                 {"ENr"},
                 {{"PNr", {"PNr"}}, {"KindNr", {"KindNr"}}}});

    t.push_back({"FUNKTIONSTRAEGER",
                 {autoinc("ENr"), integer("PNr"), integer("Funktion"), integer("RNr")},
                 {"ENr"},
                 {{"PNr", {"PNr", "Funktion"}}, {"Funktion", {"Funktion"}}}});

    t.push_back({"AUSZEICHNUNG", {autoinc("Nr"), str("Bezeichnung", 50)}, {"Nr"}, {}});

    t.push_back({"AUSZEICHNUNGSTRAEGER",
                 {autoinc("ENr"), integer("PNr", true), integer("Auszeichnung", true)},
                 {"ENr"},
                 {{"PNr", {"PNr"}}, {"Auszeichnung", {"Auszeichnung"}}}});

    t.push_back({"VORSTAND",
                 {autoinc("ENr"), smallint("RangNr"), str("Aufgabe", 50), integer("MNr")},
                 {"ENr"},
                 {{"iRangNr", {"RangNr"}}, {"MNr", {"MNr"}}}});

    t.push_back({"SONDERFUNKTION", {autoinc("Nr"), str("Bezeichnung", 50)}, {"Nr"}, {}});
}

} // namespace zelo::store
