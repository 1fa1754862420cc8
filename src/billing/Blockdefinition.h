#pragma once

#include "store/Database.h"
#include "store/Result.h"

#include <QString>
#include <vector>

namespace zelo::billing {

using store::Database;
using store::Read;
using store::Result;

// Insurances and levies are one kind of thing: up to ten per business year,
// each in a fixed slot that selects its income account, expense account and
// invoice posting item, numbered 1 to n without gaps for the invoice columns,
// named alike in the chart of accounts, and deletable only while nobody is
// assigned and the accounts carry no postings. What differs is given here.
struct Blockart
{
    QString tabelle;         // VERSICHERUNG, UMLAGE
    QString schluessel;      // VNr, UNr
    QString slot;            // VRNr, URNr
    QString zuordnung;       // MITGLIED_VERSICHERUNG, MITGLIED_UMLAGE
    QString kennzeichen;     // RECHNUNGSSTEUERUNG.Kennzeichen: v, u
    QString limitMeldung;    // the eleventh of a year
    QString ohneBezeichnung; // an empty name
    QString anlegenFehler;
    QString datenFehler; // posting item or account missing on a change
    QString aendernFehler;
    QString zugeordnet; // refusal to delete an assigned one
    QString loeschFrage;
};

extern const Blockart Versicherungen;
extern const Blockart Umlagen;

constexpr int HoechstzahlJeJahr = 10;

extern const QString BebuchtMeldung;
// Shown when a billing master screen opens while the year's invoices are
// created and not yet closed; the screen is then read-only.
extern const QString AnzeigemodusMeldung;

// The business year (PROGRAMMSTATUS.Jahresrechnung).
Read<int> Geschaeftsjahr(Database &db);
// True while the invoices of the business year are created but not closed
// (PROGRAMMSTATUS.Jahresrechnung = JErstellung).
Read<bool> Anzeigemodus(Database &db);

// One row of either table, as the screens list it.
struct Blockeintrag
{
    qint64 nr = 0; // VNr / UNr
    int jahr = 0;
    int nummer = 0;
    QString bezeichnung;
    QString kurzbezeichnung;
    int slot = 0; // VRNr / URNr
    qint64 rechnungsposten = 0;
};

// Gives the year's rows Nummer 1, 2, 3 ... in their present order (one
// transaction) and returns their count.
Read<int> Block_anzahl(Database &db, const Blockart &art, int jahr);
// The smallest slot 1, 2, ... no row of the year uses.
Read<int> Block_freierSlot(Database &db, const Blockart &art, int jahr);
// Any member assigned?
Read<bool> Block_zuordnungVorhanden(Database &db, const Blockart &art, qint64 nr);
// Has the income or the expense account of the row's posting item a posting?
Read<bool> Block_kontenBebucht(Database &db, const Blockart &art, qint64 nr);
// Sets the work mark ResInt to 0 on every row of the year.
Result Block_resIntZuruecksetzen(Database &db, const Blockart &art, int jahr);

// The year's rows in Nummer order.
Read<std::vector<Blockeintrag>> Block_lesen(Database &db, const Blockart &art, int jahr);

// The name a row is given: Bezeichnung trimmed (required), Kurzbezeichnung
// defaulting to the first 8 characters of Bezeichnung.
Result Block_namenPruefen(const Blockart &art, const QString &bezeichnung, QString &kurzbezeichnung);

// Refuses a name that another row of the same year (not ausser) already
// has, whatever its case or surrounding blanks.
Result Block_nameFrei(Database &db, const Blockart &art, int jahr, const QString &bezeichnung, qint64 ausser);
// Creates a row in the next free slot with Nummer = count + 1 together with its
// two accounts and posting item, all in one transaction; weitere are further
// columns of the row. Refuses the eleventh row of a year.
Result Block_anlegen(Database &db, const Blockart &art, int jahr, const QString &bezeichnung,
                     const QString &kurzbezeichnung, const std::vector<std::pair<QString, QVariant>> &weitere,
                     qint64 *neueNr = nullptr);
// Renames the row, its accounts and its posting item in one transaction.
Result Block_aendern(Database &db, const Blockart &art, qint64 nr, const QString &bezeichnung,
                     const QString &kurzbezeichnung, const std::vector<std::pair<QString, QVariant>> &weitere);
// Why the row cannot be deleted (assigned, accounts posted), or success.
Result Block_loeschbar(Database &db, const Blockart &art, qint64 nr);
// Deletes the row with its posting item and both accounts (and, through
// vorher, what else hangs on it) in one transaction, then closes the
// numbering gap. Refuses as Block_loeschbar does.
Result Block_loeschen(Database &db, const Blockart &art, qint64 nr, const QString &vorher = {});
// Swaps Nummer with the neighbour above (richtung -1) or below (+1); nothing
// at the ends.
Result Block_verschieben(Database &db, const Blockart &art, qint64 nr, int richtung);

} // namespace zelo::billing
