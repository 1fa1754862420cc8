/*
 * Tests the printing of meter bills for water and electricity, from start to finish. It covers
 * choosing and numbering bills for print through RFNr marks, the letter built by
 * TFAbWasserAbDruckForm, the bill, consumption and reading lists, rendering and PDF export, and
 * the dialogs and hub menus that start these prints. The Abrechnungsdruck fixture fixes today's
 * date and the program years, and creates two colonies and the club row. Its helpers either insert
 * bill rows directly or run the complete standard billing, so printed amounts can be checked
 * against hand-worked values. The letter prints only bills marked beforehand by
 * Abrechnungen_auswaehlen or Abrechnung_markieren, so letter tests mark bills first and then lay
 * out the report.
 */
#include "billing/Abrechnungsdruck.h"
#include "billing/TFAbWasserAbDruckForm.h"
#include "billing/TFAbWasserAusAbrDruck.h"
#include "billing/TFAbWasserAusVerbrDruck.h"
#include "billing/TFAbWasserZStListeDruck.h"
#include "billing/Zaehler.h"
#include "billing/Zaehlerabrechnung.h"
#include "billing/ui/TFAbWasser.h"
#include "billing/ui/TFAbWasserAbDruck.h"
#include "billing/ui/TFAbWasserAbDruckAuswahl.h"
#include "billing/ui/TFAbWasserZStListe.h"
#include "frame/Progress.h"
#include "reports/Layout.h"
#include "reports/Render.h"
#include "reports/ui/ReportPreview.h"
#include "support/Bildschirme.h"

#include "support/Fixtures.h"
#include "support/Lesen.h"
#include "support/PdfText.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace zelo;
using namespace zelo::billing;
using store::Currency;
using Meter = test::Fixtures::Meter;

