#pragma once

#include <QString>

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

} // namespace zelo::frame
