/*
 * Tests the meter billing for water and electricity, from the single bill up to whole runs over an
 * association. First, the bill computation, the shrinkage share and the base share are checked
 * against amounts worked out by hand. The fixture Zaehlerlauf then builds gardens that are leased
 * and carry meters with yearly readings, fixes method and prices through einstellen, and runs,
 * cancels, resumes and resets the billing, reading the results back from the bill tables and the
 * log. Further tests cover meter numbers, validation of meters, readings and settings, the upgrade
 * of old electricity bill columns, and the check reports. Method, period and settings must be set
 * before the first bill; afterwards they are refused.
 */
#include "billing/Zaehlerabrechnung.h"
#include "billing/Einzelabrechnung.h"
#include "frame/Protokoll.h"

#include "support/Fixtures.h"
#include "support/Lesen.h"
#include "support/TestDatabase.h"

#include "store/Upgrade.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <algorithm>
#include <functional>
#include <array>

using namespace zelo;
using namespace zelo::billing;
using store::Currency;

namespace {

// The fixture's today is 1 December of this year and the readings run to 15.10 of it, so each
// meter has a full pair of yearly readings for Jahr.
constexpr int Jahr = 2026;

// Prices with more than two decimals are kept beyond cents. In case p, 12,34 × 1,23 would give
// 15,18, while the expected 15,23 needs the full 1,2345.
Currency euro(double v)
{
    return Currency::fromDouble(v);
}

// ---- one bill, computed by hand ------------------------------------------------

struct Fall
{
    // The amounts are in euros; verbrSumme is in hundredths of a unit, e.g. 5000 for 45 + 5.
    const char *name;
    Rechnungsgrundlage g;
    double nVerbr, netto, steuer, brutto, voraus, rBetrag;
    qint64 verbrSumme;
};

// Consumption and shrinkage share are in hundredths (4500 is 45,00). Tax and advance percent are
// plain percentages. The flat shrinkage and betragInd1 default to 0 for methods that don't use
// them.
Rechnungsgrundlage grundlage(const char *verfahren, qint64 verbrauch, qint64 anteil, double preis, double grund,
                             double steuer, double vorausProzent, double vorausPauschale, double guthaben,
                             double schwundPauschale = 0, double betrag1 = 0)
{
    Rechnungsgrundlage g;
    g.verfahren = QString::fromLatin1(verfahren);
    g.verbrauch = verbrauch;
    g.anteilSchwund = anteil;
    g.preis = euro(preis);
    g.grundanteil = euro(grund);
    g.steuersatz = steuer;
    g.vorausProzent = vorausProzent;
    g.vorausPauschale = euro(vorausPauschale);
    g.guthaben = euro(guthaben);
    g.schwundPauschale = euro(schwundPauschale);
    g.betragInd1 = euro(betrag1);
    return g;
}

TEST(Rechnung_berechnen, HandgerechneteRechnungenJeVerfahren)
{
    // Trace of the first case: (45 + 5) × 1,50 = 75,00; plus the 5,00 base gives 80,00 net; 7 %
    // tax = 5,60; gross 85,60; half of gross in advance = 42,80; 85,60 + 42,80 − 40,00 credit =
    // 88,40. The advance is taken from gross: in "s: Verbrauch 0", 10 % of 5,50 is 0,55. In case p
    // the flat shrinkage and the item are added after tax: 22,09 + 2,50 + 10,00 = 34,59.
    const Fall faelle[] = {
        // 45 + 5 shrinkage at 1,50; base 5,00; 7 %; half in advance; 40,00 credit.
        {"s: Beispiel", grundlage("s", 4500, 500, 1.5, 5, 7, 50, 0, 40), 75.00, 80.00, 5.60, 85.60, 42.80, 88.40, 5000},
        // The shrinkage share is ignored without method s; 5,075 tax rounds up.
        {"o: ohne Schwund", grundlage("o", 4500, 500, 1.5, 5, 7, 0, 30, 40), 67.50, 72.50, 5.08, 77.58, 30.00, 67.58,
         4500},
        // 12,34 × 1,2345 = 15,23373; 19 % of 18,56 = 3,5264; flat shrinkage and a free item.
        {"p: Pauschale", grundlage("p", 1234, 0, 1.2345, 3.33, 19, 0, 0, 0, 2.5, 10), 15.23, 18.56, 3.53, 22.09, 0,
         34.59, 1234},
        // Negative shrinkage lowers the billed quantity.
        {"s: negativer Schwund", grundlage("s", 1000, -250, 2, 0, 0, 0, 0, 0), 15.00, 15.00, 0, 15.00, 0, 15.00, 750},
        // Equal readings: the base share, tax and advance are still due.
        {"s: Verbrauch 0", grundlage("s", 0, 0, 2, 5, 10, 10, 0, 0), 0, 5.00, 0.50, 5.50, 0.55, 6.05, 0},
        // The credit exceeds gross plus advance: a refund.
        {"o: Erstattung", grundlage("o", 0, 0, 2, 5, 0, 0, 0, 50), 0, 5.00, 0, 5.00, 0, -45.00, 0},
        // Half a cent rounds away from zero: 0,125 × 1,00 = 0,125 → 0,13.
        {"o: halber Cent", grundlage("o", 12, 0, 1.0425, 0, 0, 0, 0, 0), 0.13, 0.13, 0, 0.13, 0, 0.13, 12},
    };
    for (const Fall &f : faelle) {
        // SCOPED_TRACE adds the case name to every failure inside the loop.
        SCOPED_TRACE(f.name);
        const Rechnungsbetraege b = Rechnung_berechnen(f.g);
        EXPECT_EQ(b.verbrSumme, f.verbrSumme);
        EXPECT_EQ(b.nVerbrBetrag, euro(f.nVerbr));
        EXPECT_EQ(b.nettoBetrag, euro(f.netto));
        EXPECT_EQ(b.anteilSteuer, euro(f.steuer));
        EXPECT_EQ(b.bruttoBetrag, euro(f.brutto));
        EXPECT_EQ(b.voraus, euro(f.voraus));
        EXPECT_EQ(b.rBetrag, euro(f.rBetrag));
    }
}

TEST(Schwundanteil, JederZaehlerSeinenGerundetenAnteilNachVerbrauch)
{
    const struct
    {
        double schwund;
        qint64 verbrauch; // hundredths
        double summe;
        qint64 anteil; // hundredths
    } faelle[] = {
        {100, 4500, 900, 500}, // the worked example: 45 of 900, 100 shrinkage
        {1, 1000, 30, 33},     // a third of 1,00 is 0,33 for each of three equal meters
        {1, 100, 8, 13},       // 0,125: an exact tie goes away from zero
        {1, 700, 8, 88},       // 0,875
        {-1, 1000, 30, -33},   // negative shrinkage, negative share
        {-1, 100, 8, -13},     // -0,125
        {1, 0, 30, 0},         // no consumption, no share
        {1, 1000, 0, 0},       // no sum, no share
        {10, 2000, 50, 400},   // 20 of 50 of 10
        {0.3, 1000, 30.5, 10}, // 0,0983…
    };
    // The expected share is schwund × verbrauch / 100 / summe, rounded to hundredths with ties
    // away from zero, e.g. 100 × 45 / 900 = 5,00 → 500. A zero consumption or a zero sum yields 0.
    for (const auto &f : faelle)
        EXPECT_EQ(Schwundanteil(f.schwund, f.verbrauch, f.summe), f.anteil)
            << f.schwund << " × " << f.verbrauch << " / " << f.summe;
}

TEST(Grundanteil, JederZaehlerDenselbenGerundetenAnteil)
{
    const struct
    {
        double grundpreis;
        qint64 anzahl, tage;
        double anteil;
    } faelle[] = {
        {1000, 300, 365, 3.33},                                               // 3,333…: every meter 3,33, none 3,34
        {100, 3, 365, 33.33},   {200, 40, 365, 5},      {0.05, 2, 365, 0.03}, // 0,025: the tie goes away from zero
        {100, 0, 365, 0},                                                     // no meters
        {100, 1, 182, 49.86},                                                 // 182 of 365 days
        {100, 1, 183, 50.14},   {1000, 300, 182, 1.66}, // 3,333… × 182 / 365 = 1,662…, rounded once
    };
    // The expected share is grundpreis / anzahl × tage / 365, e.g. 100 × 182 / 365 = 49,863… →
    // 49,86. No meters gives 0, and 0,05 / 2 = 0,025 rounds up to 0,03.
    for (const auto &f : faelle)
        EXPECT_EQ(Grundanteil(euro(f.grundpreis), f.anzahl, f.tage), euro(f.anteil))
            << f.grundpreis << " / " << f.anzahl << " × " << f.tage << " / 365";
}

// ---- runs over a small association ----------------------------------------------

class Zaehlerlauf : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With today fixed at 1.12., readings dated 15.10.2026 lie in the past, and a date of
        // 02.12.2026 counts as future in the validation tests.
        t.setToday(QDate(Jahr, 12, 1));
        // Colony 1 receives every garden the tests create with f.garden(…, 1).
        f.colony(1, "Am Bach");
    }

    // A garden leased by a member, with a water meter read in 2024, 2025, 2026.
    qint64 gartenMitZaehler(const QString &gnr, std::array<double, 3> staende,
                            const Zaehlerart &art = Zaehlerart::wasser())
    {
        // The tenant's surname is "Pächter" plus the garden number, which the log check
        // "…/Pächter1, Vorname" later matches.
        const qint64 pnr = f.member("Pächter" + gnr, "Vorname");
        f.lease(pnr, f.garden(gnr, 1));
        NeuerZaehler z;
        z.bezeichnung = gnr;
        z.gnr = gnr;
        z.ablesedatum = QStringLiteral("15.10.2024");
        z.stand = staende[0];
        qint64 iz = 0;
        // Uses EXPECT because the helper returns a value. The reading of 15.10.2024 becomes the
        // meter's start reading.
        EXPECT_TRUE(Zaehler_anlegen(t.db(), art, z, t.context().today(), &iz));
        // Two yearly ("j") readings follow, so each meter's consumption is staende[1] − staende[0]
        // for 2025 and staende[2] − staende[1] for 2026, e.g. {0, 5, 15} gives 5 and 10.
        EXPECT_TRUE(Zaehlerstand_erfassen(t.db(), art, iz, {QStringLiteral("15.10.2025"), "j", staende[1]},
                                          t.context().today()));
        EXPECT_TRUE(Zaehlerstand_erfassen(t.db(), art, iz, {QStringLiteral("15.10.2026"), "j", staende[2]},
                                          t.context().today()));
        return iz;
    }

    // Sets, in this order, the method, the prices, the billing period and the main meter's
    // consumption. Schwund_berechnen runs only when a main consumption is given; it fills the
    // consumption sum that method s needs. The settings are refused once bills exist, so this must
    // run before Standardabrechnung.
    void einstellen(const QString &verfahren, double haupt, const Zaehlerart &art = Zaehlerart::wasser())
    {
        ASSERT_TRUE(Abrechnungsverfahren_setzen(t.db(), art, Jahr, verfahren));
        Einstellungen e = Einstellungen_lesen(t.db(), art).value;
        e.grundpreis = euro(100);
        e.vpreis[0] = euro(1.5);
        e.mehrwertsteuersatz = 7;
        e.vorausProzent = 50;
        e.schwundPauschale = euro(2.5);
        ASSERT_TRUE(Stammdaten_speichern(t.db(), art, e));
        ASSERT_TRUE(Abrechnungszeitraum_festlegen(t.db(), art, Jahr, true));
        ASSERT_TRUE(Hauptverbrauch_setzen(t.db(), art, haupt));
        if (haupt != 0)
            ASSERT_TRUE(Schwund_berechnen(t.db(), art, Jahr, nullptr));
    }

    QVariant feld(const QString &sql, const QVariantList &binds = {}) { return test::wert(t.db(), sql, binds); }

    QStringList protokoll()
    {
        QStringList zeilen;
        // Ordering by Nr keeps the log lines in the order they were written, which the first() and
        // last() checks depend on.
        QSqlQuery q = t.db().prepare("SELECT Text FROM PROTOKOLL ORDER BY Nr");
        t.db().exec(q);
        while (q.next())
            zeilen << q.value(0).toString();
        return zeilen;
    }

    test::TestDatabase t;
    test::Fixtures f{t.db()};
    // A progress that does nothing, for runs whose rows the tests don't watch.
    frame::NullProgress progress;
};

