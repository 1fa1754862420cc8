/*
 * Drives a first voucher through the screens on a new data folder. A first start on 15.03.2026 is
 * followed by opening bank account 1200 and goods account 8500 with tax key 3. Then the Belege
 * menu is triggered in the main window. ScriptedDialogs answers the notice, the closing-procedure
 * screen, the voucher screen and its year prompt in the order they appear. The test then reads the
 * booked BUCHUNG rows, the account values and the closing row.
 */
#include "accounting/KontenFixture.h"
#include "support/Bildschirme.h"
#include "support/LeererArbeitsordner.h"
#include "support/ScriptedDialogs.h"

#include "accounting/Kontenplan.h"
#include "accounting/Zahlungskonten.h"
#include "accounting/ui/TFBuchBuchVorlauf.h"
#include "accounting/ui/TFBuchStammKPlanAbschluss.h"
#include "frame/ui/Eingabedialog.h"
#include "shell/Pfade.h"
#include "shell/Startup.h"
#include "shell/ui/TFMain.h"

#include <QAction>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace zelo;
using Answer = frame::Dialogs::Answer;
using store::Currency;
using test::euro;

namespace {

// A new association's treasurer on a fresh data folder: the first voucher
// with 19 % input tax, from the main menu to the booked rows.
class BuchhaltungEinrichten : public test::LeererArbeitsordner
{
protected:
    void SetUp() override { heuteIst(QDate(2026, 3, 15)); }

