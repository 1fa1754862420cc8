// The calendar-year change at start-up: closing control, the accounts of the
// new booking year, and the move of a lagging invoicing year.

#include "JahreswechselTestdaten.h"
#include "shell/Jahreswechsel.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zelo;
using zelo::test::Billing;
using zelo::test::Fixtures;
using zelo::test::RecordingProgress;
using zelo::test::TestDatabase;

namespace {

// Every year in these tests is derived from A, so A - 1 is the year being closed and A - 2 an
// older one.
constexpr int A = 2026; // the new calendar year

class JahreswechselKalenderTest : public ::testing::Test
{
protected:
    // zahl turns a missing or NULL value into 0, which the tests read as "no row".
    QVariant wert(const QString &sql, const QVariantList &binds = {}) { return test::wert(db, sql, binds); }
    qint64 zahl(const QString &sql, const QVariantList &binds = {}) { return wert(sql, binds).toLongLong(); }

    void abschluss(int jahr, const QString &typ, bool bestaetigt, bool gebucht = false)
    {
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO ABSCHLUSSSTEUERUNG (Jahr, Abschlusstyp, Bestaetigt, Gebucht) "
                                           "VALUES (?, ?, ?, ?)"),
                            {jahr, typ, bestaetigt ? 1 : 0, gebucht ? 1 : 0}));
    }

    // Gives 0 when the frame has no row for that start account; callers assert it is non-zero.
    qint64 kgr(int anfangskonto)
    {
        return zahl(QStringLiteral("SELECT Kgr FROM KONTENRAHMEN WHERE Anfangskonto = ?"), {anfangskonto});
    }

    // Members are initialised in declaration order: t must come before the db reference, and
    // Fixtures and AppContext use that reference.
    TestDatabase t;
    store::Database &db = t.db();
    Fixtures f{db};
    RecordingProgress progress;
    frame::AppContext ctx{db, t.dialogs(), progress};
};

struct AbschlussFall
{
    const char *name;
    bool alteZeile;
    const char *alterTyp;
    bool alteBestaetigt;
    // Value of PROGRAMMSTATUS.Jahresabschluss before the call.
    int jahresabschluss;
    bool neueZeileVorhanden; // the new year has ("b", confirmed, posted) already
    // expected
    int jahresabschlussDanach;
    const char *neuerTyp;
    bool neueBestaetigt;
};

// Jahresabschluss moves to A only when the old year had an unconfirmed row and stood at A - 1. An
// older year (A - 2) or an already confirmed row leaves it. The new year's row takes the old row's
// type "e", or "b" when there was none. An existing new-year row is kept as it is, still
// confirmed.
TEST_F(JahreswechselKalenderTest, AbschlusssteuerungBestaetigtNurUnbestaetigteZeileUndOeffnetDasNeueJahr)
{
    const AbschlussFall faelle[] = {
        {"unbestätigt, Abschluss im alten Jahr", true, "e", false, A - 1, false, A, "e", false},
        {"unbestätigt, älteres Abschlussjahr", true, "e", false, A - 2, false, A - 2, "e", false},
        {"bereits bestätigt", true, "e", true, A - 1, false, A - 1, "e", false},
        {"altes Jahr ohne Zeile", false, "", false, A - 1, false, A - 1, "b", false},
        {"neues Jahr schon vorhanden", true, "e", false, A - 1, true, A, "b", true},
    };
    for (const AbschlussFall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM ABSCHLUSSSTEUERUNG")));
        f.programStatus(A, fall.jahresabschluss, A, A - 1);
        if (fall.alteZeile)
            abschluss(A - 1, QString::fromUtf8(fall.alterTyp), fall.alteBestaetigt);
        if (fall.neueZeileVorhanden)
            abschluss(A, QStringLiteral("b"), true, true);

        const store::Result r = frame::AbschlusssteuerungFuellen(db, A, A - 1);
        ASSERT_TRUE(r) << r.message.toStdString();

        EXPECT_EQ(zahl(QStringLiteral("SELECT Jahresabschluss FROM PROGRAMMSTATUS")), fall.jahresabschlussDanach);
        if (fall.alteZeile) {
            // Whatever state the old year's row had, it ends confirmed.
            EXPECT_EQ(zahl(QStringLiteral("SELECT Bestaetigt FROM ABSCHLUSSSTEUERUNG WHERE Jahr = ?"), {A - 1}), 1);
        }
        // Exactly one row for A in every case, so an existing row is never duplicated.
        EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM ABSCHLUSSSTEUERUNG WHERE Jahr = ?"), {A}), 1);
        EXPECT_EQ(wert(QStringLiteral("SELECT Abschlusstyp FROM ABSCHLUSSSTEUERUNG WHERE Jahr = ?"), {A}).toString(),
                  QString::fromUtf8(fall.neuerTyp));
        EXPECT_EQ(zahl(QStringLiteral("SELECT Bestaetigt FROM ABSCHLUSSSTEUERUNG WHERE Jahr = ?"), {A}),
                  fall.neueBestaetigt ? 1 : 0);
        // The function leaves no transaction open behind it.
        EXPECT_FALSE(db.InTransaction());
    }
}

