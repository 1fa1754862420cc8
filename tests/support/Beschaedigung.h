#pragma once

#include <QString>

namespace zelo::test {

// Damage as a failing disk or a careless tool leaves it: one page of the
// database file overwritten with bytes that are no b-tree page. Page numbers
// count from 1 as SQLite's do; the page size is read from the file header.
// With andereSitzung the file change counter is moved on as well, as another
// program's write would, so that a connection that has the file open reads
// its pages from disk again. Returns false when the file cannot be written.
bool Seite_ueberschreiben(const QString &datei, int seite, bool andereSitzung = false);

// Cuts the file down to the given number of bytes.
bool Datei_kuerzen(const QString &datei, qint64 groesse);

} // namespace zelo::test