namespace {

constexpr int Jahr = 2026;

Currency euro(double v)
{
    return Currency::fromDouble(v);
}

// Returns the first placed item whose text matches exactly, or null. The pointer refers into
// page.items and is valid only while that page lives.
const reports::PlacedItem *item(const reports::Page &page, const QString &text)
{
    for (const reports::PlacedItem &i : page.items)
        if (i.text == text)
            return &i;
    return nullptr;
}

class Abrechnungsdruck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Today's date and the program years are fixed, so that dates and amounts do not depend on
        // the day the test runs.
        t.setToday(QDate(Jahr, 12, 1));
        f.programStatus(Jahr, Jahr, Jahr, Jahr - 1);
        f.colony(1, "Am Bach");
        f.colony(2, "Am Hang");
        ASSERT_TRUE(t.db().exec("INSERT INTO VEREIN (Name, Strasse, PLZ, Ort, Absender, Bankname, IBAN) VALUES "
                                "('KGV Sonnenschein e.V.', 'Vereinsweg 1', '10115', 'Berlin', "
                                "'KGV Sonnenschein e.V. · Vereinsweg 1 · 10115 Berlin', 'Gartenbank', "
                                "'DE02120300000000202051')"));
    }

    // Creates a member and gives them a full address. The street is "Gartenweg " followed by the
    // PNr, which the letter test checks. The gender value decides the salutation: the default "w"
    // prints "Frau", while "m" prints "Herrn", as the letter test shows.
    qint64 person(const QString &name, const QString &vorname, const QString &plz, const QString &geschlecht = "w")
    {
        const qint64 pnr = f.member(name, vorname);
        EXPECT_TRUE(t.db().exec("UPDATE PERSON SET Strasse = ?, PLZ = ?, Ort = ?, Geschlecht = ? WHERE PNr = ?",
                                {"Gartenweg " + QString::number(pnr), plz, "Berlin", geschlecht, pnr}));
        return pnr;
    }

    // A bill as the other bill runs write it, with only what the prints read.
    qint64 rechnung(qint64 izNr, qint64 pnr, const QString &rtyp, int jahr = Jahr,
                    const QString &tabelle = "WABRECHNUNG")
    {
        // Bills in WABRECHNUNG refer to water meters, all other bill tables to electricity meters.
        const QString reg = tabelle == "WABRECHNUNG" ? "WASSERZAEHLER" : "STROMZAEHLER";
        // INSERT ... SELECT copies the meter key as ZNr and the meter number as ZNrSort from the
        // register. RFNr 0 leaves the bill unmarked. If izNr matches no meter, nothing is
        // inserted.
        EXPECT_TRUE(t.db().exec(QStringLiteral("INSERT INTO %1 (ZNr, ZNrSort, PNr, Jahr, RTyp, RDatum, Bezeichnung, "
                                               "Anrede, RFNr) SELECT IZNr, ZNr, ?, ?, ?, '01.12.2026', "
                                               "'Wasserabrechnung', 'Frau', 0 FROM %2 WHERE IZNr = ?")
                                    .arg(tabelle, reg),
                                {pnr, jahr, rtyp, izNr}));
        // The highest RNr is the new bill only when the insert above added a row; otherwise it is
        // the previous bill.
        return test::wert(t.db(), QStringLiteral("SELECT MAX(RNr) FROM %1").arg(tabelle)).toLongLong();
    }

    // Lists the marked bills (RFNr > 0) in RFNr order, which is the print order the selection
    // assigned.
    std::vector<qint64> markiert(const QString &tabelle = "WABRECHNUNG")
    {
        std::vector<qint64> rnr;
        QSqlQuery q = t.db().prepare(QStringLiteral("SELECT RNr FROM %1 WHERE RFNr > 0 ORDER BY RFNr").arg(tabelle));
        t.db().exec(q);
        while (q.next())
            rnr.push_back(q.value(0).toLongLong());
        return rnr;
    }

    // Two gardens of Anna Schmidt and Bernd Weber with meters read in 2024,
    // 2025 and 2026, billed by the standard run under the shrinkage method:
    // 10 and 20 m³ consumed, 3 m³ shrinkage (shares 1 and 2).
    void standardlauf(const Zaehlerart &art = Zaehlerart::wasser())
    {
        // Gardens and leases are created only on the first call, so a second run for electricity
        // bills the same two tenants.
        if (test::anzahl(t.db(), "GARTEN") == 0) {
            f.lease(person("Schmidt", "Anna", "12345"), f.garden("1", 1));
            f.lease(person("Weber", "Bernd", "54321", "m"), f.garden("2", 1));
        }
        // Readings for 2024, 2025 and 2026. Consumption in 2026 is 15 − 5 = 10 and 25 − 5 = 20,
        // and consumption in the previous year is 5 for both meters.
        const std::pair<QString, std::array<double, 3>> zaehler[] = {{"1", {0, 5, 15}}, {"2", {0, 5, 25}}};
        for (const auto &[gnr, staende] : zaehler) {
            NeuerZaehler z;
            z.bezeichnung = gnr;
            z.gnr = gnr;
            z.ablesedatum = "15.10.2024";
            z.stand = staende[0];
            qint64 iz = 0;
            ASSERT_TRUE(Zaehler_anlegen(t.db(), art, z, t.context().today(), &iz));
            ASSERT_TRUE(Zaehlerstand_erfassen(t.db(), art, iz, {"15.10.2025", "j", staende[1]}, t.context().today()));
            ASSERT_TRUE(Zaehlerstand_erfassen(t.db(), art, iz, {"15.10.2026", "j", staende[2]}, t.context().today()));
        }
        ASSERT_TRUE(Abrechnungsverfahren_setzen(t.db(), art, Jahr, "s"));
        Einstellungen e = Einstellungen_lesen(t.db(), art).value;
        // These settings drive the hand-worked amounts in the letter and list tests: base charge
        // 100, price 1,50 per unit, 7 % tax, and 50 % of the gross amount as advance.
        e.grundpreis = euro(100);
        e.vpreis[0] = euro(1.5);
        e.mehrwertsteuersatz = 7;
        e.vorausProzent = 50;
        e.jahresrechnung = true;
        ASSERT_TRUE(Stammdaten_speichern(t.db(), art, e));
        ASSERT_TRUE(Abrechnungszeitraum_festlegen(t.db(), art, Jahr, true));
        // A main meter reading of 33 against the 30 read on the sub-meters leaves 3 as shrinkage.
        // It is split 1 : 2 by consumption.
        ASSERT_TRUE(Hauptverbrauch_setzen(t.db(), art, 33));
        ASSERT_TRUE(Schwund_berechnen(t.db(), art, Jahr, nullptr));
        frame::NullProgress progress;
        ASSERT_TRUE(Standardabrechnung(t.db(), art, Jahr, "01.12.2026", progress));
        // Exactly one bill per meter must come from the run.
        ASSERT_EQ(test::anzahl(t.db(), art.abrechnung), 2);
    }

    reports::Layout briefe(const Zaehlerart &art = Zaehlerart::wasser())
    {
        reports::Report r;
        // EXPECT instead of ASSERT because a value is returned. If create fails, the laid-out
        // report is checked as it stands.
        EXPECT_TRUE(TFAbWasserAbDruckForm::create(t.db(), art, QDateTime(QDate(Jahr, 12, 1), QTime(9, 0)), r));
        return reports::layoutReport(r);
    }

    test::TestDatabase t;
    test::Fixtures f{t.db()};
};

// ---- selection and order ---------------------------------------------------

