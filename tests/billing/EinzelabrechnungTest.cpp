#include "billing/Einzelabrechnung.h"
#include "billing/Zaehlerabrechnung.h"
#include "billing/Zaehlerpruefung.h"

#include "support/Fixtures.h"
#include "support/Lesen.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace zelo;
using namespace zelo::billing;
using store::Currency;

namespace {

constexpr int Jahr = 2026;
using T = Rechnungstyp;

Currency euro(double v)
{
    return Currency::fromDouble(v);
}

// One garden with a water meter whose tenant changes in the business year
// 2026 (period 2025 → 2026). Settings: base amount 100,00 (one meter, so the
// whole of it), 2,00 per m³, 7 % tax, 50 % advance. The meter carries a credit
// of 30,00 from last year and a free item of 5,00.
class Paechterwechsel : public ::testing::Test
{
protected:
    Paechterwechsel()
    {
        t.setToday(QDate(Jahr, 11, 20));
        f.programStatus(Jahr, Jahr, Jahr, Jahr - 1);
        f.colony(1, "Am Bach");
        vorgaenger = f.member("Alt", "Anna");
        nachfolger = f.member("Neu", "Nils", "a");
        f.lease(vorgaenger, f.garden("7", 1));
        iz = f.meter(test::Fixtures::Meter::Water, "7", "7", "15.10.2024", 40);
        EXPECT_TRUE(Abrechnungsverfahren_setzen(t.db(), w, Jahr, "o"));
        Einstellungen e = Einstellungen_lesen(t.db(), w).value;
        e.grundpreis = euro(100);
        e.vpreis[0] = euro(2);
        e.mehrwertsteuersatz = 7;
        e.vorausProzent = 50;
        EXPECT_TRUE(Stammdaten_speichern(t.db(), w, e));
        EXPECT_TRUE(Abrechnungszeitraum_festlegen(t.db(), w, Jahr, true));
        EXPECT_TRUE(Guthaben_setzen(t.db(), w, iz, euro(30)));
        EXPECT_TRUE(Freie_Posten_setzen(t.db(), w, iz, "Zählermiete", euro(5), {}, {}));
    }

    qint64 ablesen(const char *datum, double stand, const char *art = "j")
    {
        return f.reading(test::Fixtures::Meter::Water, iz, QString::fromLatin1(datum), stand, QString::fromLatin1(art));
    }

    void wechseln() { ASSERT_TRUE(t.db().exec("UPDATE PAECHTER SET MNr = ? WHERE GNr = '7'", {nachfolger})); }

    // Creates the bill; the protocol's last line when none was made.
    Erstellung erstellen(T typ, bool jaZurFrage = true)
    {
        Erstellung e;
        const store::Result r = Abrechnung_erstellen(
            t.db(), w, typ, iz, Jahr, "20.11.2026", [&](const QString &) { return jaZurFrage; }, &e);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        return e;
    }

    Zaehlerrechnung rechnung(qint64 rnr) { return Zaehlerrechnung_lesen(t.db(), w, rnr).value; }
    Currency guthaben() { return Currency::fromVariant(test::wert(t.db(), "SELECT Guthaben FROM WASSERZAEHLER")); }

    QStringList protokoll()
    {
        QStringList zeilen;
        QSqlQuery q = t.db().prepare("SELECT Text FROM PROTOKOLL ORDER BY Nr");
        t.db().exec(q);
        while (q.next())
            zeilen << q.value(0).toString();
        return zeilen;
    }

