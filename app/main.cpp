#include "frame/ui/Programmende.h"
#include "frame/ui/TFMeldung.h"
#include "frame/ui/WidgetDialogs.h"
#include "shell/Pfade.h"
#include "shell/Programm.h"
#include "shell/ui/Einzelinstanz.h"
#include "shell/ui/Neustart.h"
#include "shell/ui/TFMain.h"
#include "store/Database.h"
#include "store/Privat.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <cstdio>

using namespace zelo;

namespace {

struct Optionen
{
    QCommandLineOption arbeitsordner{QStringLiteral("arbeitsordner"),
                                     QStringLiteral("Arbeitsordner mit dem Datenordner \"Daten\"."),
                                     QStringLiteral("Ordner")};
    QCommandLineOption hilfe{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Zeigt diese Hilfe an.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Zeigt die Programmversion an.")};
};

void ausgeben(FILE *ziel, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), ziel);
}

QString hilfetext()
{
    return QStringLiteral("Aufruf: zelo [Optionen]\n"
                          "ZELO %1 – Vereinsverwaltung für Kleingartenvereine\n"
                          "\n"
                          "Optionen:\n"
                          "  --arbeitsordner <Ordner>  Arbeitsordner mit dem Datenordner \"Daten\". Ohne diese\n"
                          "                            Angabe gilt die Umgebungsvariable ZELO_ARBEITSORDNER,\n"
                          "                            sonst der Ordner ZELO40 im Dokumente-Ordner.\n"
                          "                            Fehlt dort der Datenordner, wird ein neuer angelegt.\n"
                          "  -h, --help                Zeigt diese Hilfe an.\n"
                          "  -v, --version             Zeigt die Programmversion an.\n")
        .arg(frame::Programm::version());
}

QStringList argumente(int argc, char **argv)
{
    QStringList liste;
    for (int i = 0; i < argc; ++i)
        liste << QString::fromLocal8Bit(argv[i]);
    return liste;
}

} // namespace

int main(int argc, char **argv)
{
    // Help and version must work without a display, so they are answered
    // before the application object exists.
    {
        Optionen o;
        QCommandLineParser vorab;
        vorab.addOptions({o.arbeitsordner, o.hilfe, o.version});
        vorab.parse(argumente(argc, argv));
        if (vorab.isSet(o.hilfe)) {
            ausgeben(stdout, hilfetext());
            return 0;
        }
        if (vorab.isSet(o.version)) {
            ausgeben(stdout, frame::Programm::titel() + QStringLiteral(" (") + frame::Programm::patchlevel() +
                                 QStringLiteral(")\n"));
            return 0;
        }
    }

    // Taken before Qt and the start-up change them: a new start after an
    // import gets the same arguments in the same folder.
    frame::Aufruf aufruf;
    aufruf.argumente = argumente(argc, argv).mid(1);
    aufruf.ordner = QDir::currentPath();

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QApplication app(argc, argv);
    aufruf.programm = QCoreApplication::applicationFilePath();
    // Qt's own texts (file and print dialogs, edit menus, buttons) in German.
    QTranslator qtTexte;
    if (qtTexte.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexte);
    QApplication::setApplicationName(QStringLiteral("ZELO"));
    QApplication::setApplicationDisplayName(frame::Programm::titel());
    QApplication::setApplicationVersion(frame::Programm::version());

    // Qt has taken its own options (-platform, -style ...) out of argv by now.
    Optionen o;
    QCommandLineParser parser;
    parser.addOptions({o.arbeitsordner, o.hilfe, o.version});
    if (!parser.parse(argumente(argc, argv)) || !parser.positionalArguments().isEmpty()) {
        const QStringList unbekannt = parser.unknownOptionNames();
        QString fehler = !unbekannt.isEmpty() ? QStringLiteral("Unbekannte Option: %1").arg(unbekannt.first())
                         : !parser.positionalArguments().isEmpty()
                             ? QStringLiteral("Unerwartete Angabe: %1").arg(parser.positionalArguments().first())
                             : QStringLiteral("Bei --arbeitsordner fehlt der Ordner.");
        ausgeben(stderr, QStringLiteral("zelo: ") + fehler + QStringLiteral("\nHilfe mit: zelo --help\n"));
        return 2;
    }

    // Folders, database, lock and protocol files are the user's alone.
    store::Private_Dateimaske();
    const frame::Folders ordner = frame::Ordner_bestimmen(frame::Arbeitsordner_waehlen(parser.value(o.arbeitsordner)));
    frame::WidgetDialogs dialogs;
    frame::Einzelinstanz instanz(ordner.data);
    switch (instanz.sperren()) {
    case frame::Einzelinstanz::Sperre::Erhalten:
        instanz.lauschen();
        break;
    case frame::Einzelinstanz::Sperre::Belegt:
        if (!instanz.andereAktivieren())
            dialogs.error(QStringLiteral("ZELO arbeitet bereits mit dem Datenordner %1. Bitte wechseln Sie zu "
                                         "diesem Fenster.")
                              .arg(QDir::toNativeSeparators(ordner.data)));
        return 0;
    case frame::Einzelinstanz::Sperre::Fehler:
        // The start-up sequence tells why the data folder cannot be used.
        break;
    }

    store::Database db;
    frame::TFMeldung meldung;
    frame::AppContext ctx(db, dialogs, meldung);
    ctx.folders = ordner;

    frame::TFMain fenster(ctx);
    dialogs.setParent(&fenster);
    QObject::connect(&instanz, &frame::Einzelinstanz::aktivieren, &fenster, &frame::TFMain::aktivieren);
    fenster.show();
    // Start-up runs once the window is on screen, so its questions have a parent.
    QTimer::singleShot(0, &fenster, &frame::TFMain::FormShow);
    const int ende = app.exec();
    // The window has closed the database; the new copy takes over the folder.
    if (frame::neustartAngefordert(fenster) && !frame::neuStarten(instanz, aufruf))
        dialogs.error(QStringLiteral("ZELO kann nicht neu gestartet werden. Bitte starten Sie das Programm erneut."));
    return ende;
}
