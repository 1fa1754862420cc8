#include "StartFixture.h"

#include "support/Ordnerabbild.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

// Start-up on a data folder that came from elsewhere: what its VERZEICHNIS
// names and what its database holds is checked before the program works with
// it.

using namespace zelo;
using frame::Startende;

namespace {

class FremderDatenordnerStart : public test::StartFixture
{
protected:
    QTemporaryDir draussen;

    // A statement run on the file by a connection of its own, past every
    // check of the program.
    static void roh(const QString &file, const QString &sql)
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("roh"));
            db.setDatabaseName(file);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("roh"));
    }
};

// A data folder entry leading out of the work folder is as unusable as none:
// every menu stays blocked and nothing beside the work folder is touched.
TEST_F(FremderDatenordnerStart, DataFolderEntryOutsideTheWorkFolderBlocksTheStart)
{
    const QString ziel = draussen.filePath(QStringLiteral("Daten"));
    for (const QString &name : {ziel, QDir(t.workFolder()).relativeFilePath(ziel)}) {
        SCOPED_TRACE(name.toStdString());
        ausfuehren(QStringLiteral("UPDATE VERZEICHNIS SET PhysName = ? WHERE LogName = 'Datenverzeichnis'"), {name});
        const auto beiseite = test::Ordnerabbild(draussen.path());
        t.dialogs().expectError(QStringLiteral("ZELO-Datenvererzeichnis ungültig!\nDer Eintrag „Datenverzeichnis“ "
                                               "der Tabelle VERZEICHNIS nennt „") +
                                name + QStringLiteral("“, einen Ort außerhalb des Arbeitsordners."));
        const frame::Startergebnis e = starten();
        EXPECT_EQ(e.ende, Startende::DatenverzeichnisUngueltig);
        EXPECT_EQ(e.menus(), (frame::Menuzustand{false, false, false, false, false}));
        EXPECT_EQ(test::Ordnerabbild(draussen.path()), beiseite);
    }
}

// Triggers, views and tables the program does not define: the data folder is
// opened for reading only, the message names what was found, only "Datenbank"
// stays usable, and the file is not changed by a single byte.
TEST_F(FremderDatenordnerStart, ForeignSchemaObjectsLeaveTheDataFolderReadOnlyAndUnchanged)
{
    struct Fall
    {
        const char *sql;
        const char *genannt;
    };
    const Fall faelle[] = {
        {"CREATE TRIGGER Zuschlag AFTER UPDATE ON VEREIN BEGIN UPDATE PERSON SET Name = 'Zuschlag'; END",
         "Trigger „Zuschlag“"},
        {"CREATE VIEW Ablage AS SELECT Name FROM PERSON", "Sicht „Ablage“"},
        {"CREATE TABLE Mitschrift (Text TEXT)", "Tabelle „Mitschrift“"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.sql);
        t.db().close();
        // What an earlier case left is taken away first.
        for (const char *sql : {"DROP TRIGGER IF EXISTS Zuschlag", "DROP VIEW IF EXISTS Ablage",
                                "DROP TABLE IF EXISTS Mitschrift", f.sql})
            roh(QDir(t.dataFolder()).filePath(QStringLiteral("zelo.db")), QString::fromUtf8(sql));
        const auto daten = test::Ordnerabbild(t.dataFolder());

        t.dialogs().expectError(QStringLiteral("enthält Teile, die nicht zu ZELO gehören: ") +
                                QString::fromUtf8(f.genannt));
        const frame::Startergebnis e = starten();
        EXPECT_EQ(e.ende, Startende::Datenbankfehler);
        EXPECT_EQ(e.menus(), (frame::Menuzustand{false, false, false, false, true}));
        EXPECT_TRUE(t.db().damaged());
        // No write reaches the file, so the trigger never runs.
        EXPECT_FALSE(t.db().exec(QStringLiteral("UPDATE VEREIN SET Name = 'Neu'")).ok);
        EXPECT_EQ(test::anzahl(t.db(), QStringLiteral("PERSON"), QStringLiteral("Name = 'Zuschlag'")), 0);
        EXPECT_EQ(test::Ordnerabbild(t.dataFolder()), daten);
        t.db().close();
        EXPECT_EQ(test::Ordnerabbild(t.dataFolder()), daten);
    }
}

} // namespace
