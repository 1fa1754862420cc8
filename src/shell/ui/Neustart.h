#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace zelo::frame {

class Einzelinstanz;

// How this copy of the program was started: the program file, the arguments
// after the program name (Qt's own options included) and the folder it was
// started in, which a relative --arbeitsordner refers to.
struct Aufruf
{
    QString programm;
    QStringList argumente;
    QString ordner;
};

// Starts a program detached from this one; QProcess::startDetached unless a
// test puts another in its place.
using Starter = std::function<bool(const Aufruf &aufruf)>;
bool losgeloestStarten(const Aufruf &aufruf);

// Starts the program again as it was started, once its window has closed and
// the database is closed: the data folder's lock is released first, so the
// new copy takes the folder over instead of finding this one still running.
// False when the new copy could not be started.
bool neuStarten(Einzelinstanz &instanz, const Aufruf &aufruf, const Starter &starter = losgeloestStarten);

} // namespace zelo::frame
