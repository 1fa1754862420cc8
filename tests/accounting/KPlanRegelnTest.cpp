/*
 * Tests the rules of chart-of-accounts maintenance. These cover taking over a fixed definition,
 * creating an account inside a range, proposing a free number, checking changes and deletions,
 * aligning names with the framework, and listing a year's chart. The fixture sets the program
 * year. The helpers find a definition's group by start account, count KONTO rows, read one column
 * of an account by number and year, and insert a raw posting. Several tests also assert that no
 * transaction is left open, so refusals and failures must end their transaction.
 */
#include "accounting/Kontenplan.h"
#include "accounting/KontenplanListe.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zelo::accounting;
using zelo::test::Fixtures;
using zelo::test::TestDatabase;

namespace {

constexpr int Jahr = 2008;

class KPlanRegelnTest : public ::testing::Test
{
protected:
    KPlanRegelnTest() { f.programStatus(Jahr, Jahr, Jahr, Jahr - 1); }

    qint64 kgr(int anfangskonto) const
    {
        // An unknown start account yields the kgr of a default-constructed Kontendefinition
        // instead of failing here.
        return Kontendefinition_zuAnfangskonto(t.db(), anfangskonto).valueOr(Kontendefinition{}).kgr;
    }
    qint64 konten() const { return zelo::test::anzahl(t.db(), QStringLiteral("KONTO")); }
    QVariant feld(int kNr, const QString &field, int jahr = Jahr) const
    {
        // The column name is spliced into the SQL, while the account number and the year are
        // bound.
        return zelo::test::wert(
            t.db(), QStringLiteral("SELECT ") + field + QStringLiteral(" FROM KONTO WHERE KNr = ? AND Jahr = ?"),
            {kNr, jahr});
    }
    void buchung(qint64 konto, qint64 gegenkonto, qint64 steuerkonto = 0)
    {
        // Every posting has the same amount and type 's'. Steuerkonto 0 means no tax account.
        ASSERT_TRUE(t.db().exec(QStringLiteral("INSERT INTO BUCHUNG (Jahr, Konto, Gegenkonto, Steuerkonto, Betrag, "
                                               "Buchungstyp) VALUES (?, ?, ?, ?, 100000, 's')"),
                                {Jahr, konto, gegenkonto, steuerkonto}));
    }

    mutable TestDatabase t;
    Fixtures f{t.db()};
};

} // namespace

TEST_F(KPlanRegelnTest, FixedDefinitionOpensTheAccountWithTheStartValuesOfItsSide)
{
    // Pairs the key and automatic flag passed in with what must be stored, because a group may
    // drop both.
    struct Case
    {
        int anfangskonto;
        QString schluessel;
        bool automatisch;
        QString gespeicherterSchluessel;
        bool gespeicherteAutomatik;
        QString saldoText;
    };
    const Case cases[] = {
        {480, "0", false, "0", false, "Soll"},   // asset, no tax
        {2110, "0", false, "0", false, "Haben"}, // income: credit side
        {8606, "3", true, "3", true, "Soll"},    // input tax group takes its key
        {8612, "1", true, "0", false, "Soll"},   // an output-tax key is not offered to an input-tax group
        {3652, "3", true, "0", false, "Soll"},   // a group without tax carries no key
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.anfangskonto);
        ASSERT_TRUE(Kontendefinition_uebernehmen(t.db(), kgr(c.anfangskonto), Jahr, c.schluessel, c.automatisch));
        EXPECT_EQ(feld(c.anfangskonto, "Kontengruppe").toLongLong(), kgr(c.anfangskonto));
        EXPECT_EQ(feld(c.anfangskonto, "Bezeichnung").toString(),
                  Kontendefinition_lesen(t.db(), kgr(c.anfangskonto)).value.bezeichnung);
        EXPECT_EQ(feld(c.anfangskonto, "Steuerschluessel").toString(), c.gespeicherterSchluessel);
        EXPECT_EQ(feld(c.anfangskonto, "Automatisch").toBool(), c.gespeicherteAutomatik);
        EXPECT_EQ(feld(c.anfangskonto, "SaldoText").toString(), c.saldoText);
        // The kept side letter is the first letter of SaldoText, e.g. "Haben" gives "H".
        EXPECT_EQ(feld(c.anfangskonto, "EBWertKz").toString(), c.saldoText.left(1));
        EXPECT_EQ(feld(c.anfangskonto, "Abgeschlossen").toInt(), 0);
        EXPECT_EQ(feld(c.anfangskonto, "Stand").toLongLong(), 0);
    }
    // No transaction may be left open after the loop.
    EXPECT_FALSE(t.db().InTransaction());
}

