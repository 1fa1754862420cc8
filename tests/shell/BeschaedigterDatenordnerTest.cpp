#include "StartFixture.h"

#include "support/Beschaedigung.h"
#include "support/Ordnerabbild.h"

#include <QFileInfo>

// A damaged database file is found before anything is written to it: at every
// start, and by any statement of a running session that meets the damage.

using namespace zelo;
using frame::Menuzustand;
using frame::Startende;

namespace {

const Menuzustand nurDatenbank{false, false, false, false, true};

class BeschaedigterDatenordner : public test::StartFixture
{
protected:
    QString datei() const { return QDir(t.dataFolder()).filePath(QString::fromLatin1(store::Database::FileName)); }
    QString marke() const { return QDir(t.dataFolder()).filePath(QString::fromLatin1(store::Database::OpenMarkName)); }
    int wurzelseite(const QString &tabelle)
    {
        return wert(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ?"), {tabelle})
            .toInt();
    }
    void personenAnlegen(int anzahl)
    {
        store::TransactionGuard tx(t.db());
        for (int i = 0; i < anzahl; ++i)
            ausfuehren(QStringLiteral("INSERT INTO PERSON (Name) VALUES (?)"), {QStringLiteral("Person %1").arg(i)});
        ASSERT_TRUE(tx.commit());
    }
    static bool nennt(const QStringList &texte, const QString &teil)
    {
        for (const QString &s : texte)
            if (s.contains(teil, Qt::CaseInsensitive))
                return true;
        return false;
    }
};

// The program ended cleanly, then a page of a table was overwritten: the
// start says so, only "Datenbank" stays usable, every write is refused and
// the file keeps every byte.
TEST_F(BeschaedigterDatenordner, PageOverwrittenAfterACleanEndIsFoundAtTheNextStart)
{
    personenAnlegen(20);
    const int seite = wurzelseite(QStringLiteral("PERSON"));
    ASSERT_GT(seite, 1);
    ASSERT_TRUE(t.db().close());
    ASSERT_FALSE(QFileInfo::exists(marke())) << "a clean end";
    ASSERT_TRUE(test::Seite_ueberschreiben(datei(), seite));
    const auto vorher = test::Ordnerabbild(t.dataFolder());

    t.dialogs().expectError(QStringLiteral("ist beschädigt. Sie ist nur zum Lesen geöffnet"));
    const frame::Startergebnis e = starten();
    EXPECT_EQ(e.ende, Startende::Datenbankfehler);
    EXPECT_EQ(e.menus(), nurDatenbank);
    EXPECT_TRUE(t.db().damaged());

    {
        store::TransactionGuard tx(t.db());
        const store::Result schreiben = t.db().exec(QStringLiteral("UPDATE VEREIN SET Name = 'Neu'"));
        EXPECT_FALSE(schreiben.ok);
        EXPECT_TRUE(schreiben.message.contains(QStringLiteral("nur zum Lesen geöffnet")))
            << schreiben.message.toStdString();
        EXPECT_FALSE(t.db().exec(QStringLiteral("INSERT INTO PROTOKOLL (Text) VALUES ('x')")).ok);
    }
    EXPECT_EQ(test::Ordnerabbild(t.dataFolder()), vorher);
    t.db().close();
    EXPECT_EQ(test::Ordnerabbild(t.dataFolder()), vorher);
}

// A file cut short is no data folder to work with: the start tells why in
// German, only "Datenbank" (import of the last copy) stays usable, and the
// file is left as it is.
TEST_F(BeschaedigterDatenordner, TruncatedFileLeavesOnlyTheDatabaseMenu)
{
    personenAnlegen(400);
    ASSERT_TRUE(t.db().close());
    const QString kopie = datei() + QStringLiteral(".ganz");
    ASSERT_TRUE(QFile::copy(datei(), kopie));
    const qint64 ganz = QFileInfo(kopie).size();
    ASSERT_GT(ganz, 8 * 4096);
    struct Fall
    {
        const char *name;
        qint64 groesse;
    };
    const Fall faelle[] = {
        {"halbe Datei", ganz / 2},
        {"nur die ersten Seiten", 3 * 4096},
        {"mitten in der ersten Seite", 2000},
        {"nur ein Teil des Kopfes", 50},
        {"leer", 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        t.db().close();
        QFile::remove(datei());
        QFile::remove(marke());
        ASSERT_TRUE(QFile::copy(kopie, datei()));
        QFile::setPermissions(datei(), QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(test::Datei_kuerzen(datei(), f.groesse));
        const auto vorher = test::Ordnerabbild(t.dataFolder());
        const int gezeigt = int(t.dialogs().texts().size());

        t.dialogs().expectError(QString());
        const frame::Startergebnis e = starten();
        EXPECT_TRUE(e.ende == Startende::Datenbankfehler || e.ende == Startende::DatenordnerAbgelehnt) << int(e.ende);
        EXPECT_EQ(e.menus(), nurDatenbank);
        const QStringList texte = t.dialogs().texts().mid(gezeigt);
        EXPECT_FALSE(nennt(texte, QStringLiteral("Driver"))) << texte.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(nennt(texte, QStringLiteral("beschädigt")) || nennt(texte, QStringLiteral("ZELO-Datenbank")) ||
                    nennt(texte, QStringLiteral("kann nicht geöffnet werden")))
            << texte.join(QLatin1Char('\n')).toStdString();
        // Whatever a screen still asks of the store gets a German answer.
        const store::Result schreiben = t.db().exec(QStringLiteral("UPDATE VEREIN SET Name = 'Neu'"));
        EXPECT_FALSE(schreiben.ok);
        EXPECT_FALSE(schreiben.message.contains(QStringLiteral("Driver"))) << schreiben.message.toStdString();
        t.db().close();
        EXPECT_EQ(test::Ordnerabbild(t.dataFolder()), vorher);
    }
    QFile::remove(kopie);
}

// Damage that shows only while the program runs: the statement that meets it
// turns the connection read-only at once, the open transaction is rolled
// back and cannot be committed, and the damage is told once.
TEST_F(BeschaedigterDatenordner, StatementMeetingDamageTurnsTheSessionReadOnly)
{
    personenAnlegen(20);
    int gemeldet = 0;
    t.db().setDamageHandler([&] { ++gemeldet; });
    ASSERT_TRUE(test::Seite_ueberschreiben(datei(), wurzelseite(QStringLiteral("PERSON")), true));

    {
        store::TransactionGuard tx(t.db());
        ASSERT_TRUE(tx.ownsTransaction());
        ausfuehren(QStringLiteral("INSERT INTO PROTOKOLL (Text) VALUES ('vor dem Schaden')"));
        const store::Result r = t.db().exec(QStringLiteral("UPDATE PERSON SET Name = 'Neu'"));
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.contains(QStringLiteral("beschädigt"))) << r.message.toStdString();
        EXPECT_TRUE(t.db().damaged());
        EXPECT_EQ(gemeldet, 1);

        const store::Result danach = t.db().exec(QStringLiteral("INSERT INTO PROTOKOLL (Text) VALUES ('danach')"));
        EXPECT_FALSE(danach.ok);
        EXPECT_TRUE(danach.message.contains(QStringLiteral("nur zum Lesen geöffnet"))) << danach.message.toStdString();
        // A caller that went on regardless is not told that its work was saved.
        const store::Result commit = tx.commit();
        EXPECT_FALSE(commit.ok);
        EXPECT_TRUE(commit.message.contains(QStringLiteral("beschädigt"))) << commit.message.toStdString();
    }
    EXPECT_FALSE(t.db().read(QStringLiteral("SELECT sum(length(Name)) FROM PERSON NOT INDEXED")).ok());
    EXPECT_EQ(gemeldet, 1) << "told once";
    EXPECT_EQ(test::anzahl(t.db(), QStringLiteral("PROTOKOLL"), QStringLiteral("Text = 'vor dem Schaden'")), 0);
    t.db().setDamageHandler({});
}

} // namespace
