#pragma once

#include "Lesen.h"
#include "ScriptedDialogs.h"
#include "frame/AppContext.h"
#include "store/Database.h"

#include <QTemporaryDir>
#include <memory>

namespace zelo::test {

// A fresh work folder with a new data folder (every table, the delivered rows),
// scripted dialogs and a context whose clock a test can set.
class TestDatabase
{
public:
    TestDatabase();
    ~TestDatabase();

    QString workFolder() const { return m_dir.path(); }
    QString dataFolder() const;
    store::Database &db() { return m_db; }
    ScriptedDialogs &dialogs() { return m_dialogs; }
    frame::AppContext &context() { return *m_context; }
    // Sets the context's "today".
    void setToday(const QDate &date);

    // Opens the data folder of a copy of an already prepared template, so that
    // the schema is created once per test program and not once per test.
    static QString templateFile();

private:
    QTemporaryDir m_dir;
    store::Database m_db;
    ScriptedDialogs m_dialogs;
    frame::NullProgress m_progress;
    std::unique_ptr<frame::AppContext> m_context;
};

} // namespace zelo::test