TEST_F(KPlanRegelnTest, FixedDefinitionIsRefusedWhenTheAccountExistsInThatYear)
{
    f.account(Jahr, 480);
    const qint64 vorher = konten();
    // The same definition already opened in this year is refused, and the count stays the same.
    const Result r = Kontendefinition_uebernehmen(t.db(), kgr(480), Jahr);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.message, QStringLiteral("Konto existiert bereits!"));
    EXPECT_EQ(konten(), vorher);
    // The same definition in the next year is another account.
    EXPECT_TRUE(Kontendefinition_uebernehmen(t.db(), kgr(480), Jahr + 1));
    EXPECT_EQ(konten(), vorher + 1);
}

TEST_F(KPlanRegelnTest, NewAccountMustLieInsideItsRangeAndBeNew)
{
    f.account(Jahr, 2520, QStringLiteral("Porto"));
    // The assertions treat the range as 2510 to 2599: both ends are accepted, 2509 and 2600 are
    // refused.
    const qint64 bereich = kgr(2510); // 2510 - 2599
    struct Case
    {
        QString kNr;
        QString bezeichnung;
        QString meldung; // empty: stored
    };
    const Case cases[] = {
        {"", "Telefon", "Bitte Kontonummer eingeben!"},
        {"2600", "Telefon", "Kontonummer liegt nicht im ausgewählten Bereich!"},
        {"2509", "Telefon", "Kontonummer liegt nicht im ausgewählten Bereich!"},
        {"25x0", "Telefon", "Kontonummer liegt nicht im ausgewählten Bereich!"},
        {"2550", "  ", "Bitte Kontenbezeichnung eingeben!"},
        {"2520", "Telefon", "Konto existiert bereits!"},
        {"2599", "Telefon", ""},
        {"2510", "Bürobedarf", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kNr.toStdString());
        const qint64 vorher = konten();
        const Result r = Konto_anlegen(t.db(), bereich, Jahr, {c.kNr, c.bezeichnung});
        EXPECT_EQ(r.message, c.meldung);
        // The count grows by exactly one on success and not at all on refusal.
        EXPECT_EQ(konten(), vorher + (c.meldung.isEmpty() ? 1 : 0));
        EXPECT_FALSE(t.db().InTransaction());
    }
    EXPECT_EQ(feld(2599, "Bezeichnung").toString(), QStringLiteral("Telefon"));
    EXPECT_EQ(feld(2510, "SaldoText").toString(), QStringLiteral("Soll"));
    EXPECT_EQ(feld(2510, "Kontengruppe").toLongLong(), bereich);
}

TEST_F(KPlanRegelnTest, NumberFieldCheckGivesTheMessagesOfLeavingTheField)
{
    f.account(Jahr, 2520);
    const Kontendefinition bereich = Kontendefinition_zuAnfangskonto(t.db(), 2510).value;
    // The single-field check gives the same messages as creating the account.
    EXPECT_EQ(KontoNeu_Nummer_pruefen(t.db(), bereich, "", Jahr).message,
              QStringLiteral("Bitte Kontonummer eingeben!"));
    EXPECT_EQ(KontoNeu_Nummer_pruefen(t.db(), bereich, QString::number(bereich.endkonto + 1), Jahr).message,
              QStringLiteral("Kontonummer liegt nicht im ausgewählten Bereich!"));
    EXPECT_EQ(KontoNeu_Nummer_pruefen(t.db(), bereich, "2520", Jahr).message,
              QStringLiteral("Konto existiert bereits!"));
    // The same number is free in the next year, because the check looks only at the given year.
    EXPECT_TRUE(KontoNeu_Nummer_pruefen(t.db(), bereich, "2520", Jahr + 1));
}

