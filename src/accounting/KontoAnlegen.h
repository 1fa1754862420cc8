#pragma once

#include "store/Database.h"
#include "store/Result.h"

#include <QSqlQuery>
#include <QString>

namespace zelo::accounting {

using store::Database;
using store::Result;

// Opening the accounts of a year. Keeps (Jahr, KNr) unique: an account the year
// already has is found and handed back, never opened a second time. The
// statements are prepared once, so a run opens many accounts cheaply.
class Kontoanlage
{
public:
    explicit Kontoanlage(Database &db);

    // IKNr of account kNr of the year; nothing found when the year has no such
    // account.
    store::Read<qint64> ikNr(int jahr, int kNr);
    // Opens account kNr of the year in framework group kgr with a zero balance
    // and tax key "0", unless the year already has it. ikNr receives the
    // account's IKNr either way; neu tells whether it was opened just now.
    Result oeffnen(int jahr, int kNr, qint64 kgr, const QString &bezeichnung, const QString &saldoText, qint64 &ikNr,
                   bool *neu = nullptr);

private:
    Database &m_db;
    QSqlQuery m_suchen;
    QSqlQuery m_einfuegen;
};

// The accounts and the posting item of one insurance or levy.
struct Blockposten
{
    qint64 ipNr = 0;           // RECHNUNGSPOSTEN.IPNr
    qint64 einnahmenkonto = 0; // IKNr of the income account
    qint64 ausgabenkonto = 0;  // IKNr of the expense account
};

// Insurances ("v", slot VRNr) and levies ("u", slot URNr) each own a block of
// accounts and posting items: for slot nr of a year the income account
// EKontoNr + nr - 1 (in the framework group whose Anfangskonto is EKontoNr,
// balance side "Haben"), the expense account AKontoNr + nr - 1 ("Soll") and the
// posting item Postennr + nr - 1, all named after the insurance or levy.
//
// Accounts or a posting item that the slot already has in that year (from an
// earlier insurance in the slot, or copied at the year change) are taken over
// and renamed, never opened twice and never deleted, so that postings and
// invoice lines referring to them stay valid. A slot whose account number
// would fall outside the framework range is refused.
//
// Runs inside the caller's transaction, or in its own when none is open.
Result BlockpostenAnlegen(Database &db, const QString &kennzeichen, int jahr, int nr, const QString &bezeichnung,
                          const QString &kurztext, Blockposten *angelegt = nullptr);

} // namespace zelo::accounting
