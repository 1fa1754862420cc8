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

// The contribution classes the person may choose, in the order of
// BEITRAGSSTATUS.Nummer: a non-member chooses between applicant "b" and no
// status "-"; a member any class but "b", and "e" (partner contribution) only
// with a partner whose own class is neither "e" nor "b". A person joining now
// (eintritt) is offered what a member is.
Read<QStringList> Beitragsschluessel_angeboten(Database &db, qint64 pnr, bool eintritt = false);

// One contribution class for the choice box.
struct Beitragsstatus
{
    QString kennzeichen;
    QString bezeichnung;
};
Read<std::vector<Beitragsstatus>> Beitragsstatus_lesen(Database &db);

// Joining: the MITGLIED row with its joining date, the member flag and the
// contribution class (default "-", no contribution). Refused without a valid
// joining date or for a person who is a member already.
Result Eintreten(Database &db, qint64 pnr, QString &eintrittsdatum, const QDate &heute,
                 const QString &beitragsschluessel = QStringLiteral("-"));
// What the member screen proposes when someone joins: today as the joining
// date, and (for a person without one) the next free membership number: one
// above the highest given so far, deleted persons' numbers included, so that
// no number is given twice; past 99999, the lowest number nobody has. found is
// false when every five-digit number is given.
QString Eintrittsdatum_vorschlagen(const QDate &heute);
Read<int> Mitgliedsnummer_vorschlagen(Database &db);
// Reads the joining date; found is false for a non-member.
Read<QString> Eintrittsdatum_lesen(Database &db, qint64 pnr);
// Changes the joining date of a member.
Result Eintrittsdatum_speichern(Database &db, qint64 pnr, QString &eintrittsdatum, const QDate &heute);

// Leaving is refused while the partner pays the partner contribution or the
// member leases a garden. sonderfunktionen tells whether the member holds
// special functions, which leaving removes after the user agreed.
Result Verlassen_pruefen(Database &db, qint64 pnr, bool *sonderfunktionen = nullptr);
QString VerlassenSonderfunktionenFrage();
// Removes the membership and the special functions; the person keeps the
// class "-" and the awards.
Result Verlassen(Database &db, qint64 pnr);

// MITGLIED.Sonderfunktion and .Auszeichnung follow the rows that exist.
Result Mitgliedskennzeichen_abgleichen(Database &db, qint64 pnr);

// Special functions.
struct Funktion
{
    qint64 enr = 0; // FUNKTIONSTRAEGER.ENr; 0 in the catalogue
    qint64 nr = 0;  // SONDERFUNKTION.Nr
    QString bezeichnung;
};
// The functions the member holds, by name.
Read<std::vector<Funktion>> Sonderfunktionen_lesen(Database &db, qint64 pnr);
// The catalogue without the functions the member holds already.
Read<std::vector<Funktion>> Sonderfunktionen_frei(Database &db, qint64 pnr);
Result Sonderfunktion_zuordnen(Database &db, qint64 pnr, qint64 funktion);
QString SonderfunktionAufhebenFrage();
Result Sonderfunktion_aufheben(Database &db, qint64 enr);

// Awards: the catalogue, and the one award the screen shows per person.
struct Auszeichnung
{
    qint64 nr = 0;
    QString bezeichnung;
};
Read<std::vector<Auszeichnung>> Auszeichnungen_lesen(Database &db);
// The person's current award (AUSZEICHNUNG.Nr); found is false without one.
Read<qint64> Auszeichnung_lesen(Database &db, qint64 pnr);
// Changes the current award, or gives the person one.
Result Auszeichnung_setzen(Database &db, qint64 pnr, qint64 auszeichnung);
// Removes the current award; refused with a note when there is none.
Result Auszeichnung_loeschen(Database &db, qint64 pnr);

} // namespace zelo::master
