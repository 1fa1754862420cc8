#pragma once

#include "Result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace zelo::store {

class Database;

// A data folder of an older layout is brought up to date when it is opened, by
// one ordered list of steps. A step runs once, in a transaction of its own,
// and is recorded as a row of AUFRUESTUNG in the same transaction; a step
// that fails is rolled back alone (the steps before it stay done) and opening
// stops with a message that names it, so the next opening starts with it
// again.
//
// Schema steps change the layout: the layout version (PRAGMA user_version,
// which a program refuses when it is newer than its own) is the number of the
// last schema step done. Data fixes change only rows: they are recorded, but
// leave the layout version alone, so that an older program still opens a
// folder a newer one has only repaired.
enum class Schrittart { Schema, Daten };

struct Aufruestschritt
{
    int nr; // place in the one order; never reused
    Schrittart art;
    const char *bezeichnung; // named in the record and in messages
};

// Numbers 1 to 3 were the layout versions before the steps were recorded;
// every folder without records runs every step, so each step finds out for
// itself whether its change is still to do. A new step is appended.
namespace Schritt {
inline constexpr int Aufruestverzeichnis = 4;
inline constexpr int Stromabrechnung_Feldnamen = 5; // registered by billing
inline constexpr int Buchung_Erfasst = 6;
inline constexpr int Person_SEPA = 7;
inline constexpr int Verein_SEPA = 8;
inline constexpr int Version_eine_Zeile = 9;
inline constexpr int Zahlungskennung = 10; // registered by the start-up
inline constexpr int Einmalreparatur = 11; // registered by the start-up
} // namespace Schritt

// Renames come before fields are added: a field that a rename brings must not
// be added empty first.
inline constexpr Aufruestschritt Aufruestschritte[] = {
    {Schritt::Aufruestverzeichnis, Schrittart::Schema, "Verzeichnis der Aufrüstschritte"},
    {Schritt::Stromabrechnung_Feldnamen, Schrittart::Schema, "Stromabrechnung: Felder KwhPreis und Grund_HEW"},
    {Schritt::Buchung_Erfasst, Schrittart::Schema, "Buchungen: Zeitpunkt der Erfassung"},
    {Schritt::Person_SEPA, Schrittart::Schema, "Personen: SEPA-Bankdaten"},
    {Schritt::Verein_SEPA, Schrittart::Schema, "Verein: SEPA-Daten"},
    {Schritt::Version_eine_Zeile, Schrittart::Daten, "VERSION mit einer Zeile"},
    {Schritt::Zahlungskennung, Schrittart::Daten, "Zahlungen ohne Kennung als „ALT“"},
    {Schritt::Einmalreparatur, Schrittart::Daten, "Partnerkennzeichen und Kontenrahmen (Reparatur 3.2)"},
};

// The layout version of a folder that has every schema step.
constexpr int neuesteSchemaversion()
{
    int v = 0;
    for (const Aufruestschritt &s : Aufruestschritte)
        if (s.art == Schrittart::Schema)
            v = s.nr;
    return v;
}

using Schrittfunktion = std::function<Result(Database &)>;

// What a step does. The store brings its own steps; an area registers the
// function of its steps once at program start (the start-up wires them in).
// Registering a number again replaces the function.
void Aufruestschritt_anmelden(int nr, Schrittfunktion ausfuehren);
Schrittfunktion Aufruestfunktion(int nr);

// Runs every step the folder has not recorded, in order. Before the first one
// runs, a step without a registered function refuses the whole upgrade, so
// that a folder is never left half way by a program that lacks a step.
Result Aufruesten(Database &db);

// Records every step as done: a new data folder has the newest layout and no
// rows of an older program.
Result Alle_Schritte_vermerken(Database &db);

// The numbers of the steps recorded in the folder (none without AUFRUESTUNG).
Read<QList<int>> Erledigte_Schritte(const Database &db);
// The layout version (PRAGMA user_version) and the data-fix level (the number
// of the last data fix recorded, 0 for none), kept apart.
Read<int> Schemaversion(const Database &db);
Read<int> Datenkorrekturstufe(const Database &db);

// Adds the named fields of the table's definition that the table lacks; the
// existing rows get the field's default. A table the folder lacks altogether
// is left to the start-up's check of the tables.
Result Felder_ergaenzen(Database &db, const QString &table, const QStringList &fields);
// The column names of a table as the file has them.
Read<QStringList> Spalten(const Database &db, const QString &table);

} // namespace zelo::store
