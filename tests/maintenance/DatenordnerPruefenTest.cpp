/*
 * Tests Datenordner_pruefen, which checks a data folder against a check file of expected names and
 * protocols each finding as a line. The fixture closes the database first so the tests can change
 * its file. pruefen passes a fixed timestamp and collects the lines into zeilen. pruefdatei writes
 * a custom check file. A parameterized suite damages zelo.db in several ways and checks the line
 * written and the two flags vollstaendig and versionPasst.
 */
#include "DBOrdnerFixture.h"
#include "maintenance/DBOrdnerFkt.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace zelo::maintenance {
namespace {

using test::DBOrdnerUmgebung;

class DatenordnerPruefen : public ::testing::Test
{
protected:
    // Closes the fixture's connection so the check and the damage helpers work on the database
    // file directly.
    DatenordnerPruefen() { u.t.db().close(); }

    // Clears zeilen so that each call's lines stand alone. The timestamp starts with a space,
    // which gives the double space in "vom  12.12.2026"; the work folder is passed twice.
    Ordnerbefund pruefen(const QString &folder, const QString &checkFile)
    {
        zeilen.clear();
        return Datenordner_pruefen(
            u.t.dialogs(), folder, checkFile, u.work(), [this](const QString &z) { zeilen << z; },
            QStringLiteral(" 12.12.2026 14:30:05"), u.work());
    }
    QString pruefdatei(const QByteArray &inhalt)
    {
        const QString file = QDir(u.work()).filePath(QStringLiteral("test.chk"));
        QFile f(file);
        // Truncate matters because the name test.chk is fixed, so a later call must not keep lines
        // from an earlier one.
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(inhalt);
        return file;
    }

    DBOrdnerUmgebung u;
    QStringList zeilen;
};

TEST_F(DatenordnerPruefen, CompleteFolderWritesTheSectionAndTheCheckProtocol)
{
    // Places the standard check file in the work folder; against the intact folder it yields one
    // checked file.
    ASSERT_TRUE(Pruefdatei_bereitstellen(u.work()).ok);
    const QString chk = QDir(u.work()).filePath(DBOrdnerNamen::pruefdatei());
    const Ordnerbefund b = pruefen(u.daten(), chk);
    EXPECT_TRUE(b.vollstaendig);
    EXPECT_TRUE(b.versionPasst);
    EXPECT_EQ(zeilen.first(),
              QStringLiteral("*** START: Prüfung Datenordner ") + u.daten() + " vom  12.12.2026 14:30:05");
    EXPECT_EQ(zeilen.at(1), QStringLiteral("  Prüfdatei: ") + chk);
    EXPECT_TRUE(zeilen.contains(QStringLiteral("  Anzahl geprüfter Dateien: 1")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("  OK: Der Datenordner ist vollständig.")));
    // The section ends with an empty line.
    EXPECT_EQ(zeilen.last(), QString());
    // The check protocol holds the lines of the last check.
    QFile p(QDir(u.work()).filePath(DBOrdnerNamen::protokollPruefung()));
    ASSERT_TRUE(p.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(p.readAll()).contains(QStringLiteral("OK: Der Datenordner ist vollständig.")));
    // The protocol file must not be readable by group or others.
    EXPECT_EQ(p.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

TEST_F(DatenordnerPruefen, EveryMissingFileGetsItsOwnLineAndTheRestIsStillChecked)
{
    QFile(QDir(u.daten()).filePath("da.txt")).open(QIODevice::WriteOnly);
    // Three of the named files are missing, and each gets its own FEHLER line in the order listed,
    // including ../zelo.db, which points outside the folder. The check goes on past each miss
    // instead of stopping.
    const QString chk = pruefdatei("*x\n*3\nfehlt1.db\nzelo.db\nfehlt2.db\nda.txt\n../zelo.db\n");
    const Ordnerbefund b = pruefen(u.daten(), chk);
    EXPECT_FALSE(b.vollstaendig);
    EXPECT_EQ(zeilen.filter(QStringLiteral("Anzahl")), QStringList{QStringLiteral("  Anzahl geprüfter Dateien: 3")});
    EXPECT_EQ(zeilen.filter(QStringLiteral("nicht gefunden")),
              (QStringList{QStringLiteral("FEHLER: fehlt1.db nicht gefunden"),
                           QStringLiteral("FEHLER: fehlt2.db nicht gefunden"),
                           QStringLiteral("FEHLER: ../zelo.db nicht gefunden")}));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("FEHLER: Der Datenordner ist nicht vollständig!")));
}

TEST_F(DatenordnerPruefen, MissingFolderOrCheckFileIsAnErrorWithoutProtocol)
{
    // A missing folder and a missing check file each raise an error whose text uses "\n\r" breaks,
    // and neither writes a protocol line.
    u.t.dialogs().expectError(QStringLiteral("Verzeichnis\n\r") + u.work() + "/nichtda\n\rnicht vorhanden.");
    EXPECT_FALSE(pruefen(QDir(u.work()).filePath("nichtda"), pruefdatei("zelo.db\n")).vollstaendig);
    u.t.dialogs().expectError(QStringLiteral("Vergleichsdatei \n\r") + u.work() + "/fehlt.chk\n\rnicht gefunden.");
    EXPECT_FALSE(pruefen(u.daten(), QDir(u.work()).filePath("fehlt.chk")).vollstaendig);
    EXPECT_TRUE(zeilen.isEmpty());
}

// How a database file is spoiled, and the line its check must write.
struct Schaden
{
    // Serves as the test's name through PrintTo and the name generator at the end of the suite.
    const char *name;
    std::function<void(const QString &file)> anrichten;
    // Only a prefix: the test passes if any protocol line starts with it.
    const char *zeile;
    bool vollstaendig;
    bool versionPasst;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const Schaden &s, std::ostream *os)
{
    *os << s.name;
}

class Datenbankschaden : public DatenordnerPruefen, public ::testing::WithParamInterface<Schaden>
{
};

// Opens the file under its own connection name, runs one statement and closes it, ignoring any
// failure. The inner scope destroys the QSqlDatabase handle before removeDatabase, because a
// connection still referenced cannot be removed cleanly.
void sql(const QString &file, const QString &statement)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("schaden"));
        db.setDatabaseName(file);
        db.open();
        QSqlQuery(db).exec(statement);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("schaden"));
}

