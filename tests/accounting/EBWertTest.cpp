/*
 * Tests the opening-balance ("EB-Wert") functions against the ledger fixture. Setting a value
 * posts it against account 9000 and records the amount and side on the account. Resetting posts
 * the same amount on the opposite side. Bad input is refused without posting, and EBDatum_pruefen
 * normalizes a date that must fall inside the account's year. SetUp opens the EB accounts for Jahr
 * and Jahr + 1, so every test starts with both 9000 accounts present and no postings. The helpers
 * wrap the setting call and read back the KONTO columns the assertions compare.
 */
#include "BelegFixture.h"

#include "accounting/EBWert.h"

using namespace zelo;
using namespace zelo::accounting;
using test::euro;

namespace {

// Fixed capture time passed to every call, so the stored Erfasst column can be compared as the
// exact text "10.01.2024 09:30:00".
const QDateTime Erfasst(QDate(2024, 1, 10), QTime(9, 30, 0));

class EBWert : public test::Belegbuecher
{
protected:
    void SetUp() override
    {
        // The base SetUp must run first, because db() and Jahr are only usable after it.
        Belegbuecher::SetUp();
        bank = test::ikNr(db(), Jahr, 1200);
        verbindlichkeiten = test::kontoAnlegen(db(), Jahr, 1600);
        // An ASSERT in SetUp ends the test before its body when opening fails.
        ASSERT_TRUE(EBKonten_oeffnen(db(), Jahr, Jahr + 1));
    }

    // Posts with the date 02.01.2024 and reports the store's message on refusal. The ASSERT
    // returns only from this helper, so the calling test keeps running.
    void setzen(qint64 konto, const char *betrag, const char *seite)
    {
        EBWerteingabe e{"02.01.2024", betrag, seite};
        const store::Result r = EBWert_setzen(db(), konto, e, heute, Erfasst);
        ASSERT_TRUE(r) << r.message.toStdString();
    }

    QString kz(qint64 konto)
    {
        // The side letter the account keeps, asserted below as "S" or "H".
        return test::wert(db(), "SELECT EBWertKz FROM KONTO WHERE IKNr = ?", {konto}).toString();
    }
    Currency ebWert(qint64 konto)
    {
        return Currency::fromVariant(test::wert(db(), "SELECT EBWert FROM KONTO WHERE IKNr = ?", {konto}));
    }

