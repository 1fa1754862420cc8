/*
 * Fills the accounting tables of a new data folder with its delivered rows: the code tables, the
 * balance-sheet and result statement items, the chart-of-accounts framework, the tax keys and tax
 * accounts, and the control rows for annual invoices and payments. insertAccountingDeliveredRows()
 * is the single entry point. It calls the helpers in a fixed order, and each step runs only while
 * the previous Result reports success, so the first failure is returned and every later table is
 * skipped. The order matters: insertRechnungssteuerung() reads KONTENRAHMEN to set its account
 * groups, so the framework rows must already be there. The rows cross-reference each other by
 * account number, as noted at each step.
 */
#include "DeliveredRows.h"

#include "Database.h"
#include "Rows.h"

#include <QSqlQuery>
#include <QStringList>

// The books a new data folder starts with: a chart of accounts for a registered
// allotment-garden association (eingetragener Verein), laid out by the areas
// the tax office distinguishes for a non-profit association: the non-profit
// area itself (contributions, levies, insurances), asset management, the
// allotment-garden purpose business (lease, charges, water, electricity) and a
// commercial business with VAT (club-house sales, festivities).
//
// Account number bands:
//    100 -  999  fixed assets, loans, the association's capital and reserves
//   1000 - 1299  cash (1000) and bank (1200): the payment accounts
//   1300 - 1999  receivables (1401: the annual invoices), tax, liabilities
//   2000 - 2999  non-profit area, income 2000-2499, expense 2500-2999
//   3000 - 3999  asset management and club life
//   4000 - 4999  allotment-garden purpose business, income 4000-4499, expense 4500-4999
//   8000 - 8999  commercial business with VAT
//   9000, 9800, 9801  carry-forward accounts; 9701-9704 the VAT memo accounts of the
//                     income-surplus statement
//
// Statement items are numbered by the first account number they cover and end
// at their Endkonto, so that every framework row lies inside its item.

