#pragma once

#include "store/Database.h"
#include "store/Result.h"

#include <QDateTime>
#include <QStringList>

namespace zelo::accounting {

// What a transfer did.
struct Buchungslauf
{
    int uebernommen = 0; // entered lines that became postings
    int angewendet = 0;  // postings applied to the balances (journal-only ones included)
    // Findings of the books check of every year the run touched, empty when
    // the books hold together.
    QStringList befunde;
};

// Transfers the entered vouchers of the booking year: in one transaction every
// VORBUCHUNG line of the year becomes a BUCHUNG row (in line order, stamped
// with the time erfasst), the lines are deleted, and every posting not yet
// applied is applied with Buchung_anwenden. On any error the whole transfer is
// rolled back: the lines stay entered and no balance changes. After the commit
// the books check runs over the years the run touched and its findings are
// handed back in lauf.
store::Result Belege_buchen(store::Database &db, int jahr, const QDateTime &erfasst, Buchungslauf *lauf = nullptr);

// Applies every posting whose Gebucht is false, in posting-number order, and
// sets Gebucht in the same transaction (joining the caller's). A posting is
// marked only while it is still unapplied, so no posting is ever applied twice.
// Postings against the carry-forward accounts 9000, 9800 and 9801 are journal
// records: they are marked without touching a balance. The others get the tax
// split on the side whose account matches the tax key, then the balance rule
// on both sides.
store::Result Buchungen_anwenden(store::Database &db, int *angewendet = nullptr);

} // namespace zelo::accounting
