/*
 * Exercises the voucher-entry rules against a test database, from the year and date checks through
 * line validation, group sums, carry-forward lines and correction mode. Table-driven suites feed
 * one case per run, and the PrintTo overloads give each case a readable name in failure output.
 * The fixture tests build a Belegerfassung on db(), Jahr and heute and call oeffnen() before any
 * other step. Lines are numbered in steps of 100 and taken through Zeile_beginnen and
 * Zeile_uebernehmen, directly or through the erfassen helper. Correction mode runs between
 * Korrektur_beginnen and either Korrektur_beenden or Korrektur_verwerfen, and the second of these
 * restores the rows as they were before.
 */
#include "BelegFixture.h"
#include "accounting/Belegregeln.h"

#include "accounting/Abschlusssteuerung.h"

using namespace zelo;
using namespace zelo::accounting;
using test::euro;

namespace {

// ------------------------------------------------------------------ year rule

struct Jahresfall
{
    // Year text as typed; the cases show two-digit years completed to a full year and digits read
    // through a stray letter.
    const char *eingabe;
    // Reference year the input is judged against: that year and the one after it are accepted, an
    // earlier one counts as closed and a later one as not yet opened.
    int jahresabschluss;
    int erwartet; // 0: refused
    const char *meldung;
};

// Shows input and reference year, so a failing case names itself instead of printing raw struct
// bytes.
void PrintTo(const Jahresfall &f, std::ostream *os)
{
    *os << '"' << f.eingabe << "\" bei " << f.jahresabschluss;
}

class Buchungsjahr : public ::testing::TestWithParam<Jahresfall>
{
};

TEST_P(Buchungsjahr, FolgtDerJahresregel)
{
    const Jahresfall &f = GetParam();
    // Starts at 0 so the refused cases can check that the out parameter was left at 0.
    int jahr = 0;
    // Returns a store::Result that tests as a bool and carries the message shown to the user.
    const store::Result r = Buchungsjahr_pruefen(QString::fromUtf8(f.eingabe), f.jahresabschluss, jahr);
    if (f.erwartet) {
        ASSERT_TRUE(r) << r.message.toStdString();
        EXPECT_EQ(jahr, f.erwartet);
    } else {
        ASSERT_FALSE(r);
        EXPECT_EQ(r.message, QString::fromUtf8(f.meldung));
        EXPECT_EQ(jahr, 0);
    }
}

// Worked cases: "89" at 2088 gives 2089, the year after the reference, while "2023" at 2024 is
// refused as already closed. "123", "" and "20245" are refused as malformed, and "20a24" is still
// read as 2024.
INSTANTIATE_TEST_SUITE_P(Faelle, Buchungsjahr,
                         ::testing::Values(Jahresfall{"7", 2007, 2007, ""}, Jahresfall{"95", 1995, 1995, ""},
                                           Jahresfall{"89", 2088, 2089, ""}, Jahresfall{"90", 1990, 1990, ""},
                                           Jahresfall{"2025", 2024, 2025, ""}, Jahresfall{"20a24", 2024, 2024, ""},
                                           Jahresfall{"123", 2024, 0, "Bitte Jahreszahl richtig eingeben!"},
                                           Jahresfall{"", 2024, 0, "Bitte Jahreszahl richtig eingeben!"},
                                           Jahresfall{"20245", 2024, 0, "Bitte Jahreszahl richtig eingeben!"},
                                           Jahresfall{"2023", 2024, 0, "Buchungsjahr bereits abgeschlossen!"},
                                           Jahresfall{"2026", 2024, 0, "Buchungsjahr noch nicht eröffnet!"}));

// ------------------------------------------------- control sums and sum lines

struct Gruppenfall
{
    // Case name, printed by PrintTo below.
    const char *name;
    // Lines in entry order; the side of the first line is the side the group is measured from.
    std::vector<std::pair<const char *, double>> zeilen; // side, amount
    // Expected control sum text before confirming: lines on the group's side count plus, the
    // others minus.
    const char *abstimmsumme;
    // Side the sum line is written on: the group's side if the control sum is positive, the other
    // side if it is negative.
    const char *summenseite;
    // Absolute value of the control sum, written as the sum line's amount.
    double summenbetrag;
};

void PrintTo(const Gruppenfall &f, std::ostream *os)
{
    *os << f.name;
}

class Gruppensumme : public test::Belegbuecher, public ::testing::WithParamInterface<Gruppenfall>
{
};

TEST_P(Gruppensumme, ZeigtDieSummeUndSchreibtDieSummenzeile)
{
    const Gruppenfall &f = GetParam();
    // Each case starts from the fixture's books, so line numbers begin at 100.
    Belegerfassung erfassung(db(), Jahr, heute);
    ASSERT_TRUE(erfassung.oeffnen());
    // Every line is dated "1n.03.2024" with n = naechsteZeile()/100, so three lines get 11., 12.
    // and 13.03.2024, and each line has its own date.
    for (const auto &[seite, betrag] : f.zeilen)
        erfassen(erfassung, beleg(euro(betrag).toText(), 1200, QString::fromLatin1(seite), 2200, QStringLiteral("0"),
                                  QStringLiteral("1%1.03.2024").arg(erfassung.naechsteZeile() / 100)));
    EXPECT_EQ(erfassung.abstimmsummeText(), QString::fromLatin1(f.abstimmsumme));

    // Writes the sum line for the open group and closes the group.
    ASSERT_TRUE(erfassung.Summe_bestaetigen());
    // Reads the row with the highest line number, which is the new sum line; both joins turn
    // internal IKNr keys into account numbers.
    QSqlQuery q = db().prepare("SELECT v.Zeile, v.Buchungstyp, v.Betrag, k.KNr, g.KNr, v.Belegnr, v.Text, v.Datum "
                               "FROM VORBUCHUNG v JOIN KONTO k ON k.IKNr = v.Konto "
                               "JOIN KONTO g ON g.IKNr = v.Gegenkonto ORDER BY v.Zeile DESC LIMIT 1");
    ASSERT_TRUE(q.exec() && q.next());
    const int n = int(f.zeilen.size());
    // The sum line takes the next number after the n lines: with three lines it is 400.
    EXPECT_EQ(q.value(0).toInt(), (n + 1) * 100);
    EXPECT_EQ(q.value(1).toString(), QString::fromLatin1(f.summenseite));
    EXPECT_EQ(Currency::fromVariant(q.value(2)), euro(f.summenbetrag));
    EXPECT_EQ(q.value(3).toInt(), 1200); // the account of the last line
    // The sum line is booked against the special group-sum account instead of a real
    // counter-account.
    EXPECT_EQ(q.value(4).toInt(), KontoGruppensumme);
    EXPECT_EQ(q.value(5).toString(), "Gruppensumme");
    EXPECT_EQ(q.value(6).toString(), "Gruppensumme");
    // The sum line takes the date of the last line: three lines give "13.03.2024".
    EXPECT_EQ(q.value(7).toString(), QStringLiteral("1%1.03.2024").arg(n));
    // The group is closed: its lines can no longer be corrected.
    EXPECT_FALSE(erfassung.gruppeOffen());
    // A confirmed group resets the control sum and starts the next group at the next free line
    // number.
    EXPECT_EQ(erfassung.abstimmsummeText(), "0,00");
    EXPECT_EQ(erfassung.gruppenbeginn(), erfassung.naechsteZeile());
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Gruppensumme,
    ::testing::Values(Gruppenfall{"SollUeberwiegt", {{"s", 50}, {"s", 30}, {"h", 20}}, "60,00", "s", 60},
                      Gruppenfall{"HabenZeilenUebersteigen", {{"s", 50}, {"h", 80}}, "-30,00", "h", 30},
                      Gruppenfall{"HabenGruppe", {{"h", 10}, {"h", 20.5}, {"s", 5}}, "25,50", "h", 25.5},
                      Gruppenfall{"HabenGruppeKipptInsSoll", {{"h", 10}, {"s", 40}}, "-30,00", "s", 30}));

// ------------------------------------------------------------ refused lines

struct Ablehnung
{
    const char *name;
    // Breaks exactly one rule in an otherwise valid voucher.
    std::function<void(Belegeingabe &)> aendern;
    const char *meldung;
    // Name of the input field the Result points the user to.
    const char *feld;
};

void PrintTo(const Ablehnung &f, std::ostream *os)
{
    *os << f.name;
}

class Zeilenpruefung : public test::Belegbuecher, public ::testing::WithParamInterface<Ablehnung>
{
};

TEST_P(Zeilenpruefung, LehntAbOhneZuSpeichern)
{
    const Ablehnung &f = GetParam();
    // Creates the carry-forward account, so the "9800" cases hit an existing account that is
    // refused for its role rather than a missing one.
    ASSERT_TRUE(VortragKontoAnlegen(db(), Jahr, KontoVortrag));
    Belegerfassung erfassung(db(), Jahr, heute);
    ASSERT_TRUE(erfassung.oeffnen());
    // Valid base voucher: 12,50 Haben on 8000 against 1200 with tax key "1".
    Belegeingabe e = beleg("12,50", 8000, "h", 1200, "1");
    f.aendern(e);
    // A line number is taken first, as on screen; a refused line must not store anything under it.
    const int zeile = erfassung.Zeile_beginnen();
    const store::Result r = erfassung.Zeile_uebernehmen(e, zeile);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.message, QString::fromUtf8(f.meldung));
    EXPECT_EQ(r.field, QString::fromLatin1(f.feld));
    // A refused line writes no row, leaves the control sum unchanged and opens no group.
    EXPECT_EQ(anzahl("VORBUCHUNG"), 0);
    EXPECT_EQ(erfassung.abstimmsummeText(), "0,00");
    EXPECT_FALSE(erfassung.gruppeOffen());
}