// "Neues Konto" proposes the lowest number of the range that the year has no
// account with; other years and numbers outside the range do not count.
TEST_F(KPlanRegelnTest, NewAccountProposesTheLowestNumberOfTheRangeNotYetUsedInTheYear)
{
    Kontendefinition bereich = Kontendefinition_zuAnfangskonto(t.db(), 2510).value;
    struct Case
    {
        const char *fall;
        std::vector<int> konten; // of the year
        int vorschlag;
    };
    const Case faelle[] = {
        {"empty range", {}, 2510},
        {"first ones taken", {2510, 2511, 2513}, 2512},
        {"a gap is filled first", {2511, 2512}, 2510},
        {"only the last one free", {2510, 2511, 2512, 2513, 2514}, 2515},
    };
    // Narrows the range to 2510 to 2515, so it can be filled within the test.
    bereich.endkonto = 2515;
    for (const Case &c : faelle) {
        // Each case starts from an empty KONTO table plus 2510 of the previous year and 2509 of
        // this year, neither of which may block a number. Example: with 2510, 2511 and 2513 taken,
        // 2512 is proposed.
        ASSERT_TRUE(t.db().exec(QStringLiteral("DELETE FROM KONTO")));
        f.account(Jahr - 1, 2510);
        f.account(Jahr, 2509);
        for (int k : c.konten)
            f.account(Jahr, k);
        const zelo::store::Read<int> r = KontoNeu_Vorschlag(t.db(), bereich, Jahr);
        ASSERT_TRUE(r.ok()) << c.fall;
        EXPECT_EQ(r.value, c.vorschlag) << c.fall;
        // Every proposal must also pass the number check.
        EXPECT_TRUE(KontoNeu_Nummer_pruefen(t.db(), bereich, QString::number(r.value), Jahr)) << c.fall;
    }
    // A full range proposes its first number, which the check then names.
    f.account(Jahr, 2515);
    const zelo::store::Read<int> voll = KontoNeu_Vorschlag(t.db(), bereich, Jahr);
    EXPECT_EQ(voll.value, 2510);
    EXPECT_EQ(KontoNeu_Nummer_pruefen(t.db(), bereich, "2510", Jahr).message,
              QStringLiteral("Konto existiert bereits!"));
}

TEST_F(KPlanRegelnTest, NewAccountOnlyInMaintainableRangesAndWithAnOfferedTaxKey)
{
    EXPECT_FALSE(Konto_anlegen(t.db(), kgr(480), Jahr, {"480", "Fest"}));     // a fixed definition is no range
    EXPECT_FALSE(Konto_anlegen(t.db(), kgr(2300), Jahr, {"2305", "Umlage"})); // the levies' range
    EXPECT_FALSE(Kontendefinition_uebernehmen(t.db(), kgr(1401), Jahr));      // the invoices' receivables
    EXPECT_FALSE(Kontendefinition_uebernehmen(t.db(), kgr(1771), Jahr));      // a tax account
    EXPECT_FALSE(Kontendefinition_uebernehmen(t.db(), kgr(1200), Jahr));      // a range
    // None of the refused calls may leave an account behind.
    EXPECT_EQ(zelo::test::anzahl(t.db(), QStringLiteral("KONTO")), 0);
    // The input carries number, name, tax key and automatic split. Key "1" in range 8000 is kept,
    // and the account opens on the credit side.
    ASSERT_TRUE(Konto_anlegen(t.db(), kgr(8000), Jahr, {"8010", "Getränke", "1", true}));
    EXPECT_EQ(feld(8010, "Steuerschluessel").toString(), QStringLiteral("1"));
    EXPECT_TRUE(feld(8010, "Automatisch").toBool());
    EXPECT_EQ(feld(8010, "SaldoText").toString(), QStringLiteral("Haben"));
    ASSERT_TRUE(Konto_anlegen(t.db(), kgr(8000), Jahr, {"8011", "Speisen", "0", true}));
    // Key "0" stores no automatic split, even though true was passed.
    EXPECT_FALSE(feld(8011, "Automatisch").toBool()) << "no automatic split without a tax rate";
}

