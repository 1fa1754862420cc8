/*
 * Drives the garden master-data screen TFStammGartenPflegen and the colony screen TFStammKolonie
 * through their widgets, found by object name, and checks the rows left in GARTEN and KOLONIE.
 * Every dialog a click raises is queued on t.dialogs() before that click, in the order it must
 * appear. Modal dialogs are handled by lambdas that press their buttons and return the result. The
 * garden screen moves between Blaettern, Neu and Aendern, and the tests check that OK, Abbrechen
 * and the locks on grid and buttons follow that state.
 */
#include "MitgliedFixture.h"
#include "master/ui/TFStammGartenNummer.h"
#include "master/ui/TFStammGartenPflegen.h"
#include "master/ui/TFStammKolonie.h"
#include "master/ui/TFStammKolonieBearbeiten.h"
#include "reports/Layout.h"
#include "reports/ui/ReportPreview.h"
#include "support/Bildschirme.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace zelo::master;
using zelo::test::MitgliedTest;
namespace test = zelo::test;

namespace {

class GartenScreenTest : public MitgliedTest, protected test::Bedienung
{
protected:
    // Shows the screen and hands it to the test, which destroys it when the test ends.
    std::unique_ptr<TFStammGartenPflegen> oeffnen()
    {
        auto s = std::make_unique<TFStammGartenPflegen>(t.context());
        test::zeigen(*s);
        return s;
    }
    // Looks up a child by its object name and tells whether it takes input.
    static bool aktiv(QWidget &w, const char *name) { return kind<QWidget>(w, name)->isEnabled(); }
};

} // namespace

TEST_F(GartenScreenTest, AnlegenTakesTheNumberThenRefusesMissingFieldsInOrderAndStoresTheGarden)
{
    f.colony(4, "Am Bach");
    // An existing garden 10 lets the test check the key order of the new garden.
    f.garden("000000010", 4);
    auto s = oeffnen();
    EXPECT_EQ(s->windowTitle(), "Stammdaten Gärten");
    EXPECT_EQ(test::doppelteKuerzel(*s), QStringList());
    EXPECT_FALSE(aktiv(*s, "BitBtnOK"));
    EXPECT_TRUE(aktiv(*s, "BitBtnAnlegen"));

    // An empty number keeps the dialog open; then 12b.
    t.dialogs().expectDialog("TFStammGartenNummer", [](QDialog &d) {
        auto &n = dynamic_cast<TFStammGartenNummer &>(d);
        n.BitBtnOKClick();
        EXPECT_EQ(n.result(), 0);
        n.dbEditGBez()->setText("12b");
        n.BitBtnOKClick();
        return n.result();
    });
    // Queued after the dialog expectation, because this error appears while the dialog is open.
    t.dialogs().expectError("Bitte Gartennummer eingeben!");
    klick(*s, "BitBtnAnlegen");
    EXPECT_EQ(s->zustand(), TFStammGartenPflegen::Zustand::Neu);
    EXPECT_EQ(kind<QLabel>(*s, "DBTextGBez")->text(), "12b");
    EXPECT_TRUE(aktiv(*s, "BitBtnOK"));
    EXPECT_FALSE(aktiv(*s, "BitBtnAnlegen"));
    // In Neu the list is locked, so the user cannot move away from a half-made garden.
    EXPECT_FALSE(s->grid()->isEnabled());

    // The missing fields are refused one at a time: area, then living area, then colony number.
    t.dialogs().expectError("Bitte die Gartenfläche eingeben!");
    klick(*s, "BitBtnOK");
    tippen(*s, "DBEditFlaeche", "350,5");
    // Cleared so that its own refusal is reached once the area is filled.
    kind<QLineEdit>(*s, "DBEditWohnflaeche")->clear();
    t.dialogs().expectError("Bitte die Wohnfläche eingeben!");
    klick(*s, "BitBtnOK");
    tippen(*s, "DBEditWohnflaeche", "24");
    t.dialogs().expectError("Bitte die Kolonienummer eingeben!");
    klick(*s, "BitBtnOK");
    // None of the refused OK clicks stored a row.
    EXPECT_EQ(anzahl("GARTEN"), 1);

    tippen(*s, "DBEditKolonie", "4");
    // Typing the colony number shows that colony's name.
    EXPECT_EQ(kind<QLabel>(*s, "DBTextKolonie")->text(), "Am Bach");
    // Choosing the flat rate shows its field and hides the area-based one.
    kind<QRadioButton>(*s, "RadioButtonGpauschal")->click();
    EXPECT_TRUE(kind<QLineEdit>(*s, "DBEditGrundPauschal")->isVisibleTo(s.get()));
    EXPECT_FALSE(kind<QLineEdit>(*s, "DBEditGrundflaeche")->isVisibleTo(s.get()));
    tippen(*s, "DBEditGrundPauschal", "12,50");
    klick(*s, "BitBtnOK");
    EXPECT_EQ(s->zustand(), TFStammGartenPflegen::Zustand::Blaettern);
    EXPECT_EQ(s->aktuellerGarten(), "000000012b");
    // The stored row has a point as decimal sign, GBerechnung p for the flat rate and Paechter 0.
    // The typed 12,50 is expected as 125000 in GrundPauschal.
    EXPECT_EQ(wert("SELECT GBez || '/' || Flaeche || '/' || GBerechnung || '/' || GrundPauschal || '/' || Paechter "
                   "FROM GARTEN WHERE GNr = '000000012b'")
                  .toString(),
              "12b/350.5/p/125000/0");
    // Key order: 10 before 12b.
    EXPECT_EQ(s->grid()->listenmodell()->wert(1, 0).toString(), "12b");
}

