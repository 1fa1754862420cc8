#pragma once

#include "store/Currency.h"
#include "store/Database.h"
#include "store/Result.h"

#include <QDate>
#include <QString>

namespace zelo::accounting {

// Small rules shared by the voucher entry, the transfer and the opening
// balances.

// The largest amount one posting can carry. Far above any voucher of an
// association, and small enough that the totals of millions of postings stay
// exact.
inline constexpr store::Currency HoechsterBuchungsbetrag = store::Currency::fromCents(99999999999);

// A typed amount: a German number above 0, not above the largest amount, in
// whole cents. A refusal names the field "Betrag".
store::Result Buchungsbetrag_pruefen(const QString &text, store::Currency &betrag);

// A typed date, normalised in place to "TT.MM.JJJJ": a valid date, not after
// today, inside the booking year. A refusal names the field "Datum".
store::Result Buchungsdatum_pruefen(QString &datum, int jahr, const QDate &heute);

// A date of any year, normalised in place; the message of a date that is none.
store::Result Datum_normalisieren(QString &datum, const QDate &heute);

// A tax key with its rate and the number of its tax account.
struct Steuersatz
{
    QString kennzeichen;
    double prozent = 0;
    QString steuerart;
    int kontonr = 0;
};

// The key's row of STEUERSCHLUESSEL; an unknown key is refused with a German
// message that names the field "Steuerschluessel".
store::Result Steuerschluessel_lesen(store::Database &db, const QString &kennzeichen, Steuersatz &satz);

// The tax contained in the gross amount at rate prozent:
// Runden(brutto x p / (100 + p), 2), computed exactly on the stored amount
// (rates with up to four decimals) and rounded half away from zero to cents.
store::Currency Steueranteil(store::Currency brutto, double prozent);

} // namespace zelo::accounting
