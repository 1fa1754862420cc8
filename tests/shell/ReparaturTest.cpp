/*
 * Tests three repairs run on a data folder: the payment-kind repair, a failing upgrade step being
 * rolled back during start-up, and the one-time repair of partner flags and the label of account
 * 480. ReparaturTest adds two helpers to StartFixture. One inserts ZAHLUNG rows from a list of
 * texts. The other reads ResString back in ZNr order, showing NULL as "<leer>" so that it stays
 * distinct from an empty string. EinmalreparaturTest builds on this with persons and partnerships
 * whose stored flags are damaged on purpose. Every test compares rows read straight from the
 * database.
 */
#include "StartFixture.h"

#include "shell/Pfade.h"
#include "store/Upgrade.h"
#include "support/Altlayout.h"

#include <QTemporaryDir>

using namespace zelo;

namespace {

class ReparaturTest : public test::StartFixture
{
protected:
    // Payments 1..n; the texts give ResString row by row (nullptr: NULL).
    void zahlungen(const std::vector<const char *> &kennungen)
    {
        // Each text becomes one row for RNr 1. A null pointer binds a null variant typed as
        // QString, so the column holds a real NULL rather than an empty string.
        for (const char *k : kennungen)
            ausfuehren(QStringLiteral("INSERT INTO ZAHLUNG (RNr, ResString) VALUES (1, ?)"),
                       {k ? QVariant(QString::fromUtf8(k)) : QVariant(QMetaType(QMetaType::QString))});
    }
    // If the query fails, the result is an empty list, so the comparison in the test fails instead
    // of reading stale rows.
    QStringList kennungen()
    {
        QSqlQuery q = t.db().prepare(QStringLiteral("SELECT ResString FROM ZAHLUNG ORDER BY ZNr"));
        QStringList l;
        if (q.exec())
            while (q.next())
                l << (q.value(0).isNull() ? QStringLiteral("<leer>") : q.value(0).toString());
        return l;
    }
};

// When the first payment has a kind ("ZAHLUNG"), nothing is touched, not even the NULL and empty
// rows. When the first has none, every NULL or empty row becomes "ALT" and "STORNO" stays: {NULL,
// "STORNO", "", NULL} gives {"ALT", "STORNO", "ALT", "ALT"}.
TEST_F(ReparaturTest, PaymentsWithoutKindBecomeAltOnlyWhenTheFirstHasNone)
{
    zahlungen({"ZAHLUNG", nullptr, "", "TZAHLUNG"});
    ASSERT_TRUE(frame::Zahlungskennung_reparieren(t.db()).ok);
    EXPECT_EQ(kennungen(), (QStringList{"ZAHLUNG", "<leer>", "", "TZAHLUNG"}));

    // Emptying the table makes the NULL row of the second case the first payment by ZNr.
    ausfuehren(QStringLiteral("DELETE FROM ZAHLUNG"));
    zahlungen({nullptr, "STORNO", "", nullptr});
    ASSERT_TRUE(frame::Zahlungskennung_reparieren(t.db()).ok);
    EXPECT_EQ(kennungen(), (QStringList{"ALT", "STORNO", "ALT", "ALT"}));
}

// A repair is a step of the upgrade when the data folder is opened: one that
// fails is rolled back alone, the steps before it stay done, the start ends
// with the message naming it, and the next start does it.
TEST(Aufruestschritt, FailingStepIsRolledBackAloneAndTheStartReportsIt)
{
    // The test builds its own context on a temporary work folder, holding a data folder in the
    // first listed old layout, so the start has upgrade steps to run.
    QTemporaryDir arbeit;
    store::Database db;
    test::ScriptedDialogs dialogs;
    frame::NullProgress progress;
    frame::AppContext ctx(db, dialogs, progress);
    ctx.folders = frame::Ordner_bestimmen(arbeit.path());
    ctx.clock = [] { return QDateTime(QDate(2024, 5, 2), QTime(9, 0)); };
    ASSERT_TRUE(test::Altlayout_anlegen(ctx.folders.data, test::Altlayouts().front()));

    // The payment repair writes its first rows, then the disk refuses.
    const store::Schrittfunktion echt = store::Aufruestfunktion(store::Schritt::Zahlungskennung);
    // The real step is kept in echt and replaced by one that changes rows and then fails. The real
    // step is registered again right after the start, so later code sees it.
    store::Aufruestschritt_anmelden(store::Schritt::Zahlungskennung, [](store::Database &d) {
        ZELO_TRY(d.exec(QStringLiteral("UPDATE ZAHLUNG SET ResString = 'ALT' WHERE RNr = 1")));
        return store::Result::failure(QStringLiteral("Schreibfehler"));
    });
    // The error message shown must name the failing step by its title.
    dialogs.expectError(QStringLiteral("„Zahlungen ohne Kennung als „ALT““ ist gescheitert"));
    const frame::Startende ende = frame::Startsequenz(ctx).ende;
    store::Aufruestschritt_anmelden(store::Schritt::Zahlungskennung, echt);
    EXPECT_EQ(ende, frame::Startende::DatenordnerAbgelehnt);
    EXPECT_TRUE(dialogs.texts().value(0).contains(QStringLiteral("Schreibfehler")));
    EXPECT_FALSE(db.isOpen());

    {
        // What the failed start left, read without opening it as a data folder.
        QSqlDatabase blick = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("blick"));
        blick.setDatabaseName(QDir(ctx.folders.data).filePath(QStringLiteral("zelo.db")));
        ASSERT_TRUE(blick.open());
        const auto werte = [&blick](const char *sql) {
            QSqlQuery q(blick);
            QStringList l;
            if (q.exec(QString::fromLatin1(sql)))
                while (q.next())
                    l << (q.value(0).isNull() ? QStringLiteral("<leer>") : q.value(0).toString());
            return l;
        };
        // Steps 4 to 9 are recorded and the failing one is not. The SABRECHNUNG value left by an
        // earlier step remains. Both payments are still NULL and "", so the failing step's UPDATE
        // was undone, and ResText is still NULL.
        EXPECT_EQ(werte("SELECT Nr FROM AUFRUESTUNG ORDER BY Nr"), (QStringList{"4", "5", "6", "7", "8", "9"}));
        EXPECT_EQ(werte("SELECT KwhPreis FROM SABRECHNUNG"), QStringList{"3150"});
        EXPECT_EQ(werte("SELECT ResString FROM ZAHLUNG ORDER BY ZNr"), (QStringList{"<leer>", ""}));
        EXPECT_EQ(werte("SELECT ResText FROM PROGRAMMSTATUS"), QStringList{"<leer>"});
        blick.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("blick"));

