/*
 * Appends the tables of invoice texts, insurances, levies and joint work to a caller's vector.
 * addBillingTables is the one exported function. It runs the three local builders first and then
 * adds ARBEIT itself, so the tables land in that order.
 */
#include "Schema.h"

namespace zelo::store {

namespace {

// Texts of one invoice text block, lines 1 to 10.
void addRechnungstext(std::vector<Table> &t)
{
    // The three head columns come first and Zeile1 to Zeile10 follow, 13 columns in all. Jahr and
    // Kennzeichen together form the key, so each text block exists once per year.
    std::vector<Field> fields{integer("Jahr", true), str("Kennzeichen", 1, true), str("Bezeichnung", 40)};
    for (int i = 1; i <= 10; ++i)
        fields.push_back(str(QStringLiteral("Zeile%1").arg(i), 100));
    t.push_back({"RECHNUNGSTEXT", fields, {"Jahr", "Kennzeichen"}, {}});
}

void addInsuranceTables(std::vector<Table> &t)
{
    // VNr numbers rows across all years, while Nummer and VRNr count within a year, which is why
    // both indexes start with Jahr. Beitrag and ResInt default to 0.
    t.push_back({"VERSICHERUNG",
                 {autoinc("VNr"), integer("Jahr", true), integer("Nummer", true), str("Bezeichnung", 25, true),
                  str("Kurzbezeichnung", 8, true), str("Beitragsart", 1), withDefault(currency("Beitrag"), "0"),
                  integer("VRNr", true), integer("Rechnungsposten"), withDefault(integer("ResInt"), "0")},
                 {"VNr"},
                 {{"iJahrNummer", {"Jahr", "Nummer"}}, {"iJahrVRNr", {"Jahr", "VRNr"}}}});

    // Graded contributions of one insurance. SNr numbers the grades within a VNr, and the index
    // named VNr finds all grades of an insurance.
    t.push_back(
        {"STAFFELBEITRAG",
         {autoinc("ENr"), integer("VNr", true), integer("SNr", true), str("Bezeichnung", 15), currency("Betrag")},
         {"ENr"},
         {{"iVNrSNr", {"VNr", "SNr"}}, {"VNr", {"VNr"}}}});

    t.push_back({"VERSICHERUNGSART", {str("Kennzeichen", 1, true), str("Bezeichnung", 15)}, {"Kennzeichen"}, {}});

    // A member has each insurance at most once; an insurance belongs to one
    // year, so the pair of member and insurance is unique.
    t.push_back({"MITGLIED_VERSICHERUNG",
                 {autoinc("ZNr"), integer("MNr", true), integer("VNr", true), withDefault(integer("StaffelNr"), "0"),
                  smallint("Jahr"), withDefault(currency("Betrag"), "0"), integer("RNr")},
                 {"ZNr"},
                 {{"iJahrRNr", {"Jahr", "MNr", "RNr"}},
                  {"iMNrRNr", {"MNr", "RNr"}},
                  {"iMNrVNr", {"MNr", "VNr"}, true},
                  {"VNr", {"VNr"}}}});
}

void addLevyTables(std::vector<Table> &t)
{
    t.push_back({"UMLAGE",
                 {autoinc("UNr"), integer("Jahr", true), integer("Nummer", true), str("Bezeichnung", 50, true),
                  str("Kurzbezeichnung", 8, true), currency("Betrag"), integer("URNr", true),
                  integer("Rechnungsposten"), withDefault(integer("ResInt"), "0")},
                 {"UNr"},
                 {{"iJahrNummer", {"Jahr", "Nummer"}}, {"iJahrURNr", {"Jahr", "URNr"}}}});

    // Same shape as MITGLIED_VERSICHERUNG without StaffelNr and Betrag. iMNrUNr is flagged true,
    // as iMNrVNr is there.
    t.push_back({"MITGLIED_UMLAGE",
                 {autoinc("ZNr"), integer("MNr"), integer("UNr"), smallint("Jahr"), integer("RNr")},
                 {"ZNr"},
                 {{"iJahrRNr", {"Jahr", "MNr", "RNr"}},
                  {"iMNrRNr", {"MNr", "RNr"}},
                  {"iMNrUNr", {"MNr", "UNr"}, true},
                  {"UNr", {"UNr"}}}});
}

} // namespace

void addBillingTables(std::vector<Table> &t)
{
    addRechnungstext(t);
    addInsuranceTables(t);
    addLevyTables(t);

    // One row per member and year; empty amounts are kept as 0.
    t.push_back({"ARBEIT",
                 {autoinc("ENr"), integer("Jahr"), integer("PNr", true), withDefault(currency("Anteil"), "0"),
                  withDefault(currency("Geleistet"), "0"), currency("ResCurr")},
                 {"ENr"},
                 {{"PNr", {"PNr", "Jahr"}, true}}});
}

} // namespace zelo::store
