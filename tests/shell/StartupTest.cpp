/*
 * Tests the start-up sequence from several sides. Menuzustand_nach turns each start-up ending into
 * the enabled menus, and Versionsnummer turns the version text into a number. StartupTest starts
 * the prepared folder of StartFixture after changing one thing: the version, the folder entries,
 * the program status or the voucher lines. It queues the dialogs it expects in order, then checks
 * the ending, the menus and the rows left behind. ErsterStartTest starts from an empty work folder
 * and checks the rows and files the first start creates.
 */
#include "StartFixture.h"
#include "support/LeererArbeitsordner.h"

#include "accounting/Belegerfassung.h"
#include "shell/Pfade.h"

#include <QTemporaryDir>

using namespace zelo;
using frame::Menuzustand;
using frame::Startende;
using Answer = frame::Dialogs::Answer;
using Kind = frame::Dialogs::Kind;

namespace {

// The fields are, in order, Stammdaten, Abrechnung, Buchhaltung, Listen and Datenbank, as printed
// by PrintTo. So {false, false, false, false, true} leaves only the Datenbank menu.
const Menuzustand alleGesperrt{false, false, false, false, false};
const Menuzustand alleFrei{true, true, true, true, true};

TEST(Menuzustand, FollowsTheEndingOfStartUp)
{
    const std::pair<Startende, Menuzustand> faelle[] = {
        {Startende::Abgeschlossen, alleFrei},
        {Startende::DatenordnerAbgelehnt, {false, false, false, false, true}},
        {Startende::VersionVeraltet, alleGesperrt},
        {Startende::DatenverzeichnisUngueltig, alleGesperrt},
        {Startende::JahrNichtBestaetigt, {false, false, false, false, true}},
        {Startende::JahreswechselAbgelehnt, {false, false, false, true, true}},
        {Startende::Datenbankfehler, {false, false, false, false, true}},
    };
    for (const auto &[ende, zustand] : faelle)
        EXPECT_EQ(frame::Menuzustand_nach(ende), zustand) << int(ende);
}

// Characters at positions 0, 2 and 3 form the number: "3.20" gives 3, 2, 0, that is 320. Text
// after the fourth character is ignored, so "4.01 Beta" gives 401. "10.0" gives -1 because its
// third character is '.' and not a digit.
TEST(Versionsnummer, ReadsCharactersOneThreeAndFour)
{
    const std::pair<const char *, int> faelle[] = {
        {"3.00", 300},
        {"3.20", 320},
        {"2.00", 200},
        {"4.01 Beta", 401},
        // Texts that give no number count as too old rather than stopping start-up.
        {"3.0", -1},
        {"", -1},
        {"3", -1},
        {"x.yz", -1},
        {"3.a0", -1},
        {"10.0", -1},
    };
    for (const auto &[stand, nummer] : faelle)
        EXPECT_EQ(frame::Versionsnummer(QString::fromUtf8(stand)), nummer) << stand;
}

class StartupTest : public test::StartFixture
{
};

// On the prepared folder, the start shows no dialog and sets the current directory to the work
// folder. It copies the background picture under Images and leaves no transaction open.
TEST_F(StartupTest, CompletesQuietlyOnAStartedDataFolder)
{
    const frame::Startergebnis e = starten();
    EXPECT_EQ(e.ende, Startende::Abgeschlossen);
    EXPECT_EQ(e.menus(), alleFrei);
    EXPECT_TRUE(t.dialogs().texts().isEmpty()) << t.dialogs().texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(QDir::currentPath(), QDir(t.workFolder()).canonicalPath());
    EXPECT_TRUE(QFileInfo::exists(t.workFolder() + QStringLiteral("/Images/Varnholm.bmp")));
    EXPECT_FALSE(t.db().InTransaction());
}

// The limit lies between 2.99 (299) and 3.00 (300). The empty text and "V3" give -1 and count as
// too old, so they get the update notice and lock every menu.
TEST_F(StartupTest, DataFolderVersionDecidesWhetherStartUpGoesOn)
{
    struct Fall
    {
        const char *stand;
        bool weiter;
    };
    for (const Fall &fall : {Fall{"2.00", false}, Fall{"2.99", false}, Fall{"3.00", true}, Fall{"3.20", true},
                             Fall{"", false}, Fall{"V3", false}}) {
        SCOPED_TRACE(fall.stand);
        // Each pass rewrites the single version text and queues its own dialog. allAnswered
        // confirms that the pass used every expectation it queued.
        ausfuehren(QStringLiteral("UPDATE VERSION SET Stand = ?"), {QString::fromUtf8(fall.stand)});
        if (!fall.weiter)
            t.dialogs().expectInformation(QStringLiteral("Bitte führen Sie zuerst die Updateprozedur durch! "));
        const frame::Startergebnis e = starten();
        EXPECT_EQ(e.ende, fall.weiter ? Startende::Abgeschlossen : Startende::VersionVeraltet);
        EXPECT_EQ(e.menus(), fall.weiter ? alleFrei : alleGesperrt);
        EXPECT_TRUE(t.dialogs().allAnswered());
    }
}

// The table is first emptied and then dropped. Both states end as an outdated version, not as a
// database error.
TEST_F(StartupTest, MissingOrEmptyVersionTableBlocksEveryMenu)
{
    for (const char *sql : {"DELETE FROM VERSION", "DROP TABLE VERSION"}) {
        ausfuehren(QString::fromUtf8(sql));
        t.dialogs().expectInformation(QStringLiteral("Updateprozedur"));
        EXPECT_EQ(starten().ende, Startende::VersionVeraltet) << sql;
    }
}

// An empty PhysName and a missing entry for the data folder are both treated the same: an error,
// every menu locked, and that error as the last dialog.
TEST_F(StartupTest, EmptyDataFolderEntryBlocksEveryMenu)
{
    for (const char *sql : {"UPDATE VERZEICHNIS SET PhysName = '' WHERE LogName = 'Datenverzeichnis'",
                            "DELETE FROM VERZEICHNIS WHERE LogName = 'Datenverzeichnis'"}) {
        ausfuehren(QString::fromUtf8(sql));
        t.dialogs().expectError(QStringLiteral("ZELO-Datenvererzeichnis ungültig!"));
        const frame::Startergebnis e = starten();
        EXPECT_EQ(e.ende, Startende::DatenverzeichnisUngueltig) << sql;
        EXPECT_EQ(e.menus(), alleGesperrt);
        EXPECT_EQ(t.dialogs().texts().last(), QStringLiteral("ZELO-Datenvererzeichnis ungültig!"));
    }
}

// A transaction left open before the start is rolled back, so the person inserted inside it is
// gone.
TEST_F(StartupTest, TransactionLeftOpenIsRolledBack)
{
    ASSERT_TRUE(t.db().startTransactionIfNone());
    ausfuehren(QStringLiteral("INSERT INTO PERSON (Name) VALUES ('Halbfertig')"));
    EXPECT_EQ(starten().ende, Startende::Abgeschlossen);
    EXPECT_EQ(test::anzahl(t.db(), QStringLiteral("PERSON")), 0);
}

// With no status row, the start asks to confirm the year. Answering No ends the start without
// writing a status row or a closing row, leaving only the Datenbank menu.
TEST_F(StartupTest, FirstInitialisationDeclinedLeavesOnlyTheDatabaseMenu)
{
    ausfuehren(QStringLiteral("DELETE FROM PROGRAMMSTATUS"));
    t.dialogs()
        .expectInformation(QStringLiteral("Programminitialisierung"))
        .expectConfirmation(QStringLiteral("Jahr 2008 korrekt?"), Answer::No)
        .expectInformation(QStringLiteral("Bitte stellen Sie das Rechnerdatum"));
    const frame::Startergebnis e = starten();
    EXPECT_EQ(e.ende, Startende::JahrNichtBestaetigt);
    EXPECT_EQ(e.menus(), (Menuzustand{false, false, false, false, true}));
    EXPECT_EQ(t.dialogs().texts(),
              (QStringList{QStringLiteral("Programminitialisierung"), QStringLiteral("Jahr 2008 korrekt?"),
                           QStringLiteral("Bitte stellen Sie das Rechnerdatum korrekt ein  und starten anschließend "
                                          "den Rechner und das Programm neu!")}));
    EXPECT_EQ(test::anzahl(t.db(), QStringLiteral("PROGRAMMSTATUS")), 0);
    EXPECT_EQ(test::anzahl(t.db(), QStringLiteral("ABSCHLUSSSTEUERUNG")), 0);
}

// Calendar year 2005 with today's date in 2008 asks for the change to 2008. A fourth value of 2004
// instead of 2005 adds the notice that no annual invoices were made for 2005. After the change,
// the calendar year is 2008 and a second start asks nothing.
TEST_F(StartupTest, YearChangeAfterAGapOfYears)
{
    struct Fall
    {
        int jErstellung;
        bool hinweis; // invoices of the business year were never created
    };
    for (const Fall &fall : {Fall{2005, false}, Fall{2004, true}}) {
        SCOPED_TRACE(fall.jErstellung);
        f.programStatus(2005, 2004, 2005, fall.jErstellung);
        t.dialogs().expectConfirmation(QStringLiteral("Jahreswechsel auf 2008 durchführen?"), Answer::Ok);
        if (fall.hinweis)
            t.dialogs().expectInformation(QStringLiteral("Für 2005 wurden keine Jahresrechnungen erstellt!"));
        EXPECT_EQ(starten().ende, Startende::Abgeschlossen);
        EXPECT_EQ(t.dialogs().texts().first(),
                  QStringLiteral("Jahreswechsel auf 2008 durchführen?\r\n Falls die letzte Datensicherung nicht mehr "
                                 "aktuell ist,\r\n bitte abbrechen und zuerst Datensicherung durchführen!"));
        const QList<int> s = status();
        ASSERT_EQ(s.size(), 4);
        EXPECT_EQ(s[0], 2008);
        EXPECT_GE(s[1], 2007);
        EXPECT_FALSE(t.db().InTransaction());
        EXPECT_EQ(starten().ende, Startende::Abgeschlossen) << "a second start asks nothing";
    }
}

// A closing year of 2008, already later than the 2007 the change starts from, is not lowered: all
// four values end as 2008.
TEST_F(StartupTest, YearChangeKeepsALaterClosingYear)
{
    f.programStatus(2008, 2008, 2007, 2008);
    t.dialogs().expectConfirmation(QStringLiteral("Jahreswechsel auf 2008"), Answer::Ok);
    EXPECT_EQ(starten().ende, Startende::Abgeschlossen);
    EXPECT_EQ(status(), (QList<int>{2008, 2008, 2008, 2008}));
}

// Vouchers entered but not transferred in the booking year the change would
// close stay where the voucher screen reaches them: their year stays open,
// and the change says so.
TEST_F(StartupTest, YearChangeKeepsTheYearOfUntransferredVouchersOpen)
{
    struct Fall
    {
        std::vector<int> belegjahre; // years of the entered voucher lines
        int jahresabschluss;         // the oldest open booking year afterwards
        int gemeldet;                // the year the change names, 0: no message
    };
    const Fall faelle[] = {
        {{}, 2008, 0},
        {{2007}, 2007, 2007},
        // Vouchers of the new year are reachable anyway.
        {{2008}, 2008, 0},
        // A year closed before the change is not opened again.
        {{2006, 2007}, 2007, 2007},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.belegjahre.size() ? fall.belegjahre.front() : 0);
        ausfuehren(QStringLiteral("DELETE FROM VORBUCHUNG"));
        ausfuehren(QStringLiteral("DELETE FROM ABSCHLUSSSTEUERUNG"));
        ausfuehren(QStringLiteral("INSERT INTO ABSCHLUSSSTEUERUNG (Jahr, Abschlusstyp, Bestaetigt, Gebucht) "
                                  "VALUES (2007, 'b', 0, 0)"));
        f.programStatus(2007, 2007, 2007, 2007);
        int zeile = 100;
        for (int jahr : fall.belegjahre) {
            ausfuehren(QStringLiteral("INSERT INTO VORBUCHUNG (Zeile, Jahr, Konto, Betrag, Buchungstyp, Gegenkonto, "
                                      "Belegnr, Datum, Text, Steuerschluessel) VALUES (?, ?, 1, 100000, 's', 2, "
                                      "'K-1', ?, 'Beleg', '0')"),
                       {zeile, jahr, QStringLiteral("15.06.%1").arg(jahr)});
            zeile += 100;
        }
        t.dialogs().expectConfirmation(QStringLiteral("Jahreswechsel auf 2008 durchführen?"), Answer::Ok);
        if (fall.gemeldet)
            t.dialogs().expectInformation(
                QStringLiteral("Für das Buchungsjahr %1 sind noch erfasste Belege vorhanden, die nicht gebucht sind.")
                    .arg(fall.gemeldet));
        ASSERT_EQ(starten().ende, Startende::Abgeschlossen);
        EXPECT_EQ(status(), (QList<int>{2008, fall.jahresabschluss, 2007, 2007}));
        EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM VORBUCHUNG")).toInt(), int(fall.belegjahre.size()));
        // The voucher screen's year prompt still takes the year of the
        // vouchers, and its list shows them.
        for (int jahr : fall.belegjahre) {
            // A year before the oldest open booking year is not checked here; for 2006 that year
            // is 2007.
            if (jahr < 2007)
                continue;
            int gewaehlt = 0;
            // The year typed in the prompt must be accepted against the oldest open booking year,
            // and the list for that year must show its one voucher line.
            EXPECT_TRUE(accounting::Buchungsjahr_pruefen(QString::number(jahr), status()[1], gewaehlt)) << jahr;
            std::vector<accounting::Vorbuchungsanzeige> zeilen;
            ASSERT_TRUE(accounting::Vorbuchungen_lesen(t.db(), jahr, zeilen));
            EXPECT_EQ(zeilen.size(), 1u) << jahr;
        }
        EXPECT_TRUE(t.dialogs().allAnswered());
    }
}

