#pragma once

#include "ScriptedDialogs.h"
#include "frame/AppContext.h"
#include "frame/Progress.h"
#include "shell/Pfade.h"
#include "store/Database.h"

#include <QDate>
#include <QDateTime>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zelo::test {

// A new user's empty work folder and the program's context on it, with
// answers from a script; heuteIst sets the day the program believes it is.
class LeererArbeitsordner : public ::testing::Test
{
protected:
    void heuteIst(const QDate &heute)
    {
        ctx.folders = frame::Ordner_bestimmen(arbeit.path());
        ctx.clock = [heute] { return QDateTime(heute, QTime(9, 0)); };
    }

    QTemporaryDir arbeit;
    store::Database db;
    ScriptedDialogs dialogs;
    frame::NullProgress progress;
    frame::AppContext ctx{db, dialogs, progress};
};

} // namespace zelo::test
