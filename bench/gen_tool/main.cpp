/*
 * Creates a folder named "Daten" inside the given work folder and fills it with generated
 * association data through createBenchDataFolder. The member count and the year come from options
 * that default to 300 and the current year. Exactly one positional argument is required; otherwise
 * help is shown and the program exits with status 1. A failed creation prints the result's message
 * to standard error and returns 1.
 */
#include "gen/BenchData.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <cstdio>

// Fills a new work folder with demo data, e.g. for a first look at the
// program or for measuring: zelo_demodaten --mitglieder 3000 /tmp/verein
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Legt einen Arbeitsordner mit Beispieldaten an."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("mitglieder"), QStringLiteral("Anzahl der Mitglieder (Standard 300)."),
                      QStringLiteral("anzahl"), QStringLiteral("300")});
    parser.addOption({QStringLiteral("jahr"), QStringLiteral("Geschäftsjahr (Standard: laufendes Jahr)."),
                      QStringLiteral("jahr"), QString::number(QDate::currentDate().year())});
    parser.addPositionalArgument(QStringLiteral("arbeitsordner"), QStringLiteral("Der neue Arbeitsordner."));
    // process answers --help itself and ends the program on unknown options, so the checks below
    // see only accepted options.
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(1);
    const QString data = QDir(parser.positionalArguments().first()).filePath(QStringLiteral("Daten"));
    // toInt yields 0 for a value that is not a number, so such a member count or year reaches the
    // generator as 0.
    const auto r = zelo::bench::createBenchDataFolder(data, parser.value(QStringLiteral("mitglieder")).toInt(),
                                                      parser.value(QStringLiteral("jahr")).toInt());
    if (!r) {
        std::fprintf(stderr, "%s\n", qPrintable(r.message));
        return 1;
    }
    return 0;
}