TEST_F(Abrechnungsdruck, AuswahlNummeriertJedeFolgeUndLaesstZwischenabrechnungenAus)
{
    // Albers leases two gardens in both colonies; Kurz left garden 7 to Meier.
    const qint64 zander = person("Zander", "Anna", "10000");
    const qint64 albers = person("Albers", "Bernd", "30000");
    const qint64 meier = person("Meier", "Carla", "20000");
    const qint64 kurz = person("Kurz", "Dora", "05000");
    const QString g1 = f.garden("1", 2), g5 = f.garden("5", 1), g7 = f.garden("7", 1), g9 = f.garden("9", 2);
    f.lease(zander, g1);
    f.lease(albers, g5);
    f.lease(albers, g9);
    f.lease(meier, g7);
    const qint64 m1 = f.meter(Meter::Water, g1, "1", "01.10.2024", 0);
    const qint64 m5 = f.meter(Meter::Water, g5, "5", "01.10.2024", 0);
    const qint64 m7 = f.meter(Meter::Water, g7, "7", "01.10.2024", 0);
    const qint64 m9 = f.meter(Meter::Water, g9, "9", "01.10.2024", 0);
    const qint64 b1 = rechnung(m1, zander, "Std");
    const qint64 b9 = rechnung(m9, albers, "Std");
    const qint64 b5 = rechnung(m5, albers, "Std");
    const qint64 b7e = rechnung(m7, kurz, "End");
    const qint64 b7o = rechnung(m7, meier, "EoZ");
    const qint64 b7n = rechnung(m7, meier, "ZwN");
    const qint64 alt = rechnung(m1, zander, "Std", Jahr - 1);
    // Marks a bill of the previous year. Every selection below must clear that mark, because no
    // expected list contains the bill.
    ASSERT_TRUE(t.db().exec("UPDATE WABRECHNUNG SET RFNr = 9 WHERE RNr = ?", {alt}));

    const struct
    {
        const char *name;
        Druckfolge folge;
        qint64 einzel;
        std::vector<qint64> erwartet;
    } faelle[] = {
        {"Name", Druckfolge::Name, 0, {b5, b9, b7e, b7o, b1}},
        {"Kolonie, Garten, dann Weggezogene nach Name", Druckfolge::KolonieGarten, 0, {b5, b9, b7o, b1, b7e}},
        {"Postleitzahl", Druckfolge::Postleitzahl, 0, {b7e, b1, b7o, b5, b9}},
        {"Einzeldruck", Druckfolge::Einzeln, b7o, {b7o}},
        {"Einzeldruck einer Zwischenabrechnung", Druckfolge::Einzeln, b7n, {}},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        int anzahl = -1;
        ASSERT_TRUE(Abrechnungen_auswaehlen(t.db(), Zaehlerart::wasser(), Jahr, fall.folge, fall.einzel, &anzahl));
        EXPECT_EQ(markiert(), fall.erwartet);
        EXPECT_EQ(anzahl, int(fall.erwartet.size()));
    }

    // A year without bills marks nothing and clears the old marks.
    int anzahl = -1;
    ASSERT_TRUE(Abrechnungen_auswaehlen(t.db(), Zaehlerart::wasser(), Jahr - 3, Druckfolge::Name, 0, &anzahl));
    EXPECT_EQ(anzahl, 0);
    EXPECT_TRUE(markiert().empty());

    // The single choice lists the same bills in meter-number order.
    std::vector<qint64> wahl;
    // The choice offers the five current-year bills that can be printed and sorts them by meter
    // number. It leaves out the ZwN bill and the previous year's bill.
    for (const Abrechnungswahl &w : Abrechnungswahl_lesen(t.db(), Zaehlerart::wasser(), Jahr).value)
        wahl.push_back(w.rnr);
    EXPECT_EQ(wahl, (std::vector<qint64>{b1, b5, b7e, b7o, b9}));
}

TEST_F(Abrechnungsdruck, StromMarkiertNurSeineEigenenRechnungen)
{
    const qint64 p = person("Zander", "Anna", "10000");
    const QString g = f.garden("1", 1);
    f.lease(p, g);
    const qint64 w = rechnung(f.meter(Meter::Water, g, "1", "01.10.2024", 0), p, "Std");
    const qint64 s = rechnung(f.meter(Meter::Electricity, g, "1", "01.10.2024", 0), p, "Std", Jahr, "SABRECHNUNG");
    // Selecting water and then electricity shows that each selection marks only its own table and
    // leaves the other table's marks in place.
    ASSERT_TRUE(Abrechnungen_auswaehlen(t.db(), Zaehlerart::wasser(), Jahr, Druckfolge::Name));
    ASSERT_TRUE(Abrechnungen_auswaehlen(t.db(), Zaehlerart::strom(), Jahr, Druckfolge::Name));
    EXPECT_EQ(markiert(), std::vector<qint64>{w});
    EXPECT_EQ(markiert("SABRECHNUNG"), std::vector<qint64>{s});
    // Marking a single electricity bill must not clear the water marks either.
    ASSERT_TRUE(Abrechnung_markieren(t.db(), Zaehlerart::strom(), s));
    EXPECT_EQ(markiert(), std::vector<qint64>{w});
}

// ---- the letter ------------------------------------------------------------

