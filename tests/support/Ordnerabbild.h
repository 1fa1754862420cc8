#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace zelo::test {

// Every entry below a folder, by its path relative to the folder, with what it
// is: the SHA-256 of a plain file's bytes, "-> target" for a link, "Ordner",
// or "besonders" for a pipe or device (never opened). Two equal pictures mean
// the folder is unchanged to the byte.
QMap<QString, QByteArray> Ordnerabbild(const QString &folder);

} // namespace zelo::test