TEST_F(GartenScreenTest, ChangingAFieldStartsTheEditAndAbbrechenRestoresTheShownGarden)
{
    f.garden("000000001", 1, 300, 7);
    auto s = oeffnen();
    // A price class outside 1 to 4 shows no choice.
    EXPECT_EQ(kind<QComboBox>(*s, "DBRadioGroupPachtpreis")->currentIndex(), -1);
    tippen(*s, "DBEditFlaeche", "999");
    EXPECT_EQ(s->zustand(), TFStammGartenPflegen::Zustand::Aendern);
    // The tenant button is locked while a change is under way.
    EXPECT_FALSE(aktiv(*s, "BitBtnPaechter"));
    klick(*s, "BitBtnAbbrechen");
    // Abbrechen shows the stored value again, with two decimals.
    EXPECT_EQ(kind<QLineEdit>(*s, "DBEditFlaeche")->text(), "300,00");
    EXPECT_DOUBLE_EQ(wert("SELECT Flaeche FROM GARTEN").toDouble(), 300.0);

    tippen(*s, "DBEditFlaeche", "310");
    klick(*s, "BitBtnOK");
    EXPECT_DOUBLE_EQ(wert("SELECT Flaeche FROM GARTEN").toDouble(), 310.0);
    // The price class stays as it was when none is chosen.
    EXPECT_EQ(wert("SELECT Pachtpreis FROM GARTEN").toInt(), 7);
}

// Areas typed key by key as the screens show numbers: "," is the decimal sign
// and "." stands only before groups of three digits. "350.5" is refused with a
// message; it is never stored as 3505.
TEST_F(GartenScreenTest, AreasTypedKeyByKeyAreStoredInGermanFormOrRefusedWithAMessage)
{
    f.colony(4, "Am Bach");
    f.garden("000000001", 4, 300);
    auto s = oeffnen();
    // Makes the screen the active window, so that the focus given to each field below takes
    // effect.
    QApplication::setActiveWindow(s.get());
    struct Fall
    {
        const char *feld, *spalte, *getippt;
        std::optional<double> gespeichert; // nothing: refused, the row stays as it was
    };
    // Each field gets one refused input and one or two accepted ones. 350.5 has a point that does
    // not stand before three digits, 1.234,5 is read as 1234.5, and 2.000 as 2000.
    const Fall faelle[] = {
        {"DBEditFlaeche", "Flaeche", "350.5", std::nullopt},
        {"DBEditFlaeche", "Flaeche", "1.234,5", 1234.5},
        {"DBEditFlaeche", "Flaeche", "350,5", 350.5},
        {"DBEditWohnflaeche", "Wohnflaeche", "24.5", std::nullopt},
        {"DBEditWohnflaeche", "Wohnflaeche", "2.000", 2000},
        {"DBEditGrundflaeche", "Grundflaeche", "1.5", std::nullopt},
        {"DBEditGrundflaeche", "Grundflaeche", "1.000,25", 1000.25},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(std::string(fall.feld) + " " + fall.getippt);
        const QString spalte = QStringLiteral("SELECT %1 FROM GARTEN").arg(QLatin1String(fall.spalte));
        // Read anew in each case, because an accepted case changes the column for the cases after
        // it.
        const double vorher = wert(spalte).toDouble();
        // The user goes into the field first (with the mouse or Tab) and types over its value.
        auto *e = kind<QLineEdit>(*s, fall.feld);
        e->setFocus();
        // selectAll makes the keys replace the shown value, as typing over a selected field does.
        e->selectAll();
        QTest::keyClicks(e, QString::fromUtf8(fall.getippt));
        EXPECT_EQ(e->text(), QString::fromUtf8(fall.getippt));
        EXPECT_EQ(s->zustand(), TFStammGartenPflegen::Zustand::Aendern);
        // A refused value keeps the screen in Aendern. Abbrechen then drops the edit, so the next
        // case starts from the stored row.
        if (!fall.gespeichert) {
            t.dialogs().expectError(QStringLiteral("\"%1\" ist keine Zahl im deutschen Format.\nBitte die Zahl im "
                                                   "deutschen Format eingeben, z. B. 1.234,56")
                                        .arg(QString::fromUtf8(fall.getippt)));
            klick(*s, "BitBtnOK");
            EXPECT_EQ(s->zustand(), TFStammGartenPflegen::Zustand::Aendern);
            klick(*s, "BitBtnAbbrechen");
            EXPECT_DOUBLE_EQ(wert(spalte).toDouble(), vorher);
        } else {
            klick(*s, "BitBtnOK");
            EXPECT_EQ(s->zustand(), TFStammGartenPflegen::Zustand::Blaettern);
            EXPECT_DOUBLE_EQ(wert(spalte).toDouble(), *fall.gespeichert);
        }
    }
}