    // Opening the folder again, now with the real step registered, completes the step: both
    // payments become "ALT" and ResText is set to "3.2".
    ASSERT_TRUE(db.open(ctx.folders.data));
    EXPECT_EQ(test::anzahl(db, QStringLiteral("ZAHLUNG"), QStringLiteral("ResString = 'ALT'")), 2);
    EXPECT_EQ(test::wert(db, QStringLiteral("SELECT ResText FROM PROGRAMMSTATUS")).toString(), QStringLiteral("3.2"));
}

// SetUp pairs Anna with Bernd and Dora with Carla, and marks Carla as deleted. It then writes
// flags the repair must correct: 0 for every partnered person, NULL for Bernd, and 1 for Egon, who
// has no partner. It also writes an old label on account 480.
class EinmalreparaturTest : public ReparaturTest
{
protected:
    qint64 anna = 0, bernd = 0, carla = 0, dora = 0;

    void SetUp() override
    {
        ReparaturTest::SetUp();
        anna = f.person(QStringLiteral("Anna"));
        bernd = f.person(QStringLiteral("Bernd"));
        carla = f.person(QStringLiteral("Carla"));
        dora = f.person(QStringLiteral("Dora"));
        f.partnership(anna, bernd);
        f.partnership(dora, carla);
        f.markDeleted(carla);
        // Flags as an older version left them: Anna's wrong, Bernd's missing.
        ausfuehren(QStringLiteral("UPDATE PERSON SET Partner = 0"));
        ausfuehren(QStringLiteral("UPDATE PERSON SET Partner = NULL WHERE PNr = ?"), {bernd});
        // Egon is created after the blanket UPDATE, so his 1 is set separately.
        const qint64 einsam = f.person(QStringLiteral("Egon"));
        ausfuehren(QStringLiteral("UPDATE PERSON SET Partner = 1 WHERE PNr = ?"), {einsam});
        ausfuehren(QStringLiteral("UPDATE KONTENRAHMEN SET Bezeichnung = 'GWG bis 800 DM' WHERE Anfangskonto = 480"));
    }
    // The result has the form "Name=flag" per person in PNr order, joined by spaces, with "?" for
    // a NULL flag.
    QString partnerflags()
    {
        QSqlQuery q = t.db().prepare(QStringLiteral("SELECT Name, Partner FROM PERSON ORDER BY PNr"));
        QStringList l;
        if (q.exec())
            while (q.next())
                l << q.value(0).toString() + QLatin1Char('=') +
                         (q.value(1).isNull() ? QStringLiteral("?") : q.value(1).toString());
        return l.join(QLatin1Char(' '));
    }
    QString name480()
    {
        return wert(QStringLiteral("SELECT Bezeichnung FROM KONTENRAHMEN WHERE Anfangskonto = 480")).toString();
    }
};

// A NULL ResText makes the repair run. Every partnered person gets 1, including the deleted Carla,
// and Egon gets 0. Account 480 gets its new label and the marker "3.2" is written.
TEST_F(EinmalreparaturTest, RunsOnceAndMarksItself)
{
    ausfuehren(QStringLiteral("UPDATE PROGRAMMSTATUS SET ResText = NULL"));
    const store::Result r = frame::Einmalreparatur(t.db());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(partnerflags(), QStringLiteral("Anna=1 Bernd=1 Carla=1 Dora=1 Egon=0"));
    EXPECT_EQ(name480(), QStringLiteral("Geringwertige Wirtschaftsgüter bis 410 Euro"));
    EXPECT_EQ(wert(QStringLiteral("SELECT ResText FROM PROGRAMMSTATUS")).toString(), QStringLiteral("3.2"));
}

// The fixture already holds the marker "3.2". Even when the upgrade step is deleted and run again
// by a start, the step is recorded once more, but the flags and the label stay as they were.
TEST_F(EinmalreparaturTest, MarkerThreeTwoLeavesEverythingAlone)
{
    const QString vorher = partnerflags();
    const QString nameVorher = name480();
    // The repair is still to do for this folder, as for one of an earlier version.
    ausfuehren(QStringLiteral("DELETE FROM AUFRUESTUNG WHERE Nr = ?"), {store::Schritt::Einmalreparatur});
    // Closing the database makes the start open the folder anew and run the missing step.
    ASSERT_TRUE(t.db().close());
    EXPECT_EQ(starten().ende, frame::Startende::Abgeschlossen);
    EXPECT_EQ(test::anzahl(t.db(), QStringLiteral("AUFRUESTUNG"), QStringLiteral("Nr = ?"),
                           {store::Schritt::Einmalreparatur}),
              1);
    EXPECT_EQ(partnerflags(), vorher);
    EXPECT_EQ(name480(), nameVorher);
}

} // namespace
