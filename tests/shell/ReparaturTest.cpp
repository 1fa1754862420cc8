#include "StartFixture.h"

using namespace zelo;

namespace {

class ReparaturTest : public test::StartFixture
{
protected:
    // Payments 1..n; the texts give ResString row by row (nullptr: NULL).
    void zahlungen(const std::vector<const char *> &kennungen)
    {
        for (const char *k : kennungen)
            ausfuehren(QStringLiteral("INSERT INTO ZAHLUNG (RNr, ResString) VALUES (1, ?)"),
                       {k ? QVariant(QString::fromUtf8(k)) : QVariant(QMetaType(QMetaType::QString))});
    }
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

TEST_F(ReparaturTest, PaymentsWithoutKindBecomeAltOnlyWhenTheFirstHasNone)
{
    zahlungen({"ZAHLUNG", nullptr, "", "TZAHLUNG"});
    ASSERT_TRUE(frame::Zahlungskennung_reparieren(t.context()).ok);
    EXPECT_EQ(kennungen(), (QStringList{"ZAHLUNG", "<leer>", "", "TZAHLUNG"}));

    ausfuehren(QStringLiteral("DELETE FROM ZAHLUNG"));
    zahlungen({nullptr, "STORNO", "", nullptr});
    ASSERT_TRUE(frame::Zahlungskennung_reparieren(t.context()).ok);
    EXPECT_EQ(kennungen(), (QStringList{"ALT", "STORNO", "ALT", "ALT"}));
}

TEST_F(ReparaturTest, PaymentRepairKeepsEveryCommittedPortionWhenARowFails)
{
    zahlungen(std::vector<const char *>(120, nullptr));
    const qint64 erste = wert(QStringLiteral("SELECT MIN(ZNr) FROM ZAHLUNG")).toLongLong();
    // The 110th row written cannot be written: the two portions of 51 before
    // it stay, the rest of the third is rolled back.
    ausfuehren(QStringLiteral("CREATE TRIGGER kaputt BEFORE UPDATE ON ZAHLUNG WHEN NEW.ZNr = %1 "
                              "BEGIN SELECT RAISE(ABORT, 'Schreibfehler'); END")
                   .arg(erste + 10));
    const store::Result r = frame::Zahlungskennung_reparieren(t.context());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(QStringLiteral("Schreibfehler"))) << r.message.toStdString();
    EXPECT_FALSE(t.db().InTransaction());
    EXPECT_EQ(test::anzahl(t.db(), QStringLiteral("ZAHLUNG"), QStringLiteral("ResString = 'ALT'")), 102);

    // The first row is still without kind, so the next start finishes the rest.
    ausfuehren(QStringLiteral("DROP TRIGGER kaputt"));
    ASSERT_TRUE(frame::Zahlungskennung_reparieren(t.context()).ok);
    EXPECT_EQ(test::anzahl(t.db(), QStringLiteral("ZAHLUNG"), QStringLiteral("ResString = 'ALT'")), 120);
}

TEST_F(ReparaturTest, StoreErrorInARepairEndsStartUpWithItsMessage)
{
    zahlungen({nullptr});
    ausfuehren(
        QStringLiteral("CREATE TRIGGER kaputt BEFORE UPDATE ON ZAHLUNG BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    t.dialogs().expectError(QStringLiteral("gesperrt"));
    EXPECT_EQ(starten().ende, frame::Startende::Datenbankfehler);
}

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
        const qint64 einsam = f.person(QStringLiteral("Egon"));
        ausfuehren(QStringLiteral("UPDATE PERSON SET Partner = 1 WHERE PNr = ?"), {einsam});
        ausfuehren(QStringLiteral("UPDATE KONTENRAHMEN SET Bezeichnung = 'GWG bis 800 DM' WHERE Anfangskonto = 480"));
    }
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

TEST_F(EinmalreparaturTest, RunsOnceAndMarksItself)
{
    ausfuehren(QStringLiteral("UPDATE PROGRAMMSTATUS SET ResText = NULL"));
    const store::Result r = frame::Einmalreparatur(t.context());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(partnerflags(), QStringLiteral("Anna=1 Bernd=1 Carla=1 Dora=1 Egon=0"));
    EXPECT_EQ(name480(), QStringLiteral("Geringwertige Wirtschaftsgüter bis 410 Euro"));
    EXPECT_EQ(wert(QStringLiteral("SELECT ResText FROM PROGRAMMSTATUS")).toString(), QStringLiteral("3.2"));
}

TEST_F(EinmalreparaturTest, MarkerThreeTwoLeavesEverythingAlone)
{
    const QString vorher = partnerflags();
    const QString nameVorher = name480();
    EXPECT_EQ(starten().ende, frame::Startende::Abgeschlossen);
    EXPECT_EQ(partnerflags(), vorher);
    EXPECT_EQ(name480(), nameVorher);
}

} // namespace
