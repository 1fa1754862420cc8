/*
 * Tests Belege_buchen, which moves one booking year's entered lines from VORBUCHUNG into BUCHUNG,
 * splits tax onto the tax accounts, applies unapplied postings to the account totals and marks the
 * year's tax as posted. Uebertragung opens a Belegerfassung for the fixture year, and the
 * fixture's erfassen enters lines through it. buchen runs the transfer with a set capture time and
 * can collect the run's counts and findings in a Buchungslauf. A parameterised suite checks the
 * tax split against amounts worked out by hand. The remaining tests cover line order,
 * carry-forward and sum lines, the following year, runs broken halfway or by a missing tax
 * account, and the books check reporting a difference.
 */
#include "BelegFixture.h"

#include "accounting/Belegbuchung.h"

using namespace zelo;
using namespace zelo::accounting;
using test::euro;

namespace {

// Each transferred posting stores this capture time as the text "31.12.2024 18:05:09".
const QDateTime Erfasst(QDate(2024, 12, 31), QTime(18, 5, 9));

class Uebertragung : public test::Belegbuecher
{
protected:
    // The base SetUp runs first so the accounts and control row exist before the entry is opened.
    void SetUp() override
    {
        Belegbuecher::SetUp();
        erfassung = std::make_unique<Belegerfassung>(db(), Jahr, heute);
        ASSERT_TRUE(erfassung->oeffnen());
    }

    // Passing a Buchungslauf is optional; without one the run only has to succeed.
    void buchen(Buchungslauf *lauf = nullptr)
    {
        const store::Result r = Belege_buchen(db(), Jahr, Erfasst, lauf);
        ASSERT_TRUE(r) << r.message.toStdString();
    }

