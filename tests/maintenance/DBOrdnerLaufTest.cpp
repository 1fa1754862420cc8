#include "maintenance/DBOrdnerLauf.h"
#include "DBOrdnerFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace zelo::maintenance {
namespace {

using test::DBOrdnerUmgebung;
using Answer = frame::Dialogs::Answer;
using Kind = frame::Dialogs::Kind;

QString protokoll(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QVector<Licht> lichter(std::initializer_list<Licht> l)
{
    return QVector<Licht>(l);
}

constexpr Licht S = Licht::Schwarz, G = Licht::Gruen, R = Licht::Rot;

// ------------------------------------------------------------------ copy

class Kopie : public ::testing::Test
{
protected:
    DBOrdnerUmgebung u;
    QString prt() const { return QDir(u.work()).filePath("Protokoll/" + DBOrdnerNamen::protokollKopie()); }
    QString ziel() const { return QDir(u.work()).filePath("COPY/DATCOPY_ZELO_12122026_143005"); }
};

TEST_F(Kopie, WritesACheckedPrivateCopyIntoADatedFolder)
{
    QDir().mkpath(QDir(u.work()).filePath("Protokoll"));
    DBOrdnerKopie lauf(u.t.context());
    lauf.vorbereiten();
    EXPECT_TRUE(u.t.db().isOpen());
    const QString copy = lauf.kopieordner();
    EXPECT_TRUE(QFileInfo(copy).isDir());
    ASSERT_EQ(lauf.ausfuehren(copy), Ausgang::Erfolg);

    EXPECT_EQ(lauf.lichter(), lichter({G, G, G, G, G}));
    EXPECT_EQ(lauf.ziel(), ziel());
    EXPECT_EQ(DBOrdnerUmgebung::inhalt(u.datei(ziel())), QStringLiteral("Alt"));
    EXPECT_EQ(QDir(ziel()).entryList(QDir::Files), QStringList{QStringLiteral("zelo.db")});
    EXPECT_EQ(QFileInfo(ziel()).permissions() & 0x0077, QFile::Permissions());
    EXPECT_EQ(QFileInfo(u.datei(ziel())).permissions() & 0x0077, QFile::Permissions());

    const QString p = protokoll(prt());
    for (const char *zeile :
         {" ------------------------------------------------ \n**** Datenordnerkopie Version 4.0  12.12.2026 14:30:05\n"
          "Zielverzeichnis Datenordner:\n     ",
          "*** START: Prüfung Datenordner ", "  OK: Der Datenordner ist vollständig.",
          "Kopierverzeichnis: ", "Datenordnerkopie ohne Fehler beendet:  12.12.2026 14:30:05\n"})
        EXPECT_TRUE(p.contains(QString::fromUtf8(zeile))) << zeile << "\n" << p.toStdString();

    ASSERT_TRUE(lauf.abschliessen().ok);
    EXPECT_TRUE(u.t.db().isOpen());
}

// The copy is taken while the program works on: a change it has not
// committed stays out of the copy and is neither lost nor committed by it.
TEST_F(Kopie, LeavesAnUncommittedChangeOfTheProgramOutAndOpen)
{
    store::Database &db = u.t.db();
    DBOrdnerKopie lauf(u.t.context());
    ASSERT_TRUE(db.startTransactionIfNone());
    test::Fixtures(db).member(QStringLiteral("Offen"), QStringLiteral("Otto"));
    lauf.vorbereiten();
    ASSERT_EQ(lauf.ausfuehren(lauf.kopieordner()), Ausgang::Erfolg);
    EXPECT_EQ(DBOrdnerUmgebung::inhalt(u.datei(ziel())), QStringLiteral("Alt"));

    ASSERT_TRUE(db.isOpen());
    EXPECT_TRUE(db.InTransaction());
    EXPECT_EQ(db.readCount("PERSON", "Name = ?", {"Offen"}).value, 1);
    ASSERT_TRUE(lauf.abschliessen().ok);
    ASSERT_TRUE(db.Commit().ok);
    EXPECT_EQ(DBOrdnerUmgebung::inhalt(u.datei(u.daten())), QStringLiteral("Alt,Offen"));
    EXPECT_EQ(DBOrdnerUmgebung::inhalt(u.datei(ziel())), QStringLiteral("Alt"));
}

TEST_F(Kopie, ToAMissingTargetCopiesNothing)
{
    DBOrdnerKopie lauf(u.t.context());
    lauf.vorbereiten();
    const QString fehlt = QDir(u.work()).filePath("gibtsnicht");
    u.t.dialogs().expectError(QStringLiteral("Verzeichnis\n\r") + fehlt + "\n\rnicht vorhanden.");
    EXPECT_EQ(lauf.ausfuehren(fehlt), Ausgang::Fehlschlag);
    EXPECT_EQ(lauf.lichter(), lichter({G, R, S, S, R}));
    EXPECT_FALSE(QFileInfo::exists(fehlt));
    const QString p = protokoll(QDir(u.work()).filePath("Protokoll/" + DBOrdnerNamen::protokollKopie()));
    EXPECT_TRUE(p.contains("FEHLER: Verzeichnis nicht vorhanden\nDatenordnerkopie nicht durchgeführt: "));
}

TEST_F(Kopie, TwiceInOneSecondAsksBeforeOverwriting)
{
    DBOrdnerKopie lauf(u.t.context());
    lauf.vorbereiten();
    const QString copy = lauf.kopieordner();
    ASSERT_EQ(lauf.ausfuehren(copy), Ausgang::Erfolg);
    ASSERT_TRUE(lauf.abschliessen().ok);

    DBOrdnerKopie nein(u.t.context());
    nein.vorbereiten();
    u.t.dialogs()
        .expectConfirmation("Das Sicherungsverzeichnis existiert bereits.\n\rSoll es überschrieben werden?",
                            Answer::Cancel)
        .expectInformation("Datenübernahme nicht durchgeführt");
    EXPECT_EQ(nein.ausfuehren(copy), Ausgang::Fehlschlag);
    EXPECT_EQ(nein.lichter(), lichter({G, G, G, R, R}));
    EXPECT_EQ(DBOrdnerUmgebung::inhalt(u.datei(ziel())), QStringLiteral("Alt"));
    ASSERT_TRUE(nein.abschliessen().ok);

    DBOrdnerKopie ja(u.t.context());
    ja.vorbereiten();
    u.t.dialogs().expectConfirmation("Soll es überschrieben werden?", Answer::Ok);
    EXPECT_EQ(ja.ausfuehren(copy), Ausgang::Erfolg);
    EXPECT_EQ(DBOrdnerUmgebung::inhalt(u.datei(ziel())), QStringLiteral("Alt"));
    const QString p = protokoll(QDir(u.work()).filePath("Protokoll/" + DBOrdnerNamen::protokollKopie()));
    EXPECT_EQ(p.count("WARNUNG: Das Sicherungsverzeichnis existiert bereits"), 2);
    EXPECT_EQ(p.count("WARNUNG: Datenordnerübernahme wurde vom Benutzer abgebrochen."), 1);
}

TEST_F(Kopie, OfADamagedDataFolderIsRefused)
{
    DBOrdnerKopie lauf(u.t.context());
    lauf.vorbereiten();
    DBOrdnerUmgebung::seiteZerstoeren(u.datei(u.daten()));
    u.t.dialogs().expectError("Datendateien nicht vollständig vorhanden!");
    EXPECT_EQ(lauf.ausfuehren(lauf.kopieordner()), Ausgang::Fehlschlag);
    EXPECT_EQ(lauf.lichter(), lichter({G, G, R, S, R}));
    EXPECT_FALSE(QFileInfo::exists(ziel()));
    const QString p = protokoll(QDir(u.work()).filePath("Protokoll/" + DBOrdnerNamen::protokollKopie()));
    EXPECT_TRUE(p.contains(QStringLiteral("FEHLER: Datendateien nicht vollständig\nHINWEIS: Prüfprotokoll = ") +
                           u.work() + "/Protokoll/DBCheckFiles.prt\n"));
}

TEST_F(Kopie, FailsWithoutAProtocolFileAndCanBeTriedAgain)
{
    DBOrdnerKopie lauf(u.t.context());
    lauf.vorbereiten();
    // The protocol folder is a file: nothing can be opened in it.
    QDir(QDir(u.work()).filePath("Protokoll")).removeRecursively();
    QFile(QDir(u.work()).filePath("Protokoll")).open(QIODevice::WriteOnly);
    u.t.dialogs()
        .expectError("Fehler beim Öffnen der Protokolldatei\n\r")
        .expectError("Fehler beim Öffnen der Protokolldatei!");
    EXPECT_EQ(lauf.ausfuehren(lauf.kopieordner()), Ausgang::NichtGestartet);
    EXPECT_EQ(lauf.lichter(), lichter({S, S, S, S, S}));
}

#ifdef Q_OS_UNIX
// The disk fills up while the copy is written: no copy folder stays, the
// data folder is untouched.
TEST_F(Kopie, FullDiskLeavesNoCopyBehind)
{
    DBOrdnerKopie lauf(u.t.context());
    lauf.vorbereiten();
    const QByteArray vorher = DBOrdnerUmgebung::bytes(u.datei(u.daten()));
    rlimit alt{};
    getrlimit(RLIMIT_FSIZE, &alt);
    const auto altSignal = std::signal(SIGXFSZ, SIG_IGN);
    lauf.halt = [&](const QString &schritt) {
        if (schritt == "Kopierverzeichnis angelegt") {
            rlimit voll = alt;
            voll.rlim_cur = 64 * 1024;
            setrlimit(RLIMIT_FSIZE, &voll);
        }
        return Eingriff::Weiter;
    };
    // The box says why, not only that it failed.
    u.t.dialogs()
        .expectError("Fehler beim Kopieren der Datenbankdateien.\nDie Datenbank kann nicht kopiert werden: In ")
        .expectInformation("Datenkopie nicht durchgeführt");
    const Ausgang a = lauf.ausfuehren(lauf.kopieordner());
    setrlimit(RLIMIT_FSIZE, &alt);
    std::signal(SIGXFSZ, altSignal);
    ASSERT_FALSE(u.t.dialogs().texts().isEmpty());
    EXPECT_TRUE(u.t.dialogs().texts().first().contains("kann nicht geschrieben werden (Ein-/Ausgabefehler"))
        << u.t.dialogs().texts().first().toStdString();
    EXPECT_EQ(a, Ausgang::Fehlschlag);
    EXPECT_EQ(lauf.lichter(), lichter({G, G, G, R, R}));
    EXPECT_FALSE(QFileInfo::exists(ziel()));
    EXPECT_EQ(DBOrdnerUmgebung::bytes(u.datei(u.daten())), vorher);
}
#endif

// ---------------------------------------------------------------- import

class Einspielen : public ::testing::Test
{
protected:
    DBOrdnerUmgebung u;
    QString prt() const { return QDir(u.work()).filePath("Protokoll/" + DBOrdnerNamen::protokollEinspielen()); }
    QString sicherung() const { return QDir(u.work()).filePath(DBOrdnerNamen::sicherungsordner()); }
    void datenWarnung(Answer a = Answer::Ok)
    {
        u.t.dialogs().expect(Kind::Warning,
                             "Achtung: Der Datenordner enthält Daten!\n\rWollen Sie trotzdem fortfahren?", a);
    }
};

TEST_F(Einspielen, ReplacesTheDataFolderAndKeepsTheOldOneAsBackup)
{
    const QString quelle = u.quelle();
    DBOrdnerEinspielen lauf(u.t.context());
    lauf.vorbereiten();
    EXPECT_EQ(lauf.vorschlag(), QDir(u.work()).filePath("COPY"));
    datenWarnung();
    ASSERT_EQ(lauf.ausfuehren(quelle), Ausgang::Erfolg);
    // Replacing data is asked with "Abbrechen" as the default answer.
    EXPECT_EQ(u.t.dialogs().buttons().first(), frame::Dialogs::Buttons::OkCancelDefaultCancel);

    EXPECT_EQ(lauf.lichter(), lichter({G, G, G, G, G, S, G}));
    EXPECT_EQ(DBOrdnerUmgebung::inhalt(u.datei(u.daten())), QStringLiteral("Neu"));
    EXPECT_EQ(DBOrdnerUmgebung::inhalt(u.datei(sicherung())), QStringLiteral("Alt"));
    EXPECT_EQ(DBOrdnerUmgebung::inhalt(u.datei(quelle)), QStringLiteral("Neu"));
    EXPECT_EQ(QDir(u.daten()).entryList(QDir::Files), QStringList{QStringLiteral("zelo.db")});
    EXPECT_EQ(QFileInfo(sicherung()).permissions() & 0x0077, QFile::Permissions());
    EXPECT_EQ(QFileInfo(u.datei(u.daten())).permissions() & 0x0077, QFile::Permissions());
    const QString p = protokoll(prt());
    for (const char *zeile :
         {" ------------------------------------------------ \n**** Datenordnerübernahme auf Version 4.0  12.12.2026 "
          "14:30:05\nWARNUNG: Aktueller Datenordner enthält Daten!\nVerzeichnis Datenordner:\n   ",
          "Sicherungsverzeichnis: DATEN_UPDATE_BACKUP\n",
          "Datenordnerübername ohne Fehler beendet:  12.12.2026 14:30:05\n"})
        EXPECT_TRUE(p.contains(QString::fromUtf8(zeile))) << zeile << "\n" << p.toStdString();

    ASSERT_TRUE(lauf.abschliessen().ok);
    ASSERT_TRUE(u.t.db().isOpen());
    EXPECT_EQ(u.t.db().readCount("PERSON", "Name = ?", {"Neu"}).value, 1);
}

TEST_F(Einspielen, IntoAnEmptyDataFolderAsksNothing)
{
    u.t.db().exec("DELETE FROM PERSON");
    u.t.db().exec("DELETE FROM MITGLIED");
    const QString quelle = u.quelle();
    DBOrdnerEinspielen lauf(u.t.context());
    lauf.vorbereiten();
    EXPECT_EQ(lauf.ausfuehren(quelle), Ausgang::Erfolg);
    EXPECT_TRUE(u.t.dialogs().texts().isEmpty());
}

TEST_F(Einspielen, CancelledAtTheDataWarningChangesNothing)
{
    const QString quelle = u.quelle();
    DBOrdnerEinspielen lauf(u.t.context());
    lauf.vorbereiten();
    datenWarnung(Answer::Cancel);
    EXPECT_EQ(lauf.ausfuehren(quelle), Ausgang::Fehlschlag);
    EXPECT_EQ(lauf.lichter(), lichter({G, S, S, S, S, S, R}));
    EXPECT_FALSE(QFileInfo::exists(sicherung()));
    EXPECT_TRUE(protokoll(prt()).contains("WARNUNG: Datenordnerübernahme wurde vom Benutzer abgebrochen.\n"
                                          "Datenordnerübername nicht durchgeführt: "));
}

// A source that is damaged, cut off, of another layout or missing a table is
// refused before anything is touched.
struct Quellfehler
{
    const char *name;
    std::function<void(const QString &file)> anrichten;
    const char *meldung; // the error shown; the not-done information follows where the check passed
    const char *zeile;
};

void PrintTo(const Quellfehler &f, std::ostream *os)
{
    *os << f.name;
}

class EinspielenVerweigert : public Einspielen, public ::testing::WithParamInterface<Quellfehler>
{
};

void sqlAusfuehren(const QString &file, const QString &statement)
{
    store::Database db;
    ASSERT_TRUE(db.open(QFileInfo(file).absolutePath()).ok);
    ASSERT_TRUE(db.exec(statement).ok);
    db.close();
}

TEST_P(EinspielenVerweigert, AndNothingChanges)
{
    const Quellfehler &f = GetParam();
    const QString quelle = u.quelle();
    f.anrichten(u.datei(quelle));
    DBOrdnerEinspielen lauf(u.t.context());
    lauf.vorbereiten();
    const QByteArray vorher = DBOrdnerUmgebung::bytes(u.datei(u.daten()));
    datenWarnung();
    u.t.dialogs().expectError(QString::fromUtf8(f.meldung));
    if (!QString::fromUtf8(f.meldung).startsWith("Datendateien nicht vollständig vorhanden!"))
        u.t.dialogs().expectInformation("Datenübernahme nicht durchgeführt");
    EXPECT_EQ(lauf.ausfuehren(quelle), Ausgang::Fehlschlag);
    EXPECT_EQ(lauf.lichter(), lichter({G, R, S, S, S, S, R}));
    EXPECT_EQ(DBOrdnerUmgebung::bytes(u.datei(u.daten())), vorher);
    EXPECT_EQ(QDir(u.daten()).entryList(QDir::Files), QStringList{QStringLiteral("zelo.db")});
    EXPECT_FALSE(QFileInfo::exists(sicherung()));
    EXPECT_TRUE(protokoll(prt()).contains(QString::fromUtf8(f.zeile))) << protokoll(prt()).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, EinspielenVerweigert,
    ::testing::Values(
        Quellfehler{"SeiteUeberschrieben", DBOrdnerUmgebung::seiteZerstoeren,
                    "Datendateien nicht vollständig vorhanden!\nDie Datenbank ",
                    "FEHLER: Datendateien nicht vollständig\nHINWEIS: Prüfprotokoll = "},
        Quellfehler{"Abgeschnitten",
                    [](const QString &f) {
                        QFile file(f);
                        file.resize(file.size() - 5000);
                    },
                    "Datendateien nicht vollständig vorhanden!\nDie Datenbank ",
                    "FEHLER: Die Datenbank zelo.db ist beschädigt"},
        Quellfehler{"KeineDatenbank", [](const QString &f) { QFile::remove(f); },
                    "Datendateien nicht vollständig vorhanden!\nDie Datei zelo.db fehlt.",
                    "FEHLER: zelo.db nicht gefunden"},
        Quellfehler{"NeueresSpeicherformat",
                    [](const QString &f) {
                        sqlAusfuehren(
                            f, QStringLiteral("PRAGMA user_version = %1").arg(zelo::store::Database::StoreVersion + 1));
                    },
                    "wurde mit einer neueren Programmversion angelegt",
                    "  OK: Der Datenordner ist vollständig.\n*** ENDE"},
        Quellfehler{"Version500",
                    [](const QString &f) { sqlAusfuehren(f, QStringLiteral("UPDATE VERSION SET Stand = '5.00'")); },
                    "hat nicht die Version 4.0.",
                    "\nFEHLER: Version Datenordner nicht 4.0\nDatenordnerübername nicht durchgeführt: "},
        Quellfehler{"Version200",
                    [](const QString &f) { sqlAusfuehren(f, QStringLiteral("UPDATE VERSION SET Stand = '2.00'")); },
                    "hat nicht die Version 4.0.", "\nFEHLER: Version Datenordner nicht 4.0\n"},
        Quellfehler{"OhneVersion", [](const QString &f) { sqlAusfuehren(f, QStringLiteral("DELETE FROM VERSION")); },
                    "Der Versionseintrag der Datenbank ", "\nFEHLER: Lesen Versionseintrag\n"}),
    [](const ::testing::TestParamInfo<Quellfehler> &info) { return std::string(info.param.name); });

TEST_F(Einspielen, NewerStoreLayoutIsRefusedWithTheVersionLine)
{
    const QString quelle = u.quelle();
    sqlAusfuehren(u.datei(quelle),
                  QStringLiteral("PRAGMA user_version = %1").arg(zelo::store::Database::StoreVersion + 1));
    DBOrdnerEinspielen lauf(u.t.context());
    lauf.vorbereiten();
    datenWarnung();
    u.t.dialogs()
        .expectError(
            "wurde mit einer neueren Programmversion angelegt und kann mit dieser Version nicht gelesen werden.")
        .expectInformation("Datenübernahme nicht durchgeführt");
    EXPECT_EQ(lauf.ausfuehren(quelle), Ausgang::Fehlschlag);
    EXPECT_TRUE(protokoll(prt()).contains("\nFEHLER: Version Datenordner nicht 4.0\n"));
    EXPECT_EQ(DBOrdnerUmgebung::inhalt(u.datei(u.daten())), QStringLiteral("Alt"));
}

TEST_F(Einspielen, FromTheBackupFolderIsRefused)
{
    QDir().mkpath(sicherung());
    QFile::copy(u.datei(u.quelle()), u.datei(sicherung()));
    DBOrdnerEinspielen lauf(u.t.context());
    lauf.vorbereiten();
    datenWarnung();
    u.t.dialogs()
        .expectError("Der Datenordner kann nicht aus dem Sicherungsverzeichnis DATEN_UPDATE_BACKUP eingespielt werden.")
        .expectInformation("Datenübernahme nicht durchgeführt");
    EXPECT_EQ(lauf.ausfuehren(sicherung()), Ausgang::Fehlschlag);
    EXPECT_EQ(DBOrdnerUmgebung::inhalt(u.datei(sicherung())), QStringLiteral("Neu"));
    EXPECT_EQ(DBOrdnerUmgebung::inhalt(u.datei(u.daten())), QStringLiteral("Alt"));
}

TEST_F(Einspielen, ExistingBackupIsOverwrittenOnlyWhenConfirmed)
{
    const QString quelle = u.quelle();
    QDir().mkpath(sicherung());
    QFile(QDir(sicherung()).filePath("alt.txt")).open(QIODevice::WriteOnly);
    DBOrdnerEinspielen lauf(u.t.context());
    lauf.vorbereiten();
    datenWarnung();
    u.t.dialogs()
        .expectConfirmation("Das Sicherungsverzeichnis existiert bereits.\n\rSoll es überschrieben werden?",
                            Answer::Cancel)
        .expectInformation("Datenübernahme nicht durchgeführt");
    EXPECT_EQ(lauf.ausfuehren(quelle), Ausgang::Fehlschlag);
    EXPECT_EQ(lauf.lichter(), lichter({G, G, R, S, S, S, R}));
    EXPECT_TRUE(QFileInfo::exists(QDir(sicherung()).filePath("alt.txt")));
    ASSERT_TRUE(lauf.abschliessen().ok);

    DBOrdnerEinspielen ja(u.t.context());
    ja.vorbereiten();
    datenWarnung();
    u.t.dialogs().expectConfirmation("Soll es überschrieben werden?", Answer::Ok);
    EXPECT_EQ(ja.ausfuehren(quelle), Ausgang::Erfolg);
    EXPECT_EQ(QDir(sicherung()).entryList(QDir::Files), QStringList{QStringLiteral("zelo.db")});
}

#ifdef Q_OS_UNIX
// The disk fills up while the new database is written: the data folder keeps
// the old one, which needs no restore.
TEST_F(Einspielen, FullDiskKeepsTheOldDataFolder)
{
    const QString quelle = u.quelle();
    DBOrdnerEinspielen lauf(u.t.context());
    lauf.vorbereiten();
    const QByteArray vorher = DBOrdnerUmgebung::bytes(u.datei(u.daten()));
    rlimit alt{};
    getrlimit(RLIMIT_FSIZE, &alt);
    const auto altSignal = std::signal(SIGXFSZ, SIG_IGN);
    lauf.halt = [&](const QString &schritt) {
        if (schritt == "Bisheriger Datenordner geleert") {
            rlimit voll = alt;
            voll.rlim_cur = 64 * 1024;
            setrlimit(RLIMIT_FSIZE, &voll);
        }
        return Eingriff::Weiter;
    };
    datenWarnung();
    u.t.dialogs()
        .expectError("Fehler beim Kopieren der Datenbankdateien.\nDie Datenbank kann nicht kopiert werden: In ")
        .expectInformation("Datenübernahme nicht durchgeführt");
    const Ausgang a = lauf.ausfuehren(quelle);
    setrlimit(RLIMIT_FSIZE, &alt);
    std::signal(SIGXFSZ, altSignal);
    EXPECT_EQ(a, Ausgang::Fehlschlag);
    EXPECT_EQ(DBOrdnerUmgebung::bytes(u.datei(u.daten())), vorher);
    EXPECT_EQ(QDir(u.daten()).entryList(QDir::Files), QStringList{QStringLiteral("zelo.db")});
    EXPECT_TRUE(protokoll(prt()).contains("Der bisherige Datenordner wurde wiederhergestellt."));
}
#endif

// The backup round trip: copy, change a member, import the copy, and the
// member is as before.
TEST_F(Einspielen, ACopyBringsBackWhatWasChangedSince)
{
    DBOrdnerKopie kopie(u.t.context());
    kopie.vorbereiten();
    ASSERT_EQ(kopie.ausfuehren(kopie.kopieordner()), Ausgang::Erfolg);
    ASSERT_TRUE(kopie.abschliessen().ok);
    ASSERT_TRUE(u.t.db().exec("UPDATE PERSON SET Name = 'Geaendert' WHERE Name = 'Alt'").ok);

    DBOrdnerEinspielen lauf(u.t.context());
    lauf.vorbereiten();
    datenWarnung();
    ASSERT_EQ(lauf.ausfuehren(kopie.ziel()), Ausgang::Erfolg);
    ASSERT_TRUE(lauf.abschliessen().ok);
    EXPECT_EQ(u.t.db().readCount("PERSON", "Name = ?", {"Alt"}).value, 1);
    EXPECT_EQ(u.t.db().readCount("PERSON", "Name = ?", {"Geaendert"}).value, 0);
    EXPECT_EQ(DBOrdnerUmgebung::inhalt(u.datei(sicherung())), QStringLiteral("Geaendert"));
    EXPECT_TRUE(protokoll(prt()).contains("  OK: Bisheriger Datenordner gesichert.\n"
                                          "  OK: Datenordner eingespielt und geprüft.\n"
                                          "  OK: Version Datenordner geprüft.\n"));
}

// ------------------------------------------------- stopped between steps

// The stop points a run passes, from an undisturbed run.
QStringList schritteEinerEinspielung()
{
    DBOrdnerUmgebung u;
    const QString quelle = u.quelle();
    DBOrdnerEinspielen lauf(u.t.context());
    lauf.vorbereiten();
    u.t.dialogs().expect(Kind::Warning, "Achtung", Answer::Ok);
    EXPECT_EQ(lauf.ausfuehren(quelle), Ausgang::Erfolg);
    return lauf.schritte();
}

TEST(EinspielenUnterbrochen, KilledAtAnyStepLeavesTheOldOrTheNewDataFolderAndCanBeRepeated)
{
    const QStringList schritte = schritteEinerEinspielung();
    ASSERT_GE(schritte.size(), 6);
    for (const QString &halt : schritte) {
        SCOPED_TRACE(halt.toStdString());
        DBOrdnerUmgebung u;
        const QString quelle = u.quelle();
        DBOrdnerEinspielen lauf(u.t.context());
        lauf.vorbereiten();
        lauf.halt = [&](const QString &s) { return s == halt ? Eingriff::Abbruch : Eingriff::Weiter; };
        u.t.dialogs().expect(Kind::Warning, "Achtung", Answer::Ok);
        ASSERT_EQ(lauf.ausfuehren(quelle), Ausgang::Abgebrochen);
        // As after a kill: the next start finds the data folder's file as it is.
        u.t.db().close();
        const QString nachher = DBOrdnerUmgebung::inhalt(u.datei(u.daten()));
        EXPECT_TRUE(nachher == "Alt" || nachher == "Neu") << nachher.toStdString();

        // The import can be run again and completes.
        DBOrdnerEinspielen nochmal(u.t.context());
        nochmal.vorbereiten();
        u.t.dialogs().expect(Kind::Warning, "Achtung", Answer::Ok);
        if (QFileInfo::exists(QDir(u.work()).filePath(DBOrdnerNamen::sicherungsordner())))
            u.t.dialogs().expectConfirmation("Soll es überschrieben werden?", Answer::Ok);
        EXPECT_EQ(nochmal.ausfuehren(quelle), Ausgang::Erfolg);
        EXPECT_EQ(DBOrdnerUmgebung::inhalt(u.datei(u.daten())), QStringLiteral("Neu"));
        EXPECT_EQ(QDir(u.daten()).entryList(QDir::Files), QStringList{QStringLiteral("zelo.db")});
    }
}

TEST(EinspielenUnterbrochen, AFailedStepPutsTheOldDataFolderBack)
{
    const QStringList schritte = schritteEinerEinspielung();
    for (const QString &halt : schritte) {
        SCOPED_TRACE(halt.toStdString());
        DBOrdnerUmgebung u;
        const QString quelle = u.quelle();
        DBOrdnerEinspielen lauf(u.t.context());
        lauf.vorbereiten();
        lauf.halt = [&](const QString &s) { return s == halt ? Eingriff::Fehler : Eingriff::Weiter; };
        u.t.dialogs().expect(Kind::Warning, "Achtung", Answer::Ok);
        // Each failed step shows its own error (or none) before the not-done
        // information; what matters here is the data folder afterwards.
        if (halt == "Datenordner gesichert")
            u.t.dialogs().expectError("Fehler beim Sichern der Datenbankdateien.");
        else if (halt == "Bisheriger Datenordner geleert")
            u.t.dialogs().expectError("Das bisherige Datenverzeichnis ");
        else if (halt == "Kopie geprüft, vor dem Umbenennen" || halt == "Datenordner kopiert")
            u.t.dialogs().expectError("Fehler beim Kopieren der Datenbankdateien.");
        else if (halt == "Datenbankverbindung geöffnet")
            u.t.dialogs().expectError("Der eingespielte Datenordner kann nicht geöffnet werden.");
        else if (halt == "Version geprüft")
            u.t.dialogs().expectError("Der eingespielte Datenordner hat nicht die Version 4.0.");
        u.t.dialogs().expectInformation("Datenübernahme nicht durchgeführt");
        const Ausgang a = lauf.ausfuehren(quelle);
        EXPECT_EQ(a, Ausgang::Fehlschlag);
        EXPECT_EQ(lauf.lichter().last(), Licht::Rot);
        EXPECT_FALSE(u.t.db().isOpen());
        EXPECT_EQ(DBOrdnerUmgebung::inhalt(u.datei(u.daten())), QStringLiteral("Alt"));
        EXPECT_TRUE(protokoll(QDir(u.work()).filePath("Protokoll/" + DBOrdnerNamen::protokollEinspielen()))
                        .contains("Datenordnerübername nicht durchgeführt: "));
    }
}

TEST(EinspielenUnterbrochen, AVersionFailureAfterTheCopyRestoresAndSaysWhy)
{
    DBOrdnerUmgebung u;
    const QString quelle = u.quelle();
    DBOrdnerEinspielen lauf(u.t.context());
    lauf.vorbereiten();
    lauf.halt = [&](const QString &s) { return s == "Version geprüft" ? Eingriff::Fehler : Eingriff::Weiter; };
    u.t.dialogs()
        .expect(Kind::Warning, "Achtung", Answer::Ok)
        .expectError("Der eingespielte Datenordner hat nicht die Version 4.0.")
        .expectInformation("Datenübernahme nicht durchgeführt");
    EXPECT_EQ(lauf.ausfuehren(quelle), Ausgang::Fehlschlag);
    EXPECT_EQ(lauf.lichter(), lichter({G, G, G, G, R, S, R}));
    EXPECT_EQ(DBOrdnerUmgebung::inhalt(u.datei(u.daten())), QStringLiteral("Alt"));
    EXPECT_TRUE(
        protokoll(QDir(u.work()).filePath("Protokoll/" + DBOrdnerNamen::protokollEinspielen()))
            .contains("FEHLER: Version Datenordner nicht 4.0\nDer bisherige Datenordner wurde wiederhergestellt.\n"
                      "Datenordnerübername nicht durchgeführt: "));
}

TEST(EinspielenUnterbrochen, KilledWhileRestoringLeavesAWholeDatabase)
{
    for (const QString &kill : {QStringLiteral("Datei kopiert: zelo.db")}) {
        DBOrdnerUmgebung u;
        const QString quelle = u.quelle();
        DBOrdnerEinspielen lauf(u.t.context());
        lauf.vorbereiten();
        lauf.halt = [&](const QString &s) {
            if (s == "Datenbankverbindung geöffnet")
                return Eingriff::Fehler;
            return s == kill ? Eingriff::Abbruch : Eingriff::Weiter;
        };
        u.t.dialogs()
            .expect(Kind::Warning, "Achtung", Answer::Ok)
            .expectError("Der eingespielte Datenordner kann nicht geöffnet werden.");
        EXPECT_EQ(lauf.ausfuehren(quelle), Ausgang::Abgebrochen);
        u.t.db().close();
        const QString nachher = DBOrdnerUmgebung::inhalt(u.datei(u.daten()));
        EXPECT_TRUE(nachher == "Alt" || nachher == "Neu") << nachher.toStdString();
    }
}

TEST(KopieUnterbrochen, KilledAtAnyStepLeavesTheDataFolderAndNoCopyThatLooksComplete)
{
    QStringList schritte;
    {
        DBOrdnerUmgebung u;
        DBOrdnerKopie lauf(u.t.context());
        lauf.vorbereiten();
        ASSERT_EQ(lauf.ausfuehren(lauf.kopieordner()), Ausgang::Erfolg);
        schritte = lauf.schritte();
    }
    ASSERT_GE(schritte.size(), 4);
    for (const QString &halt : schritte) {
        SCOPED_TRACE(halt.toStdString());
        DBOrdnerUmgebung u;
        DBOrdnerKopie lauf(u.t.context());
        lauf.vorbereiten();
        lauf.halt = [&](const QString &s) { return s == halt ? Eingriff::Abbruch : Eingriff::Weiter; };
        ASSERT_EQ(lauf.ausfuehren(lauf.kopieordner()), Ausgang::Abgebrochen);
        EXPECT_EQ(DBOrdnerUmgebung::inhalt(u.datei(u.daten())), QStringLiteral("Alt"));
        EXPECT_FALSE(QFileInfo::exists(u.datei(lauf.ziel().isEmpty() ? u.work() : lauf.ziel())));
    }
}

} // namespace
} // namespace zelo::maintenance