// A negative amount gets the same message as zero, and the account checks for Konto run before
// those for Gegenkonto.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Zeilenpruefung,
    ::testing::Values(
        Ablehnung{"OhneBetrag", [](Belegeingabe &e) { e.betrag.clear(); }, "Bitte Buchungsbetrag eingeben!", "Betrag"},
        Ablehnung{"BetragKeineZahl", [](Belegeingabe &e) { e.betrag = "12x"; }, "'12x' ist kein gültiger Betrag!",
                  "Betrag"},
        Ablehnung{"BetragNull", [](Belegeingabe &e) { e.betrag = "0,00"; }, "Bitte Betrag > 0 eingeben!", "Betrag"},
        Ablehnung{"BetragNegativ", [](Belegeingabe &e) { e.betrag = "-5"; }, "Bitte Betrag > 0 eingeben!", "Betrag"},
        Ablehnung{"BetragZuGross", [](Belegeingabe &e) { e.betrag = "1000000000,00"; },
                  "Der Betrag darf höchstens 999.999.999,99 sein!", "Betrag"},
        Ablehnung{"BruchteilVonCent", [](Belegeingabe &e) { e.betrag = "1,005"; },
                  "Bitte den Betrag mit höchstens zwei Nachkommastellen eingeben!", "Betrag"},
        Ablehnung{"OhneKonto", [](Belegeingabe &e) { e.konto.clear(); }, "Bitte Kontonummer erfassen!", "Konto"},
        Ablehnung{"KontoSaldenvortrag", [](Belegeingabe &e) { e.konto = "9000"; }, "Bitte EB-Wert über Menü buchen",
                  "Konto"},
        Ablehnung{"KontoFehlt", [](Belegeingabe &e) { e.konto = "4711"; }, "Konto nicht vorhanden!", "Konto"},
        Ablehnung{"KontoVortrag", [](Belegeingabe &e) { e.konto = "9800"; },
                  "Konten nur für Vortrag oder Gruppensumme!", "Konto"},
        Ablehnung{"OhneGegenkonto", [](Belegeingabe &e) { e.gegenkonto.clear(); },
                  "Bitte zuerst Gegenkonto eingeben!", "Gegenkonto"},
        Ablehnung{"GegenkontoSaldenvortrag", [](Belegeingabe &e) { e.gegenkonto = "9000"; },
                  "Bitte EB-Wert über Menü buchen", "Gegenkonto"},
        Ablehnung{"GegenkontoFehlt", [](Belegeingabe &e) { e.gegenkonto = "1201"; }, "Gegenkonto nicht vorhanden!",
                  "Gegenkonto"},
        Ablehnung{"GegenkontoVortrag", [](Belegeingabe &e) { e.gegenkonto = "9800"; },
                  "Konten nur für Vortrag oder Gruppensumme!", "Gegenkonto"},
        Ablehnung{"GleichesKonto", [](Belegeingabe &e) { e.gegenkonto = "8000"; }, "Konto = Gegenkonto!",
                  "Gegenkonto"},
        Ablehnung{"OhneDatum", [](Belegeingabe &e) { e.datum.clear(); }, "Bitte Datum erfassen!", "Datum"},
        Ablehnung{"KeinDatum", [](Belegeingabe &e) { e.datum = "31.02.2024"; },
                  "'31.02.2024'  ist kein gültiges Datum!", "Datum"},
        Ablehnung{"DatumInDerZukunft", [](Belegeingabe &e) { e.datum = "02.01.2025"; }, "Datum liegt in der Zukunft!",
                  "Datum"},
        Ablehnung{"DatumImVorjahr", [](Belegeingabe &e) { e.datum = "31.12.2023"; }, "Falsches Buchungsjahr",
                  "Datum"},
        Ablehnung{"SteuerschluesselFehlt", [](Belegeingabe &e) { e.steuerschluessel = "7"; },
                  "Den Steuerschlüssel \"7\" gibt es nicht!", "Steuerschluessel"},
        Ablehnung{"BeideMehrwertsteuer", [](Belegeingabe &e) { e.gegenkonto = "8300"; },
                  "Beide Konten können Mehrwertsteuer abgebucht bekommen!", "Steuerschluessel"},
        Ablehnung{"BeideVorsteuer",
                  [](Belegeingabe &e) {
                      // Both sides are changed so that each of the two accounts could take input
                      // tax under key "3".
                      e.konto = "8500";
                      e.gegenkonto = "8700";
                      e.steuerschluessel = "3";
                  },
                  "Beide Konten können Vorsteuer abgebucht bekommen!", "Steuerschluessel"}));

