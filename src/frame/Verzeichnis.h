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

} // namespace zelo::frame
