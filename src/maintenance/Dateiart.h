#pragma once

#include <QFileDevice>
#include <QSqlError>
#include <QString>

namespace zelo::maintenance {

// The kinds of file the data-folder maintenance opens, and its reasons for a
// failed write in German.

// What a name in a folder is, looked at without following a link and without
// opening it: a pipe would block the opening for good, a link or a device
// would be read from outside the folder. Empty for a plain file, else the kind
// ("eine Verknüpfung", "eine Pipe" ...); absent tells that there is nothing of
// that name.
QString keineGewoehnlicheDatei(const QString &file, bool *absent = nullptr);

// Empty for a plain file, else the German reason naming the file.
QString nurGewoehnlicheDatei(const QString &file);

// The database file and its journal files must be plain files of the folder,
// checked before SQLite opens any of them (it opens the journal of its own
// accord). Empty when they are, else the German reason naming the file.
QString nurGewoehnlicheDateien(const QString &dbFile);

// Why writing into the folder failed: a full disk is named as such whatever
// the system called it, else the technical cause is given.
QString schreibfehlerText(const QString &folder, const QString &technisch);
// A file's failure in German words.
QString dateifehlerText(const QFileDevice &f);
// SQLite's message for a failed write, in German where it can be told.
QString sqliteSchreibfehler(const QSqlError &e);

} // namespace zelo::maintenance