// The fields show two decimals; saving a change of another field keeps the
// stored areas and amounts as they are.
TEST_F(GartenScreenTest, SavingAnotherFieldLeavesAreasAndAmountsWithMoreDecimalsUntouched)
{
    f.colony(4, "Am Bach");
    f.colony(5, "Am Hang");
    f.garden("000000001", 4, 350.125);
    // Values with more decimals than the fields show.
    setzen("UPDATE GARTEN SET Wohnflaeche = 20.3333, Grundflaeche = 1234.5678, Wohnpauschal = 123456, "
           "GrundPauschal = 98765");
    auto s = oeffnen();
    // The shown text is rounded to two decimals: 1234.5678 appears as 1.234,57.
    EXPECT_EQ(kind<QLineEdit>(*s, "DBEditGrundflaeche")->text(), "1.234,57");
    // Only the colony changes. The rounded texts of the other fields must not be written back over
    // the stored values.
    tippen(*s, "DBEditKolonie", "5");
    klick(*s, "BitBtnOK");
    EXPECT_EQ(s->zustand(), TFStammGartenPflegen::Zustand::Blaettern);
    EXPECT_EQ(wert("SELECT Kolonie || '/' || Flaeche || '/' || Wohnflaeche || '/' || Grundflaeche || '/' || "
                   "Wohnpauschal || '/' || GrundPauschal FROM GARTEN")
                  .toString(),
              "5/350.125/20.3333/1234.5678/123456/98765");
}

TEST_F(GartenScreenTest, LoeschenRefusesLeasedAndMeteredGardensAndAsksBeforeDeleting)
{
    f.garden("000000001", 1);
    f.garden("000000002", 1);
    // Garden 1 gets a tenant and garden 2 a meter. Each refusal names its own reason.
    f.lease(f.member("Abel", "Karl"), "000000001");
    setzen("UPDATE GARTEN SET Stromzaehler = 1 WHERE GNr = '000000002'");
    auto s = oeffnen();
    t.dialogs().expectInformation("Garten ist Pächter zugeordnet, löschen nicht möglich!");
    klick(*s, "BitBtnLoeschen");
    ASSERT_TRUE(s->gehezu("000000002"));
    t.dialogs().expectInformation("Garten ist Stromzähler zugeordnet, löschen nicht möglich!");
    klick(*s, "BitBtnLoeschen");

    // With the meter cleared, No keeps both rows and Yes deletes garden 2, the one shown.
    setzen("UPDATE GARTEN SET Stromzaehler = 0");
    t.dialogs().expectConfirmation("Garten wirklich löschen?", zelo::frame::Dialogs::Answer::No);
    klick(*s, "BitBtnLoeschen");
    EXPECT_EQ(anzahl("GARTEN"), 2);
    t.dialogs().expectConfirmation("Garten wirklich löschen?", zelo::frame::Dialogs::Answer::Yes);
    klick(*s, "BitBtnLoeschen");
    EXPECT_EQ(anzahl("GARTEN"), 1);
    // After the delete, the screen moves to the garden that remains.
    EXPECT_EQ(s->aktuellerGarten(), "000000001");
    // The confirmation is asked with No as its default button.
    EXPECT_EQ(t.dialogs().buttons().last(), zelo::frame::Dialogs::Buttons::YesNoDefaultNo);
}

