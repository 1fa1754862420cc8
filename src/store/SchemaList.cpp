#include "Schema.h"

namespace zelo::store {

void addListTables(std::vector<Table> &t)
{
    // Work table of the birthday and anniversary list, refilled for every list.
    t.push_back({"FEIER",
                 {integer("Tag"), integer("Monat"), str("Datum", 10), str("Text", 80), str("Monatbez", 10)},
                 {},
                 {{"iMonatTag", {"Monat", "Tag"}}}});

    // Work table of the applicant list; Datum holds the application date as a
    // sortable date.
    t.push_back({"SORTTMP",
                 {autoinc("INr"), str("Name", 40), str("Vorname", 40), date("Datum"), integer("ResInt")},
                 {"INr"},
                 {{"iDatumName", {"Datum", "Name", "Vorname"}}}});

    // File names of the deletion protocols, delivered with the data folder.
    t.push_back({"DATEI", {str("LogName", 30, true), str("PhysName", 255)}, {"LogName"}, {}});
}

} // namespace zelo::store