TEST_F(Abrechnungsdruck, BriefZeigtAnschriftImFensterUndDieBetraegeSeinerRechnung)
{
    standardlauf();
    ASSERT_TRUE(Abrechnungen_auswaehlen(t.db(), Zaehlerart::wasser(), Jahr, Druckfolge::Name));
    const reports::Layout l = briefe();
    // One bill per page, ordered by name.
    ASSERT_EQ(l.pageCount(), 2); // one letter per page: Schmidt, then Weber
    const reports::Page &anna = l.pages[0];
    const QStringList texte = anna.texts();
    // Hand-computed: 10 + 1 shrinkage = 11 m³ × 1,50 = 16,50; base 100 / 2 =
    // 50,00; net 66,50; 7 % = 4,655 → 4,66; gross 71,16; half as advance 35,58.
    for (const char *s : std::initializer_list<const char *>{"KGV Sonnenschein e.V. · Vereinsweg 1 · 10115 Berlin",
                                                             "Frau",
                                                             "Anna Schmidt",
                                                             "12345 Berlin",
                                                             "Abrechnung",
                                                             "Wasserabrechnung 2026/1/1",
                                                             "01.12.2026",
                                                             "Zählerstand: ",
                                                             "vom 15.10.2025",
                                                             "5,00 cbm",
                                                             "vom 15.10.2026",
                                                             "15,00 cbm",
                                                             "Verbrauch: ",
                                                             "10,00 cbm",
                                                             "Anteil am Schwund: ",
                                                             "von 3,00 cbm (gesamt)",
                                                             "1,00 cbm",
                                                             "Verbrauch (Summe):",
                                                             "11,00 cbm",
                                                             "Verbrauchsbetrag Netto",
                                                             "(1,5000 € / cbm)",
                                                             "16,50 €",
                                                             "Grundbetrag Netto",
                                                             "50,00 €",
                                                             "Betrag Netto",
                                                             "66,50 €",
                                                             "Umsatzsteuer",
                                                             "7,00 %",
                                                             "4,66 €",
                                                             "Betrag Brutto",
                                                             "71,16 €",
                                                             "Guthaben Vorjahr",
                                                             "0,00 €",
                                                             "Vorauszahlung 2026",
                                                             "35,58 €",
                                                             "Rechnungsbetrag",
                                                             "106,74 €"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(s))) << s;
    // The street comes from the person helper, which appends the PNr.
    EXPECT_TRUE(texte.contains("Gartenweg " + QString::number(test::wert(t.db(), "SELECT PNr FROM PERSON WHERE "
                                                                                 "Name = 'Schmidt'")
                                                                  .toLongLong())));
    // Annual bills taken into the annual invoice print no invoice text, and no
    // line for a flat charge or free item that is not there.
    EXPECT_FALSE(texte.contains("Schwundpauschale"));
    EXPECT_FALSE(texte.contains("(Guthaben)"));
    EXPECT_TRUE(l.pages[1].texts().contains("Herrn"));
    EXPECT_TRUE(l.pages[1].texts().contains("Bernd Weber"));

    // The address lies in the address zone of a DIN 5008 form B window, the
    // sender line in the zone above it.
    for (const char *zeile : {"Frau", "Anna Schmidt", "12345 Berlin"}) {
        const reports::PlacedItem *a = item(anna, QString::fromUtf8(zeile));
        ASSERT_NE(a, nullptr) << zeile;
        EXPECT_GE(a->rect.left(), 20.0);
        EXPECT_LE(a->rect.right(), 105.0);
        EXPECT_GE(a->rect.top(), 45.0 + 17.7);
        EXPECT_LE(a->rect.bottom(), 90.0);
    }
    const reports::PlacedItem *absender = item(anna, "KGV Sonnenschein e.V. · Vereinsweg 1 · 10115 Berlin");
    ASSERT_NE(absender, nullptr);
    EXPECT_GE(absender->rect.top(), 45.0);
    EXPECT_LE(absender->rect.bottom(), 45.0 + 17.7);
}

TEST_F(Abrechnungsdruck, BriefTeileJeRechnungstyp)
{
    const qint64 p = person("Zander", "Anna", "10000");
    const QString g = f.garden("1", 1);
    f.lease(p, g);
    const qint64 m = f.meter(Meter::Water, g, "1", "01.10.2024", 0);
    // Under this method the bill rows below are written by hand rather than produced by a billing
    // run.
    ASSERT_TRUE(Abrechnungsverfahren_setzen(t.db(), Zaehlerart::wasser(), Jahr, "p"));
    // A bill text spread over two lines is printed as two separate items, which the checks read
    // one at a time.
    ASSERT_TRUE(t.db().exec("UPDATE VERBRAUCHSABRECHNUNG SET Rechnungstext = ? WHERE Kennzeichen = 'w'",
                            {"Bitte überweisen Sie den Betrag\nbinnen 14 Tagen."}));

    const struct
    {
        const char *rtyp;
        bool jahresrechnung;
        double voraus, guthaben, pauschale, rBetrag;
        const char *textInd1;
        bool stand, vorauszahlung, rechnungstext, guthabenMarke;
    } faelle[] = {
        // Only the advance and the free items: no reading, no amounts.
        {"EoZ", true, 40, 0, 0, 52.5, "Wegeumlage", false, true, false, false},
        // The leaving tenant pays no advance; a credit above the bill is a refund.
        {"End", true, 0, 60, 2.5, -20, "", true, false, false, true},
        {"ZwV", true, 0, 0, 0, 10, "", true, false, true, false},
        {"ZwN", true, 15, 0, 0, 15, "", false, true, true, false},
        {"Std", true, 10, 0, 0, 30, "", true, true, false, false},
        {"Std", false, 10, 0, 0, 30, "", true, true, true, false},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(std::string(fall.rtyp) + (fall.jahresrechnung ? " mit" : " ohne") + " Jahresrechnung");
        // All bills are deleted in each round, so only this round's bill exists and the letter has
        // exactly one page.
        ASSERT_TRUE(t.db().exec("DELETE FROM WABRECHNUNG"));
        ASSERT_TRUE(t.db().exec("UPDATE VERBRAUCHSABRECHNUNG SET Jahresrechnung = ? WHERE Kennzeichen = 'w'",
                                {fall.jahresrechnung}));
        const qint64 rnr = rechnung(m, p, fall.rtyp);
        ASSERT_TRUE(t.db().exec("UPDATE WABRECHNUNG SET Voraus = ?, Guthaben = ?, Schwundpauschale = ?, "
                                "RBetrag = ?, TextInd1 = ?, BetragInd1 = ? WHERE RNr = ?",
                                {euro(fall.voraus).toVariant(), euro(fall.guthaben).toVariant(),
                                 euro(fall.pauschale).toVariant(), euro(fall.rBetrag).toVariant(),
                                 QString::fromUtf8(fall.textInd1), euro(12.5).toVariant(), rnr}));
        // Only this bill is marked, so the letter prints it alone, whatever its type.
        ASSERT_TRUE(Abrechnung_markieren(t.db(), Zaehlerart::wasser(), rnr));
        const reports::Layout l = briefe();
        ASSERT_EQ(l.pageCount(), 1);
        const QStringList texte = l.pages[0].texts();
        // The meter reading and the gross amount are printed together, or both are left out,
        // depending on the bill type. The advance line and the bill text each depend on the type
        // and the annual-invoice flag as the table lists.
        EXPECT_EQ(texte.contains("Zählerstand: "), fall.stand);
        EXPECT_EQ(texte.contains("Betrag Brutto"), fall.stand);
        EXPECT_EQ(texte.contains("Vorauszahlung 2026"), fall.vorauszahlung);
        EXPECT_EQ(texte.contains("Bitte überweisen Sie den Betrag"), fall.rechnungstext);
        EXPECT_EQ(texte.contains("binnen 14 Tagen."), fall.rechnungstext);
        EXPECT_EQ(texte.contains("(Guthaben)"), fall.guthabenMarke);
        EXPECT_EQ(texte.contains("Schwundpauschale"), fall.pauschale != 0);
        // A free item is printed only when its text is not empty. The flat shrinkage charge is
        // printed only when it is not zero.
        EXPECT_EQ(texte.contains("Wegeumlage"), *fall.textInd1 != 0);
        EXPECT_TRUE(texte.contains("Guthaben Vorjahr"));
        // The previous year's credit is always printed. A non-zero credit carries a leading minus,
        // while a zero credit prints as the plain zero amount.
        EXPECT_TRUE(texte.contains((fall.guthaben != 0 ? "-" : "") + euro(fall.guthaben).toText(true) + " €"));
        EXPECT_TRUE(texte.contains(euro(fall.rBetrag).toText(true) + " €"));
    }
}