class Erfassung : public test::Belegbuecher
{
};

TEST_F(Erfassung, ZeileWirdMitJahrSteuerUndProzentGespeichert)
{
    Belegerfassung erfassung(db(), Jahr, heute);
    ASSERT_TRUE(erfassung.oeffnen());
    // With no stored lines the first number is 100.
    EXPECT_EQ(erfassung.naechsteZeile(), 100);
    // The amount has a thousands separator and one decimal, and the date has a two-digit year;
    // both are normalised when stored.
    erfassen(erfassung, beleg("1.234,5", 8300, "h", 1000, "2", "3.5.24"));
    QSqlQuery q = db().prepare("SELECT Zeile, Jahr, Betrag, Datum, Steuer, Steuerschluessel, Prozent, Gebucht "
                               "FROM VORBUCHUNG");
    ASSERT_TRUE(q.exec() && q.next());
    EXPECT_EQ(q.value(0).toInt(), 100);
    EXPECT_EQ(q.value(1).toInt(), 2024);
    EXPECT_EQ(Currency::fromVariant(q.value(2)), euro(1234.5));
    // The short date "3.5.24" is stored as "03.05.2024".
    EXPECT_EQ(q.value(3).toString(), "03.05.2024");
    // Tax key "2" sets the tax flag and stores 7.0 as its percentage.
    EXPECT_EQ(q.value(4).toInt(), 1);
    EXPECT_EQ(q.value(5).toString(), "2");
    EXPECT_DOUBLE_EQ(q.value(6).toDouble(), 7.0);
    // A new line is stored with Gebucht = 0.
    EXPECT_EQ(q.value(7).toInt(), 0);

    // A screen opened later numbers on after the highest line.
    Belegerfassung spaeter(db(), Jahr, heute);
    ASSERT_TRUE(spaeter.oeffnen());
    // The new screen numbers on from the highest stored line, 100, and its open group starts there
    // as well.
    EXPECT_EQ(spaeter.naechsteZeile(), 200);
    EXPECT_EQ(spaeter.gruppenbeginn(), 200);
}

