/*
 * Walks a folder and all its subfolders, including hidden and system entries, and maps each
 * entry's path relative to the folder to a short description, so two calls can be compared.
 */
#include "Ordnerabbild.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace zelo::test {

QMap<QString, QByteArray> Ordnerabbild(const QString &folder)
{
    QMap<QString, QByteArray> m;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        struct stat st
        {
        };
        QByteArray was = "fehlt";
        // lstat rather than stat, so a link is described by its own target and never followed; an
        // entry that vanished between listing and lstat keeps "fehlt".
        if (::lstat(QFile::encodeName(pfad).constData(), &st) == 0) {
            if (S_ISLNK(st.st_mode)) {
                was = "-> " + QFileInfo(pfad).symLinkTarget().toUtf8();
            } else if (S_ISDIR(st.st_mode)) {
                was = "Ordner";
            } else if (S_ISREG(st.st_mode)) {
                QFile f(pfad);
                was = f.open(QIODevice::ReadOnly)
                          ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex()
                          : QByteArray("unlesbar");
            } else {
                was = "besonders";
            }
        }
        m.insert(QDir(folder).relativeFilePath(pfad), was);
    }
    return m;
}

} // namespace zelo::test