// ---- the lists -------------------------------------------------------------

TEST_F(Abrechnungsdruck, ListenBrauchenDenZeitraumUndOrdnenNachZaehlernummer)
{
    const QDateTime jetzt(QDate(Jahr, 12, 1), QTime(9, 0));
    reports::Report r;
    for (const auto &create : {TFAbWasserAusAbrDruck::create, TFAbWasserAusVerbrDruck::create}) {
        // The bill list and the consumption list both refuse to build while no billing period is
        // set. The reading list instead reports that there is no data, because no meter exists
        // yet.
        const store::Result ohne = create(t.db(), Zaehlerart::wasser(), Jahr, jetzt, r);
        EXPECT_FALSE(ohne);
        EXPECT_EQ(ohne.message, "Bitte Abrechnungszeitraum festlegen!");
    }
    EXPECT_EQ(TFAbWasserZStListeDruck::create(t.db(), Zaehlerart::wasser(),
                                              TFAbWasserZStListeDruck::Folge::Zaehlernummer, jetzt, r)
                  .message,
              "Es sind keine Daten vorhanden!");

    standardlauf();
    const auto abr = TFAbWasserAusAbrDruck::rows(t.db(), Zaehlerart::wasser(), Jahr);
    ASSERT_TRUE(abr.ok());
    ASSERT_EQ(abr.value.size(), 2u);
    EXPECT_EQ(abr.value[0].value("Name").toString(), "Schmidt, Anna");
    EXPECT_EQ(abr.value[0].value("Anteil_Sch").toString(), "1,00");
    EXPECT_EQ(abr.value[0].value("VerbrSumme").toString(), "11,00");
    EXPECT_EQ(abr.value[0].value("RBetrag").toString(), "106,74");
    EXPECT_EQ(abr.value[1].value("Name").toString(), "Weber, Bernd");
    // Second tenant: 20 + 2 shrinkage = 22 × 1,50 = 33,00. Adding the base 50,00 gives 83,00 net.
    // Tax of 7 % is 5,81, so gross is 88,81. Half as advance is 44,405, rounded to 44,41. The
    // total is 88,81 + 44,41 = 133,22.
    EXPECT_EQ(abr.value[1].value("RBetrag").toString(), "133,22");

    const auto verbr = TFAbWasserAusVerbrDruck::rows(t.db(), Zaehlerart::wasser(), Jahr);
    ASSERT_TRUE(verbr.ok());
    ASSERT_EQ(verbr.value.size(), 2u);
    // Row 1 is the second meter. Its old reading dates from 15.10.2025, and the previous year's
    // consumption was 5 − 0.
    EXPECT_EQ(verbr.value[1].value("DatumAlt").toString(), "15.10.2025");
    EXPECT_EQ(verbr.value[1].value("StandNeu").toString(), "25,00");
    EXPECT_EQ(verbr.value[1].value("Verbrauch").toString(), "20,00");
    EXPECT_EQ(verbr.value[1].value("Vorjahr").toString(), "5,00");
}

