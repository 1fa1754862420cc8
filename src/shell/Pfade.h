#pragma once

#include "frame/AppContext.h"
#include "store/Result.h"

#include <QString>

namespace zelo::frame {

// The documents folder of the user, or the current folder when the system
// names none.
QString Dokumentenordner();

// The folders of installation mode "VISTA": the work folder is the chosen one
// (if any), else documents + "/ZELO40"; the data folder lies below it in
// "Daten"; the shared folder is documents + "/PARADOX SHARED" (only a name, kept
// for the folder information; nothing is created there).
Folders Ordner_bestimmen(const QString &gewaehlterArbeitsordner);

// The work folder chosen on the command line, else by ZELO_ARBEITSORDNER,
// else empty (the default applies).
QString Arbeitsordner_waehlen(const QString &option);

// Creates the work folder if needed and makes it the current folder.
store::Result Initialize_Paths(const Folders &ordner);

// Copies every picture delivered with the program into the work folder's
// picture folder unless a file of that name is already there (the user may
// have replaced it).
store::Result Bilder_bereitstellen(const QString &arbeitsordner);

// Opens the data folder, or creates a new one (every table and the delivered
// rows) when the work folder has none yet.
store::Result Datenordner_verbinden(store::Database &db, const QString &datenordner);

} // namespace zelo::frame