TEST_F(Zaehlerlauf, SchwundVerbrauchsabhaengigJeZaehlerGerundet)
{
    // 2026 consumptions 10, 10, 10, 5 and 35 = 70; the main meter's 71 give
    // 1,00 of shrinkage. Each share is Runden(1,00 × Verbrauch / 70): 0,14
    // for each of the three equal meters, 0,07 and 0,50; together 0,99.
    const qint64 a = gartenMitZaehler("1", {0, 5, 15});
    const qint64 b = gartenMitZaehler("2", {0, 5, 15});
    const qint64 c = gartenMitZaehler("3", {0, 5, 15});
    const qint64 d = gartenMitZaehler("4", {0, 5, 10});
    const qint64 e = gartenMitZaehler("5", {0, 5, 40});
    einstellen("s", 71);
    // The sum of 70 is what Schwund_berechnen stored from the five meters' 2026 consumption.
    EXPECT_DOUBLE_EQ(feld("SELECT Summenverbrauch FROM VERBRAUCHSABRECHNUNG WHERE Kennzeichen = 'w'").toDouble(), 70);

    Laufergebnis ergebnis;
    // {} passes no cancel callback; ergebnis receives the counts.
    ASSERT_TRUE(Standardabrechnung(t.db(), Zaehlerart::wasser(), Jahr, "01.12.2026", progress, {}, &ergebnis));
    EXPECT_EQ(ergebnis.erstellt, 5);
    const std::pair<qint64, double> anteile[] = {{a, 0.14}, {b, 0.14}, {c, 0.14}, {d, 0.07}, {e, 0.5}};
    for (const auto &[zaehler, anteil] : anteile)
        EXPECT_DOUBLE_EQ(feld("SELECT Anteil_Sch FROM WABRECHNUNG WHERE ZNr = ?", {zaehler}).toDouble(), anteil)
            << "Zähler " << zaehler;
    // Neighbours with equal meters get equal bills.
    EXPECT_EQ(feld("SELECT COUNT(DISTINCT RBetrag) FROM WABRECHNUNG WHERE ZNr IN (?, ?, ?)", {a, b, c}).toInt(), 1);
    // Base 100,00 over 5 meters: 20,00 each. Meter e: 35,50 × 1,50 = 53,25;
    // + 20,00 = 73,25; 7 % = 5,13; 78,38; advance 39,19.
    EXPECT_EQ(Currency::fromVariant(feld("SELECT BruttoBetrag FROM WABRECHNUNG WHERE ZNr = ?", {e})), euro(78.38));
    // With no earlier credit the total is gross plus advance: 78,38 + 39,19 = 117,57.
    EXPECT_EQ(Currency::fromVariant(feld("SELECT RBetrag FROM WABRECHNUNG WHERE ZNr = ?", {e})), euro(117.57));
    // The run stores the advance of 39,19 as the meter's credit.
    EXPECT_EQ(Currency::fromVariant(feld("SELECT Guthaben FROM WASSERZAEHLER WHERE IZNr = ?", {e})), euro(39.19));
    EXPECT_EQ(feld("SELECT Bezeichnung FROM WABRECHNUNG WHERE ZNr = ?", {b}).toString(), "Wasserabrechnung 2026/2/2");
    const QStringList p = protokoll();
    EXPECT_EQ(p.count("Abrechnung wurde erstellt."), 5);
    EXPECT_TRUE(p.first().startsWith("Protokoll Standardabrechnung: 1/1/2026/Pächter1, Vorname"));

    // The single bill of a meter gives the same share and the same bill as
    // the run gives its equal neighbours.
    const qint64 rnrA = feld("SELECT RNr FROM WABRECHNUNG WHERE ZNr = ?", {a}).toLongLong();
    ASSERT_TRUE(Abrechnung_loeschen(t.db(), Zaehlerart::wasser(), rnrA));
    Erstellung einzeln;
    ASSERT_TRUE(
        Abrechnung_erstellen(t.db(), Zaehlerart::wasser(), Rechnungstyp::Std, a, Jahr, "01.12.2026", {}, &einzeln));
    ASSERT_NE(einzeln.rnr, 0);
    const Zaehlerrechnung r = Zaehlerrechnung_lesen(t.db(), Zaehlerart::wasser(), einzeln.rnr).value;
    EXPECT_DOUBLE_EQ(r.anteilSch, 0.14);
    EXPECT_EQ(r.grundanteil, euro(20));
    EXPECT_EQ(r.rBetrag, Currency::fromVariant(feld("SELECT RBetrag FROM WABRECHNUNG WHERE ZNr = ?", {b})));
}

