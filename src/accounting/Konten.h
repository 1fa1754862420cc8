#pragma once

#include "store/Currency.h"
#include "store/Database.h"
#include "store/Result.h"

#include <QSqlQuery>
#include <QString>

namespace zelo::accounting {

using store::Currency;
using store::Database;
using store::Result;

// Book adds a posting to an account; Undo takes it back out again.
enum class Buchungsmodus { Buchen, Entlasten };

// The carry-forward accounts: 9000 takes the counter side of the opening
// balances, 9800 the carry-forward of a voucher group's control sum and 9801
// the confirmed group sums. Postings against them are journal records only.
constexpr int KontoSaldenvortrag = 9000;
constexpr int KontoVortrag = 9800;
constexpr int KontoGruppensumme = 9801;
bool istVortragskonto(int kNr);

// Accounts of the statuses "va" (assets) and "ea" (expenses) have their normal
// balance on the Soll side; every other status on the Haben side.
bool istSollKonto(const QString &kontenstatus);
// The side a balance is shown on: the account's normal side while Stand is not
// negative, the other side once it is.
QString saldoTextFuer(bool sollKonto, Currency stand);

// The balance rule with its statements prepared once, for runs that post many
// rows. Every operation works inside the caller's transaction; called while
// none is open it makes its own, so a posting is applied to both of its
// accounts or to neither.
class Kontenfuehrung
{
public:
    explicit Kontenfuehrung(Database &db);

    // Applies one side ("s" Soll or "h" Haben) of a posting to the account
    // with internal number ikNr: its Soll/Haben total, Stand, Saldo and
    // SaldoText. Undo is called with the side opposite to the posting being
    // taken back and removes the amount from the total it was added to. An
    // account that does not exist, an unknown side or a negative amount is
    // reported as a failure and touches no row.
    Result Kontobelasten(qint64 ikNr, const QString &seite, Buchungsmodus modus, Currency betrag);
    // Applies / takes back both sides of the BUCHUNG row bNr: its Buchungstyp
    // to Konto, the other side to Gegenkonto. A missing row does nothing, and
    // so does a posting against a carry-forward account.
    Result Kontenbuchen(qint64 bNr);
    Result Kontenentlasten(qint64 bNr);

private:
    struct Konto
    {
        qint64 ikNr = 0;
        int kNr = 0;
        bool sollKonto = false;
        Currency soll;
        Currency haben;
        Currency stand;
    };
    Result lesen(qint64 ikNr, Konto &konto);
    Result schreiben(const Konto &konto);
    Result beideSeiten(qint64 bNr, Buchungsmodus modus);

    Database &m_db;
    QSqlQuery m_konto;
    QSqlQuery m_aendern;
    QSqlQuery m_buchung;
};

// Single calls of the balance rule.
Result Kontobelasten(Database &db, qint64 ikNr, const QString &seite, Buchungsmodus modus, Currency betrag);
Result Kontenbuchen(Database &db, qint64 bNr);
Result Kontenentlasten(Database &db, qint64 bNr);

// The posting item of an invoice item code in a year, with the statement
// prepared once for runs over many invoices. offset: VRNr - 1 or URNr - 1 for
// insurances and levies, else 0. Both find nothing when there is no such item.
class Rechnungspostensuche
{
public:
    explicit Rechnungspostensuche(Database &db);
    store::Read<qint64> GetIPNr(const QString &kennzeichen, int jahr, int offset = 0);
    // The IKNr of the item's income account.
    store::Read<qint64> GetEIKNr(const QString &kennzeichen, int jahr, int offset = 0);

private:
    store::Read<qint64> suchen(const QString &kennzeichen, int jahr, int offset, int spalte);
    QSqlQuery m_suche;
};

store::Read<qint64> GetIPNr(Database &db, const QString &kennzeichen, int jahr, int offset = 0);
store::Read<qint64> GetEIKNr(Database &db, const QString &kennzeichen, int jahr, int offset = 0);

// Who generates the posting items. Each item (its accounts and the item
// itself) is written under one transaction guard: inside the caller's
// transaction when one is open (first initialisation at start-up), otherwise
// in its own, committed after the item (year change, invoice screen). The
// invoice screen names the expense account of code "f" after the control row;
// the others name both accounts of "f" "Beitrag Landesv.".
enum class RPAufrufer { Erstinitialisierung, Jahreswechsel, Jahresrechnung };

// Creates the posting items of a year with their income and expense accounts
// for every invoice item code, in the key order of RECHNUNGSSTEUERUNG; running
// it again creates nothing. Stops at the first item that fails.
Result RechnungspostenFuellen(Database &db, int jahr, RPAufrufer aufrufer = RPAufrufer::Erstinitialisierung);
// The posting item of one item code. "v" and "u" create nothing (their blocks
// come with each insurance and levy, see BlockpostenAnlegen); "e" and "l" use
// the accounts that "b" and "f" opened and fail when those are missing.
Result RPEintrag(Database &db, const QString &kennzeichen, int jahr,
                 RPAufrufer aufrufer = RPAufrufer::Erstinitialisierung);

// Opens the carry-forward account kontoNr (9000, 9800, 9801) of a year if it is
// missing: from the framework row 9000 for 9000, from the row 9800 for the
// others, with SaldoText "VORTR" until its first posting.
Result VortragKontoAnlegen(Database &db, int jahr, int kontoNr);

// Renames the framework row with this Anfangskonto; nothing if there is none.
Result Kontenrahmen_akt(Database &db, int anfangskonto, const QString &bezeichnung);
// The one-time renaming at start-up: the framework definitions whose names still
// carried DM amounts get their Euro names, in the documented order.
Result Kontenrahmen_aktualisieren(Database &db);

} // namespace zelo::accounting
