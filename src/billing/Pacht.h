#pragma once

#include "store/Currency.h"
#include "store/Database.h"
#include "store/Result.h"

#include <array>

namespace zelo::billing {

using store::Database;
using store::Read;
using store::Result;

// The association's prices per square metre (VEREIN). Pachtpreis5 is read by
// the invoice creation but kept out of here: no screen edits it.
struct Pachtpreise
{
    std::array<double, 4> pacht{}; // Pachtpreis1 to Pachtpreis4
    double wohnpreis = 0;
    double grundsteuerpreis = 0;
};

// The one VEREIN row exists from the first start on; a data folder without it
// gets an empty one, so that prices and texts have a place.
Result Verein_sicherstellen(Database &db);

Read<Pachtpreise> Pachtpreise_lesen(Database &db);
// Rounds each price to four significant digits and stores it.
Result Pachtpreise_speichern(Database &db, const Pachtpreise &preise);

// A price to four significant digits (1.23456 → 1.235, 0.123456 → 0.1235).
double Preis_runden(double preis);
// Reads a price as typed, in German form ("1,2345"; "1.2345" is refused as
// every number with a point before other than three digits); empty is 0.
// Refuses text that is no number, a negative price and one beyond "#####0.0000".
Result Preis_aus_Text(const QString &text, const QString &feld, double *preis);
// The price as shown in its field.
QString Preis_als_Text(double preis);

// Reads an amount as typed; empty is 0. Refuses text that is no amount, a
// negative amount and one beyond the field's ten digits.
Result Betrag_aus_Text(const QString &text, const QString &feld, store::Currency *betrag);

} // namespace zelo::billing
