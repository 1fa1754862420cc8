#include "Pfade.h"

#include "Startup.h"

#include "Programm.h"
#include "store/Privat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

// Resources of a static library are registered only when asked for.
static void bilderRegistrieren()
{
    static const bool registriert = [] {
        Q_INIT_RESOURCE(zelo_startup);
        return true;
    }();
    (void)registriert;
}

namespace zelo::frame {

QString Dokumentenordner()
{
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return docs.isEmpty() ? QDir::currentPath() : docs;
}

Folders Ordner_bestimmen(const QString &gewaehlterArbeitsordner)
{
    const QString docs = Dokumentenordner();
    Folders f;
    f.work = gewaehlterArbeitsordner.trimmed().isEmpty()
                 ? QDir::cleanPath(docs + QStringLiteral("/ZELO40"))
                 : QDir::cleanPath(QFileInfo(gewaehlterArbeitsordner.trimmed()).absoluteFilePath());
    f.data = QDir::cleanPath(f.work + QStringLiteral("/Daten"));
    f.shared = QDir::cleanPath(docs + QStringLiteral("/PARADOX SHARED"));
    return f;
}

QString Arbeitsordner_waehlen(const QString &option)
{
    if (!option.trimmed().isEmpty())
        return option;
    return qEnvironmentVariable("ZELO_ARBEITSORDNER");
}

store::Result Initialize_Paths(const Folders &ordner)
{
    if (!store::Ordner_privat_anlegen(ordner.work))
        return store::Result::failure(QStringLiteral("Der Arbeitsordner %1 kann nicht angelegt werden.")
                                          .arg(QDir::toNativeSeparators(ordner.work)));
    if (!QDir::setCurrent(ordner.work))
        return store::Result::failure(QStringLiteral("Der Arbeitsordner %1 kann nicht geöffnet werden.")
                                          .arg(QDir::toNativeSeparators(ordner.work)));
    return store::Result::success();
}

store::Result Bilder_bereitstellen(const QString &arbeitsordner)
{
    bilderRegistrieren();
    const QDir geliefert(QStringLiteral(":/zelo/Images"));
    const QString ziel = QDir(arbeitsordner).filePath(Programm::bildordner());
    for (const QString &name : geliefert.entryList(QDir::Files)) {
        const QString datei = QDir(ziel).filePath(name);
        if (QFileInfo::exists(datei))
            continue;
        if (!store::Ordner_privat_anlegen(ziel) || !QFile::copy(geliefert.filePath(name), datei))
            return store::Result::failure(QStringLiteral("Das Bild %1 kann nicht in den Ordner %2 kopiert werden.")
                                              .arg(name, QDir::toNativeSeparators(ziel)));
        // Copies from resources are read-only; the user may replace the picture.
        store::Privat_machen(datei);
    }
    return store::Result::success();
}

store::Result Datenordner_verbinden(store::Database &db, const QString &datenordner)
{
    // An empty folder counts as none (someone made it by hand), and so does one
    // that holds only what an interrupted creation left: the creation is done
    // again. A folder with anything else in it is opened and refused if it is
    // no data folder, so that foreign files are never mixed with a new database.
    Aufruestschritte_anmelden();
    if (store::Database::needsCreation(datenordner))
        return db.create(datenordner);
    return db.open(datenordner);
}

} // namespace zelo::frame