// A tax line whose tax account the year lacks could never be transferred:
// it is refused as it is typed, naming the account and where it is opened.
TEST_F(Erfassung, SteuerzeileOhneSteuerkontoWirdBeiDerErfassungAbgelehnt)
{
    // Removes the input-tax account 1576 from the year, so tax key "3" on 8500 has no account to
    // post the tax to.
    ASSERT_TRUE(db().exec("DELETE FROM KONTO WHERE Jahr = ? AND KNr = 1576", {Jahr}));
    Belegerfassung erfassung(db(), Jahr, heute);
    ASSERT_TRUE(erfassung.oeffnen());
    Belegeingabe e = beleg("119", 8500, "s", 1200, "3");
    const store::Result r = erfassung.Zeile_uebernehmen(e, erfassung.Zeile_beginnen());
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.message.startsWith(
        "Das Steuerkonto 1576 „Abziehbare Vorsteuer 19 %“ ist im Buchungsjahr 2024 nicht eingerichtet."))
        << r.message.toStdString();
    EXPECT_TRUE(r.message.contains("„Abschlußverfahren“"));
    // The refusal points to the tax key, because the key is what needs the missing account.
    EXPECT_EQ(r.field, "Steuerschluessel");
    EXPECT_EQ(anzahl("VORBUCHUNG"), 0);
    EXPECT_FALSE(erfassung.gruppeOffen());

    // Without tax the same voucher is taken.
    erfassen(erfassung, beleg("119", 8500, "s", 1200));
    // Confirming the year's procedure opens the account; then the tax line is taken.
    ASSERT_TRUE(Abschlussverfahren_festlegen(db(), Jahr, "b"));
    erfassen(erfassung, beleg("119", 8500, "s", 1200, "3"));
    // Both the untaxed line and the later taxed line were stored.
    EXPECT_EQ(anzahl("VORBUCHUNG"), 2);
}

struct Vorschlagsfall
{
    const char *name;
    // Kontoangabe is aggregate-initialised further down in the order number, account number, name,
    // tax kind, automatic flag and key.
    Kontoangabe konto;
    Kontoangabe gegenkonto;
    // Tax key the suggestion is expected to return.
    const char *schluessel;
};

void PrintTo(const Vorschlagsfall &f, std::ostream *os)
{
    *os << f.name;
}

class Steuervorschlaege : public ::testing::TestWithParam<Vorschlagsfall>
{
};

TEST_P(Steuervorschlaege, FolgenDemKonto)
{
    // Pure function of the two account descriptions; no database is needed.
    EXPECT_EQ(Steuervorschlag(GetParam().konto, GetParam().gegenkonto), QString::fromLatin1(GetParam().schluessel));
}

const Kontoangabe Bank{1, 1200, "Bank", "-", false, "0"};
const Kontoangabe Wareneingang{2, 8500, "Wareneingang", "v", false, "3"};
const Kontoangabe Erloese{3, 8000, "Erlöse", "m", false, "1"};
const Kontoangabe ErloeseAutomatisch{4, 8001, "Erlöse", "m", true, "1"};
const Kontoangabe OhneSchluessel{5, 8700, "Sonstiges", "v", false, "0"};

// The cases show the order: an account flagged automatic decides first, then the Konto's own key,
// then the Gegenkonto's key. "0" is the result when neither account has a key or no Konto has been
// chosen yet.
INSTANTIATE_TEST_SUITE_P(Faelle, Steuervorschlaege,
                         ::testing::Values(Vorschlagsfall{"VorsteuerkontoAlsKonto", Wareneingang, Bank, "3"},
                                           Vorschlagsfall{"VorsteuerkontoAlsGegenkonto", Bank, Wareneingang, "3"},
                                           Vorschlagsfall{"KontoVorGegenkonto", Erloese, Wareneingang, "1"},
                                           Vorschlagsfall{"AutomatikVorDemKonto", Wareneingang, ErloeseAutomatisch,
                                                          "1"},
                                           Vorschlagsfall{"KontoOhneSchluessel", OhneSchluessel, Bank, "0"},
                                           Vorschlagsfall{"NochKeinKonto", Kontoangabe{}, Bank, "0"}));

