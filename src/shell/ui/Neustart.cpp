/*
 * Restarts the program detached after releasing the data folder's lock, so that the new copy can
 * take the folder.
 */
#include "Neustart.h"

#include "Einzelinstanz.h"

#include <QProcess>

namespace zelo::frame {

bool losgeloestStarten(const Aufruf &aufruf)
{
    return QProcess::startDetached(aufruf.programm, aufruf.argumente, aufruf.ordner);
}

bool neuStarten(Einzelinstanz &instanz, const Aufruf &aufruf, const Starter &starter)
{
    instanz.freigeben();
    return starter(aufruf);
}

} // namespace zelo::frame
