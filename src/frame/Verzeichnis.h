#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace zelo::frame {

class AppContext;

// The PhysName of a named folder in VERZEICHNIS, or the empty text when the
// row is missing. If the table cannot be read the error
// "Fehler beim Öffnen der Tabelle VERZEICHNIS" is shown.
QString Verzeichnis_lesen(AppContext &ctx, const QString &logName);
QString Datenverzeichnis_lesen(AppContext &ctx);
QString Protokollverzeichnis_lesen(AppContext &ctx);

// The full path of a folder or file that data name (a PhysName, a file name
// in a table) below the folder it belongs in. Such a name is text anyone with
// the data folder can change, so it is accepted only as a relative path that
// stays inside that folder, also through symbolic links; otherwise the
// result is empty.
QString Pfad_im_Ordner(const QString &ordner, const QString &name);

// The named folder of VERZEICHNIS below the work folder, checked with
// Pfad_im_Ordner. Empty with an empty fehler when the row is missing or
// empty; empty with fehler set (the German message naming the row) when the
// name leads out of the work folder, which is then never used.
QString Verzeichnis_im_Arbeitsordner(AppContext &ctx, const QString &logName, QString &fehler);

// The message for a VERZEICHNIS row whose name leads out of the work folder.
QString Verzeichnisfehler(const QString &logName, const QString &physName);

// Every row of VERZEICHNIS in the database db whose PhysName is set but leads
// out of the work folder, each as its Verzeichnisfehler message. A data folder
// brought from elsewhere is judged by this before it is used.
struct Verzeichnisbefund
{
    bool gelesen = false;
    QStringList fehler;
};
Verzeichnisbefund Verzeichnisse_pruefen(const QSqlDatabase &db, const QString &arbeitsordner);

} // namespace zelo::frame