// Only 1200 exists, and only in A. The carry-forward accounts 9800 and 9801 are created even so,
// both in the group of 9800 and named after it, with tax key "0", zeros and a Soll balance text.
TEST_F(JahreswechselKalenderTest, VortragskontenEntstehenAuchOhneKontenImAltenJahr)
{
    f.account(A, 1200, QStringLiteral("Girokonto"));

    const store::Result r = frame::Konten_uebernehmen(db, A);
    ASSERT_TRUE(r) << r.message.toStdString();

    const qint64 gruppe = kgr(9800);
    ASSERT_NE(gruppe, 0);
    const QString name =
        wert(QStringLiteral("SELECT Bezeichnung FROM KONTENRAHMEN WHERE Kgr = ?"), {gruppe}).toString();
    for (const int knr : {9800, 9801}) {
        SCOPED_TRACE(knr);
        QSqlQuery q = db.prepare(QStringLiteral(
            "SELECT Kontengruppe, Bezeichnung, Steuerschluessel, Automatisch, Abgeschlossen, Saldo, Stand, Soll, "
            "Haben, EBWert, SaldoText FROM KONTO WHERE Jahr = ? AND KNr = ?"));
        q.addBindValue(A);
        q.addBindValue(knr);
        ASSERT_TRUE(q.exec());
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toLongLong(), gruppe);
        EXPECT_EQ(q.value(1).toString(), name);
        EXPECT_EQ(q.value(2).toString(), QStringLiteral("0"));
        for (int i = 3; i <= 9; ++i)
            EXPECT_EQ(q.value(i).toLongLong(), 0) << "Feld " << i;
        EXPECT_EQ(q.value(10).toString(), QStringLiteral("Soll"));
        EXPECT_FALSE(q.next());
    }
    // Three accounts: the given 1200 plus 9800 and 9801.
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM KONTO WHERE Jahr = ?"), {A}), 3);
}