TEST_F(GartenScreenTest, DisplayModeShowsTheMessageAndLocksTheScreen)
{
    // Setting JErstellung equal to Jahresrechnung puts the screen in display mode. The message is
    // queued before opening because the screen shows it while it opens.
    setzen("UPDATE PROGRAMMSTATUS SET JErstellung = Jahresrechnung");
    f.garden("000000001", 1);
    t.dialogs().expectInformation("Anzeigemodus: Jahresrechnungen erstellt, aber noch nicht abgeschlossen.");
    auto s = oeffnen();
    EXPECT_TRUE(s->anzeigemodus());
    EXPECT_FALSE(kind<QGroupBox>(*s, "PanelDaten")->isEnabled());
    EXPECT_FALSE(aktiv(*s, "BitBtnAnlegen"));
    EXPECT_FALSE(aktiv(*s, "BitBtnLoeschen"));
    // The list stays usable, so gardens can still be browsed.
    EXPECT_TRUE(s->grid()->isEnabled());
}

TEST_F(GartenScreenTest, NoGardensGivesTheMessageBeforeTheColonyScreen)
{
    // The message comes from the menu entry, before the colony screen would open.
    t.dialogs().expectInformation("Es sind noch keine Gärten eingerichtet!");
    test::menuePunkt(t.context(), "MenuKolonien");
}

TEST_F(GartenScreenTest, ColonyScreenCreatesMissingColoniesAndItsDialogDropsACancelledCalculation)
{
    // A garden in colony 3, for which no KOLONIE row exists yet.
    f.garden("000000001", 3, 400);
    auto s = std::make_unique<TFStammKolonie>(t.context());
    test::zeigen(*s);
    // Opening the colony screen added the missing row.
    EXPECT_EQ(anzahl("KOLONIE", "KolonieNr = 3"), 1);
    EXPECT_EQ(s->aktuelleKolonie(), 3);

    // A recalculation followed by rejecting the dialog must store nothing, so BerDatum stays
    // empty.
    t.dialogs().expectDialog("TFStammKolonieBearbeiten", [](QDialog &d) {
        auto &b = dynamic_cast<TFStammKolonieBearbeiten &>(d);
        b.dbEditQMSoll()->setText("1000");
        b.BitBtnNeuBerechnenClick();
        return int(QDialog::Rejected);
    });
    klick(*s, "BitBtnBearbeiten");
    EXPECT_TRUE(wert("SELECT BerDatum FROM KOLONIE WHERE KolonieNr = 3").toString().isEmpty());

    t.dialogs().expectDialog("TFStammKolonieBearbeiten", [](QDialog &d) {
        auto &b = dynamic_cast<TFStammKolonieBearbeiten &>(d);
        b.dbEditText()->setText("Am Hang");
        b.dbEditQMSoll()->setText("1000");
        b.BitBtnNeuBerechnenClick();
        b.BitBtnOKClick();
        return b.result();
    });
    klick(*s, "BitBtnBearbeiten");
    // A target of 1000 against the garden's 400 gives a difference of 600, shown as 600,00.
    EXPECT_EQ(wert("SELECT Text || '/' || Differenz || '/' || BerDatum FROM KOLONIE WHERE KolonieNr = 3").toString(),
              "Am Hang/600.0/15.06.2008");
    EXPECT_EQ(kind<QLabel>(*s, "DBTextDifferenz")->text(), "600,00");
}