    std::unique_ptr<Belegerfassung> erfassung;
};

// -------------------------------------------------------------- tax split

// A voucher and what each account receives, worked out by hand:
// tax = gross x p / (100 + p), rounded to the cent.
struct Steuerfall
{
    const char *name;
    const char *verfahren;
    const char *betrag;
    int konto;
    const char *seite;
    int gegenkonto;
    const char *schluessel;
    // Soll / Haben of account, counter-account and tax account afterwards.
    double kontoSoll, kontoHaben, gegenSoll, gegenHaben;
    int steuerkonto; // 0: no split
    double steuerSoll, steuerHaben;
};

// Lets gtest print a failing case by its name rather than by the bytes of the struct.
void PrintTo(const Steuerfall &f, std::ostream *os)
{
    *os << f.name;
}

class Steuerteilung : public Uebertragung, public ::testing::WithParamInterface<Steuerfall>
{
};

TEST_P(Steuerteilung, VerteiltBruttoNettoUndSteuer)
{
    const Steuerfall &f = GetParam();
    // The procedure is written to the control row before entry, so the run splits tax by it.
    verfahren(QString::fromLatin1(f.verfahren));
    erfassen(*erfassung, beleg(QString::fromLatin1(f.betrag), f.konto, QString::fromLatin1(f.seite), f.gegenkonto,
                               QString::fromLatin1(f.schluessel)));
    buchen();

    EXPECT_EQ(soll(f.konto), euro(f.kontoSoll));
    EXPECT_EQ(haben(f.konto), euro(f.kontoHaben));
    EXPECT_EQ(soll(f.gegenkonto), euro(f.gegenSoll));
    EXPECT_EQ(haben(f.gegenkonto), euro(f.gegenHaben));
    // Each case enters one voucher, so the first row is its only posting; the LEFT JOIN keeps it
    // when no tax account is set.
    QSqlQuery q = db().prepare("SELECT k.KNr, b.Steuerbetrag, b.Steuertyp, b.Gebucht FROM BUCHUNG b "
                               "LEFT JOIN KONTO k ON k.IKNr = b.Steuerkonto");
    ASSERT_TRUE(q.exec() && q.next());
    EXPECT_EQ(q.value(3).toInt(), 1);
    // The run sets the year's Gebucht flag only when it has posted tax.
    const bool bebucht = test::wert(db(), "SELECT Gebucht FROM ABSCHLUSSSTEUERUNG WHERE Jahr = ?", {Jahr}).toInt() != 0;
    if (f.steuerkonto == 0) {
        EXPECT_TRUE(q.value(0).isNull());
        EXPECT_TRUE(q.value(1).isNull());
        EXPECT_FALSE(bebucht);
        for (int steuer : {1776, 1771, 1576, 1571})
            EXPECT_EQ(werte(steuer), (test::Kontowerte{{}, {}, {}, {}, werte(steuer).saldoText}));
        return;
    }
    EXPECT_EQ(q.value(0).toInt(), f.steuerkonto);
    // In each case only one of steuerSoll and steuerHaben is non-zero, so their sum is the tax
    // amount.
    EXPECT_EQ(Currency::fromVariant(q.value(1)), euro(f.steuerSoll + f.steuerHaben));
    // Steuertyp is "s" when the tax lands on the Soll side and "h" otherwise.
    EXPECT_EQ(q.value(2).toString(), f.steuerSoll > 0 ? "s" : "h");
    EXPECT_EQ(soll(f.steuerkonto), euro(f.steuerSoll));
    EXPECT_EQ(haben(f.steuerkonto), euro(f.steuerHaben));
    EXPECT_TRUE(bebucht);
}

// Each case gives name, procedure, amount, account, side, counter-account and key, then the Soll
// and Haben of the account and the counter-account, the tax account and its Soll and Haben. For
// example, VorsteuerAmGegenkonto: 59,50 x 19 / 119 = 9,50 goes to 1576 Soll, 8500 keeps 50,00 Soll
// and 1000 takes the whole 59,50 Haben.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Steuerteilung,
    ::testing::Values(
        // 107,00 at 7 %: 7,00 tax; the income account keeps 100,00 under the
        // balance-sheet procedure and the whole 107,00 under "e".
        Steuerfall{"Bilanz7Prozent", "b", "107", 8300, "h", 1200, "2", 0, 100, 107, 0, 1771, 0, 7},
        // Under "e" the tax goes to the memo accounts of the income-surplus statement.
        Steuerfall{"Ueberschuss7Prozent", "e", "107", 8300, "h", 1200, "2", 0, 107, 107, 0, 9702, 0, 7},
        Steuerfall{"Bilanz19Prozent", "b", "119", 8000, "h", 1000, "1", 0, 100, 119, 0, 1776, 0, 19},
        // 10,00 x 19 / 119 = 1,5966 -> 1,60
        Steuerfall{"AufrundenAufCent", "b", "10", 8000, "h", 1200, "1", 0, 8.4, 10, 0, 1776, 0, 1.6},
        // 0,99 x 7 / 107 = 0,0648 -> 0,06
        Steuerfall{"AbrundenAufCent", "b", "0,99", 8300, "h", 1200, "2", 0, 0.93, 0.99, 0, 1771, 0, 0.06},
        // 1.234,56 x 19 / 119 = 197,1146 -> 197,11
        Steuerfall{"GrosserBetrag", "b", "1.234,56", 8000, "h", 1200, "1", 0, 1037.45, 1234.56, 0, 1776, 0, 197.11},
        // The input tax sits on the counter-account's side (Soll).
        Steuerfall{"VorsteuerAmGegenkonto", "b", "59,50", 1000, "h", 8500, "3", 0, 59.5, 50, 0, 1576, 9.5, 0},
        // 21,40 x 7 / 107 = 1,40
        Steuerfall{"Vorsteuer7Prozent", "b", "21,40", 8700, "s", 1200, "4", 20, 0, 0, 21.4, 1571, 1.4, 0},
        Steuerfall{"VorsteuerUeberschuss", "e", "21,40", 8700, "s", 1200, "4", 21.4, 0, 0, 21.4, 9704, 1.4, 0},
        // A key whose kind matches neither account splits nothing.
        Steuerfall{"SchluesselOhnePassendesKonto", "b", "50", 2200, "h", 1200, "1", 0, 50, 50, 0, 0, 0, 0},
        Steuerfall{"OhneSchluessel", "b", "50", 8000, "h", 1200, "0", 0, 50, 50, 0, 0, 0, 0}));