TEST_F(KPlanRegelnTest, ChangingIsRefusedForAccountsWithPostingsAndInvoiceAccountsButNotForATaxSplit)
{
    const qint64 bank = f.account(Jahr, 1200);
    const qint64 porto = f.account(Jahr, 2520, QStringLiteral("Porto"));
    const qint64 kasse = f.account(Jahr, 1000);
    const qint64 steuer = f.account(Jahr, 1576);
    const qint64 forderung = f.account(Jahr, 1401);
    const qint64 geschenk = f.account(Jahr, 3652);
    const qint64 frei = f.account(Jahr, 2530, QStringLiteral("Frei"));
    // One posting links bank and porto, with the tax account 1576 named in it.
    buchung(bank, porto, steuer);

    struct Case
    {
        qint64 ikNr;
        const char *was;
        QString meldung;
        Aenderungsweg weg;
    };
    const Case cases[] = {
        {bank, "Konto", "Buchungsdaten vorhanden, ändern nicht möglich!", {}},
        {porto, "Gegenkonto", "Buchungsdaten vorhanden, ändern nicht möglich!", {}},
        {steuer, "Steuerkonto nur in der Steueraufteilung", "", Aenderungsweg::Beschriftung},
        {forderung, "Jahresrechnungskonto", "Buchungsdaten vorhanden, ändern nicht möglich!", {}},
        {kasse, "Bereich ohne Buchung", "", Aenderungsweg::Kontendefinition},
        {geschenk, "feste Definition", "", Aenderungsweg::Beschriftung},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.was);
        const Aenderungspruefung p = Konto_aendern_pruefen(t.db(), c.ikNr);
        // The path is compared only when the check passes, since a refusal carries no path.
        EXPECT_EQ(p.result.message, c.meldung);
        if (p.result) {
            EXPECT_EQ(p.weg, c.weg);
        }
    }
    // An account with postings cannot be relabelled, and its name stays.
    EXPECT_FALSE(Kontenbeschriftung_aendern(t.db(), porto, QStringLiteral("Neu")));
    EXPECT_EQ(feld(2520, "Bezeichnung").toString(), QStringLiteral("Porto"));
    // The tax account may still be relabelled although the posting names it.
    ASSERT_TRUE(Kontenbeschriftung_aendern(t.db(), steuer, QStringLiteral("Vorsteuer 19 %")));
    EXPECT_EQ(feld(1576, "Bezeichnung").toString(), QStringLiteral("Vorsteuer 19 %"));

    ASSERT_TRUE(Kontendefinition_aendern(t.db(), frei, QStringLiteral("Telefon"), QStringLiteral("3"), true));
    EXPECT_EQ(feld(2530, "Bezeichnung").toString(), QStringLiteral("Telefon"));
    // The range 2510 to 2599 stores key "0" whatever key is passed.
    EXPECT_EQ(feld(2530, "Steuerschluessel").toString(), QStringLiteral("0")) << "2510-2599 carries no tax";
    EXPECT_EQ(Kontenbeschriftung_aendern(t.db(), geschenk, QString()).message,
              QStringLiteral("Bitte Kontenbezeichnung eintragen!"));
    ASSERT_TRUE(Kontenbeschriftung_aendern(t.db(), geschenk, QStringLiteral("Geschenke 35 Euro")));
    EXPECT_EQ(feld(3652, "Bezeichnung").toString(), QStringLiteral("Geschenke 35 Euro"));
}

