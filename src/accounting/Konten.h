#pragma once

#include "store/Currency.h"
#include "store/Database.h"
#include "store/Result.h"

#include <QString>

namespace zelo::accounting {

using store::Currency;
using store::Database;
using store::Result;

// Book adds a posting to an account; Undo takes it back out again.
enum class Buchungsmodus { Buchen, Entlasten };

// The one balance rule: applies one side ("s" Soll or "h" Haben) of a posting
// to the account with internal number ikNr: its Soll/Haben total, Stand, Saldo
// and SaldoText. An account that does not exist is left alone (no other row
// is touched) and reported as a failure.
Result Kontobelasten(Database &db, qint64 ikNr, const QString &seite, Buchungsmodus modus, Currency betrag);
// Applies / takes back both sides of the BUCHUNG row bNr. A missing row does nothing.
Result Kontenbuchen(Database &db, qint64 bNr);
Result Kontenentlasten(Database &db, qint64 bNr);

// The posting item of an invoice item code in a year (offset: VRNr - 1 or
// URNr - 1 for insurances and levies, else 0): its IPNr, or its income
// account's IKNr. 0 when there is none.
qint64 GetIPNr(Database &db, const QString &kennzeichen, int jahr, int offset = 0);
qint64 GetEIKNr(Database &db, const QString &kennzeichen, int jahr, int offset = 0);

// Creates the posting items of a year with their income and expense accounts
// for every invoice item code; running it again creates nothing.
Result RechnungspostenFuellen(Database &db, int jahr);
Result RPEintrag(Database &db, const QString &kennzeichen, int jahr);
// Opens the carry-forward account kontoNr (9000, 9800, 9801) of a year if missing.
Result VortragKontoAnlegen(Database &db, int jahr, int kontoNr);
// Renames the framework row with this Anfangskonto; nothing if there is none.
Result Kontenrahmen_akt(Database &db, int anfangskonto, const QString &bezeichnung);

} // namespace zelo::accounting
