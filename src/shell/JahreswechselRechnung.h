#pragma once

#include "store/Database.h"
#include "store/Result.h"

namespace zelo::frame {

class AppContext;
class Progress;

// Prepares invoicing year n from year n - 1: posting items, invoice texts,
// levies and insurances (by slot URNr / VRNr) with their accounts, the
// members' levy and insurance assignments and the meter billing periods; then
// the business year becomes n and the last year with invoices n - 1. Every
// copied row is committed on its own unless the caller holds a transaction.
// Running it again for the same year adds nothing already present.
store::Result JahreswechselRechnung(AppContext &ctx, int jahr);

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
store::Result UmlagenZuordnung_uebernehmen(store::Database &db, Progress &progress, int jahr);
store::Result VersicherungenZuordnung_uebernehmen(store::Database &db, Progress &progress, int jahr);

// The water and electricity billing periods of year n: those of year n - 1
// moved on by one year. A kind without a period in year n - 1 keeps what
// year n has (usually nothing, so meter billing asks for the period).
store::Result Zaehlerzeitraeume_uebernehmen(store::Database &db, int jahr);

} // namespace zelo::frame