TEST_F(Abrechnungsdruck, AbleselisteFolgtDerGewaehltenSortierung)
{
    // Meter 10 in garden 3 of colony 2, meter 02 in garden 8 of colony 1, meter 07 in garden 5 of colony 2.
    f.meter(Meter::Water, f.garden("3", 2), "10", "01.10.2024", 4);
    f.meter(Meter::Water, f.garden("8", 1), "02", "01.10.2024", 0);
    const qint64 sieben = f.meter(Meter::Water, f.garden("5", 2), "07", "01.10.2024", 0);
    f.reading(Meter::Water, sieben, "01.10.2025", 12.5);
    using Folge = TFAbWasserZStListeDruck::Folge;
    const struct
    {
        Folge folge;
        QStringList zaehler;
    } faelle[] = {
        {Folge::Zaehlernummer, {"02", "07", "10"}},
        {Folge::KolonieGarten, {"02", "10", "07"}},
        {Folge::Garten, {"10", "07", "02"}},
    };
    for (const auto &fall : faelle) {
        const auto rows = TFAbWasserZStListeDruck::rows(t.db(), Zaehlerart::wasser(), fall.folge);
        ASSERT_TRUE(rows.ok());
        QStringList zaehler;
        for (const reports::Row &r : rows.value)
            zaehler << r.value("ZBez").toString();
        EXPECT_EQ(zaehler, fall.zaehler) << int(fall.folge);
    }
    const auto rows = TFAbWasserZStListeDruck::rows(t.db(), Zaehlerart::wasser(), Folge::Zaehlernummer);
    // In meter-number order, row 1 is meter 07. It shows its latest reading, not the first one,
    // with colony and garden joined as "colony / garden".
    EXPECT_EQ(rows.value[1].value("Datum").toString(), "01.10.2025"); // the last reading
    EXPECT_EQ(rows.value[1].value("Stand").toString(), "12,50");
    EXPECT_EQ(rows.value[1].value("KolGNr").toString(), "2 / 5");
}

// ---- every print renders and goes to PDF -----------------------------------

TEST_F(Abrechnungsdruck, JederDruckZeigtSeitenUndWirdPdf)
{
    for (const Zaehlerart *art : {&Zaehlerart::wasser(), &Zaehlerart::strom()})
        standardlauf(*art);
    QTemporaryDir dir;
    const QDateTime jetzt(QDate(Jahr, 12, 1), QTime(9, 0));
    for (const Zaehlerart *art : {&Zaehlerart::wasser(), &Zaehlerart::strom()}) {
        // Marks are set per meter kind before the letter of that kind is built.
        ASSERT_TRUE(Abrechnungen_auswaehlen(t.db(), *art, Jahr, Druckfolge::KolonieGarten));
        using Folge = TFAbWasserZStListeDruck::Folge;
        const struct
        {
            const char *name;
            std::function<store::Result(reports::Report &)> create;
            QString kennt; // a text the PDF must hold
        } drucke[] = {
            {"brief", [&](reports::Report &r) { return TFAbWasserAbDruckForm::create(t.db(), *art, jetzt, r); },
             "Rechnungsbetrag"},
            {"liste", [&](reports::Report &r) { return TFAbWasserAusAbrDruck::create(t.db(), *art, Jahr, jetzt, r); },
             art->wort + "abrechnungen"},
            {"verbrauch",
             [&](reports::Report &r) { return TFAbWasserAusVerbrDruck::create(t.db(), *art, Jahr, jetzt, r); },
             QString::fromUtf8("Verbrauchsübersicht")},
            {"ableseliste",
             [&](reports::Report &r) { return TFAbWasserZStListeDruck::create(t.db(), *art, Folge::Garten, jetzt, r); },
             QString::fromUtf8("Ableseliste Zählerstände")},
        };
        for (const auto &d : drucke) {
            SCOPED_TRACE((art->wort + " " + d.name).toStdString());
            reports::Report report;
            ASSERT_TRUE(d.create(report));
            const reports::Layout l = reports::layoutReport(report);
            ASSERT_GE(l.pageCount(), 1);
            // Page 0 is rendered at scale 2.0, and one pixel near the top centre is tested.
            const QImage bild = reports::renderPage(l, 0, 2.0);
            ASSERT_FALSE(bild.isNull());
            EXPECT_NE(bild.pixel(bild.width() / 2, 60), 0u); // a white sheet
            const QString pdf = dir.filePath(art->wort + d.name + ".pdf");
            ASSERT_TRUE(reports::exportPdf(l, pdf));
            EXPECT_GT(QFileInfo(pdf).size(), 1000);
            // The PDF text is compared only where a pdftotext tool is available. Otherwise the
            // file-size check stands alone.
            if (test::havePdfToText())
                EXPECT_TRUE(test::pdfText(pdf).contains(d.kennt)) << d.kennt.toStdString();
        }
    }
    // The electricity lists speak of kWh.
    reports::Report r;
    ASSERT_TRUE(TFAbWasserAusAbrDruck::create(t.db(), Zaehlerart::strom(), Jahr, jetzt, r));
    const QStringList texte = reports::layoutReport(r).pages[0].texts();
    EXPECT_TRUE(texte.contains("Stromabrechnungen"));
    EXPECT_TRUE(texte.contains("(kWh)"));
    // The legend explains each bill-type code used in the list.
    EXPECT_TRUE(texte.contains("Std: Standardabrechnung, jährlich, ohne Pächterwechsel"));
}

