#pragma once

#include "store/Database.h"
#include "store/Result.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace zelo::master {

using store::Read;
using store::Result;

// A colony as the colony and warden screens show it.
struct Kolonie
{
    int kolonieNr = 0;
    QString text;
    qint64 obmann = 0; // PNr of the warden, 0 when none
    QString obmannName;
    QString obmannVorname;
    double qmSoll = 0;
    double qmSumme = 0;
    double differenz = 0;
    int gaerten = 0;
    QString berDatum;

    // "Name, Vorname" of the warden, empty without one.
    QString obmannText() const;
};

// Creates a KOLONIE row for every colony number a garden uses that has none.
Result Kolonien_anlegen(store::Database &db);

// The colonies that gardens use (mitGaerten) or every KOLONIE row, by number.
Read<std::vector<Kolonie>> Kolonien_lesen(store::Database &db, bool nurMitGaerten);
Read<Kolonie> Kolonie_lesen(store::Database &db, int kolonieNr);

// The calculated values of one colony: the sum of its garden areas, their
// number, the difference to the target area, and the day of calculation.
struct Kolonieberechnung
{
    double qmSumme = 0;
    int gaerten = 0;
    double differenz = 0;
    QString berDatum;
};
Read<Kolonieberechnung> Kolonie_berechnen(store::Database &db, int kolonieNr, double qmSoll, const QDate &heute);

// Stores the name and target area of a colony and, when given, a
// calculation made in the edit dialog. The name holds at most 20 characters.
Result Kolonie_speichern(store::Database &db, int kolonieNr, const QString &text, double qmSoll,
                         const std::optional<Kolonieberechnung> &berechnung = std::nullopt);

// "Neu Berechnen": calculates every colony that gardens use. Commits an open
// transaction first, then after every 20 KOLONIE rows walked (calculated or
// not) and at the end; nachCommit is told the number of rows walked at each
// commit. Colonies without gardens keep their last values.
Result Kolonien_neu_berechnen(store::Database &db, const QDate &heute, const std::function<void(int)> &nachCommit = {});
inline constexpr int KolonienJePortion = 20;

// Wardens.
Result Obmann_setzen(store::Database &db, int kolonieNr, qint64 pnr);
Result Obmann_loeschen(store::Database &db, int kolonieNr);

} // namespace zelo::master