TEST_F(Zaehlerlauf, GrundbetragUeber300ZaehlerGibtJedemDenselbenAnteil)
{
    {
        // The guard puts 300 gardens with meters and 900 readings into one transaction instead of
        // committing each insert.
        store::TransactionGuard tx(t.db()); // one commit for the whole association
        for (int i = 1; i <= 300; ++i)
            gartenMitZaehler(QString::number(i), {0, 1, 2});
        ASSERT_TRUE(tx.commit());
    }
    // Method o with no main consumption. The base price is raised to 1.000,00 afterwards, which is
    // allowed because no bill exists yet.
    einstellen("o", 0);
    Einstellungen e = Einstellungen_lesen(t.db(), Zaehlerart::wasser()).value;
    e.grundpreis = euro(1000);
    ASSERT_TRUE(Stammdaten_speichern(t.db(), Zaehlerart::wasser(), e));

    // 1.000,00 / 300 = 3,333…: every meter 3,33, none 3,34.
    ASSERT_TRUE(Standardabrechnung(t.db(), Zaehlerart::wasser(), Jahr, "01.12.2026", progress));
    EXPECT_EQ(test::anzahl(t.db(), "WABRECHNUNG"), 300);
    // Minimum and maximum are both 3,33, so every share is rounded alike: 300 × 3,33 = 999,00, and
    // the remaining 1,00 goes to no meter.
    EXPECT_EQ(Currency::fromVariant(feld("SELECT MIN(Grund_HWW) FROM WABRECHNUNG")), euro(3.33));
    EXPECT_EQ(Currency::fromVariant(feld("SELECT MAX(Grund_HWW) FROM WABRECHNUNG")), euro(3.33));

    // The single bills of the first and of a later meter: the same 3,33.
    for (const qint64 iz : {qint64(1), qint64(150)}) {
        // IZNr 1 and 150 are the first meter and one from the middle. Each single bill, made after
        // deleting the run's bill, still divides by all 300 meters.
        SCOPED_TRACE(iz);
        ASSERT_TRUE(Abrechnung_loeschen(t.db(), Zaehlerart::wasser(),
                                        feld("SELECT RNr FROM WABRECHNUNG WHERE ZNr = ?", {iz}).toLongLong()));
        Erstellung einzeln;
        ASSERT_TRUE(Abrechnung_erstellen(t.db(), Zaehlerart::wasser(), Rechnungstyp::Std, iz, Jahr, "01.12.2026", {},
                                         &einzeln));
        ASSERT_NE(einzeln.rnr, 0);
        EXPECT_EQ(Zaehlerrechnung_lesen(t.db(), Zaehlerart::wasser(), einzeln.rnr).value.grundanteil, euro(3.33));
    }
}

