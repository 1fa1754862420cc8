#pragma once

#include <QString>

namespace zelo::frame {

// Settings fixed when the program is built. The installation mode decides
// where the folders lie; this build is the "VISTA" one (per-user documents).
struct Programm
{
    static QString version() { return QStringLiteral("4.0"); }
    static QString installationsmodus() { return QStringLiteral("VISTA"); }
    static QString patchlevel() { return QStringLiteral("13.01.08 ") + installationsmodus(); }
    static QString titel() { return QStringLiteral("ZELO ") + version(); }
    static QString fenstertitel() { return QStringLiteral("Zelowerk ZELO ") + version(); }
    static QString importMenuetext() { return QStringLiteral("Datenordner 4.0 einspielen"); }

    static constexpr int ersterEuroJahr = 2002;
    // VERSION.Stand must give at least this number (characters 1, 3 and 4).
    static constexpr int benoetigteDatenversion = 300;

    static QString standardbild() { return QStringLiteral("ZELOsbg.bmp"); }
    static QString wappenbild() { return QStringLiteral("Varnholm.bmp"); }
    static QString bildordner() { return QStringLiteral("Images"); }
    static QString bildwahldatei() { return QStringLiteral("ZELOP.chk"); }
};

} // namespace zelo::frame