    // Turns an account number of 2026 into the internal number that BUCHUNG stores.
    qint64 ikNr(int kNr) { return test::ikNr(db, 2026, kNr); }
};

TEST_F(BuchhaltungEinrichten, Erster19ProzentBelegWirdAufDenCentGebucht)
{
    dialogs.expectInformation("Programminitialisierung")
        .expectConfirmation("Jahr 2026 korrekt?", Answer::Yes)
        .expectConfirmation("Soll ein Landesbundwappen eingeblendet werden?", Answer::No);
    ASSERT_EQ(frame::Startsequenz(ctx).ende, frame::Startende::Abgeschlossen);

    // The bank account and a goods account with input tax 19 %, as the
    // chart of accounts opens them.
    ASSERT_TRUE(accounting::KontoNeu(db, 2026, 1200));
    // The new account goes into the account group (Kgr) of the chart row that starts at 8500.
    const qint64 wareneingang = test::wert(db, "SELECT Kgr FROM KONTENRAHMEN WHERE Anfangskonto = 8500").toLongLong();
    accounting::NeuesKonto konto;
    konto.kNr = "8500";
    konto.bezeichnung = "Saatgut und Pflanzen";
    konto.steuerschluessel = "3";
    ASSERT_TRUE(accounting::Konto_anlegen(db, wareneingang, 2026, konto));

    frame::TFMain hauptfenster(ctx);
    // Vouchers first need the closing procedure of the year.
    dialogs.expectInformation("Bitte erst Buchhaltungsform festlegen!");
    // The closing screen opens on 2026 with the balance-sheet choice already checked. Pressing OK
    // fixes the closing procedure.
    dialogs.expectDialog("TFBuchStammKPlanAbschluss", [](QDialog &d) {
        auto &screen = dynamic_cast<accounting::TFBuchStammKPlanAbschluss &>(d);
        test::zeigen(screen);
        EXPECT_EQ(screen.jahr(), 2026);
        EXPECT_TRUE(screen.radioBilanz()->isChecked());
        screen.BitBtnOKClick();
        return screen.result();
    });
    dialogs.expectDialog("TFBuchBuchVorlauf", [this](QDialog &d) {
        auto &screen = dynamic_cast<accounting::TFBuchBuchVorlauf &>(d);
        // The year prompt is queued from inside the voucher screen's handler, so it comes after
        // that screen in the script. The prompt must propose 2026.
        dialogs.expectDialog("TFBuchBuchVorlaufJahr", [](QDialog &jahr) {
            EXPECT_EQ(jahr.findChild<QLineEdit *>("DBEditJahr")->text(), "2026");
            static_cast<frame::Eingabedialog &>(jahr).BitBtnOKClick();
            return jahr.result();
        });
        test::zeigen(screen);
        screen.BitBtnEingebenClick();
        test::Bedienung::tippen(screen, "DBEditBetrag", "119,00");
        test::Bedienung::tippen(screen, "DBEditKonto", "8500");
        // Leaving the account field takes the tax key of 8500, which checks the radio button for
        // key 3.
        screen.DBEditKontoExit();
        // The input tax follows the account.
        EXPECT_TRUE(screen.findChild<QRadioButton *>("RadioGroupVSt_3")->isChecked());
        test::Bedienung::tippen(screen, "DBEditGegenkonto", "1200");
        screen.DBEditGegenkontoExit();
        test::Bedienung::tippen(screen, "DBEditBelegnr", "R-17");
        test::Bedienung::tippen(screen, "DBEditDatum", "10.03.2026");
        test::Bedienung::tippen(screen, "DBEditText", "Saatgut");
        screen.BitBtnEingebenClick();
        EXPECT_EQ(screen.liste()->listenmodell()->anzahl(), 1);
        screen.BitBtnBeendenClick();
        // Booking asks to confirm the group sum, which is answered Yes.
        dialogs.expectConfirmation("Gruppensumme noch bestätigen? ", Answer::Yes);
        screen.BitBtnBuchenClick();
        return screen.result();
    });
    hauptfenster.findChild<QAction *>("MenuBelege")->trigger();
    ASSERT_TRUE(dialogs.allAnswered());

    // 119,00 gross: 19,00 input tax on 1576, 100,00 net on 8500, the bank pays 119,00.
    QSqlQuery q = db.prepare("SELECT Konto, Gegenkonto, Betrag, Buchungstyp, Steuerschluessel, Steuerkonto, "
                             "Steuerbetrag, Steuertyp, Gebucht, Belegnr FROM BUCHUNG ORDER BY BNr");
    ASSERT_TRUE(q.exec());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toLongLong(), ikNr(8500));
    EXPECT_EQ(q.value(1).toLongLong(), ikNr(1200));
    EXPECT_EQ(Currency::fromVariant(q.value(2)), euro(119));
    EXPECT_EQ(q.value(3).toString(), "s");
    EXPECT_EQ(q.value(4).toString(), "3");
    EXPECT_EQ(q.value(5).toLongLong(), ikNr(1576));
    EXPECT_EQ(Currency::fromVariant(q.value(6)), euro(19));
    EXPECT_EQ(q.value(7).toString(), "s");
    EXPECT_EQ(q.value(8).toInt(), 1);
    EXPECT_EQ(q.value(9).toString(), "R-17");
    // The group's sum line, a journal record against 9801.
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toLongLong(), ikNr(9801));
    EXPECT_EQ(Currency::fromVariant(q.value(2)), euro(119));
    EXPECT_FALSE(q.next());

    using W = test::Kontowerte;
    // 8500 carries the net 100 and 1576 the tax 19 on the Soll side. Bank 1200 carries the 119 on
    // the Haben side, with a balance of -119.
    EXPECT_EQ(test::kontowerte(db, ikNr(8500)), (W{euro(100), {}, euro(100), euro(100), "Soll"}));
    EXPECT_EQ(test::kontowerte(db, ikNr(1576)), (W{euro(19), {}, euro(19), euro(19), "Soll"}));
    EXPECT_EQ(test::kontowerte(db, ikNr(1200)), (W{{}, euro(119), euro(-119), euro(119), "Haben"}));
    // No voucher lines remain. "b11" is the closing type b with Bestaetigt 1 and Gebucht 1, joined
    // as one text.
    EXPECT_EQ(test::anzahl(db, "VORBUCHUNG"), 0);
    EXPECT_EQ(test::wert(db, "SELECT Abschlusstyp || Bestaetigt || Gebucht FROM ABSCHLUSSSTEUERUNG WHERE Jahr = 2026")
                  .toString(),
              "b11");
}

} // namespace