// The colony's target area follows the same rule, and left as shown it keeps
// its stored decimals when the name is changed.
TEST_F(GartenScreenTest, ColonyTargetAreaIsReadInGermanFormAndKeptWhenLeftAsShown)
{
    // The target area 1000.125 has a third decimal that the dialog does not show.
    f.colony(3, "Am Bach", 0, 1000.125);
    f.garden("000000001", 3, 400);
    auto s = std::make_unique<TFStammKolonie>(t.context());
    test::zeigen(*s);
    t.dialogs().expectDialog("TFStammKolonieBearbeiten", [](QDialog &d) {
        auto &b = dynamic_cast<TFStammKolonieBearbeiten &>(d);
        b.dbEditText()->setText("Am Hang");
        b.BitBtnOKClick();
        return b.result();
    });
    klick(*s, "BitBtnBearbeiten");
    // Renaming alone keeps 1000.125 rather than storing the rounded text.
    EXPECT_EQ(wert("SELECT Text || '/' || QMSoll FROM KOLONIE WHERE KolonieNr = 3").toString(), "Am Hang/1000.125");

    // Captures this so the error can be queued from inside the dialog, right before the OK that
    // raises it. A result of 0 means the dialog stayed open.
    t.dialogs().expectDialog("TFStammKolonieBearbeiten", [this](QDialog &d) {
        auto &b = dynamic_cast<TFStammKolonieBearbeiten &>(d);
        b.dbEditQMSoll()->selectAll();
        QTest::keyClicks(b.dbEditQMSoll(), "1000.5");
        t.dialogs().expectError("\"1000.5\" ist keine Zahl im deutschen Format");
        b.BitBtnOKClick();
        EXPECT_EQ(b.result(), 0);
        b.dbEditQMSoll()->selectAll();
        QTest::keyClicks(b.dbEditQMSoll(), "1.000,5");
        b.BitBtnOKClick();
        return b.result();
    });
    klick(*s, "BitBtnBearbeiten");
    EXPECT_DOUBLE_EQ(wert("SELECT QMSoll FROM KOLONIE WHERE KolonieNr = 3").toDouble(), 1000.5);
}

TEST_F(GartenScreenTest, ColonyScreenShowsTheWardenRecalculatesAllColoniesAndPrintsTheSelectedOnesGardens)
{
    // Colony 1 has a target of 1000 and one garden of 300.25. Colony 2 has a target of 500 and
    // gardens of 200 and 350.
    const qint64 obmann = f.member("Obst", "Otto");
    f.colony(1, "Am Bach", obmann, 1000);
    f.colony(2, "Am Hang", 0, 500);
    f.garden("000000001", 1, 300.25);
    f.garden("000000002", 2, 200);
    f.garden("000000003", 2, 350);
    auto s = std::make_unique<TFStammKolonie>(t.context());
    test::zeigen(*s);
    EXPECT_EQ(s->aktuelleKolonie(), 1);
    // The warden is shown as last name, comma, first name.
    EXPECT_EQ(kind<QLabel>(*s, "DBTextObmann")->text(), "Obst, Otto");
    EXPECT_EQ(test::doppelteKuerzel(*s), QStringList());
    EXPECT_TRUE(kind<QLabel>(*s, "DBTextBerDatum")->text().isEmpty());

    // The second colony stays selected while every colony is recalculated.
    auto *grid = s->findChild<zelo::frame::Listenansicht *>("DBGridKolonie");
    ASSERT_NE(grid, nullptr);
    // Selects the second row before recalculating, and that selection must survive the refresh.
    grid->setAktuelleZeile(1);
    klick(*s, "BitBtnNeuBerechnen");
    EXPECT_EQ(s->aktuelleKolonie(), 2);
    // Colony 2 gives 500 - (200 + 350) = -50, and colony 1 gives 1000 - 300.25 = 699.75.
    EXPECT_EQ(kind<QLabel>(*s, "DBTextDifferenz")->text(), "-50,00");
    EXPECT_EQ(kind<QLabel>(*s, "DBTextGaerten")->text(), "2");
    EXPECT_EQ(kind<QLabel>(*s, "DBTextBerDatum")->text(), "15.06.2008");
    EXPECT_EQ(wert("SELECT Differenz FROM KOLONIE WHERE KolonieNr = 1").toDouble(), 699.75);

    // "Gärten" lists the gardens of the selected colony only.
    QString text;
    // The preview's layout is dumped to text, and the dialog is accepted without being shown.
    t.dialogs().expectDialog("ReportPreview", [&](QDialog &d) {
        text = zelo::reports::dumpText(static_cast<zelo::reports::ReportPreview &>(d).layout());
        return int(QDialog::Accepted);
    });
    klick(*s, "BitBtnGaerten");
    // Only colony 2's gardens are listed: 550,00, the sum of its areas, appears, and colony 1's
    // 300,25 does not.
    EXPECT_TRUE(text.contains("Kolonie Nr.2")) << text.toStdString();
    EXPECT_TRUE(text.contains("550,00")) << text.toStdString();
    EXPECT_FALSE(text.contains("300,25")) << text.toStdString();
}