TEST_P(Datenbankschaden, IsFoundByTheCheck)
{
    const Schaden &s = GetParam();
    const QString file = u.datei(u.daten());
    s.anrichten(file);
    // This check file names only zelo.db, so every finding concerns the damaged database.
    const Ordnerbefund b = pruefen(u.daten(), pruefdatei("*1\nzelo.db\n"));
    EXPECT_EQ(b.vollstaendig, s.vollstaendig);
    EXPECT_EQ(b.versionPasst, s.versionPasst);
    const QString erwartet = QString::fromUtf8(s.zeile);
    EXPECT_TRUE(std::any_of(zeilen.begin(), zeilen.end(), [&](const QString &z) { return z.startsWith(erwartet); }))
        << zeilen.join('\n').toStdString();
    // When the folder is complete but the version does not fit, the version error text must itself
    // be a FEHLER line.
    if (b.vollstaendig && !b.versionPasst)
        EXPECT_TRUE(b.versionsfehler.startsWith("FEHLER: ")) << b.versionsfehler.toStdString();
}

// Overwritten pages, truncation and foreign files make the folder incomplete. A missing table is
// incomplete although the version fits. A higher user_version or stand 2.00 is complete but has
// the wrong version, while stand 4.00 passes fully.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Datenbankschaden,
    ::testing::Values(
        Schaden{"SeiteUeberschrieben", DBOrdnerUmgebung::seiteZerstoeren,
                "FEHLER: Die Datenbank zelo.db ist beschädigt", false, false},
        Schaden{"Abgeschnitten",
                [](const QString &f) {
                    QFile file(f);
                    // Cutting the file to half its size leaves an incomplete database.
                    file.resize(file.size() / 2);
                },
                "FEHLER: Die Datenbank zelo.db ist beschädigt", false, false},
        Schaden{"KeineSqliteDatei",
                [](const QString &f) { DBOrdnerUmgebung::ueberschreiben(f, 0, QByteArray("Paradox 7 table")); },
                "FEHLER: Die Datei zelo.db ist keine ZELO-Datenbank", false, false},
        Schaden{"FremdeDatenbank",
                [](const QString &f) {
                    // Replaces the database with a new SQLite file holding only an unrelated
                    // table.
                    QFile::remove(f);
                    sql(f, QStringLiteral("CREATE TABLE kunden (id INTEGER)"));
                },
                "FEHLER: Die Datei zelo.db ist keine ZELO-Datenbank", false, false},
        Schaden{"TabelleFehlt", [](const QString &f) { sql(f, QStringLiteral("DROP TABLE GARTEN")); },
                "FEHLER: Tabelle GARTEN fehlt in der Datenbank", false, true},
        // A copy written before the upgrade steps were recorded lacks their
        // table; opening it adds the table.
        Schaden{"AelteresLayoutOhneAufruestung",
                [](const QString &f) {
                    sql(f, QStringLiteral("DROP TABLE AUFRUESTUNG"));
                    // The lower user_version is what makes the missing table acceptable: the
                    // AufruestungFehlt case drops the same table without it and fails.
                    sql(f, QStringLiteral("PRAGMA user_version = 3"));
                },
                "  OK: Die Datenbank zelo.db ist unbeschädigt.", true, true},
        Schaden{"AufruestungFehlt", [](const QString &f) { sql(f, QStringLiteral("DROP TABLE AUFRUESTUNG")); },
                "FEHLER: Tabelle AUFRUESTUNG fehlt in der Datenbank", false, true},
        Schaden{"NeueresSpeicherformat", [](const QString &f) { sql(f, QStringLiteral("PRAGMA user_version = 99")); },
                "  OK: Der Datenordner ist vollständig.", true, false},
        Schaden{"Version200", [](const QString &f) { sql(f, QStringLiteral("UPDATE VERSION SET Stand = '2.00'")); },
                "  OK: Der Datenordner ist vollständig.", true, false},
        Schaden{"Version400", [](const QString &f) { sql(f, QStringLiteral("UPDATE VERSION SET Stand = '4.00'")); },
                "  OK: Die Datenbank zelo.db ist unbeschädigt.", true, true}),
    [](const ::testing::TestParamInfo<Schaden> &info) { return std::string(info.param.name); });

} // namespace
} // namespace zelo::maintenance