// ------------------------------------------------------------ the transfer

TEST_F(Uebertragung, UebernimmtZeilenInZeilenfolgeUndLeertDieErfassung)
{
    erfassen(*erfassung, beleg("10", 1200, "s", 2200));
    erfassen(*erfassung, beleg("20", 1000, "h", 2200));
    // Inserted between the two, it becomes the second posting.
    ASSERT_TRUE(erfassung->Korrektur_beginnen());
    int zeile = 0;
    ASSERT_TRUE(erfassung->Einfuegezeile_pruefen("150", zeile));
    Belegeingabe e = beleg("15", 1200, "s", 2200);
    ASSERT_TRUE(erfassung->Zeile_uebernehmen(e, zeile));
    ASSERT_TRUE(erfassung->Korrektur_beenden());

    Buchungslauf lauf;
    buchen(&lauf);
    // uebernommen counts lines moved from VORBUCHUNG; angewendet counts postings applied to
    // balances.
    EXPECT_EQ(lauf.uebernommen, 3);
    EXPECT_EQ(lauf.angewendet, 3);
    EXPECT_TRUE(lauf.befunde.isEmpty());
    EXPECT_EQ(anzahl("VORBUCHUNG"), 0);
    QSqlQuery q = db().prepare("SELECT Betrag, Jahr, Belegnr, Datum, Text, Gebucht, Gedruckt, Erfasst FROM BUCHUNG "
                               "ORDER BY BNr");
    ASSERT_TRUE(q.exec());
    QList<Currency> betraege;
    while (q.next()) {
        betraege << Currency::fromVariant(q.value(0));
        EXPECT_EQ(q.value(1).toInt(), Jahr);
        EXPECT_EQ(q.value(2).toString(), "K-1");
        EXPECT_EQ(q.value(3).toString(), "15.03.2024");
        EXPECT_EQ(q.value(4).toString(), "Beleg");
        EXPECT_EQ(q.value(5).toInt(), 1);
        EXPECT_EQ(q.value(6).toInt(), 0);
        EXPECT_EQ(q.value(7).toString(), "31.12.2024 18:05:09");
    }
    // Ordered by BNr, the amounts come out as 10, 15, 20, so postings follow the line order, not
    // the order of entry.
    EXPECT_EQ(betraege, (QList<Currency>{euro(10), euro(15), euro(20)}));
    EXPECT_EQ(soll(1200), euro(25));
    EXPECT_EQ(haben(1000), euro(20));
    // 2200 takes 20,00 Soll from the 1000 line and 10 + 15 = 25,00 Haben, leaving 5,00 on the
    // Haben side.
    EXPECT_EQ(werte(2200), (test::Kontowerte{euro(20), euro(25), euro(5), euro(5), "Haben"}));
}

TEST_F(Uebertragung, NurEinVortragWirdGeloeschtUndNichtsGebucht)
{
    // The carry-forward is 250 Soll on 1200; deleting the trailing carry-forward leaves the entry
    // empty.
    Vortragseingabe v{"250", "01.04.2024", "s", "1200"};
    ASSERT_TRUE(erfassung->Vortrag_buchen(v));
    bool geloescht = false;
    ASSERT_TRUE(erfassung->Schlussvortrag_loeschen(&geloescht));
    ASSERT_TRUE(geloescht);
    Buchungslauf lauf;
    buchen(&lauf);
    // With nothing entered, nothing is transferred and no account moves.
    EXPECT_EQ(lauf.uebernommen, 0);
    EXPECT_EQ(anzahl("BUCHUNG"), 0);
    EXPECT_EQ(anzahl("VORBUCHUNG"), 0);
    EXPECT_EQ(soll(1200), euro(0));
}