TEST_F(Erfassung, KontoSucheVerweistEroeffnungswerteAufsMenue)
{
    // Sets 8000 to automatic tax with key '1' for the lookup and storage checks below.
    ASSERT_TRUE(db().exec("UPDATE KONTO SET Automatisch = 1, Steuerschluessel = '1' WHERE KNr = 8000"));
    Belegerfassung erfassung(db(), Jahr, heute);
    // Works without oeffnen(); the opening-balance account 9000 is refused with a pointer to the
    // menu.
    const auto eb = erfassung.Konto_suchen("9000");
    ASSERT_FALSE(eb.ok());
    EXPECT_EQ(eb.result.message, "Bitte EB-Wert über Menü buchen");
    // An unknown number is reported as not found rather than as an error message.
    EXPECT_FALSE(erfassung.Konto_suchen("4711").found);

    const auto erloese = erfassung.Konto_suchen("8000");
    ASSERT_TRUE(erloese.found);
    EXPECT_EQ(erloese.value.steuerart, "m");
    EXPECT_TRUE(erloese.value.automatisch);
    // The bank account has no tax kind, shown as "-".
    EXPECT_EQ(erfassung.Konto_suchen("1200").value.steuerart, "-");

    // The key of an account with automatic tax split wins over the typed one.
    erfassen(erfassung, beleg("119", 1200, "s", 8000, "0"));
    EXPECT_EQ(test::wert(db(), "SELECT Steuerschluessel FROM VORBUCHUNG").toString(), "1");
}

// Zeile_abbrechen hands the reserved number back, so the next Zeile_beginnen returns 100 again.
TEST_F(Erfassung, AbbrechenGibtDieZeilennummerZurueck)
{
    Belegerfassung erfassung(db(), Jahr, heute);
    ASSERT_TRUE(erfassung.oeffnen());
    EXPECT_EQ(erfassung.Zeile_beginnen(), 100);
    erfassung.Zeile_abbrechen();
    EXPECT_EQ(erfassung.Zeile_beginnen(), 100);
}

// ------------------------------------------------------------ carry-forward

TEST_F(Erfassung, VortragEroeffnetDieGruppeGegen9800)
{
    Belegerfassung erfassung(db(), Jahr, heute);
    ASSERT_TRUE(erfassung.oeffnen());
    erfassen(erfassung, beleg("10", 1200, "s", 2200));
    // A group still open loses its sum when the carry-forward begins.
    erfassung.Gruppe_verwerfen();
    // Fields are amount, date, side and account; the carry-forward is booked on 1000 on the Haben
    // side.
    Vortragseingabe v{"250", "01.04.2024", "h", "1000"};
    ASSERT_TRUE(erfassung.Vortrag_buchen(v));
    EXPECT_EQ(erfassung.gruppenbeginn(), 200);
    EXPECT_EQ(erfassung.gruppenseite(), "h");
    EXPECT_EQ(erfassung.abstimmsummeText(), "250,00");
    QSqlQuery q = db().prepare("SELECT v.Zeile, v.Belegnr, v.Text, v.Jahr, v.Steuerschluessel, g.KNr, g.SaldoText "
                               "FROM VORBUCHUNG v JOIN KONTO g ON g.IKNr = v.Gegenkonto WHERE v.Zeile = 200");
    ASSERT_TRUE(q.exec() && q.next());
    // The carry-forward row is marked "Vortrag" in both document number and text, with key "0" and
    // the carry-forward account as counter-account.
    EXPECT_EQ(q.value(1).toString(), "Vortrag");
    EXPECT_EQ(q.value(2).toString(), "Vortrag");
    EXPECT_EQ(q.value(3).toInt(), Jahr);
    EXPECT_EQ(q.value(4).toString(), "0");
    EXPECT_EQ(q.value(5).toInt(), KontoVortrag);

    erfassen(erfassung, beleg("50", 1000, "h", 2200));
    erfassen(erfassung, beleg("20", 1000, "s", 2200));
    // Worked sum: 250 + 50 (h, group side) - 20 (s) = 280.
    EXPECT_EQ(erfassung.abstimmsummeText(), "280,00");
}

