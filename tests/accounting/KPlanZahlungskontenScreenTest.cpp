/*
 * Tests the payment-account screen TFBuchStammKPlanZKonten, its year-closing dialog, its account
 * picker and the tax-rate screen. Each screen is constructed on a test database. Its dialogs are
 * scripted through t.dialogs() before the step that raises them, and results are checked in the
 * four edit fields and through Zahlungskonten_lesen. Focus-leave checks are driven by moving real
 * focus, so that test makes its window active first.
 */
#include "accounting/Zahlungskonten.h"
#include "support/Bildschirme.h"
#include "accounting/ui/TFBuchStammKPlanZKJR.h"
#include "accounting/ui/TFBuchStammKPlanZKonten.h"
#include "accounting/ui/TFBuchStammKPlanZKontenWahl.h"
#include "accounting/ui/TFBuchStammSteuer.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace zelo::accounting;
using zelo::test::Fixtures;
using zelo::test::TestDatabase;

namespace {

constexpr int Kalenderjahr = 2008;
// Used both as an information, for an empty field, and as an error, for a number outside the band.
const QString KontoEingeben =
    QStringLiteral("Bitte eine Kontonummer zwischen 1000 und 1299\n\raus dem Kontenplan eingeben!");

class KPlanZahlungskontenScreenTest : public ::testing::Test
{
protected:
    KPlanZahlungskontenScreenTest() { f.programStatus(Kalenderjahr, Kalenderjahr, Kalenderjahr, Kalenderjahr - 1); }

    // The UPDATE has no WHERE, so it sets every payment row to the same number.
    void zahlungskonten(int kontoNr)
    {
        ASSERT_TRUE(t.db().exec(QStringLiteral("UPDATE ZAHLUNGSSTEUERUNG SET KontoNr = ?"), {kontoNr}));
    }
    void rechnung(int nr, int jahr, qint64 restbetrag)
    {
        ASSERT_TRUE(t.db().exec(QStringLiteral("INSERT INTO JAHRESRECHNUNG (Rechnungsnr, PNr, Rechnungsjahr, "
                                               "Rechnungsbetrag, Restbetrag) VALUES (?, ?, ?, 500000, ?)"),
                                {nr, nr, QString::number(jahr), restbetrag}));
    }
    // Reads the four fields in AlleZahlungswege order, which puts Bank 1 and Bank 2 first as in
    // the stored number list.
    QStringList felder(const TFBuchStammKPlanZKonten &d) const
    {
        QStringList texte;
        for (Zahlungsweg weg : AlleZahlungswege)
            texte << d.dbEdit(weg)->text();
        return texte;
    }

    TestDatabase t;
    Fixtures f{t.db()};
};

} // namespace