TEST_F(Abrechnungsdruck, DruckeZeigenDieGespeicherteEinheitDerZaehlerart)
{
    for (const Zaehlerart *art : {&Zaehlerart::wasser(), &Zaehlerart::strom()})
        standardlauf(*art);
    const QDateTime jetzt(QDate(Jahr, 12, 1), QTime(9, 0));
    const struct
    {
        const Zaehlerart *art;
        const char *gespeichert; // VERBRAUCHSABRECHNUNG.Einheit
        const char *einheit;     // what the prints show
    } faelle[] = {
        {&Zaehlerart::wasser(), "cbm", "cbm"}, {&Zaehlerart::wasser(), "m3", "m3"},  {&Zaehlerart::wasser(), "", "cbm"},
        {&Zaehlerart::strom(), "kWh", "kWh"},  {&Zaehlerart::strom(), "KWh", "KWh"},
    };
    for (const auto &fall : faelle) {
        const QString einheit = QString::fromUtf8(fall.einheit);
        SCOPED_TRACE((fall.art->wort + " " + fall.gespeichert).toStdString());
        ASSERT_TRUE(t.db().exec("UPDATE VERBRAUCHSABRECHNUNG SET Einheit = ? WHERE Kennzeichen = ?",
                                {QString::fromUtf8(fall.gespeichert), fall.art->kennzeichen}));
        ASSERT_TRUE(Abrechnungen_auswaehlen(t.db(), *fall.art, Jahr, Druckfolge::Name));
        const QStringList brief = briefe(*fall.art).pages[0].texts();
        // The unit appears both after the consumption and in the price per unit, as the letter
        // test shows for "cbm".
        EXPECT_TRUE(brief.contains("10,00 " + einheit));
        EXPECT_TRUE(brief.contains(QString::fromUtf8("(1,5000 € / ") + einheit + ")"));

        reports::Report liste;
        ASSERT_TRUE(TFAbWasserAusAbrDruck::create(t.db(), *fall.art, Jahr, jetzt, liste));
        const QStringList listentexte = reports::layoutReport(liste).pages[0].texts();
        EXPECT_TRUE(listentexte.contains("(" + einheit + ")"));
        EXPECT_TRUE(listentexte.contains("ges. (" + einheit + ")"));

        reports::Report verbrauch;
        ASSERT_TRUE(TFAbWasserAusVerbrDruck::create(t.db(), *fall.art, Jahr, jetzt, verbrauch));
        const QStringList verbrauchstexte = reports::layoutReport(verbrauch).pages[0].texts();
        EXPECT_TRUE(verbrauchstexte.contains("Stand (" + einheit + ")"));
        EXPECT_TRUE(verbrauchstexte.contains("Vorj. (" + einheit + ")"));
    }
}

TEST_F(Abrechnungsdruck, LangeAbrechnungslisteWirdFortgesetzt)
{
    f.colony(3, "Am See");
    const qint64 p = person("Zander", "Anna", "10000");
    ASSERT_TRUE(Abrechnungszeitraum_festlegen(t.db(), Zaehlerart::wasser(), Jahr, true));
    // A single guard wraps all 45 meters and bills, so they are committed together.
    store::TransactionGuard einmal(t.db()); // one commit for the 45 meters
    for (int i = 1; i <= 45; ++i) {
        const QString g = f.garden(QString::number(100 + i), 3);
        rechnung(f.meter(Meter::Water, g, QString::number(100 + i), "01.10.2024", 0), p, "Std");
    }
    ASSERT_TRUE(einmal.commit());
    reports::Report r;
    ASSERT_TRUE(TFAbWasserAusAbrDruck::create(t.db(), Zaehlerart::wasser(), Jahr, QDateTime::currentDateTime(), r));
    const reports::Layout l = reports::layoutReport(r);
    // 45 rows cannot fit on one page. Later pages carry the continuation heading, and only the
    // last page carries the bill-type legend.
    ASSERT_GE(l.pageCount(), 2);
    EXPECT_TRUE(l.pages[0].texts().contains("Wasserabrechnungen"));
    EXPECT_TRUE(l.pages[1].texts().contains("Wasserabrechnungen (Fortsetzung)"));
    EXPECT_TRUE(l.pages.back().texts().contains("Rechnungstypen:"));
}

// ---- the screens ----------------------------------------------------------

QStringList seitentexte(QDialog &d, int seite)
{
    // Valid only for dialogs announced as "ReportPreview". Any other dialog would make the static
    // cast invalid.
    return static_cast<reports::ReportPreview &>(d).layout().pages[std::size_t(seite)].texts();
}