// Cancelling the change twice shows that each start asks again. Each refusal leaves the Listen and
// Datenbank menus and all four year values unchanged.
TEST_F(StartupTest, RefusedYearChangeLeavesListsAndDatabaseAndAsksAgain)
{
    f.programStatus(2005, 2004, 2005, 2005);
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        t.dialogs()
            .expectConfirmation(QStringLiteral("Jahreswechsel auf 2008 durchführen?"), Answer::Cancel)
            .expectInformation(QStringLiteral("Bitte führen sie eine Datensicherung durch \r\nund erlauben den "
                                              "Jahreswechsel beim nächsten Start!"));
        const frame::Startergebnis e = starten();
        EXPECT_EQ(e.ende, Startende::JahreswechselAbgelehnt);
        EXPECT_EQ(e.menus(), (Menuzustand{false, false, false, true, true}));
        EXPECT_EQ(status(), (QList<int>{2005, 2004, 2005, 2005}));
    }
}

TEST_F(StartupTest, StoreErrorInTheYearChangeStopsAndRollsBack)
{
    f.programStatus(2005, 2004, 2005, 2005);
    // This trigger makes every UPDATE of the status row fail with "Platte voll". The change must
    // then end as a database error, with its transaction rolled back and the years as before.
    ausfuehren(QStringLiteral("CREATE TRIGGER kaputt BEFORE UPDATE ON PROGRAMMSTATUS "
                              "BEGIN SELECT RAISE(ABORT, 'Platte voll'); END"));
    t.dialogs()
        .expectConfirmation(QStringLiteral("Jahreswechsel auf 2008"), Answer::Ok)
        .expectError(QStringLiteral("Platte voll"));
    const frame::Startergebnis e = starten();
    EXPECT_EQ(e.ende, Startende::Datenbankfehler);
    EXPECT_EQ(e.menus(), (Menuzustand{false, false, false, false, true}));
    EXPECT_FALSE(t.db().InTransaction());
    EXPECT_EQ(status(), (QList<int>{2005, 2004, 2005, 2005}));
}

