#pragma once

#include "frame/Progress.h"
#include "store/Database.h"
#include "store/Result.h"

// The billing area's steps of the change to a new invoicing year. The shell
// runs them in order (JahreswechselRechnung); each copies rows of year n - 1
// into year n, commits every copied row on its own unless the caller holds a
// transaction, and adds nothing already present when run again.
namespace zelo::billing {

// The four kinds of invoice text ("a" Anlagen, "l" Lastschrift, "u" Überweisung,
// "z" Unterzeichner) with empty lines, unless the year has texts already.
store::Result Rechnungstexte_anlegen(store::Database &db, int jahr);
// The four invoice text blocks of year n (created when the year has none),
// filled with the lines of year n - 1.
store::Result RechnungstexteFuellen(store::Database &db, int jahr);

// The levies / insurances of year n - 1 whose slot is still free in year n,
// each with its income and expense account and its posting item; tiered
// insurances with their tiers.
store::Result UmlagenDef_uebernehmen(store::Database &db, int jahr);
store::Result VersicherungenDef_uebernehmen(store::Database &db, int jahr);

// The members' assignments of year n - 1, moved to the definitions of year n
// with the same slot (and tier number). The progress text gets a dot every
// 20 rows.
store::Result UmlagenZuordnung_uebernehmen(store::Database &db, frame::Progress &progress, int jahr);
store::Result VersicherungenZuordnung_uebernehmen(store::Database &db, frame::Progress &progress, int jahr);

// The water and electricity billing periods of year n: those of year n - 1
// moved on by one year. A kind without a period in year n - 1 keeps what
// year n has (usually nothing, so meter billing asks for the period).
store::Result Zaehlerzeitraeume_uebernehmen(store::Database &db, int jahr);

} // namespace zelo::billing