TEST_F(Zaehlerlauf, FehlenderStandUndNullsummeLassenZaehlerUnberuehrt)
{
    const qint64 a = gartenMitZaehler("1", {0, 5, 15});
    // This meter has only its start reading of 2024. With the 2025 reading missing, the run logs
    // an error and makes no bill for it.
    const qint64 ohne = f.meter(test::Fixtures::Meter::Water, f.garden("9", 1), "9", "15.10.2024", 3);
    f.lease(f.member("Ohne", "Ablesung"), "9");
    ASSERT_TRUE(Guthaben_setzen(t.db(), Zaehlerart::wasser(), ohne, euro(7)));
    einstellen("o", 0);
    ASSERT_TRUE(Standardabrechnung(t.db(), Zaehlerart::wasser(), Jahr, "01.12.2026", progress));
    EXPECT_TRUE(protokoll().contains("FEHLER: Zählerstand 2025 nicht gefunden!"));
    EXPECT_EQ(test::anzahl(t.db(), "WABRECHNUNG"), 1);
    // The skipped meter keeps its credit of 7.
    EXPECT_EQ(Currency::fromVariant(feld("SELECT Guthaben FROM WASSERZAEHLER WHERE IZNr = ?", {ohne})), euro(7));
    (void)a;

    // Method s without a computed sum refuses every bill.
    ASSERT_TRUE(Zuruecksetzen(t.db(), Zaehlerart::wasser(), Jahr, progress));
    ASSERT_TRUE(Abrechnungsverfahren_setzen(t.db(), Zaehlerart::wasser(), Jahr, "s"));
    // The sum is forced to 0 by SQL, since Schwund_berechnen would store a real one.
    ASSERT_TRUE(t.db().exec("UPDATE VERBRAUCHSABRECHNUNG SET Summenverbrauch = 0 WHERE Kennzeichen = 'w'"));
    ASSERT_TRUE(Standardabrechnung(t.db(), Zaehlerart::wasser(), Jahr, "01.12.2026", progress));
    EXPECT_TRUE(protokoll().contains("FEHLER: Summenverbrauch aller Zähler gleich Null!"));
    EXPECT_EQ(test::anzahl(t.db(), "WABRECHNUNG"), 0);
}

TEST_F(Zaehlerlauf, AbgebrochenerLaufBehaeltPortionenUndRechnetNichtDoppelt)
{
    // Meter i uses i in 2025 and 2i in 2026, so the 70 meters differ.
    for (int i = 1; i <= 70; ++i)
        gartenMitZaehler(QString::number(i), {0, double(i), double(3 * i)});
    // Method p uses the flat shrinkage of 2,50 set by einstellen.
    einstellen("p", 0);
    int gefragt = 0;
    Laufergebnis e;
    // The callback answers true, and the run cancels, only on its first call. By then 30 bills are
    // committed; the run still returns ok and sets abgebrochen.
    ASSERT_TRUE(Standardabrechnung(
        t.db(), Zaehlerart::wasser(), Jahr, "01.12.2026", progress, [&] { return ++gefragt == 1; }, &e));
    EXPECT_TRUE(e.abgebrochen);
    EXPECT_EQ(test::anzahl(t.db(), "WABRECHNUNG"), 30);
    // The cancel leaves no transaction open, so the 30 bills stay.
    EXPECT_FALSE(t.db().InTransaction());

    // The second run skips the 30 meters already billed and creates the other 40, so no meter gets
    // two bills.
    ASSERT_TRUE(Standardabrechnung(t.db(), Zaehlerart::wasser(), Jahr, "01.12.2026", progress, {}, &e));
    EXPECT_FALSE(e.abgebrochen);
    EXPECT_EQ(e.erstellt, 40);
    EXPECT_EQ(e.uebersprungen, 30);
    EXPECT_EQ(test::anzahl(t.db(), "WABRECHNUNG"), 70);
    EXPECT_EQ(feld("SELECT COUNT(DISTINCT ZNr) FROM WABRECHNUNG").toInt(), 70);
    // Both runs give every meter the same base share: 100,00 / 70 = 1,43.
    EXPECT_EQ(Currency::fromVariant(feld("SELECT MIN(Grund_HWW) FROM WABRECHNUNG")), euro(1.43));
    EXPECT_EQ(Currency::fromVariant(feld("SELECT MAX(Grund_HWW) FROM WABRECHNUNG")), euro(1.43));
    EXPECT_EQ(Currency::fromVariant(feld("SELECT MIN(Schwundpauschale) FROM WABRECHNUNG")), euro(2.5));

    // Resetting stops the same way and picks up where it stopped.
    int geloescht = 0;
    // A callback that always answers true stops the reset after its first portion of 30 bills.
    ASSERT_TRUE(Zuruecksetzen(t.db(), Zaehlerart::wasser(), Jahr, progress, &geloescht, [] { return true; }));
    EXPECT_EQ(geloescht, 30);
    EXPECT_EQ(test::anzahl(t.db(), "WABRECHNUNG"), 40);
    EXPECT_FALSE(t.db().InTransaction());
    // Without a callback the reset finishes the remaining 40.
    ASSERT_TRUE(Zuruecksetzen(t.db(), Zaehlerart::wasser(), Jahr, progress, &geloescht));
    EXPECT_EQ(geloescht, 40);
    EXPECT_EQ(test::anzahl(t.db(), "WABRECHNUNG"), 0);
}

TEST_F(Zaehlerlauf, ZuruecksetzenStelltGuthabenWiederHerUndLaesstAndereTypen)
{
    const qint64 a = gartenMitZaehler("1", {0, 5, 15});
    const qint64 b = gartenMitZaehler("2", {0, 5, 25});
    ASSERT_TRUE(Guthaben_setzen(t.db(), Zaehlerart::wasser(), a, euro(12)));
    einstellen("o", 0);
    // b's first bill of the year is an intermediate one.
    ASSERT_TRUE(t.db().exec("INSERT INTO WABRECHNUNG (ZNr, Jahr, RTyp, Guthaben) VALUES (?, ?, 'ZwV', 0)", {b, Jahr}));
    ASSERT_TRUE(Standardabrechnung(t.db(), Zaehlerart::wasser(), Jahr, "01.12.2026", progress));
    EXPECT_EQ(test::anzahl(t.db(), "WABRECHNUNG"), 2);
    // a's credit changes with its bill, and the reset has to undo that change.
    EXPECT_NE(Currency::fromVariant(feld("SELECT Guthaben FROM WASSERZAEHLER WHERE IZNr = ?", {a})), euro(12));

    int geloescht = 0;
    ASSERT_TRUE(Zuruecksetzen(t.db(), Zaehlerart::wasser(), Jahr, progress, &geloescht));
    // Only a's standard bill is deleted; the reset restores the credit of 12 and leaves b's
    // intermediate bill.
    EXPECT_EQ(geloescht, 1);
    EXPECT_EQ(Currency::fromVariant(feld("SELECT Guthaben FROM WASSERZAEHLER WHERE IZNr = ?", {a})), euro(12));
    EXPECT_EQ(test::anzahl(t.db(), "WABRECHNUNG", "RTyp = 'ZwV'"), 1);
    EXPECT_EQ(test::anzahl(t.db(), "WABRECHNUNG", "RTyp = 'Std'"), 0);
    // The log line starts with a's normalised meter number, "00000000001 " for "1", followed by ":
    // ".
    EXPECT_EQ(protokoll(), QStringList{"00000000001 : Abrechnung gelöscht."});
}