// With the payment accounts not set up, showing the screen informs, then offers one check box per
// past year with open invoices. Ticking 2007 closes only 2007, and the preset then opens cash and
// bank and fills the fields.
TEST_F(KPlanZahlungskontenScreenTest, AfterFirstInitialisationOffersClosingOldInvoicesThenPresetsCashAndBank)
{
    zahlungskonten(ZahlungskontoNichtEingerichtet);
    rechnung(1, Kalenderjahr - 1, 120000);
    rechnung(2, Kalenderjahr - 1, 80000);
    rechnung(3, Kalenderjahr - 3, 50000);

    TFBuchStammKPlanZKonten screen(t.context());
    // Both expectations are queued after construction and before zeigen, so they are raised when
    // the screen is shown.
    t.dialogs().expectInformation(
        QStringLiteral("Bitte Konten im Zahlungskontenbereich\n\r       1000 - 1299\n\rim Kontenplan einrichten!"));
    t.dialogs().expectDialog("TFBuchStammKPlanZKJR", [this](QDialog &d) {
        auto &zkjr = dynamic_cast<TFBuchStammKPlanZKJR &>(d);
        EXPECT_EQ(zkjr.windowTitle(), QString());
        // '&' is stripped because Qt may insert it as a shortcut marker into button text.
        EXPECT_EQ(zkjr.checkBoxJahr(0)->text().remove(QLatin1Char('&')), QStringLiteral("2007:  2 Jahresrechnungen offen"));
        EXPECT_EQ(zkjr.checkBoxJahr(1)->text().remove(QLatin1Char('&')), QStringLiteral("2006 Keine Jahresrechnungen offen"));
        // A year with nothing open is listed but cannot be ticked.
        EXPECT_FALSE(zkjr.checkBoxJahr(1)->isEnabled());
        EXPECT_EQ(zkjr.checkBoxJahr(2)->text().remove(QLatin1Char('&')), QStringLiteral("2005: Eine Jahresrechnung offen"));
        zkjr.checkBoxJahr(0)->setChecked(true);
        t.dialogs().expectInformation(QStringLiteral("Bitte EB-Wert für das Konto 1401 prüfen!"));
        zkjr.findChild<QPushButton *>(QStringLiteral("BitBtnOK"))->click();
        return zkjr.result();
    });
    zelo::test::zeigen(screen);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Zahlungskonten für die Jahresrechnungen"));
    EXPECT_EQ(felder(screen), QStringList({"", "", "", ""}));
    EXPECT_EQ(Offene_Jahresrechnungen(t.db(), Kalenderjahr - 1).value, 0);
    EXPECT_EQ(Offene_Jahresrechnungen(t.db(), Kalenderjahr - 3).value, 1) << "only the ticked year is closed";

    screen.bitBtnVoreinstellung()->click();
    EXPECT_EQ(felder(screen), QStringList({"1200", "1200", "1000", "1000"}));
    EXPECT_EQ(screen.labelName(Zahlungsweg::Kasse1)->text(), QStringLiteral("Kasse"));
    screen.bitBtnOK()->click();
    EXPECT_EQ(screen.result(), int(QDialog::Accepted));
    EXPECT_EQ(Zahlungskonten_lesen(t.db()).value, (Zahlungskontonummern{1200, 1200, 1000, 1000}));
    EXPECT_FALSE(t.db().InTransaction());
}

// Field 2 is given 1401, outside the band. On showing, the screen reports it and empties that
// field, leaving the others as stored.
TEST_F(KPlanZahlungskontenScreenTest, AccountsOutsideTheBandAreEmptiedWithAnError)
{
    f.account(Kalenderjahr, 1000);
    ASSERT_TRUE(t.db().exec(QStringLiteral("UPDATE ZAHLUNGSSTEUERUNG SET KontoNr = 1401 WHERE Kennzeichen = '2'")));
    TFBuchStammKPlanZKonten screen(t.context());
    t.dialogs().expectError(QStringLiteral("Ein bzw. beide Zahlungskonten liegen außerhalb des\n\r"
                                           "Zahlungskontenbereichs (1000 - 1299)!\n\rBitte neu einrichten!"));
    zelo::test::zeigen(screen);
    EXPECT_EQ(felder(screen), QStringList({"1200", "", "1000", "1000"}));

    // Bank 1 names an account the calendar year does not have.
    t.dialogs().expectError(KontoEingeben);
    screen.bitBtnOK()->click();
    EXPECT_EQ(screen.result(), int(QDialog::Rejected));
    // Index 1 is the second field, still 1401, because the refused OK wrote nothing.
    EXPECT_EQ(Zahlungskonten_lesen(t.db()).value[1], 1401) << "nothing stored";
}