// The symbol is cleared before each start so that the value checked is the one this start set: DM
// for 2001, € for 2002. The date is set inside the calendar year, so no year change is asked.
TEST_F(StartupTest, CurrencySymbolFollowsTheCalendarYear)
{
    for (const auto &[jahr, symbol] : {std::pair{2001, "DM"}, std::pair{2002, "€"}}) {
        f.programStatus(jahr, jahr - 1, jahr, jahr - 1);
        t.setToday(QDate(jahr, 6, 1));
        t.context().currencySymbol.clear();
        EXPECT_EQ(starten().ende, Startende::Abgeschlossen);
        EXPECT_EQ(t.context().currencySymbol, QString::fromUtf8(symbol)) << jahr;
    }
}

TEST_F(StartupTest, ProtocolFolderIsCreatedOrItsFailureReported)
{
    const QString ordner = QDir(t.workFolder()).filePath(QStringLiteral("Protokoll"));
    EXPECT_EQ(starten().ende, Startende::Abgeschlossen);
    EXPECT_TRUE(QFileInfo(ordner).isDir());

    // A file of that name stands in the way; start-up goes on.
    ausfuehren(QStringLiteral("UPDATE VERZEICHNIS SET PhysName = 'Prot/innen' WHERE LogName = 'Protokollverzeichnis'"));
    QFile hindernis(QDir(t.workFolder()).filePath(QStringLiteral("Prot")));
    ASSERT_TRUE(hindernis.open(QIODevice::WriteOnly));
    hindernis.close();
    t.dialogs().expectWarning(QStringLiteral("Fehler beim Anlegen des Protokollverzeichnisses:Prot/innen"));
    EXPECT_EQ(starten().ende, Startende::Abgeschlossen);
}