    qint64 bank = 0;
    qint64 verbindlichkeiten = 0;
};

// Opening creates one 9000 account per year with SaldoText "VORTR". A second call for the same
// years leaves the count at 2, so repeated opening adds nothing.
TEST_F(EBWert, OeffnetKonto9000FuerBeideJahreEinmal)
{
    for (int jahr : {Jahr, Jahr + 1}) {
        EXPECT_EQ(test::anzahl(db(), "KONTO", "Jahr = ? AND KNr = 9000", {jahr}), 1);
        EXPECT_EQ(test::wert(db(), "SELECT SaldoText FROM KONTO WHERE Jahr = ? AND KNr = 9000", {jahr}).toString(),
                  "VORTR");
    }
    ASSERT_TRUE(EBKonten_oeffnen(db(), Jahr, Jahr + 1));
    EXPECT_EQ(test::anzahl(db(), "KONTO", "KNr = 9000"), 2);
}

TEST_F(EBWert, SetzenBuchtGegen9000UndMerktDenWert)
{
    setzen(bank, "500", "s");
    EXPECT_EQ(test::kontowerte(db(), bank), (test::Kontowerte{euro(500), euro(0), euro(500), euro(500), "Soll"}));
    EXPECT_EQ(ebWert(bank), euro(500));
    EXPECT_EQ(kz(bank), "S");
    // The counter-entry lands on the credit side of the carry-forward account with the same 500.
    EXPECT_EQ(haben(KontoSaldenvortrag), euro(500));

    // Joining on Gegenkonto checks that the single posting's counter account is number 9000.
    QSqlQuery q = db().prepare("SELECT b.Jahr, g.KNr, b.Betrag, b.Buchungstyp, b.Belegnr, b.Text, b.Datum, "
                               "b.Steuerschluessel, b.Prozent, b.Steuer, b.Gebucht, b.Erfasst FROM BUCHUNG b "
                               "JOIN KONTO g ON g.IKNr = b.Gegenkonto");
    ASSERT_TRUE(q.exec() && q.next());
    EXPECT_TRUE(q.value(0).isNull()); // no year: the journal leaves it out
    EXPECT_EQ(q.value(1).toInt(), 9000);
    EXPECT_EQ(Currency::fromVariant(q.value(2)), euro(500));
    EXPECT_EQ(q.value(3).toString(), "s");
    EXPECT_EQ(q.value(4).toString(), "EB-Wert");
    EXPECT_EQ(q.value(5).toString(), "EB-Wert");
    EXPECT_EQ(q.value(6).toString(), "02.01.2024");
    EXPECT_EQ(q.value(7).toString(), "0");
    EXPECT_EQ(q.value(8).toDouble(), 0.0);
    EXPECT_EQ(q.value(9).toInt(), 0);
    // Gebucht = 1: the EB posting counts as posted at once.
    EXPECT_EQ(q.value(10).toInt(), 1);
    EXPECT_EQ(q.value(11).toString(), "10.01.2024 09:30:00");
}

TEST_F(EBWert, ZuruecksetzenBuchtDieGegenseiteUndStelltDieNormaleSeiteEin)
{
    setzen(bank, "500", "s");
    // Resetting this one must still bring the account back to "H", the side the assertion further
    // down expects.
    setzen(verbindlichkeiten, "300", "s"); // a credit-side account set on its unusual side
    // A short date with a two-digit year is normalized in place, because the date is passed by
    // reference.
    QString datum = "30.6.24";
    ASSERT_TRUE(EBWert_zuruecksetzen(db(), bank, datum, heute, Erfasst));
    EXPECT_EQ(datum, "30.06.2024");
    datum = "30.06.2024";
    ASSERT_TRUE(EBWert_zuruecksetzen(db(), verbindlichkeiten, datum, heute, Erfasst));

    // A 500 debit followed by a 500 credit leaves the balance at 0, while the kept side letter
    // stays "S".
    EXPECT_EQ(test::kontowerte(db(), bank), (test::Kontowerte{euro(500), euro(500), euro(0), euro(0), "Soll"}));
    EXPECT_EQ(ebWert(bank), euro(0));
    EXPECT_EQ(kz(bank), "S");
    EXPECT_EQ(kz(verbindlichkeiten), "H");
    // Both resets cancel their earlier counter-entries, so the carry-forward account stands at 0
    // again.
    EXPECT_EQ(werte(KontoSaldenvortrag).stand, euro(0));
    QSqlQuery q = db().prepare("SELECT Buchungstyp, Betrag, Text, Belegnr FROM BUCHUNG WHERE Konto = ? ORDER BY BNr");
    q.addBindValue(bank);
    // Ordered by BNr, the second posting of the bank account is the reset.
    ASSERT_TRUE(q.exec() && q.next() && q.next());
    EXPECT_EQ(q.value(0).toString(), "h");
    EXPECT_EQ(Currency::fromVariant(q.value(1)), euro(500));
    EXPECT_EQ(q.value(2).toString(), "EB-Wert zurücksetzen");
    EXPECT_EQ(q.value(3).toString(), "EB-Wert");

    // Set again after the reset: both earlier postings stay in the books.
    setzen(bank, "450", "s");
    // Three postings: set, reset and set again.
    EXPECT_EQ(test::anzahl(db(), "BUCHUNG", "Konto = ?", {bank}), 3);
}

// Table-driven refusals: each case must yield the exact message and the name of the field to
// focus. None of them may post.
TEST_F(EBWert, LehntFehlerhafteEingabenAbOhneZuBuchen)
{
    const struct
    {
        EBWerteingabe eingabe;
        const char *meldung;
        const char *feld;
    } faelle[] = {
        {{"02.01.2024", "", "s"}, "Bitte Betrag eingeben!", "EBWert"},
        {{"02.01.2024", "0", "s"}, "Bitte Betrag > 0 eingeben!", "EBWert"},
        {{"02.01.2024", "zehn", "s"}, "'zehn' ist kein gültiger Betrag!", "EBWert"},
        {{"02.01.2024", "5230.00", "s"},
         "\"5230.00\" ist keine Zahl im deutschen Format.\nBitte die Zahl im deutschen Format eingeben, z. B. "
         "1.234,56 (Komma vor den Nachkommastellen, Punkt nur vor Dreiergruppen).",
         "EBWert"},
        {{"", "10", "s"}, "Bitte Datum eingeben!", "Datum"},
        {{"31.12.2023", "10", "s"}, "Falsches Buchungsjahr", "Datum"},
        {{"02.01.2024", "10", ""}, "Bitte Soll oder Haben auswählen!", "EBWertKz"},
    };
    for (auto f : faelle) {
        const store::Result r = EBWert_setzen(db(), bank, f.eingabe, heute, Erfasst);
        EXPECT_EQ(r.message, QString::fromUtf8(f.meldung));
        EXPECT_EQ(r.field, QString::fromLatin1(f.feld));
    }
    EXPECT_EQ(anzahl("BUCHUNG"), 0);
    // With nothing set, both the check and the reset refuse with the same message.
    EXPECT_EQ(EBWert_ruecksetzbar(db(), bank).message, "Der EB-Wert ist bereits 0!");
    QString datum = "30.06.2024";
    EXPECT_EQ(EBWert_zuruecksetzen(db(), bank, datum, heute, Erfasst).message, "Der EB-Wert ist bereits 0!");

    setzen(bank, "500", "s");
    // Once set, setting again is refused, and the posting count stays at one.
    EXPECT_EQ(EBWert_setzbar(db(), bank).message, "Der EB-Wert ist bereits gesetzt!");
    EBWerteingabe nochmal{"02.01.2024", "10", "s"};
    EXPECT_EQ(EBWert_setzen(db(), bank, nochmal, heute, Erfasst).message, "Der EB-Wert ist bereits gesetzt!");
    EXPECT_EQ(anzahl("BUCHUNG"), 1);

    const qint64 erloese = test::ikNr(db(), Jahr, 8000);
    // Account 8000 of this year cannot take an EB value.
    EXPECT_FALSE(EBWert_setzbar(db(), erloese));
}

// The cases show the date normalized to dd.MM.yyyy, with "15.06.95" resolving to 1995 for a 1995
// account. Dates outside the account's year are refused with the first or last allowed day.
TEST(EBDatum, LiegtImJahrDesKontos)
{
    const QDate heute(2024, 12, 31);
    const struct
    {
        const char *eingabe;
        int jahr;
        const char *ergebnis;
        const char *meldung;
    } faelle[] = {
        {"15.06.24", 2024, "15.06.2024", ""},
        {"15.06.95", 1995, "15.06.1995", ""},
        {"1.1.2024", 2024, "01.01.2024", ""},
        {"31.12.2023", 2024, "", "Es muß mindestens der 01.01.2024 eingegeben werden."},
        {"01.01.2025", 2024, "", "Es darf höchstens der 31.12.2024 eingegeben werden."},
        {"30.02.2024", 2024, "", "'30.02.2024'  ist kein gültiges Datum!"},
    };
    for (const auto &f : faelle) {
        QString datum = QString::fromLatin1(f.eingabe);
        const store::Result r = EBDatum_pruefen(datum, f.jahr, heute);
        // An empty expected result marks a case that must be refused with exactly the given
        // message, double space included.
        if (*f.ergebnis) {
            EXPECT_TRUE(r) << f.eingabe << ": " << r.message.toStdString();
            EXPECT_EQ(datum, QString::fromLatin1(f.ergebnis));
        } else {
            EXPECT_EQ(r.message, QString::fromUtf8(f.meldung)) << f.eingabe;
        }
    }
}

} // namespace
