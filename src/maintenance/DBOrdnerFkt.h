#pragma once

#include "store/Result.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

namespace zelo::frame {
class AppContext;
class Dialogs;
} // namespace zelo::frame

namespace zelo::maintenance {

// The names of the data-folder maintenance, relative to the work folder or the
// protocol folder.
struct DBOrdnerNamen
{
    static QString version() { return QStringLiteral("4.0"); }
    static QString pruefdatei() { return QStringLiteral("ZELODB30.chk"); }
    static QString kopieordner() { return QStringLiteral("COPY"); }
    static QString sicherungsordner() { return QStringLiteral("DATEN_UPDATE_BACKUP"); }
    static QString kopiePraefix() { return QStringLiteral("DATCOPY_ZELO_"); }
    static QString protokollKopie() { return QStringLiteral("DBOrdnerCopy_30.prt"); }
    static QString protokollEinspielen() { return QStringLiteral("DBOrdnerGet_30.prt"); }
    static QString protokollPruefung() { return QStringLiteral("DBCheckFiles.prt"); }
};

// What a run tells the caller between two of its steps: go on, fail the step
// that follows (as a full disk would), or stop dead as if the program had been
// killed there. Tests use it to interrupt a run at every step.
enum class Eingriff { Weiter, Fehler, Abbruch };
using Haltepunkt = std::function<Eingriff(const QString &schritt)>;

// One protocol line; the maintenance runs write to their protocol file.
using Protokollzeile = std::function<void(const QString &line)>;

// The program's folders and files are private to the user: folders 0700,
// files 0600.
bool Ordner_anlegen(const QString &folder);
void Datei_privat(const QString &file);

// Writes the check file of a complete data folder into the work folder unless
// it is there: the data folder is the one database file.
store::Result Pruefdatei_bereitstellen(const QString &workFolder);

// The database of a data folder, checked without writing to it: it opens
// read-only, is a ZELO database, PRAGMA integrity_check is ok and (for a
// layout this program reads) every table of the registry is there.
struct Datenbankbefund
{
    bool lesbar = false;       // opens, is a ZELO database, integrity is ok
    bool versionPasst = false; // a layout this program reads (VERSION 3.00 or 4.00)
    bool tabellenDa = false;   // every table of its layout is there
    int speicherversion = 0;   // PRAGMA user_version
    // The protocol line of a layout this program does not read
    // ("FEHLER: Version Datenordner nicht 4.0" or "FEHLER: Lesen Versionseintrag");
    // the run that refuses the folder writes it.
    QString versionsfehler;
    // Why the database cannot be used, in German sentences for the message box.
    QStringList gruende;
    bool ok() const { return lesbar && versionPasst && tabellenDa; }
};
// The file and its journal files must be plain files (no link, pipe or
// device), checked before anything opens them; the file must hold no trigger,
// view or table the program does not define. With a work folder, every
// folder its VERZEICHNIS names must lie inside that work folder.
Datenbankbefund Datenbank_pruefen(const QString &file, const Protokollzeile &protokoll,
                                  const QString &arbeitsordner = {});

// The result of comparing a folder with the check file; the database itself
// is checked as well.
struct Ordnerbefund
{
    bool vollstaendig = false; // every file there and the database sound
    bool versionPasst = false; // the database has a layout this program reads
    QString versionsfehler;
    int speicherversion = 0;
    // Why the folder cannot be used, in German sentences for the message box.
    QStringList gruende;
};

// Compares the folder with the check file, writing the protocol lines; shows
// the errors for a missing folder or check file. The database is checked by
// Datenbank_pruefen against the work folder the data folder is used in. The
// lines also go into the check protocol file (DBCheckFiles.prt) in
// pruefprotokollOrdner when given.
Ordnerbefund Datenordner_pruefen(frame::Dialogs &dialogs, const QString &folder, const QString &checkFile,
                                 const QString &arbeitsordner, const Protokollzeile &protokoll,
                                 const QString &zeitstempel, const QString &pruefprotokollOrdner = {});

// Deletes every file of the folder, then the folder itself if asked.
bool Ordner_leeren(frame::Dialogs &dialogs, const QString &folder, bool entfernen);

// Copies every file of the closed source folder into the target byte for
// byte, each to the disk before the next; sub-folders, links, pipes and
// devices are not opened and count as failures. gruende collects why a file
// was not copied.
bool Ordner_kopieren(frame::Dialogs &dialogs, const QString &source, const QString &target,
                     QStringList *gruende = nullptr);

// Writes a consistent copy of the database file sourceFile (opened read-only)
// to targetFile with VACUUM INTO: under a temporary name, checked, on the
// disk, then renamed, so targetFile is the old file or the whole checked copy.
// halt is asked after the checked copy is written, before the rename.
store::Result Datenbank_kopieren(const QString &sourceFile, const QString &targetFile, const Haltepunkt &halt = {},
                                 bool *abgebrochen = nullptr);

// The version number of VERSION.Stand: 100 x character 1 + 10 x character 3
// + character 4 ("3.00" is 300); -1 when the text gives none.
int Versionsnummer(const QString &stand);
// Whether the database has a VERSION row of that number; failed when it
// cannot be read.
store::Read<bool> Version_pruefen(const QSqlDatabase &db, int nummer);
// VERSION 3.00 or 4.00 in a file of a store layout this program reads.
store::Read<bool> Version_lesbar(const QSqlDatabase &db);

// Whether GARTEN, PERSON and BUCHUNG of the data folder are all empty, read
// while the program's connection is closed. oeffnenFehler tells that the
// database could not be read.
bool Datenordner_leer(const QString &dataFolder, bool &oeffnenFehler);

// Puts the files of the backup folder back into the data folder, each file by
// an atomic rename, after removing what the backup does not hold.
bool Datenordner_wiederherstellen(frame::Dialogs &dialogs, const QString &dataFolder, const QString &backupFolder,
                                  const Protokollzeile &protokoll, const Haltepunkt &halt = {},
                                  bool *abgebrochen = nullptr);

// The stamp of a copy folder: "TTMMJJJJ_HHMMSS".
QString Kopiestempel(const QDateTime &when);

} // namespace zelo::maintenance