// An empty VEREIN table gets one row with both default texts. Later, only the NULL short text is
// filled in and "Arbeitsstunden" is kept.
TEST_F(StartupTest, CommunityWorkTextsAreFilledOnlyWhereEmpty)
{
    ausfuehren(QStringLiteral("DELETE FROM VEREIN"));
    EXPECT_EQ(starten().ende, Startende::Abgeschlossen);
    EXPECT_EQ(test::anzahl(t.db(), QStringLiteral("VEREIN")), 1);
    EXPECT_EQ(wert(QStringLiteral("SELECT TextGemArbeit FROM VEREIN")).toString(),
              QStringLiteral("Gemeinschaftsarbeit"));
    EXPECT_EQ(wert(QStringLiteral("SELECT KurztextGemArbeit FROM VEREIN")).toString(), QStringLiteral("GemArb."));

    ausfuehren(QStringLiteral("UPDATE VEREIN SET TextGemArbeit = 'Arbeitsstunden', KurztextGemArbeit = NULL"));
    EXPECT_EQ(starten().ende, Startende::Abgeschlossen);
    EXPECT_EQ(wert(QStringLiteral("SELECT TextGemArbeit FROM VEREIN")).toString(), QStringLiteral("Arbeitsstunden"));
    EXPECT_EQ(wert(QStringLiteral("SELECT KurztextGemArbeit FROM VEREIN")).toString(), QStringLiteral("GemArb."));
}

