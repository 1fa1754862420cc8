/*
 * Reads and writes the one-line picture choice file and uses it to pick and load the main window's
 * background picture. Hintergrundbild_bestimmen reads the choice first; when it is empty it takes
 * the standard picture, may replace it through the yes/no question and the waehlen callback, and
 * writes the result back. The standard picture, compared case-insensitively, returns with a null
 * image; any other name is loaded only if it is a plain file name. Every failure goes through
 * dialogs.error and ends in an empty string, false or a null image.
 */
#include "Bildwahl.h"

#include "Programm.h"
#include "store/Privat.h"

#include <QDir>
#include <QFile>
#include <QImageReader>

namespace zelo::frame {

namespace {

QString gezeigterName(const QString &datei)
{
    return QDir::toNativeSeparators(datei);
}

// Only plain file names inside the picture folder: the choice file is text a
// user can edit, and it must not lead the program elsewhere.
bool istEinfacherName(const QString &name)
{
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && name != QStringLiteral("..") &&
           name != QStringLiteral(".");
}

} // namespace

QString Bildwahl_lesen(Dialogs &dialogs, const QString &datei)
{
    QFile f(datei);
    if (!f.exists())
        return {};
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        dialogs.error(QStringLiteral("Fehler beim Öffnen der Datei ") + gezeigterName(datei));
        return {};
    }
    // Only the first line is read, with a cap on its length; later lines are ignored.
    const QByteArray zeile = f.readLine(1024);
    if (f.error() != QFileDevice::NoError) {
        dialogs.error(QStringLiteral("Fehler beim Lesen der Datei ") + gezeigterName(datei));
        return {};
    }
    f.close();
    if (f.error() != QFileDevice::NoError) {
        dialogs.error(QStringLiteral("Fehler beim Schließen der Datei ") + gezeigterName(datei));
        return {};
    }
    // trimmed drops the newline that Bildwahl_schreiben appends, and any surrounding spaces; both
    // sides use the local 8-bit encoding.
    return QString::fromLocal8Bit(zeile).trimmed();
}

bool Bildwahl_schreiben(Dialogs &dialogs, const QString &datei, const QString &name)
{
    QFile f(datei);
    // Truncate keeps a shorter new name from leaving the tail of an older, longer one behind.
    if (!store::Datei_privat_oeffnen(f, QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        dialogs.error(QStringLiteral("Fehler beim Öffnen der Datei ") + gezeigterName(datei));
        return false;
    }
    const QByteArray zeile = name.toLocal8Bit() + '\n';
    if (f.write(zeile) != zeile.size()) {
        dialogs.error(QStringLiteral("Fehler beim Schreiben der Datei ") + gezeigterName(datei));
        return false;
    }
    // A failed flush is reported as a closing error, because close itself returns nothing to
    // check.
    if (!f.flush()) {
        dialogs.error(QStringLiteral("Fehler beim Schließen der Datei ") + gezeigterName(datei));
        return false;
    }
    f.close();
    return true;
}

Hintergrundbild Hintergrundbild_bestimmen(Dialogs &dialogs, const QString &arbeitsordner,
                                          const std::function<QString()> &waehlen)
{
    const QString datei = QDir(arbeitsordner).filePath(Programm::bildwahldatei());
    Hintergrundbild ergebnis;
    ergebnis.name = Bildwahl_lesen(dialogs, datei);
    // Empty covers a missing file as well as one that could not be read, so the choice is asked
    // again and the file rewritten.
    if (ergebnis.name.isEmpty()) {
        ergebnis.name = Programm::standardbild();
        // The callback is used only after a yes and only when it is set; otherwise the standard
        // picture stays.
        if (dialogs.askYesNo(QStringLiteral("Soll ein Landesbundwappen eingeblendet werden?")) && waehlen)
            ergebnis.name = waehlen();
        // The write result is not checked: any failure has already been shown, and the picture is
        // still used for this run.
        Bildwahl_schreiben(dialogs, datei, ergebnis.name);
    }
    if (ergebnis.name.compare(Programm::standardbild(), Qt::CaseInsensitive) == 0)
        return ergebnis;
    // A name that is not plain leaves bild null, so it is reported below like a picture that
    // failed to load.
    if (istEinfacherName(ergebnis.name)) {
        QImageReader leser(QDir(arbeitsordner).filePath(Programm::bildordner() + QLatin1Char('/') + ergebnis.name));
        ergebnis.bild = leser.read();
    }
    if (ergebnis.bild.isNull())
        dialogs.error(QStringLiteral("Fehler beim Laden der Bilddatei ") + ergebnis.name);
    return ergebnis;
}

} // namespace zelo::frame
