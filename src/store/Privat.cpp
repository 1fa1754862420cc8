#include "Privat.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace zelo::store {

bool Ordner_privat_anlegen(const QString &pfad)
{
    const QString ziel = QDir::cleanPath(QFileInfo(pfad).absoluteFilePath());
    if (QFileInfo(ziel).isDir())
        return true;
    // The missing folders, from the top down, so that each one is created
    // with its rights rather than widened to the umask for a moment.
    QStringList fehlend;
    QString teil = ziel;
    while (!teil.isEmpty() && !QFileInfo::exists(teil)) {
        fehlend.prepend(teil);
        const QString oben = QFileInfo(teil).path();
        if (oben == teil)
            break;
        teil = oben;
    }
    for (const QString &ordner : fehlend) {
        if (!QDir().mkdir(ordner, PrivaterOrdner) && !QFileInfo(ordner).isDir())
            return false;
    }
    return QFileInfo(ziel).isDir();
}

bool Datei_privat_oeffnen(QFile &datei, QIODevice::OpenMode modus)
{
    if (!datei.open(modus, PrivateDatei))
        return false;
    // An existing file keeps its rights on open; it is narrowed here.
    if (datei.permissions() != (PrivateDatei | QFileDevice::ReadUser | QFileDevice::WriteUser))
        datei.setPermissions(PrivateDatei);
    return true;
}

bool Privat_machen(const QString &pfad)
{
    const QFileInfo info(pfad);
    if (!info.exists())
        return false;
    return QFile::setPermissions(pfad, info.isDir() ? PrivaterOrdner : PrivateDatei);
}

void Private_Dateimaske()
{
    ::umask(077);
}

} // namespace zelo::store
