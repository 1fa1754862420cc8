#pragma once

#include "Result.h"

#include <QSqlDatabase>
#include <QStringList>

namespace zelo::store {

// What a database file holds beyond the tables this program defines (Schema.h):
// every trigger and view, every virtual table and, when tabellenVergleichen,
// every table the schema does not know (SQLite's own tables aside). Each entry
// names the kind and the name, e.g. "Trigger „Zuschlag“". A trigger or a view
// would run its own statements on every write or read of the program, so a
// file that holds any is not worked on. Failed when the catalogue cannot be
// read.
Read<QStringList> Fremde_Schemaobjekte(const QSqlDatabase &db, bool tabellenVergleichen = true);

} // namespace zelo::store
