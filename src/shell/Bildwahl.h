#pragma once

#include "frame/Dialogs.h"

#include <QImage>
#include <QString>
#include <functional>

namespace zelo::frame {

// The picture choice file ("ZELOP.chk" in the work folder) holds one line: the
// file name of the background picture. A missing file reads as empty; a file
// that cannot be opened, read or closed is reported and also reads as empty.
QString Bildwahl_lesen(Dialogs &dialogs, const QString &datei);
// Writes the name as the file's only line; failures are reported (false).
bool Bildwahl_schreiben(Dialogs &dialogs, const QString &datei, const QString &name);

// The background picture chosen for the main window. A null image means the
// built-in picture.
struct Hintergrundbild
{
    QString name;
    QImage bild;
};

// Reads the choice (asking for it, through the choice screen, when there is
// none yet and writing it back) and loads the chosen picture from the work
// folder's picture folder. waehlen plays TFBildauswahl and returns the chosen
// file name; without one the standard picture is taken.
Hintergrundbild Hintergrundbild_bestimmen(Dialogs &dialogs, const QString &arbeitsordner,
                                          const std::function<QString()> &waehlen);

} // namespace zelo::frame
