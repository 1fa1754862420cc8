/*
 * Creates one database template per test program and gives each test its own copy in a temporary
 * work folder, opened and tied into an application context with scripted dialogs and no progress
 * display.
 */
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace zelo::test {

QString TestDatabase::templateFile()
{
    // Function-local statics: the template is created on the first call and kept until the test
    // program ends.
    static QTemporaryDir templDir;
    static const QString file = [] {
        store::Database db;
        const QString folder = templDir.filePath(QStringLiteral("Daten"));
        const store::Result r = db.create(folder);
        if (!r)
            ADD_FAILURE() << "Neuer Datenordner: " << r.message.toStdString();
        db.close();
        return QDir(folder).filePath(QString::fromLatin1(store::Database::FileName));
    }();
    return file;
}

TestDatabase::TestDatabase()
{
    QDir(m_dir.path()).mkpath(QStringLiteral("Daten"));
    const QString target = QDir(dataFolder()).filePath(QString::fromLatin1(store::Database::FileName));
    if (!QFile::copy(templateFile(), target))
        ADD_FAILURE() << "Vorlage nicht kopierbar";
    // Permissions are set explicitly so the owner can write the copy before it is opened.
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    const store::Result r = m_db.open(dataFolder());
    if (!r)
        ADD_FAILURE() << r.message.toStdString();
    m_context = std::make_unique<frame::AppContext>(m_db, m_dialogs, m_progress);
    // Work and shared folder are both the temporary folder; only the data folder is its Daten
    // subfolder.
    m_context->folders.work = m_dir.path();
    m_context->folders.data = dataFolder();
    m_context->folders.shared = m_dir.path();
}

TestDatabase::~TestDatabase()
{
    m_db.close();
}

QString TestDatabase::dataFolder() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("Daten"));
}

void TestDatabase::setToday(const QDate &date)
{
    m_context->clock = [date] { return QDateTime(date, QTime(10, 0)); };
}

} // namespace zelo::test