// An existing 9800 keeps its own name and balance of 50000, and no second 9800 is added; 9801 is
// still created.
TEST_F(JahreswechselKalenderTest, VorhandenesVortragskontoBleibtUnveraendert)
{
    const qint64 ik = f.account(A, 9800, QStringLiteral("Eigener Vortrag"));
    ASSERT_TRUE(db.exec(QStringLiteral("UPDATE KONTO SET Saldo = 50000, Stand = 50000 WHERE IKNr = ?"), {ik}));

    ASSERT_TRUE(frame::Konten_uebernehmen(db, A));

    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM KONTO WHERE Jahr = ? AND KNr = 9800"), {A}), 1);
    EXPECT_EQ(wert(QStringLiteral("SELECT Bezeichnung FROM KONTO WHERE IKNr = ?"), {ik}).toString(),
              QStringLiteral("Eigener Vortrag"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT Saldo FROM KONTO WHERE IKNr = ?"), {ik}), 50000);
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM KONTO WHERE Jahr = ? AND KNr = 9801"), {A}), 1);
}

TEST_F(JahreswechselKalenderTest, KontenDesVorjahresWerdenOhneSaldenUndOhneRechnungskontenUebernommen)
{
    // Eight old-year accounts; the expectation table below says which are carried over.
    for (const int knr : {1200, 2200, 8000, 1401, 2300, 2900, 4001, 1576})
        f.account(A - 1, knr, QStringLiteral("Konto %1 alt").arg(knr));
    ASSERT_TRUE(db.exec(QStringLiteral("UPDATE KONTO SET Soll = 1000000, Haben = 250000, Stand = 750000, "
                                       "Saldo = 750000, EBWert = 120000, EBWertKz = 'S', Abgeschlossen = 1 "
                                       "WHERE Jahr = ?"),
                        {A - 1}));
    // Tax key and the Automatisch flag are set on 8000 only, to check that these two fields are
    // carried over.
    ASSERT_TRUE(db.exec(QStringLiteral("UPDATE KONTO SET Steuerschluessel = '1', Automatisch = 1 "
                                       "WHERE Jahr = ? AND KNr = 8000"),
                        {A - 1}));
    // The new year already has 2200 under a name of its own.
    f.account(A, 2200, QStringLiteral("Schon umbenannt"));

    // Two runs check that repeating the transfer adds no second copy of any account.
    for (int lauf = 1; lauf <= 2; ++lauf) {
        SCOPED_TRACE(lauf);
        const store::Result r = frame::Konten_uebernehmen(db, A);
        ASSERT_TRUE(r) << r.message.toStdString();
    }

    struct Erwartet
    {
        int knr;
        const char *bezeichnung; // nullptr: not carried over
        const char *saldoText;
    };
    const Erwartet erwartet[] = {
        {1200, "Konto 1200 alt", "Soll"},   // asset account: normal balance Soll
        {2200, "Schon umbenannt", "Haben"}, // kept as the new year has it
        {8000, "Konto 8000 alt", "Haben"},  // income account: Haben
        {1576, "Konto 1576 alt", "Soll"},   // tax account ("s") is carried over
        {1401, nullptr, nullptr},           // receivables of the annual invoices
        {2300, nullptr, nullptr},           // levy block
        {2900, nullptr, nullptr},           // insurance block
        {4001, nullptr, nullptr},           // lease
    };
    for (const Erwartet &e : erwartet) {
        SCOPED_TRACE(e.knr);
        const qint64 anzahl = zahl(QStringLiteral("SELECT count(*) FROM KONTO WHERE Jahr = ? AND KNr = ?"), {A, e.knr});
        if (!e.bezeichnung) {
            EXPECT_EQ(anzahl, 0);
            continue;
        }
        ASSERT_EQ(anzahl, 1);
        QSqlQuery q = db.prepare(QStringLiteral("SELECT Bezeichnung, SaldoText, Soll, Haben, Stand, Saldo, EBWert, "
                                                "Abgeschlossen, Kontengruppe FROM KONTO WHERE Jahr = ? AND KNr = ?"));
        q.addBindValue(A);
        q.addBindValue(e.knr);
        ASSERT_TRUE(q.exec() && q.next());
        EXPECT_EQ(q.value(0).toString(), QString::fromUtf8(e.bezeichnung));
        EXPECT_EQ(q.value(1).toString(), QString::fromUtf8(e.saldoText));
        // Soll, Haben, Stand, Saldo, EBWert and Abgeschlossen all start at 0 in the new year; old
        // balances are not carried.
        for (int i = 2; i <= 7; ++i)
            EXPECT_EQ(q.value(i).toLongLong(), 0) << "Feld " << i;
        // Every carried account gets a group from the frame.
        EXPECT_NE(q.value(8).toLongLong(), 0);
    }
    EXPECT_EQ(wert(QStringLiteral("SELECT Steuerschluessel FROM KONTO WHERE Jahr = ? AND KNr = 8000"), {A}).toString(),
              QStringLiteral("1"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT Automatisch FROM KONTO WHERE Jahr = ? AND KNr = 8000"), {A}), 1);
    // 1200, 2200, 8000, 1576, 9800, 9801: each once.
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM KONTO WHERE Jahr = ?"), {A}), 6);
}

// An invoicing year already at A - 1 stays, and JErstellung is untouched. The closing year moves
// to A. The progress shows one window with a single "Konten übernehmen" step.
TEST_F(JahreswechselKalenderTest, ZeigtSeineSchritteUndLaesstEinAktuellesRechnungsjahrStehen)
{
    f.programStatus(A - 1, A - 1, A, A - 2);
    abschluss(A - 1, QStringLiteral("b"), false);

    const store::Result r = frame::JahreswechselKalender(ctx, A);
    ASSERT_TRUE(r) << r.message.toStdString();

    EXPECT_EQ(progress.texts(), (QStringList{QStringLiteral("show Jahreswechsel durchführen | Abschlußverfahren"),
                                             QStringLiteral("text Konten übernehmen"), QStringLiteral("close")}));
    EXPECT_EQ(zahl(QStringLiteral("SELECT Jahresrechnung FROM PROGRAMMSTATUS")), A - 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT JErstellung FROM PROGRAMMSTATUS")), A - 2);
    EXPECT_EQ(zahl(QStringLiteral("SELECT Jahresabschluss FROM PROGRAMMSTATUS")), A);
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM KONTO WHERE Jahr = ? AND KNr IN (9800, 9801)"), {A}), 2);
}

// Invoicing at A - 2 lags behind the old year and is moved to A - 1. Anna's levy of A - 2
// reappears as a levy of A - 1 with her assignment for A - 1. The second progress window opens
// only after the first has closed.
TEST_F(JahreswechselKalenderTest, EinZurueckliegendesRechnungsjahrRuecktAufDasVorjahr)
{
    f.programStatus(A - 2, A - 1, A - 1, A - 2);
    Billing b(db);
    const qint64 anna = f.member(QStringLiteral("Schmidt"), QStringLiteral("Anna"));
    b.mitgliedUmlage(anna, b.umlage(A - 2, 1, QStringLiteral("Wegebau"), 2500), A - 2);

    const store::Result r = frame::JahreswechselKalender(ctx, A);
    ASSERT_TRUE(r) << r.message.toStdString();

    EXPECT_EQ(zahl(QStringLiteral("SELECT Jahresrechnung FROM PROGRAMMSTATUS")), A - 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT JErstellung FROM PROGRAMMSTATUS")), A - 2);
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM MITGLIED_UMLAGE z JOIN UMLAGE u ON u.UNr = z.UNr "
                                  "WHERE u.Jahr = ? AND z.Jahr = ? AND z.MNr = ?"),
                   {A - 1, A - 1, anna}),
              1);
    // Asserting the size first keeps the indexed reads below within range.
    ASSERT_GE(progress.texts().size(), 4);
    EXPECT_EQ(progress.texts().at(2), QStringLiteral("close"));
    EXPECT_EQ(progress.texts().at(3), QStringLiteral("show Datenübernahme | Rechnungsdaten"));
    EXPECT_EQ(progress.texts().last(), QStringLiteral("close"));
}

// At start-up the change runs inside the caller's transaction and stands or
// falls with it.
TEST_F(JahreswechselKalenderTest, GehoertZurTransaktionDesAufrufers)
{
    // Run once with rollback and once with commit. After a rollback every count is 0 and
    // Jahresrechnung is back at A - 2, so nothing was committed on its own.
    for (const bool bestaetigen : {false, true}) {
        SCOPED_TRACE(bestaetigen ? "Commit" : "Rollback");
        ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM ABSCHLUSSSTEUERUNG")));
        ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM KONTO")));
        f.programStatus(A - 2, A - 1, A - 1, A - 3);
        // A levy in A - 2 gives the move of the invoicing year something to copy into A - 1.
        Billing(db).umlage(A - 2, 1, QStringLiteral("Wegebau"), 2500);

        ASSERT_TRUE(db.startTransactionIfNone());
        const store::Result r = frame::JahreswechselKalender(ctx, A);
        ASSERT_TRUE(r) << r.message.toStdString();
        // The function leaves the caller's transaction open for the caller to end.
        ASSERT_TRUE(db.InTransaction());
        ASSERT_TRUE(bestaetigen ? db.Commit() : db.Rollback());

        const qint64 erwartet = bestaetigen ? 1 : 0;
        EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM ABSCHLUSSSTEUERUNG WHERE Jahr = ?"), {A}), erwartet);
        EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM KONTO WHERE Jahr = ? AND KNr = 9800"), {A}), erwartet);
        EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM UMLAGE WHERE Jahr = ?"), {A - 1}), erwartet);
        EXPECT_EQ(zahl(QStringLiteral("SELECT Jahresrechnung FROM PROGRAMMSTATUS")), bestaetigen ? A - 1 : A - 2);
        // The loop start clears only ABSCHLUSSSTEUERUNG and KONTO, so levies and invoice items are
        // removed here before the next round.
        ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM UMLAGE")));
        ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM RECHNUNGSPOSTEN")));
    }
}

} // namespace