TEST_F(KPlanRegelnTest, ChangingTheTaxKeyOfARangeWithTaxClearsTheAutomaticSplitForKeyZero)
{
    const qint64 konto = f.account(Jahr, 8510, QStringLiteral("Wareneingang Getränke"));
    // Range 8510 takes key "4" with the automatic split on.
    ASSERT_TRUE(Kontendefinition_aendern(t.db(), konto, QStringLiteral("Getränke"), QStringLiteral("4"), true));
    EXPECT_EQ(feld(8510, "Steuerschluessel").toString(), QStringLiteral("4"));
    EXPECT_TRUE(feld(8510, "Automatisch").toBool());
    // Going back to key "0" clears the automatic split, although true is passed again.
    ASSERT_TRUE(Kontendefinition_aendern(t.db(), konto, QStringLiteral("Getränke"), QStringLiteral("0"), true));
    EXPECT_EQ(feld(8510, "Steuerschluessel").toString(), QStringLiteral("0"));
    EXPECT_FALSE(feld(8510, "Automatisch").toBool());
    // An empty name is refused, and the stored name stays unchanged.
    EXPECT_EQ(Kontendefinition_aendern(t.db(), konto, QString(), QStringLiteral("0"), false).message,
              QStringLiteral("Bitte Kontenbezeichnung eingeben!"));
    EXPECT_EQ(feld(8510, "Bezeichnung").toString(), QStringLiteral("Getränke"));
}

TEST_F(KPlanRegelnTest, DeletingRefusesAccountsThatPostingsOrInvoicesNeed)
{
    const qint64 bank = f.account(Jahr, 1200);
    const qint64 porto = f.account(Jahr, 2520, QStringLiteral("Porto"));
    const qint64 vorgemerkt = f.account(Jahr, 2530, QStringLiteral("Vorgemerkt"));
    const qint64 forderung = f.account(Jahr, 1401);
    const qint64 steuer = f.account(Jahr, 1771);
    const qint64 postenkonto = f.account(Jahr, 4110, QStringLiteral("Posten"));
    const qint64 frei = f.account(Jahr, 2540, QStringLiteral("Frei"));
    buchung(bank, porto);
    // A recorded but unposted voucher counts as posting data for deletion.
    ASSERT_TRUE(t.db().exec(QStringLiteral("INSERT INTO VORBUCHUNG (Zeile, Jahr, Konto, Gegenkonto, Betrag) "
                                           "VALUES (100, ?, ?, ?, 50000)"),
                            {Jahr, vorgemerkt, bank}));
    // A posting item of the invoices names an account of a freely usable range.
    ASSERT_TRUE(
        t.db().exec(QStringLiteral("INSERT INTO RECHNUNGSPOSTEN (PostenNr, Jahr, Bezeichnung, Einnahmenkontonr, "
                                   "Ausgabenkontonr) VALUES (99, ?, 'Posten', ?, ?)"),
                    {Jahr, postenkonto, postenkonto}));

    struct Case
    {
        qint64 ikNr;
        const char *was;
        QString meldung;
    };
    const Case cases[] = {
        {bank, "Konto einer Buchung", "Buchungsdaten vorhanden, löschen nicht möglich!"},
        {porto, "Gegenkonto einer Buchung", "Buchungsdaten vorhanden, löschen nicht möglich!"},
        {vorgemerkt, "erfasster Beleg", "Buchungsdaten vorhanden, löschen nicht möglich!"},
        {forderung, "Jahresrechnungskonto", "Jahresrechnungskonto, löschen nicht möglich!"},
        {postenkonto, "Konto eines Rechnungspostens", "Jahresrechnungskonto, löschen nicht möglich!"},
        {steuer, "Steuerkonto", "Steuerkonto, löschen nicht möglich!"},
    };
    const qint64 vorher = konten();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.was);
        EXPECT_EQ(Konto_loeschen(t.db(), c.ikNr).message, c.meldung);
    }
    // None of the refusals may remove an account.
    EXPECT_EQ(konten(), vorher);
    ASSERT_TRUE(Konto_loeschen(t.db(), frei));
    EXPECT_EQ(konten(), vorher - 1);
    // After deletion the account can no longer be read.
    EXPECT_FALSE(Konto_lesen(t.db(), frei).found);
    EXPECT_FALSE(t.db().InTransaction());
}