TEST_F(Abrechnungsdruck, DruckdialogZeigtBriefeInGewaehlterFolgeOderEinzeln)
{
    standardlauf();
    TFAbWasserAbDruck dialog(t.context(), Zaehlerart::wasser(), Jahr);
    test::zeigen(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Wasserabrechnungen drucken");
    // The year list runs from 2026 down to 2022, newest first.
    ASSERT_EQ(dialog.jahrAuswahl()->count(), 5);
    EXPECT_EQ(dialog.jahrAuswahl()->itemText(0), "2026");
    EXPECT_EQ(dialog.jahrAuswahl()->itemText(4), "2022");

    // By postal code Bernd Weber (54321) follows Anna Schmidt (12345).
    dialog.folgeKnopf(Druckfolge::Postleitzahl)->setChecked(true);
    // The handler is registered before the click that opens the modal preview. It inspects the
    // layout and then accepts the preview.
    t.dialogs().expectDialog("ReportPreview", [](QDialog &d) {
        EXPECT_EQ(static_cast<reports::ReportPreview &>(d).layout().pageCount(), 2);
        EXPECT_TRUE(seitentexte(d, 0).contains("Anna Schmidt"));
        EXPECT_TRUE(seitentexte(d, 1).contains("Bernd Weber"));
        return int(QDialog::Accepted);
    });
    dialog.BitBtnOKClick();
    // After printing, the dialog stays open for another print.
    EXPECT_TRUE(dialog.isVisible()); // ready for the next print

    // A single bill: the second of the choice, in meter-number order.
    dialog.folgeKnopf(Druckfolge::Einzeln)->setChecked(true);
    // The single choice lists the two bills by meter number. Row 1 is the second meter, and its
    // tenant is the one printed next.
    t.dialogs().expectDialog("TFAbWasserAbDruckAuswahl", [](QDialog &d) {
        auto &wahl = static_cast<TFAbWasserAbDruckAuswahl &>(d);
        EXPECT_EQ(wahl.windowTitle(), "Wasserabrechnungsdruck: Auswahl");
        EXPECT_EQ(wahl.liste()->model()->rowCount(), 2);
        wahl.liste()->setAktuelleZeile(1);
        wahl.BitBtnOKClick();
        return wahl.result();
    });
    t.dialogs().expectDialog("ReportPreview", [](QDialog &d) {
        EXPECT_EQ(static_cast<reports::ReportPreview &>(d).layout().pageCount(), 1);
        EXPECT_TRUE(seitentexte(d, 0).contains("Bernd Weber"));
        return int(QDialog::Accepted);
    });
    dialog.BitBtnOKClick();

    // Cancelling the choice prints nothing; a year without bills says so.
    t.dialogs().expectDialog("TFAbWasserAbDruckAuswahl", [](QDialog &) { return int(QDialog::Rejected); });
    dialog.BitBtnOKClick();
    // Index 1 is 2025, a year without bills, so the print stops with an information message.
    dialog.jahrAuswahl()->setCurrentIndex(1);
    dialog.folgeKnopf(Druckfolge::Name)->setChecked(true);
    t.dialogs().expectInformation("Es sind keine Abrechnungsdaten vorhanden!");
    dialog.BitBtnOKClick();
}

// The entry of the hub's menu "Auswertung" ("Prüfen" has entries of the same names).
QAction *auswertung(const TFAbWasser &hub, const QString &text)
{
    for (const QMenu *m : hub.findChildren<QMenu *>())
        if (m->title() == "A&uswertung")
            for (QAction *a : m->actions())
                if (a->text() == text)
                    return a;
    return nullptr;
}

TEST_F(Abrechnungsdruck, EinzelbriefEinerZwischenabrechnungUndDanachKeineMarke)
{
    const qint64 p = person("Zander", "Anna", "10000");
    const QString g = f.garden("1", 1);
    f.lease(p, g);
    const qint64 m = f.meter(Meter::Water, g, "1", "01.10.2024", 0);
    rechnung(m, p, "Std");
    const qint64 zwv = rechnung(m, p, "ZwV");
    t.dialogs().expectDialog("ReportPreview", [](QDialog &d) {
        EXPECT_EQ(static_cast<reports::ReportPreview &>(d).layout().pageCount(), 1);
        return int(QDialog::Accepted);
    });
    // Prints a single intermediate bill directly, bypassing the selection. Afterwards no bill may
    // keep a print mark.
    TFAbWasserAbDruck::einzelbrief(t.context(), Zaehlerart::wasser(), zwv, nullptr);
    EXPECT_TRUE(markiert().empty());
}

TEST_F(Abrechnungsdruck, ZaehlerHubOeffnetDieDruckeAusSeinenMenues)
{
    // Switches the billing method on, so the hub enables its "Auswertung" menu.
    ASSERT_TRUE(Abrechnungsverfahren_setzen(t.db(), Zaehlerart::wasser(), Jahr, "o"));
    TFAbWasser hub(t.context());
    test::zeigen(hub);
    QAction *abrechnungen = auswertung(hub, "Abrechnungen");
    ASSERT_NE(abrechnungen, nullptr);
    EXPECT_TRUE(qobject_cast<QMenu *>(abrechnungen->parent())->menuAction()->isEnabled());
    // Each expectation is registered before the trigger whose message it must catch.
    t.dialogs().expectInformation("Bitte Abrechnungszeitraum festlegen!");
    abrechnungen->trigger();
    t.dialogs().expectInformation("Bitte Abrechnungszeitraum festlegen!");
    auswertung(hub, "Verbrauch")->trigger();
    // The reading list first asks for its options in a TFAbWasserZStListe dialog. Confirming it
    // leads to the no-data message, because no meter exists.
    t.dialogs().expectDialog("TFAbWasserZStListe", [](QDialog &d) {
        static_cast<frame::Eingabedialog &>(d).BitBtnOKClick();
        return d.result();
    });
    t.dialogs().expectInformation("Es sind keine Daten vorhanden!");
    hub.eintrag("Ableseliste")->trigger();
    t.dialogs().expectDialog("TFAbWasserAbDruck", [](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), "Wasserabrechnungen drucken");
        return int(QDialog::Rejected);
    });
    // "Drucken" sits in the "&Abrechnung" menu and opens the print dialog, which the handler
    // rejects.
    EXPECT_EQ(qobject_cast<QMenu *>(hub.eintrag("Drucken")->parent())->title(), "&Abrechnung");
    hub.eintrag("Drucken")->trigger();

    // With the method switched off the printouts are not offered.
    ASSERT_TRUE(Abrechnungsverfahren_setzen(t.db(), Zaehlerart::wasser(), Jahr, "-"));
    TFAbStrom strom(t.context());
    test::zeigen(strom);
    // The check is made on a hub built after the method was switched off.
    EXPECT_FALSE(qobject_cast<QMenu *>(auswertung(strom, "Abrechnungen")->parent())->menuAction()->isEnabled());
}

} // namespace
