#pragma once

#include "store/Currency.h"
#include "store/Database.h"
#include "store/Result.h"

#include <QString>
#include <array>

namespace zelo::billing {

using store::Currency;
using store::Database;
using store::Read;
using store::Result;

// The members' community work of a year (ARBEIT): what a member owes
// (Anteil) and what was credited for work done (Geleistet), both as money.
// The invoice bills Anteil − Geleistet, which is negative when more work was
// done than owed; the two amounts themselves are never negative.
struct Arbeit
{
    bool vorhanden = false;
    Currency anteil;
    Currency geleistet;
};

extern const QString KeineMitgliederAusgewaehlt;
extern const QString ZuordnungUnvollstaendig;

// VEREIN.TextGemArbeit, the association's word for community work.
Read<QString> Gemeinschaftsarbeit_text(Database &db);

Read<Arbeit> Arbeit_lesen(Database &db, int jahr, qint64 pnr);
// Reads an amount as typed for Anteil or Geleistet (empty is 0) and refuses
// text that is no amount, a negative amount and one too large.
Result Arbeitsbetrag_aus_Text(const QString &text, const QString &feld, Currency *betrag);
// Writes the member's row of the year (one row per member and year).
Result Arbeit_speichern(Database &db, int jahr, qint64 pnr, Currency anteil, Currency geleistet);

// The members the share goes to ("Gemeinschaftsarbeit zuweisen").
enum class Arbeitsgruppe { Alle, Aktiv, Foerdernd, Partner, Beitragsfrei };

// Sets Anteil of the year to betrag for every member of the group, adding a
// row where a member has none. One transaction for all: a failure leaves
// every member as before. anzahl receives the members given the share.
Result Anteile_zuweisen(Database &db, int jahr, Currency betrag, Arbeitsgruppe gruppe, int *anzahl);

// Deletes every row of any year whose Anteil and Geleistet are both 0.
Result Arbeit_aufraeumen(Database &db);

// The five individual amounts of a member with their texts (MITGLIED).
struct Individualbetraege
{
    std::array<Currency, 5> betrag{};
    std::array<QString, 5> text{};
};

Read<Individualbetraege> Individualbetraege_lesen(Database &db, qint64 mnr);
// Reads an individual amount as typed (empty is 0). Credits are negative
// amounts; text that is no amount and amounts beyond the field are refused.
Result Individualbetrag_aus_Text(const QString &text, const QString &feld, Currency *betrag);
Result Individualbetraege_speichern(Database &db, qint64 mnr, const Individualbetraege &werte);

} // namespace zelo::billing
