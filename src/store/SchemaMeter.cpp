/*
 * Declares the tables of the meter billing. One table of billing settings is shared by both kinds;
 * then water and electricity each get a meter register, readings, billing periods, consumption and
 * bills. addMeterTables is the one entry point and appends to the caller's list. Each helper
 * appends exactly one Table, built from a brace list of name, fields, key columns and named column
 * groups. The per-kind helpers read only the MeterKind, so the water and electricity tables differ
 * only in their names and in the two bill columns for unit price and base share.
 */
#include "Schema.h"

namespace zelo::store {

namespace {

// Water and electricity keep the same tables side by side; the electricity
// tables carry the prefix S where the water tables carry W.
struct MeterKind
{
    QString prefix;        // "W" or "S"
    QString registerTable; // the meter register of the kind
    QString priceField;    // the bill's price per unit: CbmPreis, KwhPreis
    QString baseField;     // the bill's share of the main meter's base amount
};

void addVerbrauchsabrechnung(std::vector<Table> &t)
{
    // The fields in the order the table gets them. The five VPreis columns and Rechnungstext
    // follow below, so the table ends with VPreis1 to VPreis5 and then the memo, 21 fields in all.
    std::vector<Field> fields{str("Kennzeichen", 1, true), str("Bezeichnung", 20),
                              str("Einheit", 10),          str("Abrechnungsverfahren", 1),
                              currency("Grundpreis"),      currency("Umlage"),
                              real("Mehrwertsteuersatz"),  real("Hauptverbrauch"),
                              real("Summenverbrauch"),     real("Schwund"),
                              integer("Anzahl_Zaehler"),   boolean("Jahresrechnung"),
                              real("VorausProzent"),       currency("VorausPauschale"),
                              currency("SchwundPauschale")};
    // i runs from 1 to 5 inclusive, giving VPreis1 to VPreis5.
    for (int i = 1; i <= 5; ++i)
        fields.push_back(currency(QStringLiteral("VPreis%1").arg(i)));
    fields.push_back(memo("Rechnungstext", 240));
    // Keyed by the one-character Kennzeichen; the empty last list gives the table no further
    // column groups.
    t.push_back({"VERBRAUCHSABRECHNUNG", fields, {"Kennzeichen"}, {}});
}

void addMeterRegister(std::vector<Table> &t, const MeterKind &k)
{
    // The register takes the name given in the MeterKind, where the other per-kind tables are
    // prefix plus a suffix. Guthaben and the two BetragInd amounts default to 0, so a row inserted
    // without them starts at zero. There are two lookups, by meter number ZNr and by GNr.
    t.push_back({k.registerTable,
                 {integer("IZNr", true), str("ZBez", 12), str("ZNr", 12), str("GNr", 10),
                  withDefault(currency("Guthaben"), "0"), integer("VPreis"), str("TextInd1", 50), str("TextInd2", 50),
                  withDefault(currency("BetragInd1"), "0"), withDefault(currency("BetragInd2"), "0"),
                  boolean("Geloescht"), integer("ResInt")},
                 {"IZNr"},
                 {{QStringLiteral("iZählernummer"), {"ZNr"}}, {"GNr", {"GNr"}}}});
}

void addReadings(std::vector<Table> &t, const MeterKind &k)
{
    // The name is prefix plus ZAEHLERSTAND, so W gives WZAEHLERSTAND. The second column group
    // takes ZNr, Jahr and Art together, which keeps readings of one meter and year apart by their
    // one-letter kind.
    t.push_back({k.prefix + QStringLiteral("ZAEHLERSTAND"),
                 {integer("ENr", true), integer("ZNr"), str("Ablesedatum", 10), integer("Jahr"), str("Art", 1),
                  real("Stand"), integer("ResInt")},
                 {"ENr"},
                 {{"ZNr", {"ZNr", "ENr"}}, {"iZNrJahr", {"ZNr", "Jahr", "Art"}}}});
}

void addConsumption(std::vector<Table> &t, const MeterKind &k)
{
    // Unlike in the readings, the key ENr here is an autoinc field. ZNrSort holds the meter number
    // as text of up to 12 characters beside the integer ZNr, and iJahrZNrSort orders a year's rows
    // by that text.
    t.push_back({k.prefix + QStringLiteral("VERBRAUCH"),
                 {autoinc("ENr"), integer("ZNr"), str("ZNrSort", 12), integer("Jahr"), integer("Stand_Alt"),
                  integer("Stand_Neu"), real("Verbrauch")},
                 {"ENr"},
                 {{"iZNrJahr", {"ZNr", "Jahr"}}, {"iJahrZNrSort", {"Jahr", "ZNrSort"}}}});
}

void addPeriods(std::vector<Table> &t, const MeterKind &k)
{
    // Each row pairs a billing year AbrJahr with two meter numbers; the only column group is on
    // AbrJahr.
    t.push_back({k.prefix + QStringLiteral("ZEITRAUM"),
                 {autoinc("ENr"), integer("AbrJahr"), integer("Zaehler1"), integer("Zaehler2")},
                 {"ENr"},
                 {{"AbrJahr", {"AbrJahr"}}}});
}

void addBills(std::vector<Table> &t, const MeterKind &k)
{
    // Only the price and base columns come from the MeterKind, so a water bill has CbmPreis and
    // Grund_HWW where an electricity bill has KwhPreis and Grund_HEW. The upgrade list carries a
    // schema step for these two electricity field names. RFNr defaults to 0. The group ZNr spans
    // ZNr, Jahr and RTyp; the group PNr spans PNr and Jahr.
    t.push_back({k.prefix + QStringLiteral("ABRECHNUNG"),
                 {autoinc("RNr"),           integer("ZNr"),
                  str("ZNrSort", 12),       integer("PNr"),
                  integer("Jahr"),          str("RTyp", 3),
                  str("RDatum", 10),        str("Bezeichnung", 60),
                  str("Anrede", 10),        integer("Stand_Alt"),
                  integer("Stand_Neu"),     integer("VerbrTage"),
                  real("Verbrauch"),        real("Schwund"),
                  real("Anteil_Sch"),       real("VerbrSumme"),
                  currency(k.priceField),   currency("NVerbrBetrag"),
                  currency(k.baseField),    currency("NettoBetrag"),
                  real("ProzentS"),         currency("AnteilSteuer"),
                  currency("BruttoBetrag"), currency("Voraus"),
                  currency("Guthaben"),     currency("Schwundpauschale"),
                  str("TextInd1", 50),      str("TextInd2", 50),
                  currency("BetragInd1"),   currency("BetragInd2"),
                  currency("RBetrag"),      withDefault(integer("RFNr"), "0")},
                 {"RNr"},
                 {{"ZNr", {"ZNr", "Jahr", "RTyp"}},
                  {"PNr", {"PNr", "Jahr"}},
                  {"IRFNr", {"RFNr"}},
                  {"iJahrZNrSort", {"Jahr", "ZNrSort"}}}});
}

} // namespace

void addMeterTables(std::vector<Table> &t)
{
    // The shared settings table comes first, then the kinds in list order.
    addVerbrauchsabrechnung(t);
    // Each pass appends five tables, so the list grows by eleven: WASSERZAEHLER, WZAEHLERSTAND,
    // WZEITRAUM, WVERBRAUCH and WABRECHNUNG, then the same with STROMZAEHLER and the prefix S.
    for (const MeterKind &k : {MeterKind{"W", "WASSERZAEHLER", "CbmPreis", "Grund_HWW"},
                               MeterKind{"S", "STROMZAEHLER", "KwhPreis", "Grund_HEW"}}) {
        addMeterRegister(t, k);
        addReadings(t, k);
        // Periods come before consumption here, unlike the order of the helpers above; the
        // resulting list follows this call order.
        addPeriods(t, k);
        addConsumption(t, k);
        addBills(t, k);
    }
}

} // namespace zelo::store
