#pragma once

#include "store/Database.h"
#include "store/Result.h"

#include <QString>
#include <vector>

namespace zelo::master {

using store::Read;
using store::Result;

// A member to choose for an office: "Name, Vorname".
struct Mitgliedswahl
{
    qint64 pnr = 0;
    QString text;
};
// The members (not deleted) by surname and first name.
Read<std::vector<Mitgliedswahl>> Mitgliederauswahl_lesen(store::Database &db);

// The board.
struct Vorstandsposten
{
    qint64 enr = 0;
    int rangNr = 0;
    QString aufgabe;
    qint64 mnr = 0;
    QString mitglied; // "Name, Vorname"
};
// The board ordered by RangNr (and by entry within the same rank).
Read<std::vector<Vorstandsposten>> Vorstand_lesen(store::Database &db);
// Stores a new (enr 0; enr receives the key) or changed board row; an office
// needs a member.
Result Vorstand_speichern(store::Database &db, Vorstandsposten &p);
Result Vorstand_loeschen(store::Database &db, qint64 enr);

// The catalogue of special functions.
struct Sonderfunktion
{
    qint64 nr = 0;
    QString bezeichnung;
};
namespace SonderfunktionMeldung {
inline const QString BezeichnungFehlt = QStringLiteral("Bitte eine Bezeichnung eingeben!");
inline const QString NochZugeordnet =
    QStringLiteral("Diese Sonderfunktion ist noch Mitgliedern zugeordnet\nLöschen ist nicht möglich!");
inline const QString LoeschenFrage = QStringLiteral("Wollen Sie die Sonderfunktion wirklich löschen?");
} // namespace SonderfunktionMeldung

Read<std::vector<Sonderfunktion>> Sonderfunktionen_lesen(store::Database &db);
Result Sonderfunktion_anlegen(store::Database &db, const QString &bezeichnung, qint64 *nr = nullptr);
// Refused while any member holds the function.
Result Sonderfunktion_loeschen_pruefen(store::Database &db, qint64 nr);
Result Sonderfunktion_loeschen(store::Database &db, qint64 nr);

// The question when a screen with pending changes is closed another way.
inline const QString SpeichernFrage = QStringLiteral("Wollen Sie die Änderungen speichern?");

} // namespace zelo::master