    const Zaehlerart &w = Zaehlerart::wasser();
    test::TestDatabase t;
    test::Fixtures f{t.db()};
    qint64 vorgaenger = 0, nachfolger = 0, iz = 0;
};

TEST_F(Paechterwechsel, OhneZwischenablesungTeilenEndUndErstabrechnungDieStandardabrechnung)
{
    ablesen("15.10.2025", 100);
    ablesen("15.10.2026", 150);
    // The whole year for comparison: 50 m³ × 2,00 = 100,00 + base 100,00 =
    // 200,00; 7 % = 14,00; gross 214,00; advance 107,00; 214 + 107 - 30 + 5.
    const Erstellung std = erstellen(T::Std);
    ASSERT_NE(std.rnr, 0);
    const Zaehlerrechnung s = rechnung(std.rnr);
    EXPECT_EQ(s.rBetrag, euro(296));
    ASSERT_TRUE(Abrechnung_loeschen(t.db(), w, std.rnr));
    EXPECT_EQ(guthaben(), euro(30));

    // The predecessor's final bill: the whole year, no advance.
    const Erstellung end = erstellen(T::End);
    ASSERT_NE(end.rnr, 0);
    const Zaehlerrechnung e = rechnung(end.rnr);
    EXPECT_EQ(e.pnr, vorgaenger);
    EXPECT_EQ(e.bezeichnung, "Wasserendabrechnung 2026/7/7");
    EXPECT_EQ(e.bruttoBetrag, euro(214));
    EXPECT_EQ(e.voraus, Currency());
    EXPECT_EQ(e.rBetrag, euro(189)); // 214 - 30 + 5
    EXPECT_EQ(guthaben(), Currency());

    // The successor pays the advance and the free item only.
    wechseln();
    const Erstellung eoz = erstellen(T::EoZ);
    ASSERT_NE(eoz.rnr, 0);
    const Zaehlerrechnung n = rechnung(eoz.rnr);
    EXPECT_EQ(n.pnr, nachfolger);
    EXPECT_EQ(n.bezeichnung, "Wasserabrechnung 2026/7/7");
    EXPECT_EQ(n.voraus, euro(107));
    EXPECT_EQ(n.bruttoBetrag, Currency());
    EXPECT_EQ(n.guthaben, Currency());
    EXPECT_DOUBLE_EQ(n.verbrauch, 0);
    EXPECT_EQ(n.rBetrag, euro(112));
    EXPECT_EQ(guthaben(), euro(107));
    // Together they are the whole year's bill, with the free item charged to both.
    EXPECT_EQ(e.rBetrag + n.rBetrag, s.rBetrag + euro(5));
    EXPECT_EQ(protokoll().first(), "Protokoll Erstabrechnung o. Z.: 7/7/2026/Neu, Nils");
}

TEST_F(Paechterwechsel, MitZwischenablesungErgebenVorgaengerUndNachfolgerDasGanzeJahr)
{
    ablesen("15.10.2025", 100);
    ablesen("15.04.2026", 130, "z"); // 182 days after the yearly reading

    // Predecessor up to the change: 30 m³ = 60,00; base 100 × 182 / 365 =
    // 49,86; net 109,86; tax 7,69; gross 117,55; no advance; 117,55 - 30 + 5.
    const Erstellung zwv = erstellen(T::ZwV);
    ASSERT_NE(zwv.rnr, 0);
    const Zaehlerrechnung v = rechnung(zwv.rnr);
    EXPECT_EQ(v.verbrTage, 182);
    EXPECT_EQ(v.grundanteil, euro(49.86));
    EXPECT_EQ(v.bruttoBetrag, euro(117.55));
    EXPECT_EQ(v.voraus, Currency());
    EXPECT_EQ(v.rBetrag, euro(92.55));
    EXPECT_EQ(v.bezeichnung, "Wasserendabrechnung 2026/7/7");
    EXPECT_EQ(guthaben(), Currency());

    // Successor's advance for the 183 days left: 50 % of 117,55 / 182 × 183.
    wechseln();
    const Erstellung zwn = erstellen(T::ZwN);
    ASSERT_NE(zwn.rnr, 0);
    const Zaehlerrechnung a = rechnung(zwn.rnr);
    EXPECT_EQ(a.pnr, nachfolger);
    EXPECT_EQ(a.verbrTage, 183);
    EXPECT_EQ(a.voraus, euro(59.10));
    EXPECT_EQ(a.bruttoBetrag, Currency());
    EXPECT_EQ(a.rBetrag, euro(64.10));
    EXPECT_EQ(guthaben(), euro(59.10));

    // After the yearly reading: 20 m³ = 40,00; base 100 × 183 / 365 = 50,14;
    // net 90,14; tax 6,31; gross 96,45; a year's advance 50 % × 365 / 183 ×
    // 96,45 = 96,19; the successor's advance of 59,10 is set off.
    ablesen("15.10.2026", 150);
    const Erstellung emz = erstellen(T::EmZ);
    ASSERT_NE(emz.rnr, 0);
    const Zaehlerrechnung n = rechnung(emz.rnr);
    EXPECT_EQ(n.verbrTage, 183);
    EXPECT_EQ(n.datumAlt, "15.04.2026");
    EXPECT_EQ(n.grundanteil, euro(50.14));
    EXPECT_EQ(n.bruttoBetrag, euro(96.45));
    EXPECT_EQ(n.voraus, euro(96.19));
    EXPECT_EQ(n.guthaben, euro(59.10));
    EXPECT_EQ(n.rBetrag, euro(138.54));
    EXPECT_EQ(guthaben(), euro(96.19));

    // The two tenants' consumption, base shares, tax and gross are the whole year's.
    Rechnungsgrundlage g;
    g.verfahren = "o";
    g.verbrauch = 5000;
    g.preis = euro(2);
    g.grundanteil = euro(100);
    g.steuersatz = 7;
    const Rechnungsbetraege jahr = Rechnung_berechnen(g);
    EXPECT_DOUBLE_EQ(v.verbrauch + n.verbrauch, 50);
    EXPECT_EQ(v.grundanteil + n.grundanteil, euro(100));
    EXPECT_EQ(v.anteilSteuer + n.anteilSteuer, jahr.anteilSteuer);
    EXPECT_EQ(v.bruttoBetrag + n.bruttoBetrag, jahr.bruttoBetrag);
}

TEST_F(Paechterwechsel, SchwundAnteilNurImJahresteilUndNurWennPositiv)
{
    ablesen("15.10.2025", 100);
    ablesen("15.04.2026", 130, "z");
    ablesen("15.10.2026", 150);
    // Method s: the meters used 50 m³ in 2026, the main meter 60.
    ASSERT_TRUE(t.db().exec("UPDATE VERBRAUCHSABRECHNUNG SET Abrechnungsverfahren = 's', Hauptverbrauch = 60, "
                            "Summenverbrauch = 50, Schwund = 10 WHERE Kennzeichen = 'w'"));
    ASSERT_TRUE(t.db().exec("INSERT INTO WVERBRAUCH (ZNr, ZNrSort, Jahr, Verbrauch) VALUES (?, '7', 2026, 50)", {iz}));
    // Up to the change no share: the main meter is read once a year.
    const Zaehlerrechnung v = rechnung(erstellen(T::ZwV).rnr);
    EXPECT_DOUBLE_EQ(v.anteilSch, 0);
    EXPECT_DOUBLE_EQ(v.verbrSumme, 30);
    wechseln();
    ASSERT_NE(erstellen(T::ZwN).rnr, 0);
    // From the change on: 20 / 50 × 10 = 4 m³; 24 × 2,00 = 48,00 + 50,14 =
    // 98,14; 7 % = 6,87; gross 105,01.
    const qint64 emz = erstellen(T::EmZ).rnr;
    const Zaehlerrechnung n = rechnung(emz);
    EXPECT_DOUBLE_EQ(n.anteilSch, 4);
    EXPECT_DOUBLE_EQ(n.schwund, 10);
    EXPECT_EQ(n.bruttoBetrag, euro(105.01));
    // A negative shrinkage is not spread over single bills.
    ASSERT_TRUE(Abrechnung_loeschen(t.db(), w, emz));
    ASSERT_TRUE(t.db().exec("UPDATE VERBRAUCHSABRECHNUNG SET Schwund = -10 WHERE Kennzeichen = 'w'"));
    const Zaehlerrechnung ohne = rechnung(erstellen(T::EmZ).rnr);
    EXPECT_DOUBLE_EQ(ohne.anteilSch, 0);
    EXPECT_EQ(ohne.bruttoBetrag, euro(96.45));
}

TEST_F(Paechterwechsel, SchwundpauschaleNachTagenDesVorgaengers)
{
    ASSERT_TRUE(Abrechnungsverfahren_setzen(t.db(), w, Jahr, "p"));
    Einstellungen e = Einstellungen_lesen(t.db(), w).value;
    e.schwundPauschale = euro(3.65);
    ASSERT_TRUE(Stammdaten_speichern(t.db(), w, e));
    ablesen("15.10.2025", 100);
    ablesen("15.04.2026", 130, "z");
    // 3,65 × 182 / 365 = 1,82 on top of 117,55 - 30 + 5.
    const Zaehlerrechnung v = rechnung(erstellen(T::ZwV).rnr);
    EXPECT_EQ(v.schwundpauschale, euro(1.82));
    EXPECT_EQ(v.rBetrag, euro(94.37));
}

TEST_F(Paechterwechsel, ErstabrechnungNachHundertTagenVerlangtEinJahrVoraus)
{
    // 30,00 gross over 100 days under 100 % advance: 365 / 100 × 30,00.
    Einstellungen e = Einstellungen_lesen(t.db(), w).value;
    e.grundpreis = Currency();
    e.vpreis[0] = euro(1);
    e.mehrwertsteuersatz = 0;
    e.vorausProzent = 100;
    ASSERT_TRUE(Stammdaten_speichern(t.db(), w, e));
    ablesen("15.10.2025", 100);
    ablesen("07.07.2026", 110, "z");
    ablesen("15.10.2026", 140);
    ASSERT_NE(erstellen(T::ZwV).rnr, 0);
    wechseln();
    ASSERT_NE(erstellen(T::ZwN).rnr, 0);
    const Zaehlerrechnung n = rechnung(erstellen(T::EmZ).rnr);
    EXPECT_EQ(n.verbrTage, 100);
    EXPECT_EQ(n.bruttoBetrag, euro(30));
    EXPECT_EQ(n.voraus, euro(109.50));
}

TEST_F(Paechterwechsel, ErstabrechnungOhneAblesungenUndOhneEndabrechnung)
{
    // No yearly readings at all: the bill is the advance on the base share and
    // the free item. The missing final bill is asked for and noted.
    EXPECT_EQ(erstellen(T::EoZ, false).rnr, 0);
    EXPECT_EQ(test::anzahl(t.db(), "WABRECHNUNG"), 0);
    const Erstellung eoz = erstellen(T::EoZ, true);
    ASSERT_NE(eoz.rnr, 0);
    // base 100,00 + 7 % = 107,00, half of it in advance.
    EXPECT_EQ(rechnung(eoz.rnr).voraus, euro(53.50));
    EXPECT_EQ(rechnung(eoz.rnr).rBetrag, euro(58.50));
    EXPECT_TRUE(protokoll().contains("Warnung: Endabrechnung noch nicht vorhanden!"));
    // A further "Erstellen" in the same dialog names the bill it made.
    Erstellung nochmal;
    ASSERT_TRUE(Abrechnung_erstellen(
        t.db(), w, T::EoZ, iz, Jahr, "20.11.2026", [](const QString &) { return true; }, &nochmal, eoz.rnr));
    EXPECT_EQ(nochmal.meldung, QStringLiteral("Standardabrechnung Nr. %1 bereits vorhanden!").arg(eoz.rnr));
}

TEST_F(Paechterwechsel, ZweitesErstellenImZwischendialogNenntSeineZwischenabrechnung)
{
    ablesen("15.10.2025", 100);
    ablesen("15.04.2026", 130, "z");
    const qint64 zwv = erstellen(T::ZwV).rnr;
    ASSERT_NE(zwv, 0);
    wechseln();
    const qint64 zwn = erstellen(T::ZwN).rnr;
    ASSERT_NE(zwn, 0);
    // A further "Erstellen" in the dialog that made the bill.
    const struct
    {
        T typ;
        qint64 rnr;
        const char *meldung;
    } faelle[] = {
        {T::ZwV, zwv, "Zwischenabrg. Vorg. Nr. %1 bereits vorhanden!"},
        {T::ZwN, zwn, "Zwischenabrg. Nachf. Nr. %1 bereits vorhanden!"},
    };
    for (const auto &fa : faelle) {
        SCOPED_TRACE(RTyp_text(fa.typ).toStdString());
        Erstellung e;
        ASSERT_TRUE(Abrechnung_erstellen(
            t.db(), w, fa.typ, iz, Jahr, "20.11.2026", [](const QString &) { return true; }, &e, fa.rnr));
        EXPECT_EQ(e.rnr, 0);
        EXPECT_EQ(e.meldung, QString::fromUtf8(fa.meldung).arg(fa.rnr));
        EXPECT_EQ(protokoll().last(), e.meldung);
    }
    EXPECT_EQ(test::anzahl(t.db(), "WABRECHNUNG"), 2);
}

TEST_F(Paechterwechsel, AendernRechnetNeuUndFolgtMitDemGuthaben)
{
    ablesen("15.10.2025", 100);
    ablesen("15.10.2026", 150);
    const qint64 rnr = erstellen(T::Std).rnr;
    ASSERT_TRUE(Abrechnung_aendern(t.db(), w, rnr, Aenderung::Voraus, euro(80)));
    EXPECT_EQ(rechnung(rnr).rBetrag, euro(269)); // 214 + 80 - 30 + 5
    EXPECT_EQ(guthaben(), euro(80));
    EXPECT_EQ(protokoll().last(), "Vorauszahlung geändert: 107,00 -> 80,00");
    ASSERT_TRUE(Abrechnung_aendern(t.db(), w, rnr, Aenderung::Schwundpauschale, euro(2.5)));
    EXPECT_EQ(rechnung(rnr).rBetrag, euro(271.5));
    EXPECT_EQ(protokoll().last(), "Schwundpauschale geändert: 0,00 -> 2,50");

    // Deleting gives the meter its credit from before the bill.
    ASSERT_TRUE(Abrechnung_loeschen(t.db(), w, rnr));
    EXPECT_EQ(guthaben(), euro(30));
}

// Refusals store nothing: no bill, the meter's credit as it was.
TEST_F(Paechterwechsel, AblehnungenSpeichernNichts)
{
    // The intermediate reading of March 2025 lies before the period's opening
    // reading of October 2025: it belongs to an earlier change of tenant and
    // no intermediate bill of 2026 may start from it.
    ablesen("01.03.2025", 60, "z");
    ablesen("15.10.2025", 100);
    ablesen("15.10.2026", 150);
    const qint64 stdNr = erstellen(T::Std).rnr;
    ASSERT_NE(stdNr, 0);
    const qint64 bills = test::anzahl(t.db(), "WABRECHNUNG");
    const Currency credit = guthaben();

    const struct
    {
        T typ;
        const char *protokollzeile;
    } faelle[] = {
        {T::Std, "Standardabrechnung Nr. %1 bereits vorhanden!"},
        {T::End, "Standardabrechnung Nr. %1 bereits vorhanden!"},
        {T::EoZ, "Standardabrechnung Nr. %1 bereits vorhanden!"},
        {T::ZwN, "Zwischenabrechnung Vorgänger noch nicht vorhanden"},
        {T::ZwV, "FEHLER: Zählerstand 2026 nicht gefunden!"},
    };
    for (const auto &fa : faelle) {
        SCOPED_TRACE(RTyp_text(fa.typ).toStdString());
        const Erstellung e = erstellen(fa.typ);
        EXPECT_EQ(e.rnr, 0);
        QString zeile = QString::fromUtf8(fa.protokollzeile);
        if (zeile.contains("%1"))
            zeile = zeile.arg(stdNr);
        EXPECT_EQ(e.meldung, zeile);
        EXPECT_EQ(protokoll().last(), e.meldung);
    }
    EXPECT_EQ(test::anzahl(t.db(), "WABRECHNUNG"), bills);
    EXPECT_EQ(guthaben(), credit);
}

TEST_F(Paechterwechsel, FehlerboxenUndAnzeigemodus)
{
    ablesen("15.10.2025", 100);
    ablesen("15.04.2026", 130, "z");
    ablesen("15.10.2026", 150);
    const auto fehler = [&](T typ) {
        Erstellung e;
        return Abrechnung_erstellen(t.db(), w, typ, iz, Jahr, "20.11.2026", {}, &e).message;
    };
    // The successor's first bill needs both intermediate bills.
    EXPECT_EQ(fehler(T::EmZ), "Keine Zwischenabrechnung (Vorgänger) vorhanden!");
    EXPECT_EQ(protokoll().last(), "Fehler: Zwischenabrechnung (Vorg.) noch nicht vorhanden!");
    const qint64 zwv = erstellen(T::ZwV).rnr;
    EXPECT_EQ(fehler(T::EmZ), "Keine Zwischenabrechnung (Nachfolger) vorhanden!");
    EXPECT_EQ(erstellen(T::ZwV).meldung, QStringLiteral("Zwischenabrg. Vorg. Nr. %1 bereits vorhanden!").arg(zwv));
    EXPECT_EQ(erstellen(T::Std).meldung,
              QStringLiteral("Zwischenabrechnung Vorgänger Nr. %1 bereits vorhanden!").arg(zwv));

    // Without a tenant, or without a period for the year.
    ASSERT_TRUE(t.db().exec("DELETE FROM PAECHTER"));
    EXPECT_EQ(fehler(T::ZwN), "Fehler: Dem Garten ist kein Pächter zugeordnet!");
    wechseln();
    f.lease(nachfolger, "7");
    ASSERT_TRUE(t.db().exec("DELETE FROM WZEITRAUM"));
    EXPECT_EQ(fehler(T::ZwN), "Abrechnungszeitraum bitte festlegen.");
    ASSERT_TRUE(
        t.db().exec("INSERT INTO WZEITRAUM (AbrJahr, Zaehler1, Zaehler2) VALUES (?, ?, ?)", {Jahr, Jahr - 1, Jahr}));

    // Once the year's invoices exist, the bills they took over stay as they are.
    const qint64 zwn = erstellen(T::ZwN).rnr;
    const qint64 emz = erstellen(T::EmZ).rnr;
    ASSERT_NE(emz, 0);
    f.programStatus(Jahr, Jahr, Jahr, Jahr);
    const Zaehlerrechnung vorher = rechnung(emz);
    EXPECT_EQ(Abrechnung_aendern(t.db(), w, emz, Aenderung::Voraus, euro(1)).message, Anzeigemodus_text());
    EXPECT_EQ(Abrechnung_loeschen(t.db(), w, emz).message, Anzeigemodus_text());
    EXPECT_EQ(fehler(T::Std), Anzeigemodus_text());
    EXPECT_EQ(rechnung(emz).voraus, vorher.voraus);
    EXPECT_EQ(test::anzahl(t.db(), "WABRECHNUNG"), 3);
    // An older bill's advance has been set off already.
    EXPECT_EQ(Abrechnung_aendern(t.db(), w, zwn, Aenderung::Voraus, euro(1)).message,
              "Es gibt bereits eine spätere Abrechnung des Zählers, Änderung nicht möglich!");
}

TEST(Rechnungsdatum_pruefen, KalenderjahrUndDasNaechste)
{
    test::TestDatabase t;
    test::Fixtures(t.db()).programStatus(2026, 2026, 2026, 2025);
    for (const char *gut : {"01.01.2026", "31.12.2027"}) {
        QString d = QString::fromLatin1(gut);
        EXPECT_TRUE(Rechnungsdatum_pruefen(t.db(), d)) << gut;
    }
    for (const char *falsch : {"31.12.2025", "01.01.2028", ""}) {
        QString d = QString::fromLatin1(falsch);
        EXPECT_EQ(Rechnungsdatum_pruefen(t.db(), d).message, "Rechnungsdatum muß im aktuellen Kalenderjahr liegen!")
            << falsch;
    }
}

TEST(Abrechnungen_Pruefen, NenntJedeLueckeDerJahresabrechnungen)
{
    test::TestDatabase t;
    test::Fixtures f(t.db());
    f.colony(1, "Am Bach");
    const struct
    {
        const char *gnr;
        std::vector<const char *> typen;
        const char *meldung;
    } zaehler[] = {
        {"1", {}, "   : Keine Abrechnung vorhanden"},
        {"2", {"End"}, "   : Endabrechnung, aber keine Erstabrechnung vorhanden"},
        {"3", {"ZwV", "ZwN"}, "   : Zwischenabrechnung, aber keine Erstabrechnung (m.Z.) vorhanden"},
        {"4", {"Std"}, nullptr},
        {"5", {"End", "EoZ"}, nullptr},
        {"6", {"ZwV", "ZwN", "EmZ"}, nullptr},
    };
    QStringList erwartet{"Prüfprotokoll Wasserabrechnung 2026 erstellt am 01.12.2026", QString(57, '-')};
    for (const auto &z : zaehler) {
        const qint64 iz = f.meter(test::Fixtures::Meter::Water, f.garden(z.gnr, 1), z.gnr, "15.10.2024", 0);
        for (const char *typ : z.typen)
            ASSERT_TRUE(t.db().exec("INSERT INTO WABRECHNUNG (ZNr, Jahr, RTyp) VALUES (?, ?, ?)", {iz, Jahr, typ}));
        if (z.meldung)
            erwartet << test::wert(t.db(), "SELECT ZNr FROM WASSERZAEHLER WHERE IZNr = ?", {iz}).toString() +
                            QString::fromUtf8(z.meldung);
    }
    // A bill of another year does not count.
    ASSERT_TRUE(t.db().exec("INSERT INTO WABRECHNUNG (ZNr, Jahr, RTyp) VALUES (1, ?, 'Std')", {Jahr - 1}));
    int fehlend = 0;
    ASSERT_TRUE(Abrechnungen_Pruefen(t.db(), Zaehlerart::wasser(), Jahr, QDate(2026, 12, 1), &fehlend));
    EXPECT_EQ(fehlend, 3);
    QStringList p;
    QSqlQuery q = t.db().prepare("SELECT Text FROM PROTOKOLL ORDER BY Nr");
    t.db().exec(q);
    while (q.next())
        p << q.value(0).toString();
    erwartet << "Fehlende Wasserabrechnungen: 3";
    EXPECT_EQ(p, erwartet);

    ASSERT_TRUE(Abrechnungen_Pruefen(t.db(), Zaehlerart::strom(), Jahr, QDate(2026, 12, 1)));
    EXPECT_EQ(test::wert(t.db(), "SELECT Text FROM PROTOKOLL ORDER BY Nr DESC LIMIT 1").toString(),
              "Fehlende Stromabrechnungen: 0");
}

} // namespace