TEST_F(Uebertragung, VortragUndGruppensummeStehenImJournalOhneSaldenZuAendern)
{
    Vortragseingabe v{"250", "01.03.2024", "s", "1200"};
    ASSERT_TRUE(erfassung->Vortrag_buchen(v));
    erfassen(*erfassung, beleg("40", 1200, "s", 2200));
    erfassen(*erfassung, beleg("10", 1200, "h", 2200));
    ASSERT_TRUE(erfassung->Summe_bestaetigen());
    buchen();

    QSqlQuery q = db().prepare("SELECT b.Belegnr, g.KNr, b.Betrag, b.Buchungstyp, b.Gebucht FROM BUCHUNG b "
                               "JOIN KONTO g ON g.IKNr = b.Gegenkonto ORDER BY b.BNr");
    ASSERT_TRUE(q.exec());
    QStringList zeilen;
    while (q.next())
        zeilen << QStringLiteral("%1 %2 %3 %4 %5")
                      .arg(q.value(0).toString())
                      .arg(q.value(1).toInt())
                      .arg(Currency::fromVariant(q.value(2)).toText(), q.value(3).toString())
                      .arg(q.value(4).toInt());
    // Carry-forward and sum lines post against 9800 and 9801; the sum 280,00 is 250 + 40 - 10.
    EXPECT_EQ(zeilen, (QStringList{"Vortrag 9800 250,00 s 1", "K-1 2200 40,00 s 1", "K-1 2200 10,00 h 1",
                                   "Gruppensumme 9801 280,00 s 1"}));
    // Only the two vouchers moved money.
    EXPECT_EQ(werte(1200), (test::Kontowerte{euro(40), euro(10), euro(30), euro(30), "Soll"}));
    for (int vortrag : {KontoVortrag, KontoGruppensumme}) {
        const test::Kontowerte w = werte(vortrag);
        EXPECT_EQ(w.soll, euro(0));
        EXPECT_EQ(w.haben, euro(0));
        EXPECT_EQ(w.stand, euro(0));
    }
}

TEST_F(Uebertragung, FolgejahrBuchtAufDieKontenDesFolgejahres)
{
    konten(Jahr + 1);
    // A second entry for the following year, with its own today.
    Belegerfassung folgejahr(db(), Jahr + 1, QDate(2025, 6, 30));
    ASSERT_TRUE(folgejahr.oeffnen());
    erfassen(folgejahr, beleg("119", 8000, "h", 1200, "1", "02.06.2025"));
    // An earlier line of the booking year stays entered.
    erfassen(*erfassung, beleg("5", 1200, "s", 2200));
    // Only Jahr + 1 is run; the 5,00 line of Jahr stays in VORBUCHUNG.
    ASSERT_TRUE(Belege_buchen(db(), Jahr + 1, Erfasst));

    EXPECT_EQ(haben(8000, Jahr + 1), euro(100));
    EXPECT_EQ(haben(1776, Jahr + 1), euro(19));
    EXPECT_EQ(soll(1200, Jahr + 1), euro(119));
    EXPECT_EQ(soll(1200, Jahr), euro(0));
    EXPECT_EQ(haben(1776, Jahr), euro(0));
    EXPECT_EQ(test::wert(db(), "SELECT Gebucht FROM ABSCHLUSSSTEUERUNG WHERE Jahr = ?", {Jahr + 1}).toInt(), 1);
    EXPECT_EQ(test::wert(db(), "SELECT Gebucht FROM ABSCHLUSSSTEUERUNG WHERE Jahr = ?", {Jahr}).toInt(), 0);
    EXPECT_EQ(anzahl("VORBUCHUNG"), 1);
}

// ------------------------------------------------------- exactly once

