#pragma once

#include "store/Database.h"
#include "store/Result.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace zelo::master {

using store::Database;
using store::Read;
using store::Result;

// The selections of the filter box "Auswahl" of the member screen.
enum class Personenauswahl { Alle, Mitglieder, Aktive, Foerdermitglieder, Beitragsfreie, Partner, Bewerber };

// The items of the filter box, in the order of the enumeration.
QStringList Personenauswahl_texte();
// The WHERE clause of a selection over PERSON (fixed text, no user input).
QString Personenauswahl_filter(Personenauswahl auswahl);

// One line of the person grid.
struct Personzeile
{
    qint64 pnr = 0;
    QString name;
    QString vorname;
};

// The persons of a selection, ordered by name and first name as a German
// reader expects (umlauts beside their base letters, case ignored), read in
// one statement.
Read<std::vector<Personzeile>> Personen_lesen(Database &db, Personenauswahl auswahl);
// The number the count label shows.
Read<qint64> Personen_zaehlen(Database &db, Personenauswahl auswahl);
// The text of the count label: "1234 Personen".
QString Personenanzahl_text(qint64 anzahl);

// The key by which persons are ordered and found: lower case, umlauts as their
// base letters, "ß" as "ss".
QString Sortierschluessel(const QString &text);

// The person grid's rows in order, with the type-ahead search by surname.
class Personenliste
{
public:
    void setzen(std::vector<Personzeile> zeilen);
    const std::vector<Personzeile> &zeilen() const { return m_zeilen; }
    int anzahl() const { return int(m_zeilen.size()); }
    // The row of the first person whose surname is not before the typed text
    // (the last row when every surname is before it); -1 for an empty list.
    int suchen(const QString &name) const;
    // The row of a person, -1 when the list does not hold it.
    int zeileVon(qint64 pnr) const;

private:
    std::vector<Personzeile> m_zeilen;
    std::vector<QString> m_schluessel; // Sortierschluessel of each surname
};

// The fields of a person that the member screen edits.
struct Persondaten
{
    qint64 pnr = 0;
    QString name, vorname, geschlecht, strasse, lkz, plz, ort;
    QString telNrP, telNrG, telHandy1, telFax1, eMail1, gebDat, beruf, mitgliedsnummer;
    QString bankname, blz, kontonr, zahlungsartschluessel, iban, bic, mandatsreferenz, mandatsdatum;
    QString beitragsschluessel, text, bDatum, bemerkung;
    // Read only: kept by the operations of this area.
    bool mitglied = false, partner = false, kinder = false, geloescht = false;
};

Read<Persondaten> Person_lesen(Database &db, qint64 pnr);

// Checks every field of the person in the order of the screen and normalises
// dates, IBAN and BIC; the first refusal names its field.
Result Person_pruefen(Database &db, Persondaten &p, const QDate &heute);
// Checks and writes the person's fields.
Result Person_speichern(Database &db, Persondaten &p, const QDate &heute);

// A new person: an applicant (code "b"), a man until the salutation is
// changed, not a member, without partner or children. The store numbers it
// (the highest number plus one, never reused).
Result Person_anlegen(Database &db, qint64 &pnr);

// The screen's scratch mark: RNr 0 on every person, in one statement.
Result Personen_RNr_zuruecksetzen(Database &db);

// Display mode: the invoices of the business year exist and the year is not
// closed, so master data may not change.
Read<bool> Anzeigemodus(Database &db);
QString AnzeigemodusMeldung();

// The refusals of deleting a person: an unpaid invoice of the calendar year or
// the business year, a colony warden, a board member, a person with a partner.
Result Person_loeschen_pruefen(Database &db, qint64 pnr);
// Marks the person deleted and removes the tenancy (freeing the garden) and
// the insurance and levy assignments of every year. Membership, children,
// special functions and awards stay with the marked row.
Result Person_loeschen(Database &db, qint64 pnr);
QString LoeschenFrage();

} // namespace zelo::master
