#pragma once

#include <QFile>
#include <QString>

namespace zelo::store {

// Member data is private to the user who runs the program: every folder the
// program creates is 0700 and every file it writes 0600, whatever the umask.
inline constexpr QFileDevice::Permissions PrivaterOrdner =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
inline constexpr QFileDevice::Permissions PrivateDatei = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Creates the folder and every missing folder above it, each one 0700.
// Folders that exist already keep their rights. True when the folder exists.
bool Ordner_privat_anlegen(const QString &pfad);

// Opens a file for writing; a new file is created 0600, an existing one is
// made 0600 before anything is written to it.
bool Datei_privat_oeffnen(QFile &datei, QIODevice::OpenMode modus);

// Makes an existing file (or folder) private.
bool Privat_machen(const QString &pfad);

// Sets the process's file creation mask to 077, so that files created by
// libraries on the program's behalf (lock files, temporary files) are private
// too. Called once at program start.
void Private_Dateimaske();

} // namespace zelo::store