TEST_F(Zaehlerlauf, LaeufeLassenDieRechnungenDerErstelltenJahresrechnungen)
{
    const Zaehlerart &w = Zaehlerart::wasser();
    const qint64 a = gartenMitZaehler("1", {0, 5, 15});
    einstellen("o", 0);
    ASSERT_TRUE(Standardabrechnung(t.db(), w, Jahr, "01.12.2026", progress));
    const qint64 b = gartenMitZaehler("2", {0, 5, 25}); // still without a bill
    const Currency guthabenA = Currency::fromVariant(feld("SELECT Guthaben FROM WASSERZAEHLER WHERE IZNr = ?", {a}));

    // The year's invoices are created and carry the bill of meter a.
    f.programStatus(Jahr, Jahr, Jahr, Jahr);
    // With Jahr as the last status argument, both run and reset are refused with
    // Anzeigemodus_text, and nothing changes: a keeps its one bill and its credit, and no
    // transaction stays open.
    const store::Result lauf = Standardabrechnung(t.db(), w, Jahr, "01.12.2026", progress);
    EXPECT_FALSE(lauf.ok);
    EXPECT_EQ(lauf.message, Anzeigemodus_text());
    const store::Result zurueck = Zuruecksetzen(t.db(), w, Jahr, progress);
    EXPECT_FALSE(zurueck.ok);
    EXPECT_EQ(zurueck.message, Anzeigemodus_text());
    EXPECT_EQ(test::anzahl(t.db(), "WABRECHNUNG"), 1);
    EXPECT_EQ(test::anzahl(t.db(), "WABRECHNUNG", "ZNr = ?", {a}), 1);
    EXPECT_EQ(Currency::fromVariant(feld("SELECT Guthaben FROM WASSERZAEHLER WHERE IZNr = ?", {a})), guthabenA);
    EXPECT_FALSE(t.db().InTransaction());

    // Invoices of the year before do not hold this year's bills.
    f.programStatus(Jahr, Jahr, Jahr, Jahr - 1);
    // With Jahr − 1 as the last argument the run goes ahead and bills b; the reset then deletes
    // both bills.
    ASSERT_TRUE(Standardabrechnung(t.db(), w, Jahr, "01.12.2026", progress));
    EXPECT_EQ(test::anzahl(t.db(), "WABRECHNUNG", "ZNr = ?", {b}), 1);
    int geloescht = 0;
    ASSERT_TRUE(Zuruecksetzen(t.db(), w, Jahr, progress, &geloescht));
    EXPECT_EQ(geloescht, 2);
}

TEST_F(Zaehlerlauf, StromIstDerZwillingMitEigenenTabellenUndFeldern)
{
    // The electricity meter reads 100, 600 and 1100, so its 2026 consumption is 500.
    const qint64 s = gartenMitZaehler("1", {100, 600, 1100}, Zaehlerart::strom());
    einstellen("o", 0, Zaehlerart::strom());
    ASSERT_TRUE(Standardabrechnung(t.db(), Zaehlerart::strom(), Jahr, "01.12.2026", progress));
    EXPECT_EQ(test::anzahl(t.db(), "WABRECHNUNG"), 0);
    // Electricity bills go to SABRECHNUNG with KwhPreis and Grund_HEW. The single meter takes the
    // whole base of 100,00.
    EXPECT_EQ(Currency::fromVariant(feld("SELECT KwhPreis FROM SABRECHNUNG WHERE ZNr = ?", {s})), euro(1.5));
    EXPECT_EQ(Currency::fromVariant(feld("SELECT Grund_HEW FROM SABRECHNUNG WHERE ZNr = ?", {s})), euro(100));
    EXPECT_TRUE(feld("SELECT Bezeichnung FROM SABRECHNUNG").toString().startsWith("Stromabrechnung 2026/"));
}

TEST_F(Zaehlerlauf, VerbrauchPruefenWarntAusserhalbVon80Bis120Prozent)
{
    gartenMitZaehler("1", {0, 10, 20});                                            // 100 %
    gartenMitZaehler("2", {0, 10, 25});                                            // 150 %
    gartenMitZaehler("3", {5, 5, 9});                                              // previous year 0
    // A meter with only a start reading in 2026 has no consumption. The log reports it separately,
    // not as a warning.
    f.meter(test::Fixtures::Meter::Water, f.garden("4", 1), "4", "15.10.2026", 1); // no consumption
    ASSERT_TRUE(Abrechnungszeitraum_festlegen(t.db(), Zaehlerart::wasser(), Jahr, true));
    ASSERT_TRUE(Verbrauch_Pruefen(t.db(), Zaehlerart::wasser(), Jahr, QDate(2026, 12, 1)));
    const QStringList p = protokoll();
    EXPECT_EQ(p.first(), "Prüfprotokoll Verbrauch 2026 erstellt am 01.12.2026");
    EXPECT_EQ(p.filter("WARNUNG").size(), 2);
    // 15 against 10 gives 150 %. The meter whose 2025 consumption was 0 is reported as 0,00 %, and
    // the equal consumption of garden 1 gives no warning.
    EXPECT_TRUE(p.filter("WARNUNG: Verbrauch 150,00 % des Vorjahres").size() == 1);
    EXPECT_TRUE(p.filter("WARNUNG: Verbrauch 0,00 % des Vorjahres").size() == 1);
    EXPECT_TRUE(p.filter(" : Kein Verbrauch für 2026 vorhanden").size() == 1);
    EXPECT_EQ(p.last(), "Meldungen: 1");
}

// ---- register and readings ---------------------------------------------------------

TEST(ZNr_normieren, ZiffernSortierenNumerischUndEinBuchstabeBleibt)
{
    const struct
    {
        const char *eingabe, *zbez, *znr;
    } faelle[] = {
        {"12", "12", "00000000012 "},
        {"12AB", "12A", "00000000012A"},
        {"7", "7", "00000000007 "},
        {" 7 ", "7", "00000000007 "},
        {"7 ", "7", "00000000007 "},
        {"1 2", "12", "00000000012 "},
        {"", "", ""},
        {"123456789012", "123456789012", ""},
    };
    // Digits are padded to eleven places, followed by one letter or a blank. Blanks are dropped,
    // and letters after the first are cut: "12AB" gives "00000000012A" and zbez "12A". Twelve
    // digits give an empty number, while zbez keeps the input.
    for (const auto &f : faelle) {
        QString zbez;
        EXPECT_EQ(ZNr_normieren(f.eingabe, &zbez), f.znr) << f.eingabe;
        EXPECT_EQ(zbez, f.zbez) << f.eingabe;
    }
}