TEST_F(Erfassung, VortragPrueftSeineEingaben)
{
    Belegerfassung erfassung(db(), Jahr, heute);
    ASSERT_TRUE(erfassung.oeffnen());
    const struct
    {
        Vortragseingabe eingabe;
        const char *meldung;
    } faelle[] = {
        {{"", "01.04.2024", "s", "1000"}, "Bitte einen Betrag eingeben!"},
        {{"5", "01.04.2024", "s", ""}, "Bitte eine Kontonummer eingeben!"},
        {{"5", "01.04.2023", "s", "1000"}, "Ungültiges Buchungsdatum"},
        {{"5", "", "s", "1000"}, "Ungültiges Buchungsdatum"},
        {{"5", "01.04.2024", "s", "9000"}, "Bitte EB-Wert über Menü buchen"},
    };
    // Every case is refused with its own message, and none of them stores a row.
    for (auto f : faelle) {
        const store::Result r = erfassung.Vortrag_buchen(f.eingabe);
        EXPECT_EQ(r.message, QString::fromUtf8(f.meldung));
    }
    ASSERT_TRUE(erfassung.Korrektur_beginnen());
    Vortragseingabe gut{"5", "01.04.2024", "s", "1000"};
    // In correction mode both a carry-forward and a sum confirmation are refused.
    EXPECT_EQ(erfassung.Vortrag_buchen(gut).message, "Im Korrekturmodus ist kein Vortrag möglich!");
    EXPECT_EQ(erfassung.Summe_bestaetigen().message, "Im Korrekturmodus ist Summenbestätigung nicht möglich!");
    erfassung.Korrektur_verwerfen();
    EXPECT_EQ(anzahl("VORBUCHUNG"), 0);
}

TEST_F(Erfassung, SchlussvortragWirdBeimVerlassenVerworfen)
{
    Belegerfassung erfassung(db(), Jahr, heute);
    ASSERT_TRUE(erfassung.oeffnen());
    erfassen(erfassung, beleg("10", 1200, "s", 2200));
    ASSERT_TRUE(erfassung.Summe_bestaetigen());
    Vortragseingabe v{"250", "01.04.2024", "s", "1000"};
    ASSERT_TRUE(erfassung.Vortrag_buchen(v));
    bool geloescht = false;
    // Removes the carry-forward only while it is the last row and reports through the flag whether
    // it removed anything.
    ASSERT_TRUE(erfassung.Schlussvortrag_loeschen(&geloescht));
    EXPECT_TRUE(geloescht);
    EXPECT_EQ(anzahl("VORBUCHUNG"), 2);
    EXPECT_FALSE(erfassung.gruppeOffen());
    // Only a trailing carry-forward goes.
    ASSERT_TRUE(erfassung.Schlussvortrag_loeschen(&geloescht));
    // The last row is now the sum line, so nothing is removed and the flag is cleared.
    EXPECT_FALSE(geloescht);
    EXPECT_EQ(anzahl("VORBUCHUNG"), 2);
}

// ------------------------------------------------------------ correction mode

class Korrektur : public test::Belegbuecher
{
protected:
    void SetUp() override
    {
        Belegbuecher::SetUp();
        erfassung = std::make_unique<Belegerfassung>(db(), Jahr, heute);
        // The fixture asserts inside SetUp; a failed assertion ends SetUp, but the test body still
        // runs.
        ASSERT_TRUE(erfassung->oeffnen());
        // A confirmed group (lines 100, 200 and its sum line 300), then an
        // open one with lines 400 (s 50) and 500 (h 20).
        erfassen(*erfassung, beleg("10", 1200, "s", 2200));
        erfassen(*erfassung, beleg("15", 1200, "s", 2200));
        ASSERT_TRUE(erfassung->Summe_bestaetigen());
        erfassen(*erfassung, beleg("50", 1200, "s", 2200));
        erfassen(*erfassung, beleg("20", 1200, "h", 2200));
        // Soll group: 50 - 20 = 30.
        ASSERT_EQ(erfassung->abstimmsummeText(), "30,00");
        ASSERT_TRUE(erfassung->Korrektur_beginnen());
    }

    // Change and delete calls address rows by their Nr key, not by line number, so this looks up
    // the key for a line.
    qint64 nr(int zeile) { return test::wert(db(), "SELECT Nr FROM VORBUCHUNG WHERE Zeile = ?", {zeile}).toLongLong(); }

    // Owned by the fixture, so every test starts in correction mode on the same five rows.
    std::unique_ptr<Belegerfassung> erfassung;
};

TEST_F(Korrektur, EinfuegenNurInDerOffenenGruppe)
{
    int zeile = 0;
    const struct
    {
        const char *eingabe;
        const char *meldung;
    } faelle[] = {{"0", "Kein gültiger Wert"},
                  {"", "Kein gültiger Wert"},
                  {"250", "Eingaben nur ab Zeile 400 möglich."},
                  {"600", "Eingaben nur bis Zeile 600 möglich."},
                  {"500", "Zeilennummer bereits vorhanden!"}};
    // The valid range runs from the open group's start at 400 up to, but not including, the next
    // line number 600; an existing number such as 500 is refused too.
    for (const auto &f : faelle)
        EXPECT_EQ(erfassung->Einfuegezeile_pruefen(f.eingabe, zeile).message, QString::fromUtf8(f.meldung))
            << f.eingabe;
    ASSERT_TRUE(erfassung->Einfuegezeile_pruefen("450", zeile));
    EXPECT_EQ(zeile, 450);
    Belegeingabe e = beleg("5", 1200, "h", 2200);
    // h5 goes into the Soll group: 30 - 5 = 25.
    ASSERT_TRUE(erfassung->Zeile_uebernehmen(e, zeile));
    EXPECT_EQ(erfassung->abstimmsummeText(), "25,00");
    // An insertion between lines leaves the next line number at 600.
    EXPECT_EQ(erfassung->naechsteZeile(), 600);
    ASSERT_TRUE(erfassung->Korrektur_beenden());
    EXPECT_EQ(anzahl("VORBUCHUNG"), 6);
}