// Every table a check reads, made unreadable in turn: the check must refuse,
// not take the failed read for "no postings".
TEST_F(KPlanRegelnTest, AChecksReadFailureRefusesTheDeletionAndDeletesNothing)
{
    const qint64 frei = f.account(Jahr, 2540, QStringLiteral("Frei"));
    const qint64 vorher = konten();
    struct Case
    {
        const char *tabelle;
        bool aendernLiestSie;
    };
    for (const Case c : {Case{"BUCHUNG", true}, Case{"VORBUCHUNG", false}, Case{"KONTENRAHMEN", true},
                         Case{"RECHNUNGSPOSTEN", true}}) {
        SCOPED_TRACE(c.tabelle);
        const QString tabelle = QString::fromLatin1(c.tabelle);
        // Each table is renamed away in turn so every read of it fails, then renamed back at the
        // end of the case.
        ASSERT_TRUE(t.db().exec(QStringLiteral("ALTER TABLE %1 RENAME TO UNLESBAR").arg(tabelle)));
        const Result pruefung = Konto_loeschen_pruefen(t.db(), frei);
        EXPECT_FALSE(pruefung);
        EXPECT_TRUE(pruefung.message.startsWith(QStringLiteral("Das Konto kann nicht geprüft werden:")))
            << pruefung.message.toStdString();
        // Deletion must refuse with the same message as its check, not delete.
        EXPECT_EQ(Konto_loeschen(t.db(), frei).message, pruefung.message);
        EXPECT_EQ(konten(), vorher);
        // The change check fails only for the tables it reads, which here excludes VORBUCHUNG.
        EXPECT_EQ(bool(Konto_aendern_pruefen(t.db(), frei).result), !c.aendernLiestSie);
        ASSERT_TRUE(t.db().exec(QStringLiteral("ALTER TABLE UNLESBAR RENAME TO %1").arg(tabelle)));
    }
    EXPECT_FALSE(t.db().InTransaction());
    // With all tables readable again, the same account is deleted.
    ASSERT_TRUE(Konto_loeschen(t.db(), frei)) << "readable again, the account may go";
    EXPECT_EQ(konten(), vorher - 1);
}

TEST_F(KPlanRegelnTest, AligningTakesTheFrameworkNameExceptForInvoiceAccounts)
{
    const qint64 geschenk = f.account(Jahr, 3652, QStringLiteral("Geschenke über 75 DM"));
    const qint64 forderung = f.account(Jahr, 1401, QStringLiteral("Alt"));
    const qint64 gleich = f.account(Jahr, 3862);
    const QString rahmen = Kontendefinition_zuAnfangskonto(t.db(), 3652).value.bezeichnung;

    // An annual-invoice account is reported as such and is not compared.
    EXPECT_EQ(Kontenrahmen_abgleich_pruefen(t.db(), forderung).value.stand, Abgleichsstand::Jahresrechnungskonto);
    EXPECT_EQ(Kontenrahmen_abgleich_pruefen(t.db(), gleich).value.stand, Abgleichsstand::Gleich);
    const Abgleich a = Kontenrahmen_abgleich_pruefen(t.db(), geschenk).value;
    EXPECT_EQ(a.stand, Abgleichsstand::Abweichend);
    EXPECT_EQ(a.rahmenbezeichnung, rahmen);
    // The question text uses "\n\r" line breaks and shows the framework's name.
    EXPECT_EQ(Meldung::AbgleichFrage(rahmen), QStringLiteral("Neue Bezeichnung: \n\r") + rahmen +
                                                  QStringLiteral("\n\r\n\rNeue Beschriftung übernehmen? "));

    // Taking over is refused for the invoice account, whose old name stays.
    EXPECT_FALSE(Kontenrahmen_uebernehmen(t.db(), forderung));
    EXPECT_EQ(feld(1401, "Bezeichnung").toString(), QStringLiteral("Alt"));
    ASSERT_TRUE(Kontenrahmen_uebernehmen(t.db(), geschenk));
    EXPECT_EQ(feld(3652, "Bezeichnung").toString(), rahmen);
}