TEST_F(Zaehlerlauf, NeuerZaehlerPrueftNummerDatumStandUndGarten)
{
    const Zaehlerart &w = Zaehlerart::wasser();
    f.garden("1", 1);
    f.garden("2", 1);
    const QDate heute = t.context().today();
    // The fields are number, garden, reading date, start reading, an empty value and price
    // category 1.
    NeuerZaehler z{"7 ", "1", "01.03.2026", 10.0, {}, 1};
    qint64 iz = 0;
    ASSERT_TRUE(Zaehler_anlegen(t.db(), w, z, heute, &iz));
    // "7 " is stored normalised, so the later " 7" counts as the same number.
    EXPECT_EQ(feld("SELECT ZNr FROM WASSERZAEHLER WHERE IZNr = ?", {iz}).toString(), "00000000007 ");
    // Creating the meter sets the garden's Wasserzaehler flag and the meter count. The start
    // reading yields no consumption row.
    EXPECT_EQ(feld("SELECT Wasserzaehler FROM GARTEN WHERE GNr = '1'").toInt(), 1);
    EXPECT_EQ(feld("SELECT Anzahl_Zaehler FROM VERBRAUCHSABRECHNUNG WHERE Kennzeichen = 'w'").toInt(), 1);
    EXPECT_EQ(test::anzahl(t.db(), "WVERBRAUCH"), 0);

    const struct
    {
        NeuerZaehler z;
        const char *meldung, *feld;
    } falsch[] = {
        {{" 7", "2", "01.03.2026", 1.0, {}, 1}, "Zählernummer bereits vorhanden!", "ZBez"},
        {{"", "2", "01.03.2026", 1.0, {}, 1}, "Bitte eine Zählernummer eingeben!", "ZBez"},
        {{"8", "2", "", 1.0, {}, 1}, "Bitte ein Ablesedatum eingeben!", "Ablesedatum"},
        {{"8", "2", "02.12.2026", 1.0, {}, 1}, "Ablesedatum darf nicht in der Zukunft liegen!", "Ablesedatum"},
        {{"8", "2", "01.03.2026", std::nullopt, {}, 1}, "Bitte einen Anfangszählerstand eingeben!", "Stand"},
        {{"8", "2", "01.03.2026", -1.0, {}, 1}, "Zählerstand muß größer oder gleich Null sein!", "Stand"},
        {{"8", "", "01.03.2026", 1.0, {}, 1}, "Zähler muß einem Garten zugeordnet werden!", "GNr"},
        {{"8", "1", "01.03.2026", 1.0, {}, 1}, "bereits ein Wasserzähler", "GNr"},
        {{"8", "2", "01.03.2026", 1.0, {}, 4}, "Preiskategorie", "VPreis"},
    };
    // Each bad meter must fail with its message and must name the field at fault. The counts after
    // the loop show that none of them was stored. 02.12.2026 is one day after the fixed today.
    for (const auto &fa : falsch) {
        const store::Result r = Zaehler_anlegen(t.db(), w, fa.z, heute);
        EXPECT_FALSE(r.ok) << fa.meldung;
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(fa.meldung))) << r.message.toStdString();
        EXPECT_EQ(r.field, fa.feld) << fa.meldung;
    }
    EXPECT_EQ(test::anzahl(t.db(), "WASSERZAEHLER"), 1);
    EXPECT_EQ(test::anzahl(t.db(), "WZAEHLERSTAND"), 1);

    // A deleted meter frees its number and its garden.
    ASSERT_TRUE(Zaehler_loeschen(t.db(), w, iz, Jahr));
    EXPECT_EQ(feld("SELECT Wasserzaehler FROM GARTEN WHERE GNr = '1'").toInt(), 0);
    // After deletion, number 7 and garden 1 are free again, here with price category 2.
    EXPECT_TRUE(Zaehler_anlegen(t.db(), w, {"7", "1", "01.03.2026", 1.0, {}, 2}, heute));
}

TEST_F(Zaehlerlauf, AblesungenWerdenGeprueftUndErzeugenVerbrauch)
{
    const Zaehlerart &w = Zaehlerart::wasser();
    f.garden("1", 1);
    qint64 iz = 0;
    // The start reading of 100 on 01.03.2024 already counts as the yearly reading for 2024, as the
    // first bad case shows.
    ASSERT_TRUE(Zaehler_anlegen(t.db(), w, {"1", "1", "01.03.2024", 100.0, {}, 1}, t.context().today(), &iz));
    const QDate heute = t.context().today();
    const auto erfassen = [&](const char *datum, const char *art, std::optional<double> stand) {
        return Zaehlerstand_erfassen(t.db(), w, iz, {QString::fromLatin1(datum), QString::fromLatin1(art), stand},
                                     heute);
    };
    const struct
    {
        const char *datum, *art;
        std::optional<double> stand;
        const char *meldung;
    } falsch[] = {
        {"01.10.2024", "j", 120.0, "Jährliche Ablesung für dieses Jahr bereits erfolgt!"},
        {"01.01.2024", "j", 120.0, "Ablesetermin muß nach dem Datum der letzten Ablesung liegen!"},
        {"01.01.2027", "j", 120.0, "Ablesetermin kann nicht in der Zukunft liegen!"},
        {"01.10.2026", "j", 120.0, "Der Ablesetermin muß im Kalenderjahr nach dem letzten Ablesetermin liegen!\n\r Es"},
        {"01.10.2026", "z", 120.0, "Es fehlt ein jährlicher Ablesetermin."},
        {"01.10.2025", "j", 99.0, "Der Zählerstand muß größer oder gleich der letzten Ablesung sein!"},
        {"01.10.2025", "j", std::nullopt, "Bitte einen Zählerstand eingeben!"},
        {"", "j", 120.0, "Bitte ein Datum eingeben!"},
    };
    // The cases are: a second yearly reading in 2024, a date before the last reading, a future
    // date, skipping 2025, an intermediate reading in 2026 while the 2025 yearly one is missing, a
    // reading below 100, no reading, and no date. Only the start of each message is compared.
    for (const auto &fa : falsch) {
        const store::Result r = erfassen(fa.datum, fa.art, fa.stand);
        EXPECT_FALSE(r.ok) << fa.meldung;
        EXPECT_TRUE(r.message.startsWith(QString::fromUtf8(fa.meldung))) << r.message.toStdString();
    }
    // After all refusals the start reading is still the only row.
    EXPECT_EQ(test::anzahl(t.db(), "WZAEHLERSTAND"), 1);

    ASSERT_TRUE(erfassen("01.06.2025", "z", 110.0));
    // A second intermediate reading in the same year is refused.
    EXPECT_EQ(erfassen("01.07.2025", "z", 111.0).message, "Zwischenablesung bereits erfolgt!");
    // Equal readings are allowed; the consumption runs from yearly to yearly reading.
    ASSERT_TRUE(erfassen("01.10.2025", "j", 140.5));
    ASSERT_TRUE(erfassen("01.10.2026", "j", 140.5));
    EXPECT_EQ(test::anzahl(t.db(), "WVERBRAUCH"), 2);
    // The 2025 consumption is 140,5 − 100 = 40,5, taken from the start reading and not from the
    // intermediate 110.
    EXPECT_DOUBLE_EQ(feld("SELECT Verbrauch FROM WVERBRAUCH WHERE Jahr = 2025").toDouble(), 40.5);
    EXPECT_DOUBLE_EQ(feld("SELECT Verbrauch FROM WVERBRAUCH WHERE Jahr = 2026").toDouble(), 0);

    // Deleting the last yearly reading takes its consumption row with it.
    ASSERT_TRUE(Zaehlerstand_loeschen(t.db(), w, iz));
    // The delete takes the newest reading, the 2026 yearly one, and its consumption row; the
    // start, intermediate and 2025 yearly readings remain.
    EXPECT_EQ(test::anzahl(t.db(), "WVERBRAUCH"), 1);
    EXPECT_EQ(test::anzahl(t.db(), "WZAEHLERSTAND"), 3);
    // A reading that a bill uses stays.
    const qint64 letzte = feld("SELECT MAX(ENr) FROM WZAEHLERSTAND").toLongLong();
    // MAX(ENr) is now the 2025 yearly reading. A bill that references it in Stand_Neu blocks its
    // deletion.
    ASSERT_TRUE(
        t.db().exec("INSERT INTO WABRECHNUNG (ZNr, Jahr, RTyp, Stand_Neu) VALUES (?, 2025, 'Std', ?)", {iz, letzte}));
    EXPECT_EQ(Zaehlerstand_loeschen(t.db(), w, iz).message,
              "Zählerstand bereits in Abrechnung verwendet, Löschen nicht möglich!");
    ASSERT_TRUE(t.db().exec("DELETE FROM WABRECHNUNG"));
    // With the bills gone, the 2025 yearly and the intermediate reading are deleted one after the
    // other. The start reading cannot be deleted.
    ASSERT_TRUE(Zaehlerstand_loeschen(t.db(), w, iz));
    ASSERT_TRUE(Zaehlerstand_loeschen(t.db(), w, iz));
    EXPECT_EQ(Zaehlerstand_loeschen(t.db(), w, iz).message, "Anfangszählerstand: Löschen nicht möglich!");
}