TEST_F(Korrektur, AendernNimmtDenBetragAusDerSummeUndWiederHinein)
{
    Belegeingabe e;
    int zeile = 0;
    // A sum line cannot be opened for change.
    EXPECT_EQ(erfassung->Zeile_aendern_beginnen(nr(300), e, zeile).message, "Summenzeile, Änderung nicht möglich");

    ASSERT_TRUE(erfassung->Zeile_aendern_beginnen(nr(500), e, zeile));
    EXPECT_EQ(zeile, 500);
    EXPECT_EQ(e.betrag, "20,00");
    EXPECT_EQ(e.konto, "1200");
    EXPECT_EQ(e.gegenkonto, "2200");
    EXPECT_EQ(erfassung->abstimmsummeText(), "50,00");
    erfassung->Zeile_aendern_abbrechen();
    // Cancelling puts the amount back in: 30 again.
    EXPECT_EQ(erfassung->abstimmsummeText(), "30,00");

    ASSERT_TRUE(erfassung->Zeile_aendern_beginnen(nr(500), e, zeile));
    e.betrag = "35";
    e.buchungstyp = "s";
    ASSERT_TRUE(erfassung->Zeile_uebernehmen(e, zeile));
    // The changed line goes back in on its new side: 50 + 35 = 85.
    EXPECT_EQ(erfassung->abstimmsummeText(), "85,00");
    ASSERT_TRUE(erfassung->Korrektur_beenden());
    // The change is made in place, so there are still five rows.
    EXPECT_EQ(anzahl("VORBUCHUNG"), 5);
    EXPECT_EQ(Currency::fromVariant(test::wert(db(), "SELECT Betrag FROM VORBUCHUNG WHERE Zeile = 500")), euro(35));
}

TEST_F(Korrektur, LoeschenDerErstenZeileRuecktDenGruppenbeginn)
{
    // Deleting the group's first line moves the group start to the next existing line, and the
    // control sum becomes 0 - 20 = -20.
    ASSERT_TRUE(erfassung->Zeile_loeschen(nr(400)));
    EXPECT_EQ(erfassung->gruppenbeginn(), 500);
    EXPECT_EQ(erfassung->abstimmsummeText(), "-20,00");
    ASSERT_TRUE(erfassung->Zeile_loeschen(nr(500)));
    // With no lines left the group start moves to the next line number and the group is closed.
    EXPECT_EQ(erfassung->gruppenbeginn(), 600);
    EXPECT_FALSE(erfassung->gruppeOffen());
    ASSERT_TRUE(erfassung->Korrektur_beenden());
    EXPECT_EQ(anzahl("VORBUCHUNG"), 3);
}

// Until the transfer a confirmed group can still be corrected: its sum line
// follows every change of its lines and goes with the last of them.
TEST_F(Korrektur, BestaetigteGruppeBleibtBisZurUebertragungKorrigierbar)
{
    const auto summenzeile = [this] {
        QSqlQuery q = db().prepare("SELECT Buchungstyp, Betrag FROM VORBUCHUNG WHERE Zeile = 300");
        EXPECT_TRUE(q.exec());
        return q.next() ? q.value(0).toString() + " " + Currency::fromVariant(q.value(1)).toText() : QString();
    };
    // 10 + 15 = 25 on Soll.
    ASSERT_EQ(summenzeile(), "s 25,00");
    Belegeingabe e;
    int zeile = 0;
    EXPECT_EQ(erfassung->Zeile_loeschen_pruefen(nr(300)).message, "Summenzeile, Löschen nicht möglich");

    ASSERT_TRUE(erfassung->Zeile_aendern_beginnen(nr(100), e, zeile));
    EXPECT_EQ(zeile, 100);
    EXPECT_EQ(e.betrag, "10,00");
    e.betrag = "12";
    ASSERT_TRUE(erfassung->Zeile_uebernehmen(e, zeile));
    // 12 + 15 = 27.
    EXPECT_EQ(summenzeile(), "s 27,00");

    // Abbrechen leaves line and sum as they were.
    ASSERT_TRUE(erfassung->Zeile_aendern_beginnen(nr(200), e, zeile));
    erfassung->Zeile_aendern_abbrechen();
    EXPECT_EQ(summenzeile(), "s 27,00");

    // Haben lines beyond the Soll ones turn the sum line to Haben.
    ASSERT_TRUE(erfassung->Zeile_aendern_beginnen(nr(200), e, zeile));
    e.betrag = "40";
    e.buchungstyp = "h";
    ASSERT_TRUE(erfassung->Zeile_uebernehmen(e, zeile));
    // 12 - 40 = -28, so the sum line turns to Haben with 28.
    EXPECT_EQ(summenzeile(), "h 28,00");

    ASSERT_TRUE(erfassung->Zeile_loeschen_pruefen(nr(100)));
    ASSERT_TRUE(erfassung->Zeile_loeschen(nr(100)));
    // Only h40 is left: Haben 40.
    EXPECT_EQ(summenzeile(), "h 40,00");
    ASSERT_TRUE(erfassung->Zeile_loeschen(nr(200)));
    // Deleting the last line of the group also removed its sum line.
    EXPECT_EQ(summenzeile(), "");

    // The open group is untouched by all of this.
    EXPECT_EQ(erfassung->abstimmsummeText(), "30,00");
    EXPECT_EQ(erfassung->gruppenbeginn(), 400);
    ASSERT_TRUE(erfassung->Korrektur_beenden());
    EXPECT_EQ(anzahl("VORBUCHUNG"), 2);

    // Opened again, the lines left without a confirmed sum are free to change.
    Belegerfassung spaeter(db(), Jahr, heute);
    ASSERT_TRUE(spaeter.oeffnen());
    ASSERT_TRUE(spaeter.Korrektur_beginnen());
    ASSERT_TRUE(spaeter.Zeile_aendern_beginnen(nr(500), e, zeile));
    e.betrag = "25";
    ASSERT_TRUE(spaeter.Zeile_uebernehmen(e, zeile));
    EXPECT_EQ(spaeter.abstimmsummeText(), "0,00");
    ASSERT_TRUE(spaeter.Korrektur_beenden());
    EXPECT_EQ(Currency::fromVariant(test::wert(db(), "SELECT Betrag FROM VORBUCHUNG WHERE Zeile = 500")), euro(25));
}

