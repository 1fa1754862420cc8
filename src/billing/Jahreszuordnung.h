#pragma once

#include "Blockdefinition.h"
#include "frame/Progress.h"
#include "store/Currency.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace zelo::billing {

using store::Currency;

// Which member has which of the year's insurances or levies. Both are one
// kind of assignment (MITGLIED_VERSICHERUNG, MITGLIED_UMLAGE with Jahr and
// RNr = the definition's Nummer); an insurance assignment carries the
// member's amount and tier, a levy assignment none (the member pays the
// levy's current amount). What differs is given here.
struct Zuordnungsart
{
    const Blockart &block;
    bool mitBetrag; // MITGLIED_VERSICHERUNG.Betrag and StaffelNr
    QString keineDaten;
    QString alleZugeordnet;
    QString bereitsZugeordnet;
    QString zugeordnetMeldung; // %1: persons
    QString aufgehobenMeldung; // %1: persons
    QString zuordnenFehler;
    QString aufhebenFehler;
    QString aufhebenFrage;
    QString gesamtZuordnenFrage;
    QString gesamtAufhebenFrage;
    QString listenTitel; // followed by the year
};

extern const Zuordnungsart Versicherungszuordnung;
extern const Zuordnungsart Umlagenzuordnung;

extern const QString KeineMitgliederMeldung;
extern const QString BeitragGroesserNullMeldung;
extern const QString BeitraegeAktualisierenFehler;
extern const QString SortierungFehler;

// One assignment of a member as the assignment list shows it.
struct Zuordnung
{
    qint64 znr = 0;
    qint64 nr = 0; // VNr / UNr
    int nummer = 0;
    QString bezeichnung;
    QString staffel; // tier name of a tiered insurance
    Currency betrag; // the member's amount (insurance) or the levy's amount
};

// A member's assignments of the year in the order of RNr.
Read<std::vector<Zuordnung>> Zuordnungen_lesen(Database &db, const Zuordnungsart &art, int jahr, qint64 mnr);

// An insurance or levy the member does not have yet, for the choice dialog.
struct Zuordnungswahl
{
    qint64 nr = 0;
    int nummer = 0;
    QString bezeichnung;
    QString beitragsart; // insurances: 1, 2, 3
    QString artName;     // insurances: the kind's name; levies: the amount
    Currency beitrag;    // uniform rate or levy amount
};

// Marks (ResInt) the year's definitions the member has not got yet and returns
// them in Nummer order.
Read<std::vector<Zuordnungswahl>> Zuordnung_auswahl(Database &db, const Zuordnungsart &art, int jahr, qint64 mnr);

// Assigns one insurance or levy to a member in one transaction. The amount
// follows the insurance's kind: the uniform rate, the tier staffelNr, or
// betrag for an individual insurance (greater than 0). A member has each
// definition once.
Result Zuordnung_anlegen(Database &db, const Zuordnungsart &art, int jahr, qint64 mnr, qint64 nr, qint64 staffelNr = 0,
                         Currency betrag = {});
Result Zuordnung_entfernen(Database &db, const Zuordnungsart &art, qint64 znr);

// Contribution classes of the mass assignment, in the order the filter takes them.
namespace Mitgliederklasse {
inline const QString Aktiv = QStringLiteral("a");
inline const QString Foerdernd = QStringLiteral("f");
inline const QString Beitragsfrei = QStringLiteral("-");
inline const QString Partner = QStringLiteral("e");
inline const QStringList Alle{Aktiv, Foerdernd, Beitragsfrei, Partner};
} // namespace Mitgliederklasse

// The number of members (not deleted, Mitglied set) of a contribution class.
Read<qint64> Mitglieder_zaehlen(Database &db, const QString &klasse);

struct Massenperson
{
    qint64 pnr = 0;
    QString name;
    QString vorname;
};

// What the user answers when asked the amount of an individual insurance for
// one person during a mass assignment.
enum class Individualantwort { Zuordnen, Auslassen, Abbrechen };
using Individualfrage = std::function<Individualantwort(const Massenperson &, Currency *betrag)>;

// Assigns the insurance or levy to the members of the given classes (all
// members when klassen is empty) in name order. A member who has it already
// keeps the one row, which takes this year's values. Commits after every
// tenth of the persons (one transaction for fewer than ten), so that an
// interrupted run keeps whole portions and a second run completes it.
// frage is asked per person for an individual insurance. anzahl receives
// the persons assigned (committed).
Result Mitgliedern_zuordnen(Database &db, frame::Progress &progress, const Zuordnungsart &art, int jahr, qint64 nr,
                            const QStringList &klassen, qint64 staffelNr, const Individualfrage &frage, int *anzahl);
// Deletes every assignment of the insurance or levy, committing after every
// tenth of the rows.
Result Zuordnung_aufheben(Database &db, frame::Progress &progress, const Zuordnungsart &art, qint64 nr, int *anzahl);
// Every uniform insurance (every levy) of the year to all members.
Result Gesamt_zuordnen(Database &db, frame::Progress &progress, const Zuordnungsart &art, int jahr);
// Removes every assignment of every insurance (levy) of the year.
Result Gesamt_aufheben(Database &db, frame::Progress &progress, const Zuordnungsart &art, int jahr);

// Passes the current uniform rates and tier amounts of the year's insurances
// on to their assignments. A failure while one insurance or tier is updated
// leaves it and goes on with the next.
Result Beitraege_aktualisieren(Database &db, frame::Progress &progress, int jahr);
// Sets RNr to the definition's Nummer on every assignment of the year's
// insurances (levies), also those of individual insurances.
Result Sortierung_aktualisieren(Database &db, frame::Progress &progress, const Zuordnungsart &art, int jahr);

} // namespace zelo::billing