// Balances after the three vouchers of the interrupted-run tests.
void erwarteEinmalGebucht(const std::function<test::Kontowerte(int)> &werte)
{
    // 119,00 on 8000 with key 1 gives 100,00 plus 19,00 tax against 1200, and the 12,00 and 18,00
    // lines give 30,00 each on 1000 and 2200.
    EXPECT_EQ(werte(1200), (test::Kontowerte{euro(119), euro(0), euro(119), euro(119), "Soll"}));
    EXPECT_EQ(werte(8000), (test::Kontowerte{euro(0), euro(100), euro(100), euro(100), "Haben"}));
    EXPECT_EQ(werte(1776), (test::Kontowerte{euro(0), euro(19), euro(19), euro(19), "Haben"}));
    EXPECT_EQ(werte(1000), (test::Kontowerte{euro(0), euro(30), euro(-30), euro(30), "Haben"}));
    EXPECT_EQ(werte(2200), (test::Kontowerte{euro(30), euro(0), euro(-30), euro(30), "Soll"}));
}

TEST_F(Uebertragung, AbgebrochenerLaufHinterlaesstNichtsUndLaeuftErneutGenauEinmal)
{
    erfassen(*erfassung, beleg("119", 8000, "h", 1200, "1"));
    erfassen(*erfassung, beleg("12", 1000, "h", 2200));
    erfassen(*erfassung, beleg("18", 1000, "h", 2200));
    // The snapshot of KONTO before the run is compared after the break.
    const auto vorher = test::tabelleninhalt(db(), "KONTO", "IKNr");
    // The run breaks while marking the third posting, after the balances of
    // the first two have been updated.
    ASSERT_TRUE(db().exec("CREATE TRIGGER abbruch BEFORE UPDATE OF Gebucht ON BUCHUNG "
                          "WHEN NEW.Betrag = 180000 BEGIN SELECT RAISE(ABORT, 'Stromausfall'); END"));
    const store::Result r = Belege_buchen(db(), Jahr, Erfasst);
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.message.contains("Stromausfall")) << r.message.toStdString();
    // The whole run is undone: no transaction stays open, BUCHUNG is empty, all three lines are
    // still waiting and KONTO matches the snapshot, including the balances already changed.
    EXPECT_FALSE(db().InTransaction());
    EXPECT_EQ(anzahl("BUCHUNG"), 0);
    EXPECT_EQ(anzahl("VORBUCHUNG"), 3);
    EXPECT_EQ(test::tabelleninhalt(db(), "KONTO", "IKNr"), vorher);

    ASSERT_TRUE(db().exec("DROP TRIGGER abbruch"));
    Buchungslauf lauf;
    buchen(&lauf);
    // The second run transfers and applies all three exactly once.
    EXPECT_EQ(lauf.uebernommen, 3);
    EXPECT_EQ(anzahl("BUCHUNG"), 3);
    erwarteEinmalGebucht([this](int k) { return werte(k); });

    // Nothing is left to apply: a further run changes no balance.
    const auto danach = test::tabelleninhalt(db(), "KONTO", "IKNr");
    // Starting at -1 shows that the call really writes the count.
    int angewendet = -1;
    ASSERT_TRUE(Buchungen_anwenden(db(), &angewendet));
    EXPECT_EQ(angewendet, 0);
    // With VORBUCHUNG empty and every posting applied, another run leaves KONTO unchanged.
    buchen();
    EXPECT_EQ(test::tabelleninhalt(db(), "KONTO", "IKNr"), danach);
}