// A zelo.db file holding plain text is refused with an error. The database stays closed and only
// the Datenbank menu is enabled.
TEST_F(StartupTest, RefusedDataFolderLeavesOnlyTheDatabaseMenu)
{
    store::Database db;
    test::ScriptedDialogs dialogs;
    frame::NullProgress progress;
    frame::AppContext ctx(db, dialogs, progress);
    QTemporaryDir arbeit;
    ctx.folders = frame::Ordner_bestimmen(arbeit.path());
    QDir().mkpath(ctx.folders.data);
    QFile fremd(QDir(ctx.folders.data).filePath(QStringLiteral("zelo.db")));
    ASSERT_TRUE(fremd.open(QIODevice::WriteOnly));
    fremd.write("Dies ist keine Datenbank, sondern ein Brief.");
    fremd.close();

    dialogs.expectError(QStringLiteral("keine ZELO-Datenbank"));
    const frame::Startergebnis e = frame::Startsequenz(ctx);
    EXPECT_EQ(e.ende, Startende::DatenordnerAbgelehnt);
    EXPECT_EQ(e.menus(), (Menuzustand{false, false, false, false, true}));
    EXPECT_FALSE(db.isOpen());
}

// The very first start of a new user: an empty work folder on 15.03.2008.
class ErsterStartTest : public test::LeererArbeitsordner
{
protected:
    void SetUp() override { heuteIst(QDate(2008, 3, 15)); }
    qint64 anzahl(const QString &tabelle, const QString &where = {}, const QVariantList &binds = {})
    {
        return test::anzahl(db, tabelle, where, binds);
    }
};