TEST_F(Korrektur, SummenzeileOhneBekanntenGruppenbeginnBleibtGesperrt)
{
    // A sum line written before groups kept their first line.
    ASSERT_TRUE(db().exec("UPDATE VORBUCHUNG SET BeginnAS = NULL, EndeAS = NULL WHERE Zeile = 300"));
    Belegeingabe e;
    int zeile = 0;
    const QString gesperrt = "Gruppensumme bereits bestätigt, keine Änderungen mehr möglich.";
    EXPECT_EQ(erfassung->Zeile_aendern_beginnen(nr(100), e, zeile).message, gesperrt);
    // Both the check and the delete refuse, and no row is removed.
    EXPECT_EQ(erfassung->Zeile_loeschen_pruefen(nr(200)).message, gesperrt);
    EXPECT_EQ(erfassung->Zeile_loeschen(nr(200)).message, gesperrt);
    EXPECT_EQ(anzahl("VORBUCHUNG"), 5);
}

TEST_F(Korrektur, VerwerfenStelltZeilenUndSummeWiederHer)
{
    ASSERT_TRUE(erfassung->Zeile_loeschen(nr(400)));
    int zeile = 0;
    ASSERT_TRUE(erfassung->Einfuegezeile_pruefen("550", zeile));
    Belegeingabe e = beleg("99", 1200, "s", 2200);
    ASSERT_TRUE(erfassung->Zeile_uebernehmen(e, zeile));
    erfassung->Korrektur_verwerfen();
    // Discarding undoes both the deletion of 400 and the insertion at 550.
    EXPECT_EQ(anzahl("VORBUCHUNG"), 5);
    EXPECT_EQ(erfassung->abstimmsummeText(), "30,00");
    EXPECT_EQ(erfassung->gruppenbeginn(), 400);
    // Discarding must leave no database transaction open.
    EXPECT_FALSE(db().InTransaction());
}

} // namespace

TEST(Buchungsdatum, OnlyADateOfTheBookingYearUpToTodayIsTaken)
{
    // The previous year still open in the new year: a date of the new year
    // belongs to the new books, one of the year before to closed ones.
    const QDate heute(2025, 2, 10);
    struct Fall
    {
        int jahr;
        const char *datum;
        const char *meldung; // empty: taken
    };
    // For 2024 every date within 2024 is taken even though today is in 2025, and a 2025 date is
    // refused as the wrong year. For 2025 today is taken and tomorrow is in the future.
    const Fall faelle[] = {
        {2024, "31.12.2024", ""},
        {2024, "01.01.2024", ""},
        {2024, "10.01.2025", "Falsches Buchungsjahr"},
        {2024, "31.12.2023", "Falsches Buchungsjahr"},
        {2025, "10.02.2025", ""},
        {2025, "11.02.2025", "Datum liegt in der Zukunft!"},
        {2025, "31.12.2024", "Falsches Buchungsjahr"},
    };
    for (const Fall &f : faelle) {
        // A non-const local copy is passed, since Buchungsdatum_pruefen receives the date text as
        // a modifiable QString.
        QString datum = QString::fromLatin1(f.datum);
        const store::Result r = Buchungsdatum_pruefen(datum, f.jahr, heute);
        EXPECT_EQ(r.message, QString::fromUtf8(f.meldung)) << f.jahr << " " << f.datum;
    }
}