TEST_F(Uebertragung, FehlendesSteuerkontoRolltAllesZurueck)
{
    erfassen(*erfassung, beleg("12", 1000, "h", 2200));
    erfassen(*erfassung, beleg("119", 8000, "h", 1200, "1"));
    // The tax account is removed after entry, so the failure shows up during the run.
    ASSERT_TRUE(db().exec("DELETE FROM KONTO WHERE KNr = 1776"));
    const auto vorher = test::tabelleninhalt(db(), "KONTO", "IKNr");
    const store::Result r = Belege_buchen(db(), Jahr, Erfasst);
    ASSERT_FALSE(r);
    // Named by its voucher and with the way to open the account, not by the
    // number of a posting that was never kept.
    EXPECT_TRUE(r.message.startsWith("Beleg K-1 vom 15.03.2024: Das Steuerkonto 1776 „Umsatzsteuer 19 %“ ist im "
                                     "Buchungsjahr 2024 nicht eingerichtet."))
        << r.message.toStdString();
    EXPECT_TRUE(r.message.contains("„Abschlußverfahren“")) << r.message.toStdString();
    EXPECT_EQ(anzahl("BUCHUNG"), 0);
    EXPECT_EQ(anzahl("VORBUCHUNG"), 2);
    EXPECT_EQ(test::tabelleninhalt(db(), "KONTO", "IKNr"), vorher);
    // The failed run also leaves the year's tax marked as not posted.
    EXPECT_EQ(test::wert(db(), "SELECT Gebucht FROM ABSCHLUSSSTEUERUNG WHERE Jahr = ?", {Jahr}).toInt(), 0);

    // Once the account exists again, the same lines post normally.
    test::kontoAnlegen(db(), Jahr, 1776);
    buchen();
    EXPECT_EQ(haben(1776), euro(19));
    EXPECT_EQ(soll(1200), euro(119));
}

TEST_F(Uebertragung, WartendeBuchungenWerdenEinmalAngewendetGebuchteNie)
{
    const qint64 bank = test::ikNr(db(), Jahr, 1200);
    const qint64 spenden = test::ikNr(db(), Jahr, 2200);
    // One posting already applied elsewhere, one written but never applied.
    test::buchungAnlegen(db(), Jahr, bank, spenden, euro(70), "s");
    // Applies the 70,00 posting to both accounts by hand, so it counts as already booked.
    ASSERT_TRUE(Kontobelasten(db(), bank, "s", Buchungsmodus::Buchen, euro(70)));
    ASSERT_TRUE(Kontobelasten(db(), spenden, "h", Buchungsmodus::Buchen, euro(70)));
    const qint64 wartend = test::buchungAnlegen(db(), Jahr, bank, spenden, euro(5), "s");
    // The 5,00 posting is marked as waiting.
    ASSERT_TRUE(db().exec("UPDATE BUCHUNG SET Gebucht = 0 WHERE BNr = ?", {wartend}));
    // The first row by BNr is the posting applied by hand; it must come through the run unchanged.
    const auto gebucht = test::tabelleninhalt(db(), "BUCHUNG", "BNr").first();

    erfassen(*erfassung, beleg("1", 1200, "s", 2200));
    Buchungslauf lauf;
    buchen(&lauf);
    // Applied are the waiting 5,00 and the new 1,00, not the 70,00 again: 70 + 5 + 1 = 76,00 on
    // each side.
    EXPECT_EQ(lauf.angewendet, 2);
    EXPECT_EQ(soll(1200), euro(76));
    EXPECT_EQ(haben(2200), euro(76));
    EXPECT_EQ(test::tabelleninhalt(db(), "BUCHUNG", "BNr").first(), gebucht);
}

TEST_F(Uebertragung, BuecherpruefungMeldetEineDifferenzAufDeutsch)
{
    erfassen(*erfassung, beleg("10", 1200, "s", 2200));
    // Someone changed a total behind the books' back.
    ASSERT_TRUE(db().exec("UPDATE KONTO SET Soll = 30000, Stand = 30000, Saldo = 30000 WHERE KNr = 1000"));
    Buchungslauf lauf;
    buchen(&lauf);
    ASSERT_FALSE(lauf.befunde.isEmpty());
    // The check adds up Soll over the accounts: the voucher's 10,00 plus the changed 1000 row give
    // 13,00 against 10,00 Haben.
    EXPECT_TRUE(lauf.befunde.join("\n").contains("Die Summe Soll 13,00 ist ungleich der Summe Haben 10,00"))
        << lauf.befunde.join("\n").toStdString();
    // Repair, so that the fixture's own check holds.
    ASSERT_TRUE(db().exec("UPDATE KONTO SET Soll = 0, Stand = 0, Saldo = 0 WHERE KNr = 1000"));
}

} // namespace