namespace zelo::store {

namespace {

using Row = QVariantList;

// Every Bereich row below spans more than one account number. 9800-9801 is the narrowest of them.
constexpr bool Bereich = true; // Pflegbar: a range the treasurer opens accounts in
// Every Fest row below has Anfangskonto equal to Endkonto, for example 1401-1401 or 9701-9701.
constexpr bool Fest = false;   // a fixed definition: the account number is Anfangskonto

// Writes the five small key tables whose keys the framework and tax rows use. The steps are
// chained through r, so a failed insert skips the tables after it.
Result insertCodeTables(Database &db)
{
    // All five code tables share this key-and-name layout, so one column list serves every
    // insertRows call here.
    const QStringList cols{"Kennzeichen", "Bezeichnung"};
    // The framework gives "b" to every account below 2000 (statuses va and vp). It gives "g" to
    // every account from 2000 on (statuses ee, ea and vt).
    Result r = insertRows(db, "KONTENART", cols,
                          {
                              {"b", "Bilanzkonto"},
                              {"g", "Erfolgskonto"},
                          });
    // "va" and "ea" are the debit-side statuses; every other one is credit-side.
    if (r)
        r = insertRows(db, "KONTENSTATUS", cols,
                       {
                           {"va", "Aktivkonto"},
                           {"vp", "Passivkonto"},
                           {"ee", "Einnahmenkonto"},
                           {"ea", "Ausgabenkonto"},
                           {"vt", "Vortragskonto"},
                       });
    // In the framework, "j" marks exactly the accounts RECHNUNGSSTEUERUNG names, such as 1401,
    // 2101 to 2103 and 2300-2309. "s" marks exactly the tax accounts 1571, 1576, 1771, 1776 and
    // 9701 to 9704 that the tax tables point to.
    if (r)
        r = insertRows(db, "KONTENNUTZUNG", cols,
                       {
                           {"f", "frei nutzbar"},
                           {"t", "nutzbar"},
                           {"j", "Jahresrechnung"},
                           {"s", "Steuerkonto"},
                       });
    // These are the values of the framework's Steuerart column. "m" appears only on 8000-8499, "v"
    // only on expense rows of 8500 and above, and "-" everywhere else.
    if (r)
        r = insertRows(db, "STEUER", cols,
                       {
                           {"-", "keine Steuer"},
                           {"m", "Mehrwertsteuer (Umsatzsteuer)"},
                           {"v", "Vorsteuer"},
                       });
    // BUCHUNGSTYP's two keys are not referred to by any other row in this file.
    if (r)
        r = insertRows(db, "BUCHUNGSTYP", cols,
                       {
                           {"s", "Soll"},
                           {"h", "Haben"},
                       });
    // Holds the first failing Result, or the success of the last insert when all five succeeded.
    return r;
}

// Each item covers account numbers from its own number through its Endkonto. The ranges of both
// tables are disjoint, so every framework row maps to exactly one item. For example, framework row
// 1571 names item 1500, whose range is 1500 to 1599.
Result insertStatementItems(Database &db)
{
    // Balance-sheet items run from 100 to 1999 without gaps, matching the framework rows whose
    // Kontenart is "b".
    Result r = insertRows(db, "VERMOEGENSPOSTEN", {"VPNr", "Bezeichnung", "Endkonto"},
                          {
                              {100, "Sachanlagen", 499},
                              {500, "Immaterielle Vermögensgegenstände und Finanzanlagen", 599},
                              {600, "Darlehen und langfristige Verbindlichkeiten", 799},
                              {800, "Vereinsvermögen und Rücklagen", 999},
                              {1000, "Kassenbestand und Guthaben bei Kreditinstituten", 1299},
                              {1300, "Forderungen", 1499},
                              {1500, "Sonstige Vermögensgegenstände und Rechnungsabgrenzung", 1599},
                              {1600, "Verbindlichkeiten", 1799},
                              {1800, "Rückstellungen und passive Rechnungsabgrenzung", 1999},
                          });
    // Items from 9000 on are no lines of the result statement; the statement
    // screens list only the items below 9000.
    if (r)
        r = insertRows(db, "ERGEBNISPOSTEN", {"EPNr", "Bezeichnung", "Endkonto"},
                       {
                           {2000, "Einnahmen ideeller Bereich", 2499},
                           {2500, "Ausgaben ideeller Bereich", 2999},
                           {3000, "Einnahmen Vermögensverwaltung", 3499},
                           {3500, "Ausgaben Vermögensverwaltung", 3799},
                           {3800, "Ausgaben Vereinsleben und Geselligkeit", 3999},
                           {4000, "Einnahmen Zweckbetrieb Kleingartenwesen", 4499},
                           {4500, "Ausgaben Zweckbetrieb Kleingartenwesen", 4999},
                           {8000, "Einnahmen wirtschaftlicher Geschäftsbetrieb", 8499},
                           {8500, "Ausgaben wirtschaftlicher Geschäftsbetrieb", 8999},
                           {9000, "Saldenvorträge", 9000},
                           {9700, "Umsatzsteuer der Einnahmen-Ausgaben-Überschussrechnung (nachrichtlich)", 9799},
                           {9800, "Abstimmkonten der Belegerfassung", 9801},
                       });
    // The second insert runs only if the first succeeded, so r reports the first failure.
    return r;
}

// Several fixed definitions carry the DM names of their time; the one-time
// repair at start-up gives them their Euro names (480, 543, 544, 2110, 2120,
// 2150, 2160, 2501, 3652, 3862, 8606, 8611, 8612, 8613, 8622).
Result insertKontenrahmen(Database &db)
{
    // The values of each row below follow this column order exactly. The column names are spelled
    // as they stand, with ß in Abschlußposten but ue in Nutzungsschluessel.
    const QStringList cols{"Anfangskonto", "Endkonto",       "Bezeichnung", "Kontenart",          "Kontenstatus",
                           "Steuerart",    "Abschlußposten", "Pflegbar",    "Nutzungsschluessel", "Steuerschluessel"};
    // Rows are listed in ascending, non-overlapping ranges, and some numbers belong to no row,
    // such as 1400, 1570 or 540-542. Abschlußposten names the statement item whose range contains
    // the row. Steuerschluessel is a string key into STEUERSCHLUESSEL. The framework uses keys "1"
    // and "2" on the revenue ranges and "3" on the input-tax expense rows.
    return insertRows(
        db, "KONTENRAHMEN", cols,
        {
            // clang-format off
            {100,  199,  "Grundstücke und Gebäude",                                 "b", "va", "-", 100,  Bereich, "f", "0"},
            {200,  299,  "Vereinsheim und Gemeinschaftsanlagen",                    "b", "va", "-", 100,  Bereich, "f", "0"},
            {300,  399,  "Wasser- und Stromversorgungsanlagen",                     "b", "va", "-", 100,  Bereich, "f", "0"},
            {400,  479,  "Betriebs- und Geschäftsausstattung",                      "b", "va", "-", 100,  Bereich, "f", "0"},
            {480,  480,  "Geringwertige Wirtschaftsgüter bis 800 DM",               "b", "va", "-", 100,  Fest,    "t", "0"},
            {490,  499,  "Anlagen im Bau",                                          "b", "va", "-", 100,  Bereich, "f", "0"},
            {500,  539,  "Immaterielle Vermögensgegenstände",                       "b", "va", "-", 500,  Bereich, "f", "0"},
            {543,  543,  "Ablösezahlungen für unbezahlten Sportler bis 5000 DM",    "b", "va", "-", 500,  Fest,    "t", "0"},
            {544,  544,  "Ablösezahlungen für unbezahlten Sportler über 5000 DM",   "b", "va", "-", 500,  Fest,    "t", "0"},
            {550,  599,  "Finanzanlagen",                                           "b", "va", "-", 500,  Bereich, "f", "0"},
            {600,  799,  "Darlehen",                                                "b", "vp", "-", 600,  Bereich, "f", "0"},
            {800,  899,  "Vereinsvermögen",                                         "b", "vp", "-", 800,  Bereich, "f", "0"},
            {900,  999,  "Rücklagen",                                               "b", "vp", "-", 800,  Bereich, "f", "0"},
            {1000, 1099, "Kasse",                                                   "b", "va", "-", 1000, Bereich, "f", "0"},
            {1100, 1199, "Sparkonten und Festgelder",                               "b", "va", "-", 1000, Bereich, "f", "0"},
            {1200, 1299, "Bank",                                                    "b", "va", "-", 1000, Bereich, "f", "0"},
            {1300, 1399, "Forderungen an Mitglieder",                               "b", "va", "-", 1300, Bereich, "f", "0"},
            {1401, 1401, "Forderungen aus Jahresrechnungen",                        "b", "va", "-", 1300, Fest,    "j", "0"},
            {1402, 1499, "Sonstige Forderungen",                                    "b", "va", "-", 1300, Bereich, "f", "0"},
            {1500, 1569, "Sonstige Vermögensgegenstände",                           "b", "va", "-", 1500, Bereich, "f", "0"},
            {1571, 1571, "Abziehbare Vorsteuer 7 %",                                "b", "va", "-", 1500, Fest,    "s", "0"},
            {1576, 1576, "Abziehbare Vorsteuer 19 %",                               "b", "va", "-", 1500, Fest,    "s", "0"},
            {1580, 1599, "Aktive Rechnungsabgrenzung",                              "b", "va", "-", 1500, Bereich, "f", "0"},
            {1600, 1699, "Verbindlichkeiten aus Lieferungen und Leistungen",        "b", "vp", "-", 1600, Bereich, "f", "0"},
            {1700, 1769, "Sonstige Verbindlichkeiten",                              "b", "vp", "-", 1600, Bereich, "f", "0"},
            {1771, 1771, "Umsatzsteuer 7 %",                                        "b", "vp", "-", 1600, Fest,    "s", "0"},
            {1776, 1776, "Umsatzsteuer 19 %",                                       "b", "vp", "-", 1600, Fest,    "s", "0"},
            {1780, 1799, "Verbindlichkeiten gegenüber Verbänden",                   "b", "vp", "-", 1600, Bereich, "f", "0"},
            {1800, 1899, "Rückstellungen",                                          "b", "vp", "-", 1800, Bereich, "f", "0"},
            {1900, 1999, "Passive Rechnungsabgrenzung",                             "b", "vp", "-", 1800, Bereich, "f", "0"},

            {2000, 2099, "Spenden und Zuschüsse",                                   "g", "ee", "-", 2000, Bereich, "f", "0"},
            {2101, 2101, "Vereinsbeiträge",                                         "g", "ee", "-", 2000, Fest,    "j", "0"},
            {2102, 2102, "Beiträge Landesverband",                                  "g", "ee", "-", 2000, Fest,    "j", "0"},
            {2103, 2103, "Ersatzleistungen Gemeinschaftsarbeit",                    "g", "ee", "-", 2000, Fest,    "j", "0"},
            {2110, 2110, "Echte Mitgliedsbeiträge bis 500 DM",                      "g", "ee", "-", 2000, Fest,    "t", "0"},
            {2120, 2120, "Echte Mitgliedsbeiträge 500 bis 2000 DM",                 "g", "ee", "-", 2000, Fest,    "t", "0"},
            {2150, 2150, "Aufnahmegebühren bis 500 DM",                             "g", "ee", "-", 2000, Fest,    "t", "0"},
            {2160, 2160, "Aufnahmegebühren 500 bis 3000 DM",                        "g", "ee", "-", 2000, Fest,    "t", "0"},
            {2200, 2299, "Sonstige Einnahmen ideeller Bereich",                     "g", "ee", "-", 2000, Bereich, "f", "0"},
            {2300, 2309, "Umlagen",                                                 "g", "ee", "-", 2000, Bereich, "j", "0"},
            {2400, 2409, "Versicherungen",                                          "g", "ee", "-", 2000, Bereich, "j", "0"},
            {2501, 2501, "Geringwertige Anlagegüter bis 800 DM",                    "g", "ea", "-", 2500, Fest,    "t", "0"},
            {2510, 2599, "Verwaltungskosten",                                       "g", "ea", "-", 2500, Bereich, "f", "0"},
            {2601, 2601, "Erstattung Vereinsbeiträge",                              "g", "ea", "-", 2500, Fest,    "j", "0"},
            {2602, 2602, "Abführung Beiträge Landesverband",                        "g", "ea", "-", 2500, Fest,    "j", "0"},
            {2603, 2603, "Vergütung Gemeinschaftsarbeit",                           "g", "ea", "-", 2500, Fest,    "j", "0"},
            {2700, 2799, "Sonstige Ausgaben ideeller Bereich",                      "g", "ea", "-", 2500, Bereich, "f", "0"},
            {2800, 2809, "Ausgaben Umlagen",                                        "g", "ea", "-", 2500, Bereich, "j", "0"},
            {2900, 2909, "Versicherungsbeiträge",                                   "g", "ea", "-", 2500, Bereich, "j", "0"},
            {3000, 3499, "Einnahmen Vermögensverwaltung",                           "g", "ee", "-", 3000, Bereich, "f", "0"},
            {3500, 3649, "Ausgaben Vermögensverwaltung",                            "g", "ea", "-", 3500, Bereich, "f", "0"},
            {3652, 3652, "Geschenke über 75 DM nicht abzugsfähig",                  "g", "ea", "-", 3500, Fest,    "t", "0"},
            {3660, 3799, "Sonstige Ausgaben Vermögensverwaltung",                   "g", "ea", "-", 3500, Bereich, "f", "0"},
            {3800, 3849, "Vereinsfeste und Geselligkeit",                           "g", "ea", "-", 3800, Bereich, "f", "0"},
            {3862, 3862, "Geschenke über 75 DM nicht abzugsfähig",                  "g", "ea", "-", 3800, Fest,    "t", "0"},
            {3870, 3999, "Sonstige Ausgaben Vereinsleben",                          "g", "ea", "-", 3800, Bereich, "f", "0"},
            {4001, 4001, "Pachteinnahmen",                                          "g", "ee", "-", 4000, Fest,    "j", "0"},
            {4002, 4002, "Wohnlaubenentgelt",                                       "g", "ee", "-", 4000, Fest,    "j", "0"},
            {4003, 4003, "Öffentliche Lasten",                                      "g", "ee", "-", 4000, Fest,    "j", "0"},
            {4004, 4004, "Stromgeld",                                               "g", "ee", "-", 4000, Fest,    "j", "0"},
            {4005, 4005, "Wassergeld",                                              "g", "ee", "-", 4000, Fest,    "j", "0"},
            {4006, 4006, "Einzelbeträge",                                           "g", "ee", "-", 4000, Fest,    "j", "0"},
            {4100, 4499, "Sonstige Einnahmen Kleingartenwesen",                     "g", "ee", "-", 4000, Bereich, "f", "0"},
            {4501, 4501, "Pacht an Verpächter",                                     "g", "ea", "-", 4500, Fest,    "j", "0"},
            {4502, 4502, "Wohnlaubenentgelt an Verpächter",                         "g", "ea", "-", 4500, Fest,    "j", "0"},
            {4503, 4503, "Grundsteuer und öffentliche Abgaben",                     "g", "ea", "-", 4500, Fest,    "j", "0"},
            {4504, 4504, "Strombezug",                                              "g", "ea", "-", 4500, Fest,    "j", "0"},
            {4505, 4505, "Wasserbezug",                                             "g", "ea", "-", 4500, Fest,    "j", "0"},
            {4506, 4506, "Erstattung Einzelbeträge",                                "g", "ea", "-", 4500, Fest,    "j", "0"},
            {4600, 4999, "Sonstige Ausgaben Kleingartenwesen",                      "g", "ea", "-", 4500, Bereich, "f", "0"},
            {8000, 8299, "Erlöse 19 % USt",                                         "g", "ee", "m", 8000, Bereich, "f", "1"},
            {8300, 8499, "Erlöse 7 % USt",                                          "g", "ee", "m", 8000, Bereich, "f", "2"},
            {8500, 8599, "Wareneingang",                                            "g", "ea", "v", 8500, Bereich, "f", "3"},
            {8606, 8606, "Geschenke bis 75 DM abzugsfähig",                         "g", "ea", "v", 8500, Fest,    "t", "3"},
            {8611, 8611, "Reisekosten Arbeitnehmer Verpflegungsmehraufwendungen",   "g", "ea", "-", 8500, Fest,    "t", "0"},
            {8612, 8612, "Reisekosten Arbeitnehmer Fahrt- und Übernachtungskosten", "g", "ea", "v", 8500, Fest,    "t", "3"},
            {8613, 8613, "Kilometergeld-Erstattung Arbeitnehmer",                   "g", "ea", "-", 8500, Fest,    "t", "0"},
            {8622, 8622, "Geringwertige Wirtschaftsgüter bis 800 DM",               "g", "ea", "v", 8500, Fest,    "t", "3"},
            {8700, 8999, "Sonstige Ausgaben wirtschaftlicher Geschäftsbetrieb",     "g", "ea", "v", 8500, Bereich, "f", "3"},

            {9000, 9000, "Saldenvorträge Sachkonten",                               "g", "vt", "-", 9000, Fest,    "t", "0"},
            {9701, 9701, "Umsatzsteuer 19 % (EAÜ)",                                 "g", "ee", "-", 9700, Fest,    "s", "0"},
            {9702, 9702, "Umsatzsteuer 7 % (EAÜ)",                                  "g", "ee", "-", 9700, Fest,    "s", "0"},
            {9703, 9703, "Vorsteuer 19 % (EAÜ)",                                    "g", "ea", "-", 9700, Fest,    "s", "0"},
            {9704, 9704, "Vorsteuer 7 % (EAÜ)",                                     "g", "ea", "-", 9700, Fest,    "s", "0"},
            {9800, 9801, "Vortrag und Gruppensumme Belegerfassung",                 "g", "vt", "-", 9800, Bereich, "t", "0"},
            // clang-format on
        });
}

// Key "0" is no tax; "1"/"2" output tax and "3"/"4" input tax at the two rates.
// The keys post to the balance-sheet tax accounts until the closing procedure
// of a year is set to the income-surplus statement.
Result insertSteuer(Database &db)
{
    // Prozent holds the rate itself (19.0 or 7.0), while Prozentsatz holds the rate class (1 for
    // the full rate, 2 for the reduced rate), the same classes STEUERKONTO uses. Kontonr points to
    // the balance-sheet tax account of the framework, for example key "1" to 1776 "Umsatzsteuer 19
    // %". Key "0" has account 0, which lies in no framework range.
    Result r =
        insertRows(db, "STEUERSCHLUESSEL",
                   {"Kennzeichen", "Bezeichnung", "Prozent", "Prozentsatz", "Steuerart", "Kontonr", "KontonrIntern"},
                   {
                       {"0", "keine Steuer", 0.0, 0, "0", 0, 0},
                       {"1", "Mehrwertsteuer voll", 19.0, 1, "m", 1776, 0},
                       {"2", "Mehrwertsteuer erm.", 7.0, 2, "m", 1771, 0},
                       {"3", "Vorsteuer voll", 19.0, 1, "v", 1576, 0},
                       {"4", "Vorsteuer ermäßigt", 7.0, 2, "v", 1571, 0},
                   });
    // Gives, for each rate class and closing procedure, the account a tax amount goes to: "b" rows
    // point into the balance-sheet band 1571 to 1776, and "e" rows point to the memo accounts 9701
    // to 9704. Each Kennzeichen is built from the procedure letter, "m" or "v", and the rate
    // class, for example "em1" for 9701.
    if (r)
        r = insertRows(db, "STEUERKONTO", {"Kennzeichen", "Bezeichnung", "Prozentsatz", "Konto", "Abschlussart"},
                       {
                           {"bm1", "Bilanz Mehrwert 19%", 1, 1776, "b"},
                           {"bv1", "Bilanz Vorsteuer 19%", 1, 1576, "b"},
                           {"em1", "EAÜ Mehrwert 19%", 1, 9701, "e"},
                           {"ev1", "EAÜ Vorsteuer 19%", 1, 9703, "e"},
                           {"bm2", "Bilanz Mehrwert 7%", 2, 1771, "b"},
                           {"bv2", "Bilanz Vorsteuer 7%", 2, 1571, "b"},
                           {"em2", "EAÜ Mehrwert 7%", 2, 9702, "e"},
                           {"ev2", "EAÜ Vorsteuer 7%", 2, 9704, "e"},
                       });
    // Holds the first failure, or the success of the STEUERKONTO insert.
    return r;
}

// The posting items are generated in key order, so "e" finds the accounts that
// "b" opened and "l" those of "f". Insurances ("v") and levies ("u") each take
// a block of ten accounts and ten posting items, one per slot 1 to 10.
Result insertRechnungssteuerung(Database &db)
{
    // Rechnungszeile takes each value from 1 to 13 exactly once, and "j" alone has 0. Postennr
    // equals Rechnungszeile except for "j" (90), "v" (20) and "u" (30). EKontoNr is an income
    // account and AKontoNr an expense account, and for "j" both are the receivable account 1401.
    // The EKgr and AKgr columns are left out here and filled by the UPDATE below.
    Result r =
        insertRows(db, "RECHNUNGSSTEUERUNG",
                   {"Kennzeichen", "Bezeichnung", "Kurztext", "Rechnungszeile", "Postennr", "EKontoNr", "AKontoNr"},
                   {
                       {"b", "Beitrag Verein", "Beitr.V", 4, 4, 2101, 2601},
                       {"e", "Beitrag Partner V.", "Beitr.PV", 6, 6, 2101, 2601},
                       {"f", "Beitrag Partner LV", "Beitr.PL", 7, 7, 2102, 2602},
                       {"g", "Gemeinschaftsarbeit", "GemArb.", 12, 12, 2103, 2603},
                       {"j", "Ford. Jahresrechnung", "Ford.JR", 0, 90, 1401, 1401},
                       {"l", "Beitrag Landesv.", "Beitr.L", 5, 5, 2102, 2602},
                       {"n", "Wohnlaubenentgelt", "Wohnl.", 2, 2, 4002, 4502},
                       {"p", "Pacht", "Pacht", 1, 1, 4001, 4501},
                       {"r", "Öffentliche Lasten", "Öff.Last", 3, 3, 4003, 4503},
                       {"s", "Stromgeld", "Strom", 10, 10, 4004, 4504},
                       {"u", "Umlagen", "Umlage", 9, 30, 2300, 2800},
                       {"v", "Versicherungen", "Vers.", 8, 20, 2400, 2900},
                       {"w", "Wassergeld", "Wasser", 11, 11, 4005, 4505},
                       {"x", "Einzelbeträge", "Einzelb.", 13, 13, 4006, 4506},
                   });
    // The groups follow from the account numbers, so the two cannot disagree.
    if (r)
        r = db.exec(QStringLiteral(
            "UPDATE RECHNUNGSSTEUERUNG SET "
            "EKgr = (SELECT Kgr FROM KONTENRAHMEN WHERE Anfangskonto <= EKontoNr AND Endkonto >= EKontoNr), "
            "AKgr = (SELECT Kgr FROM KONTENRAHMEN WHERE Anfangskonto <= AKontoNr AND Endkonto >= AKontoNr)"));
    // Keys "1" and "2" both post to 1200, the first number of the bank range 1200-1299. Keys "5"
    // and "6" both post to 1000, the first number of the cash range 1000-1099.
    if (r)
        r = insertRows(db, "ZAHLUNGSSTEUERUNG", {"Kennzeichen", "Bezeichnung", "KontoNr"},
                       {
                           {"1", "Bank 1", 1200},
                           {"2", "Bank 2", 1200},
                           {"5", "Kasse 1", 1000},
                           {"6", "Kasse 2", 1000},
                       });
    // The UPDATE's Result is also chained, so a failed group lookup stops the payment rows from
    // being inserted.
    return r;
}

} // namespace

// Runs the five steps in the order the rows depend on one another and stops at the first failure.
// Nothing here undoes rows that earlier steps have already written.
Result insertAccountingDeliveredRows(Database &db)
{
    // Goes first because the framework rows carry the keys of KONTENART, KONTENSTATUS,
    // KONTENNUTZUNG and STEUER.
    Result r = insertCodeTables(db);
    // Goes before the framework because each framework row names its statement item in
    // Abschlußposten.
    if (r)
        r = insertStatementItems(db);
    // Must come before insertRechnungssteuerung(), whose UPDATE takes each account group from the
    // KONTENRAHMEN row containing the account number. Without these rows, EKgr and AKgr would be
    // set to NULL.
    if (r)
        r = insertKontenrahmen(db);
    // The tax keys and tax accounts point to framework accounts 1571, 1576, 1771, 1776 and 9701 to
    // 9704, which the previous step has inserted.
    if (r)
        r = insertSteuer(db);
    // Goes last because it reads the framework rows through its UPDATE.
    if (r)
        r = insertRechnungssteuerung(db);
    // Holds the Result of the first failed step, or success when all five ran.
    return r;
}

} // namespace zelo::store