TEST_F(Zaehlerlauf, ZwischenablesungAmTagDerLetztenAblesungGiltEinenTagDavorNicht)
{
    const Zaehlerart &w = Zaehlerart::wasser();
    f.garden("1", 1);
    qint64 iz = 0;
    ASSERT_TRUE(Zaehler_anlegen(t.db(), w, {"1", "1", "15.10.2025", 100.0, {}, 1}, t.context().today(), &iz));
    // A date one day before the last reading is refused on the date field; the same day is
    // accepted for an intermediate reading.
    const store::Result davor = Zaehlerstand_erfassen(t.db(), w, iz, {"14.10.2025", "z", 110.0}, t.context().today());
    EXPECT_EQ(davor.message, "Ablesetermin muß nach dem Datum der letzten Ablesung liegen!");
    EXPECT_EQ(davor.field, "Ablesedatum");
    EXPECT_TRUE(Zaehlerstand_erfassen(t.db(), w, iz, {"15.10.2025", "z", 110.0}, t.context().today()));
    EXPECT_EQ(test::anzahl(t.db(), "WZAEHLERSTAND", "Art = 'z' AND Ablesedatum = '15.10.2025'"), 1);
}

TEST_F(Zaehlerlauf, VerfahrenUndZeitraumSindMitDerErstenRechnungFest)
{
    const Zaehlerart &w = Zaehlerart::wasser();
    gartenMitZaehler("1", {0, 5, 15});
    einstellen("o", 0);
    // With true the period's zaehler2 is Jahr; with false zaehler1 becomes Jahr − 2.
    EXPECT_EQ(Zeitraum_lesen(t.db(), w, Jahr).value.zaehler2, Jahr);
    ASSERT_TRUE(Abrechnungszeitraum_festlegen(t.db(), w, Jahr, false));
    EXPECT_EQ(Zeitraum_lesen(t.db(), w, Jahr).value.zaehler1, Jahr - 2);
    ASSERT_TRUE(Standardabrechnung(t.db(), w, Jahr, "01.12.2026", progress));
    // Once a bill exists, the period, the method and the settings are refused. The negative main
    // consumption is refused because of its value.
    EXPECT_EQ(Abrechnungszeitraum_festlegen(t.db(), w, Jahr, true).message,
              "Es sind bereits Abrechnungen vorhanden, keine Änderung möglich!");
    EXPECT_FALSE(Abrechnungsverfahren_setzen(t.db(), w, Jahr, "s"));
    EXPECT_EQ(Hauptverbrauch_setzen(t.db(), w, -1).message, "Verbrauch muß größer oder gleich Null sein!");
    Einstellungen e = Einstellungen_lesen(t.db(), w).value;
    e.vorausPauschale = euro(5);
    EXPECT_FALSE(Stammdaten_speichern(t.db(), w, e));
}

} // namespace