// The first start asks to confirm the year and about the coat of arms. It then writes one status
// row, invoice items for 2008 and 2009, four invoice texts, accounts 9800, 9801 and 9000, payment
// controls only for account 20000, and one unconfirmed 'b' closing row.
TEST_F(ErsterStartTest, CreatesTheDataFolderAndTheYearsFirstRows)
{
    dialogs.expectInformation(QStringLiteral("Programminitialisierung"))
        .expectConfirmation(QStringLiteral("Jahr 2008 korrekt?"), Answer::Yes)
        .expectConfirmation(QStringLiteral("Soll ein Landesbundwappen eingeblendet werden?"), Answer::No);

    const frame::Startergebnis e = frame::Startsequenz(ctx);
    ASSERT_TRUE(db.isOpen());
    EXPECT_TRUE(QFileInfo::exists(QDir(ctx.folders.data).filePath(QStringLiteral("zelo.db"))));
    EXPECT_EQ(e.ende, Startende::Abgeschlossen);
    EXPECT_EQ(e.menus(), alleFrei);

    QSqlQuery s = db.prepare(QStringLiteral(
        "SELECT Jahresrechnung, Jahresabschluss, Kalenderjahr, JErstellung, ResText FROM PROGRAMMSTATUS"));
    ASSERT_TRUE(s.exec() && s.next());
    EXPECT_EQ(s.value(0).toInt(), 2008);
    EXPECT_EQ(s.value(1).toInt(), 2008);
    EXPECT_EQ(s.value(2).toInt(), 2008);
    EXPECT_EQ(s.value(3).toInt(), 2007);
    EXPECT_EQ(s.value(4).toString(), QStringLiteral("3.2"));
    EXPECT_FALSE(s.next()) << "exactly one status row";

    EXPECT_GT(anzahl(QStringLiteral("RECHNUNGSPOSTEN"), QStringLiteral("Jahr = 2008")), 0);
    EXPECT_GT(anzahl(QStringLiteral("RECHNUNGSPOSTEN"), QStringLiteral("Jahr = 2009")), 0);

    QSqlQuery texte = db.prepare(
        QStringLiteral("SELECT Kennzeichen, Bezeichnung FROM RECHNUNGSTEXT WHERE Jahr = 2008 ORDER BY rowid"));
    ASSERT_TRUE(texte.exec());
    QStringList arten;
    while (texte.next())
        arten << texte.value(0).toString() + QLatin1Char('=') + texte.value(1).toString();
    EXPECT_EQ(arten, (QStringList{QStringLiteral("a=Anlagen"), QStringLiteral("l=Lastschrift"),
                                  QStringLiteral("u=Überweisung"), QStringLiteral("z=Unterzeichner")}));

    for (const int knr : {9800, 9801, 9000})
        EXPECT_EQ(anzahl(QStringLiteral("KONTO"), QStringLiteral("Jahr = 2008 AND KNr = ?"), {knr}), 1) << knr;
    EXPECT_EQ(anzahl(QStringLiteral("ZAHLUNGSSTEUERUNG"), QStringLiteral("KontoNr <> 20000")), 0);
    EXPECT_GT(anzahl(QStringLiteral("ZAHLUNGSSTEUERUNG")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("ABSCHLUSSSTEUERUNG"),
                     QStringLiteral("Jahr = 2008 AND Abschlusstyp = 'b' AND Bestaetigt = 0 AND Gebucht = 0")),
              1);

    EXPECT_TRUE(QFileInfo(ctx.folders.work + QStringLiteral("/Protokoll")).isDir());
    EXPECT_TRUE(QFileInfo::exists(ctx.folders.work + QStringLiteral("/Images/Varnholm.bmp")));
    EXPECT_EQ(ctx.currencySymbol, QStringLiteral("€"));

    EXPECT_EQ(frame::Startsequenz(ctx).ende, Startende::Abgeschlossen) << "the next start asks nothing";
    db.close();
    // After closing, zelo.db must be the only file in the data folder.
    EXPECT_EQ(QDir(ctx.folders.data).entryList(QDir::Files), QStringList{QStringLiteral("zelo.db")});
}

} // namespace
