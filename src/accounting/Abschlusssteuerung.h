#pragma once

#include "store/Database.h"
#include "store/Result.h"

#include <QString>
#include <functional>
#include <vector>

namespace zelo::frame {
class AppContext;
}

namespace zelo::accounting {

using store::Database;
using store::Read;
using store::Result;

// The closing procedure of a booking year (ABSCHLUSSSTEUERUNG): "b" double
// entry with balance sheet, "e" income-surplus statement. It decides where
// the tax of a voucher goes and whether an account receives the net or the
// gross amount; it is chosen and confirmed before the year's first voucher
// and frozen once tax has been posted in the year.
struct Abschlussstand
{
    int jahr = 0;
    bool vorhanden = false; // the year has its row
    QString verfahren = QStringLiteral("b");
    bool bestaetigt = false;
    bool gebucht = false; // tax accounts of the year have received postings
};
Read<Abschlussstand> Abschlussstand_lesen(const Database &db, int jahr);

// "Bilanz" / "Einnahmen-Ausgaben-Überschußrechnung (EAÜ)".
QString Abschlussverfahren_name(const QString &verfahren);

// The years the closing-procedure screen offers: every year with a row and
// the open booking years (the oldest open one and the year after), ascending.
Read<std::vector<int>> Abschlussjahre(const Database &db, int jahresabschluss);

// One of the four tax keys ("1", "2" output tax, "3", "4" input tax) with
// the tax account it posts to under a procedure.
struct Steuerkontozuordnung
{
    QString schluessel;
    QString schluesselText; // "Vorsteuer voll 19 %"
    int kNr = 0;
    QString bezeichnung;    // the account's framework name
    bool vorhanden = false; // the account is open in the year
};
Read<std::vector<Steuerkontozuordnung>> Steuerkonten_lesen(const Database &db, int jahr, const QString &verfahren);

// The number of the account that takes the tax of key schluessel in a year:
// the STEUERKONTO row of the year's procedure, its tax kind and its rate
// ("bv1" for the input tax at rate 1 under the balance-sheet procedure).
// Without such a row, the number the key itself carries; nothing for key
// "0" (no tax).
Read<int> Steuerkontonummer(const Database &db, int jahr, const QString &schluessel);

// Whether a tax line of key schluessel can be transferred in the year: its
// tax account is open. The refusal names the account and where it is opened,
// and the field "Steuerschluessel".
Result Steuerkonto_pruefen(const Database &db, int jahr, const QString &schluessel);

// OK of "Abschlußsteuerung": sets and confirms the procedure of the year (a
// year without its row gets one), opens the year's four tax accounts of the
// procedure from the framework where missing and lets the tax keys point at
// them. A changed procedure removes the year's tax accounts of the former one
// that nothing refers to. Once tax was posted in the year the procedure stays
// as it is (only confirming it is possible). One transaction.
Result Abschlussverfahren_festlegen(Database &db, int jahr, const QString &verfahren);

// Whether the procedure of the booking year is confirmed: the year last chosen
// in the voucher screen, or the oldest open booking year while none was
// chosen (or the chosen one has no row).
bool Abschlussform_bestaetigt(frame::AppContext &ctx);
// The booking year the check above looks at.
int Abschlussform_jahr(frame::AppContext &ctx);

// The guard in front of the screens that post (vouchers, opening balances,
// payments, statements, closing): true when the procedure of the year is
// confirmed. Otherwise it says "Bitte erst Buchhaltungsform festlegen!", lets
// festlegen open the closing-procedure screen for the year and tests again.
// jahr 0 stands for the booking year of Abschlussform_jahr.
bool Abschlussform_pruefen(frame::AppContext &ctx, const std::function<void(int jahr)> &festlegen, int jahr = 0);

namespace Meldung {
inline const QString BuchhaltungsformFestlegen = QStringLiteral("Bitte erst Buchhaltungsform festlegen!");
inline const QString NurAnzeige = QStringLiteral("Steuerkonten bereits bebucht, nur Anzeige möglich!");
} // namespace Meldung

} // namespace zelo::accounting
