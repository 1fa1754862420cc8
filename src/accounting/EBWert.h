#pragma once

#include "store/Database.h"
#include "store/Result.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

#include "store/Currency.h"

namespace zelo::accounting {

// Opening balances of the balance-sheet accounts (numbers below 2000). Each
// is posted against account 9000 of the account's year and kept on the
// account (EBWert, EBWertKz). Its posting has no Jahr, so the journal and the
// account sheets leave it out; the trial balance finds it by its date.

// Accounts with numbers below this one take opening balances.
inline constexpr int EBWertKontenBis = 2000;

// A balance-sheet account of a year as the opening-balance screen lists it.
struct EBKontozeile
{
    qint64 ikNr = 0;
    int kNr = 0;
    QString bezeichnung;
    store::Currency saldo;
    QString saldoText;
    store::Currency ebWert;
    QString ebWertKz;
};
store::Result EBKonten_lesen(store::Database &db, int jahr, std::vector<EBKontozeile> &zeilen);

// Opens account 9000 where it is missing: for the calendar year (when it is
// not the oldest open year) and for the oldest open year, each in its own
// transaction.
store::Result EBKonten_oeffnen(store::Database &db, int jahresabschluss, int kalenderjahr);

// Before the dialog of "Setzen": refused with "Der EB-Wert ist bereits gesetzt!"
// when the account already has an opening balance.
store::Result EBWert_setzbar(store::Database &db, qint64 ikNr);
// Before "Zurücksetzen": refused with "Der EB-Wert ist bereits 0!".
store::Result EBWert_ruecksetzbar(store::Database &db, qint64 ikNr);

// What the dialog "Eröffnungsbilanzwert buchen" gives: the amount and date as
// typed and the side "s" or "h" (empty while none is chosen).
struct EBWerteingabe
{
    QString datum;
    QString betrag;
    QString seite;
};

// Checks the input (the date normalised in place; it must lie in the account's
// year), then in one transaction stores the posting "EB-Wert", sets EBWert and
// EBWertKz and applies the balance rule to the account on the chosen side and
// to 9000 on the other. A refusal names the field.
store::Result EBWert_setzen(store::Database &db, qint64 ikNr, EBWerteingabe &eingabe, const QDate &heute,
                            const QDateTime &erfasst);

// The date of a reset: normalised in place, a two-digit year widened to 19xx
// above 89 and to 20xx otherwise, and inside the account's year ("Es muß
// mindestens der 01.01.JJJJ ..." / "Es darf höchstens der 31.12.JJJJ ...").
store::Result EBDatum_pruefen(QString &datum, int jahr, const QDate &heute);

// Takes the opening balance back: the reversing posting "EB-Wert zurücksetzen"
// on the side opposite to the one set, EBWert 0 and EBWertKz the account's
// normal side ("S" for statuses "va"/"ea", else "H"), the balance rule on the
// account and on 9000; one transaction.
store::Result EBWert_zuruecksetzen(store::Database &db, qint64 ikNr, QString &datum, const QDate &heute,
                                   const QDateTime &erfasst);

} // namespace zelo::accounting
