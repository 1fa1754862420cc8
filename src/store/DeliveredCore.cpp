/*
 * Fills the code and control tables of a new data folder with their starting rows. Each helper
 * passes one table's column names and literal rows to insertRows, which checks the names against
 * the schema and binds every value through one prepared statement. insertCoreDeliveredRows runs
 * the helpers in a fixed order and stops at the first failure, so the tables after a failing one
 * get no rows.
 */
#include "DeliveredRows.h"

#include "Database.h"
#include "Rows.h"
#include "Schema.h"

#include <QDate>
#include <QSqlQuery>

namespace zelo::store {

namespace {

using Row = QVariantList;

// The structure version of a new data folder: "3.00" reads as version 300.
const char *const StructureVersion = "3.00";

Result insertVersion(Database &db)
{
    // One row: the structure version as text and today's date as day, month and four-digit year
    // separated by dots.
    return insertRows(
        db, QStringLiteral("VERSION"), {"Stand", "Datum"},
        {{QString::fromLatin1(StructureVersion), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))}});
}

Result insertVerzeichnis(Database &db)
{
    // Maps the logical folder names to the physical folder names.
    return insertRows(db, QStringLiteral("VERZEICHNIS"), {"LogName", "PhysName"},
                      {
                          {"Datenverzeichnis", "Daten"},
                          {"Protokollverzeichnis", "Protokoll"},
                      });
}

Result insertZahlungsart(Database &db)
{
    // The single-letter codes are the keys other rows use to name a payment method.
    return insertRows(db, QStringLiteral("ZAHLUNGSART"), {"Kennzeichen", "Bezeichnung"},
                      {
                          {"l", "Lastschrift"},
                          {"u", "Überweisung"},
                          {"b", "Bar"},
                      });
}

Result insertBeitragsstatus(Database &db)
{
    // Every amount starts at zero, and Nummer gives the five states their order 1 to 5.
    return insertRows(db, QStringLiteral("BEITRAGSSTATUS"),
                      {"Kennzeichen", "Bezeichnung", "BeitragVerein", "BeitragLand", "Beitrag1", "Beitrag2", "Nummer"},
                      {
                          {"a", "Aktives Mitglied", 0, 0, 0, 0, 1},
                          {"f", "Fördermitglied", 0, 0, 0, 0, 2},
                          {"-", "kein Beitrag", 0, 0, 0, 0, 3},
                          {"e", "Partnerbeitrag", 0, 0, 0, 0, 4},
                          {"b", "Bewerber", 0, 0, 0, 0, 5},
                      });
}

// The award lists rely on 1 being the gold and 2 the silver pin.
Result insertAuszeichnung(Database &db)
{
    // Nr is given explicitly, so each award keeps its number in every new data folder.
    return insertRows(db, QStringLiteral("AUSZEICHNUNG"), {"Nr", "Bezeichnung"},
                      {
                          {1, "Goldene Nadel"},
                          {2, "Silberne Nadel"},
                          {3, "Ehrenurkunde"},
                          {4, "Ehrenmitgliedschaft"},
                      });
}

Result insertVersicherungsart(Database &db)
{
    // The codes are digit strings, not numbers, as the Kennzeichen column takes text.
    return insertRows(db, QStringLiteral("VERSICHERUNGSART"), {"Kennzeichen", "Bezeichnung"},
                      {
                          {"1", "einheitlich"},
                          {"2", "gestaffelt"},
                          {"3", "individuell"},
                      });
}

// Meter billing starts switched off ("-") for both kinds.
Result insertVerbrauchsabrechnung(Database &db)
{
    // The list has 20 columns, and only the first five differ between the two rows.
    QStringList columns{"Kennzeichen",    "Bezeichnung",     "Einheit",          "Abrechnungsverfahren",
                        "Jahresrechnung", "Grundpreis",      "Umlage",           "Mehrwertsteuersatz",
                        "Hauptverbrauch", "Summenverbrauch", "Schwund",          "Anzahl_Zaehler",
                        "VorausProzent",  "VorausPauschale", "SchwundPauschale", "VPreis1",
                        "VPreis2",        "VPreis3",         "VPreis4",          "VPreis5"};
    // 20 columns minus the five given per row leaves 15 zeros, so each row below has 5 + 15 = 20
    // values, which is the count insertRows asserts.
    const Row zeros(columns.size() - 5, 0);
    return insertRows(db, QStringLiteral("VERBRAUCHSABRECHNUNG"), columns,
                      {
                          Row{"w", "Wasser", "cbm", "-", 0} + zeros,
                          Row{"s", "Strom", "kWh", "-", 0} + zeros,
                      });
}

// Deletion protocols: the yearly kinds get the year and the extension
// appended to the name, the master-data kind only the extension.
Result insertDatei(Database &db)
{
    // Names ending in "_" are the yearly kinds, which get more appended to them, while Stammdaten
    // has no trailing underscore.
    return insertRows(db, QStringLiteral("DATEI"), {"LogName", "PhysName"},
                      {
                          {"Loeschprotokoll_Jahresrechnung", "Loeschprotokoll_Jahresrechnung_"},
                          {"Loeschprotokoll_Wasserabr", "Loeschprotokoll_Wasserabrechnung_"},
                          {"Loeschprotokoll_Stromabr", "Loeschprotokoll_Stromabrechnung_"},
                          {"Loeschprotokoll_Buchungsdaten", "Loeschprotokoll_Buchungsdaten_"},
                          {"Loeschprotokoll_Stammdaten", "Loeschprotokoll_Stammdaten"},
                      });
}

} // namespace

Result insertCoreDeliveredRows(Database &db)
{
    // The braced list of function pointers fixes the order in which the tables are filled.
    for (Result (*insert)(Database &) :
         {insertVersion, insertVerzeichnis, insertZahlungsart, insertBeitragsstatus, insertAuszeichnung,
          insertVersicherungsart, insertVerbrauchsabrechnung, insertDatei}) {
        // A failure is returned unchanged, and insertRows has already put the table name in front
        // of its message.
        const Result r = insert(db);
        if (!r)
            return r;
    }
    // Reached only when every table was filled.
    return Result::success();
}

} // namespace zelo::store