namespace {

TEST(Zaehlereinstellungen, UnplausibleWerteWerdenMitMeldungAbgelehntUndNichtGespeichert)
{
    test::TestDatabase t;
    const Zaehlerart &w = Zaehlerart::wasser();
    struct Fall
    {
        // Each case changes one field of the stored settings, expects its message and field name,
        // and checks that the stored values did not change.
        std::function<void(Einstellungen &)> setzen;
        const char *feld;
        const char *meldung;
    };
    const Fall faelle[] = {
        {[](Einstellungen &e) { e.grundpreis = euro(-10); }, "Grundpreis", "Der Grundbetrag darf nicht negativ sein."},
        {[](Einstellungen &e) { e.vpreis[0] = euro(-1.5); }, "VPreis1", "Der Preis darf nicht negativ sein."},
        {[](Einstellungen &e) { e.vpreis[2] = euro(-0.01); }, "VPreis3", "Der Preis darf nicht negativ sein."},
        {[](Einstellungen &e) { e.mehrwertsteuersatz = 150; }, "Mehrwertsteuersatz", "Der Steuersatz kann höchstens 100 % betragen."},
        {[](Einstellungen &e) { e.mehrwertsteuersatz = 19.12345; }, "Mehrwertsteuersatz", "Der Steuersatz hat höchstens zwei Nachkommastellen."},
        {[](Einstellungen &e) {
             // The flat advance is cleared so that only the percent is checked; the accepted save
             // below does the same with 100 %.
             e.vorausPauschale = {};
             e.vorausProzent = 101;
         },
         "VorausProzent", "Die Vorauszahlung kann höchstens 100 % betragen."},
    };
    // Read once; each case starts from a copy of these stored values.
    const Einstellungen vorher = Einstellungen_lesen(t.db(), w).value;
    for (const Fall &f : faelle) {
        Einstellungen e = vorher;
        f.setzen(e);
        const store::Result r = Stammdaten_speichern(t.db(), w, e);
        EXPECT_EQ(r.field, QString::fromLatin1(f.feld)) << f.meldung;
        EXPECT_EQ(r.message, QString::fromUtf8(f.meldung));
        const Einstellungen nachher = Einstellungen_lesen(t.db(), w).value;
        EXPECT_EQ(nachher.grundpreis, vorher.grundpreis);
        EXPECT_EQ(nachher.vpreis[0], vorher.vpreis[0]);
        EXPECT_EQ(nachher.mehrwertsteuersatz, vorher.mehrwertsteuersatz);
        EXPECT_EQ(nachher.vorausProzent, vorher.vorausProzent);
    }
    Einstellungen e = vorher;
    e.mehrwertsteuersatz = 19;
    e.vorausPauschale = {};
    e.vorausProzent = 100;
    // 19 % tax and 100 % advance are accepted.
    EXPECT_TRUE(Stammdaten_speichern(t.db(), w, e));
}

TEST(Stromabrechnung_aufruesten, AlteFeldnamenWerdenUmbenanntUndBleibenErhalten)
{
    test::TestDatabase t;
    // Builds an old folder by giving SABRECHNUNG the water column names.
    ASSERT_TRUE(t.db().exec("ALTER TABLE SABRECHNUNG RENAME COLUMN KwhPreis TO CbmPreis"));
    ASSERT_TRUE(t.db().exec("ALTER TABLE SABRECHNUNG RENAME COLUMN Grund_HEW TO Grund_HWW"));
    ASSERT_TRUE(t.db().exec("INSERT INTO SABRECHNUNG (ZNr, CbmPreis, Grund_HWW) VALUES (1, 5, 6)"));
    ASSERT_TRUE(Stromabrechnung_aufruesten(t.db()));
    // Both renamed columns keep their values: 5 + 6 = 11.
    EXPECT_EQ(t.db().read("SELECT KwhPreis + Grund_HEW FROM SABRECHNUNG").value.toInt(), 11);
    // A second upgrade on columns that are already renamed must also succeed.
    ASSERT_TRUE(Stromabrechnung_aufruesten(t.db()));
}

// A folder that got the new fields empty beside the old ones: bills written
// before keep their amounts, now in the new fields; one written afterwards
// keeps its own. The old fields go once nothing is left only in them.
TEST(Stromabrechnung_aufruesten, NeueFelderNebenDenAltenUebernehmenDieAltenBetraege)
{
    struct Fall
    {
        const char *name;
        const char *zeilen; // ZNr, CbmPreis, Grund_HWW, KwhPreis, Grund_HEW
        const char *erwartet;
        bool alteFelderBleiben;
    };
    // In "InBeidenVerschieden" the new field's 9 wins over the old 5. CbmPreis stays because 5 is
    // held only there, while Grund_HWW goes because its 6 equals Grund_HEW.
    const Fall faelle[] = {
        {"VorherUndNachher", "(1, 5, 6, NULL, NULL), (2, NULL, NULL, 7, 8)", "1:5/6 2:7/8", false},
        {"NurVorher", "(1, 5, 6, NULL, NULL)", "1:5/6", false},
        {"InBeidenVerschieden", "(1, 5, 6, 9, 6)", "1:9/6", true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        test::TestDatabase t;
        store::Database &db = t.db();
        // The old columns are added beside the new ones, which the test database already has.
        ASSERT_TRUE(db.exec("ALTER TABLE SABRECHNUNG ADD COLUMN CbmPreis INTEGER"));
        ASSERT_TRUE(db.exec("ALTER TABLE SABRECHNUNG ADD COLUMN Grund_HWW INTEGER"));
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO SABRECHNUNG (ZNr, CbmPreis, Grund_HWW, KwhPreis, Grund_HEW) "
                                           "VALUES %1")
                                .arg(QLatin1String(f.zeilen))));
        ASSERT_TRUE(Stromabrechnung_aufruesten(db));
        QSqlQuery q = db.prepare("SELECT ZNr, KwhPreis, Grund_HEW FROM SABRECHNUNG ORDER BY ZNr");
        ASSERT_TRUE(db.exec(q));
        QStringList l;
        while (q.next())
            l << QStringLiteral("%1:%2/%3").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt());
        EXPECT_EQ(l.join(' '), QString::fromLatin1(f.erwartet));
        // store::Spalten lists the table's columns after the upgrade.
        const QStringList spalten = store::Spalten(db, "SABRECHNUNG").value;
        EXPECT_EQ(spalten.contains("CbmPreis"), f.alteFelderBleiben);
        EXPECT_FALSE(spalten.contains("Grund_HWW"));
    }
}

} // namespace

#include "billing/Zaehlerpruefung.h"

namespace {

TEST_F(Zaehlerlauf, PruefungenNennenFehlendeStaendeGaertenUndPaechter)
{
    gartenMitZaehler("1", {0, 5, 15});
    const QString ohnePaechter = f.garden("2", 1);
    // Garden 2 gets a meter with only a 2024 start reading and no tenant, so it shows up in two of
    // the checks below.
    f.meter(test::Fixtures::Meter::Water, ohnePaechter, "2", "15.10.2024", 1);
    f.garden("3", 1);
    ASSERT_TRUE(t.db().exec("UPDATE GARTEN SET Wasserzaehler = 1 WHERE GNr = '3'")); // a stale flag

    // For 2025 only garden 2's meter lacks a reading, so exactly one is reported.
    ASSERT_TRUE(Zaehlerstaende_Pruefen(t.db(), Zaehlerart::wasser(), 2025, QDate(2026, 12, 1)));
    EXPECT_EQ(protokoll().last(), "Fehlende Zählerstände: 1");
    // The garden, colony and meter fields of the line are right-aligned in fixed widths.
    EXPECT_TRUE(protokoll().filter("           2/         1/          2 : Zählerstand nicht vorhanden").size() == 1);

    ASSERT_TRUE(Gartenzuordnung_Pruefen(t.db(), Zaehlerart::wasser(), QDate(2026, 12, 1)));
    // Garden 3 carries the meter flag but has no meter.
    EXPECT_TRUE(protokoll().contains("Garten Nr. 3: Kein Wasserzähler zugeordnet."));
    EXPECT_EQ(protokoll().last(), "Gärten ohne Zaehlerzuordnung: 1");

    ASSERT_TRUE(Paechterzuordnung_Pruefen(t.db(), Zaehlerart::wasser(), QDate(2026, 12, 1)));
    // Garden 2's meter belongs to a garden without a tenant.
    EXPECT_TRUE(protokoll().contains("2/2   : Kein Pächter zugeordnet"));
    EXPECT_EQ(protokoll().last(), "Fehlende Pächterzuordnungen: 1");
}

} // namespace