TEST_F(KPlanZahlungskontenScreenTest, LeavingAFieldChecksItAndTheSearchButtonPicksAnAccount)
{
    f.account(Kalenderjahr, 1000);
    f.account(Kalenderjahr, 1200);
    f.account(Kalenderjahr, 1210, QStringLiteral("Sparkasse"));
    f.account(Kalenderjahr, 1220, QStringLiteral("Volksbank"));
    TFBuchStammKPlanZKonten screen(t.context());
    zelo::test::zeigen(screen);
    // setFocus only moves focus and runs the leave checks in an active window, hence the wait.
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));

    QLineEdit *bank2 = screen.dbEdit(Zahlungsweg::Bank2);
    bank2->setFocus();
    bank2->clear();
    t.dialogs().expectInformation(KontoEingeben);
    // Leaving an empty field informs and pulls focus back.
    screen.dbEdit(Zahlungsweg::Kasse1)->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), bank2);

    bank2->setText(QStringLiteral("1300"));
    t.dialogs().expectError(KontoEingeben);
    screen.dbEdit(Zahlungsweg::Kasse1)->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), bank2);

    // Towards its own search button the field is not checked.
    t.dialogs().expectDialog("TFBuchStammKPlanZKontenWahl", [](QDialog &d) {
        auto &wahl = dynamic_cast<TFBuchStammKPlanZKontenWahl &>(d);
        EXPECT_EQ(wahl.labelKonto()->text(), QStringLiteral("Bank 2"));
        // The picker lists the four 2008 accounts the test created.
        EXPECT_EQ(wahl.dbGridKonten()->model()->rowCount(), 4);
        EXPECT_TRUE(wahl.waehle(1220));
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(screen.speedButton(Zahlungsweg::Bank2), Qt::LeftButton);
    EXPECT_EQ(bank2->text(), QStringLiteral("1220"));
    EXPECT_EQ(screen.labelName(Zahlungsweg::Bank2)->text(), QStringLiteral("Volksbank"));

    // Two refused fields do not hand the focus back and forth: one message.
    QLineEdit *bank1 = screen.dbEdit(Zahlungsweg::Bank1);
    // Bank 1 is already out of band when Bank 2 takes focus. Bank 2's check fails and focus
    // returns to Bank 1 with a single error, rather than the two fields refusing each other in
    // turn.
    bank1->setText(QStringLiteral("1300"));
    bank1->setFocus();
    bank2->setText(QStringLiteral("1301"));
    t.dialogs().expectError(KontoEingeben);
    bank2->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), bank1);
    // No queued dialog is left unanswered, so exactly the one error was shown.
    EXPECT_TRUE(t.dialogs().allAnswered());

    bank2->setText(QStringLiteral("1220"));
    bank1->setText(QStringLiteral("1210"));
    screen.bitBtnOK()->click();
    EXPECT_EQ(Zahlungskonten_lesen(t.db()).value, (Zahlungskontonummern{1210, 1220, 1000, 1000}));
}

// The screen opened from the menu shows 19 and 7. An empty second rate is refused and leaves the
// dialog open (result 0), and 16 is then stored into the ev1 account name and key 3.
TEST_F(KPlanZahlungskontenScreenTest, TaxRateScreenStoresAChangedRateAndRefusesAnEmptyOne)
{
    t.dialogs().expectDialog("TFBuchStammSteuer", [this](QDialog &d) {
        auto &steuer = dynamic_cast<TFBuchStammSteuer &>(d);
        EXPECT_EQ(steuer.windowTitle(), QStringLiteral("Buchhaltung: Steuersätze"));
        EXPECT_EQ(steuer.dbEditSatz1()->text(), QStringLiteral("19"));
        EXPECT_EQ(steuer.dbEditSatz2()->text(), QStringLiteral("7"));
        steuer.dbEditSatz2()->clear();
        t.dialogs().expectError(QStringLiteral("'' ist kein gültiger Gleitkommawert."));
        steuer.bitBtnOK()->click();
        EXPECT_EQ(steuer.result(), 0);
        steuer.dbEditSatz1()->setText(QStringLiteral("16"));
        steuer.dbEditSatz2()->setText(QStringLiteral("7"));
        steuer.bitBtnOK()->click();
        return steuer.result();
    });
    zelo::test::menuePunkt(t.context(), QStringLiteral("MenuSteuersaetze"));
    EXPECT_EQ(zelo::test::wert(t.db(), QStringLiteral("SELECT Bezeichnung FROM STEUERKONTO WHERE Kennzeichen = 'ev1'"))
                  .toString(),
              QStringLiteral("EAÜ Vorsteuer 16%"));
    EXPECT_EQ(zelo::test::wert(t.db(), QStringLiteral("SELECT Prozent FROM STEUERSCHLUESSEL WHERE Kennzeichen = '3'"))
                  .toDouble(),
              16.0);
}