TEST_F(KPlanRegelnTest, ChartOfAYearListsItsAccountsInNumberOrderWithFrameworkTexts)
{
    f.account(Jahr, 8606);
    f.account(Jahr, 1200);
    f.account(Jahr, 2110);
    // An account of the next year must not appear in this year's chart.
    f.account(Jahr + 1, 1000);
    ASSERT_TRUE(
        t.db().exec(QStringLiteral("UPDATE KONTO SET Steuerschluessel = '3', Automatisch = 1 WHERE KNr = 8606")));

    const std::vector<KontenplanZeile> zeilen = KontenplanZeilen(t.db(), Jahr).value;
    // Only the three accounts of Jahr are listed.
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[0].kNr, 1200);
    EXPECT_EQ(zeilen[1].kNr, 2110);
    EXPECT_EQ(zeilen[2].kNr, 8606);

    const KontenplanZeile &bank = zeilen[0];
    EXPECT_EQ(bank.kontenartText, QStringLiteral("Bilanzkonto"));
    EXPECT_EQ(bank.kontenstatusText, QStringLiteral("Aktivkonto"));
    EXPECT_EQ(bank.posten, QStringLiteral("Kassenbestand und Guthaben bei Kreditinstituten"));
    EXPECT_TRUE(bank.aenderbar());
    // The bank can be changed but not aligned with the framework.
    EXPECT_FALSE(bank.abgleichbar());

    const KontenplanZeile &geschenk = zeilen[2];
    EXPECT_EQ(geschenk.posten, QStringLiteral("Ausgaben wirtschaftlicher Geschäftsbetrieb"));
    EXPECT_EQ(geschenk.steuerartText, QStringLiteral("Vorsteuer"));
    EXPECT_EQ(geschenk.steuerText(), QStringLiteral("Vorsteuer voll 19 %"));
    EXPECT_TRUE(geschenk.automatisch);
    EXPECT_TRUE(geschenk.aenderbar()); // usable fixed definition: its name may be changed
    EXPECT_TRUE(geschenk.abgleichbar());

    // The cases show the search landing on the first row at or above the number, e.g. 2000 gives
    // 2110. A number beyond the last account gives the last row.
    EXPECT_EQ(Kontenplan_suchen(zeilen, 2000), 1);
    EXPECT_EQ(Kontenplan_suchen(zeilen, 1200), 0);
    EXPECT_EQ(Kontenplan_suchen(zeilen, 9999), 2);
}

TEST_F(KPlanRegelnTest, StatementItemSearchFallsBackToTheItemContainingTheNumber)
{
    const std::vector<Abschlussposten> posten = Abschlussposten_lesen(t.db(), true).value;
    ASSERT_FALSE(posten.empty());
    // 1200 has no item of its own and maps to the item 1000 that contains it. 50 maps to item 100.
    EXPECT_EQ(posten[Abschlussposten_suchen(posten, 1200)].nr, 1000);
    EXPECT_EQ(posten[Abschlussposten_suchen(posten, 1300)].nr, 1300);
    EXPECT_EQ(posten[Abschlussposten_suchen(posten, 50)].nr, 100);
    // An empty list gives -1.
    EXPECT_EQ(Abschlussposten_suchen({}, 1200), -1);

    const std::vector<Kontendefinition> fest = Kontendefinitionen(t.db(), true, 1300, Definitionsauswahl::Fest).value;
    EXPECT_TRUE(fest.empty()) << "1401 belongs to the annual invoices and is not offered";
    const std::vector<Kontendefinition> bereiche =
        Kontendefinitionen(t.db(), true, 1000, Definitionsauswahl::Bereich).value;
    ASSERT_EQ(bereiche.size(), 3u);
    EXPECT_EQ(bereiche[0].anfangskonto, 1000);
    EXPECT_EQ(bereiche[2].anfangskonto, 1200);
}
