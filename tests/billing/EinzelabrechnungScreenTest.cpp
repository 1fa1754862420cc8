/*
 * Drives the water and electricity billing screens through scripted dialogs, over one garden whose
 * lease passes from one member to another in 2026. Each test registers the expected dialog with
 * the test database's dialog handler before it triggers a hub menu entry, because the entry opens
 * that dialog and the handler plays the user inside it. The tests then check labels, enabled
 * states and what the actions wrote back to the database: the meter's credit, the bill type rows,
 * the stored bill text and the protocol.
 */
#include "billing/Einzelabrechnung.h"
#include "billing/Zaehler.h"
#include "billing/ui/TFAbWasser.h"
#include "billing/ui/TFAbWasserAbDatum.h"
#include "frame/ui/Eingabedialog.h"
#include "support/Bildschirme.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace zelo;
using namespace zelo::billing;
using store::Currency;

namespace {

constexpr int Jahr = 2026;

// The hub over one garden whose tenant changes in 2026, with a water meter
// read in October 2025, at the change in April and in October 2026.
class EinzelabrechnungScreen : public ::testing::Test
{
protected:
    EinzelabrechnungScreen()
    {
        // Fixes today's date, which the hub shows as the bill date of newly made bills
        // (20.11.2026).
        t.setToday(QDate(Jahr, 11, 20));
        // With the last value one year back, bills can be made and changed; setting it to Jahr, as
        // one test does, puts the hub into display mode.
        f.programStatus(Jahr, Jahr, Jahr, Jahr - 1);
        f.colony(1, "Am Bach");
        alt = f.member("Alt", "Anna");
        neu = f.member("Neu", "Nils");
        f.lease(alt, f.garden("7", 1));
        // The readings of 100 and 150 give 50 m³ for the year, and the intermediate reading of 130
        // splits that into 30 and 20.
        iz = f.meter(test::Fixtures::Meter::Water, "7", "7", "15.10.2024", 40);
        f.reading(test::Fixtures::Meter::Water, iz, "15.10.2025", 100);
        f.reading(test::Fixtures::Meter::Water, iz, "15.04.2026", 130, "z");
        f.reading(test::Fixtures::Meter::Water, iz, "15.10.2026", 150);
        const Zaehlerart &w = Zaehlerart::wasser();
        // Method o with a base of 100, 2 per m³, 7 % tax and 50 % advance: the whole year is 200
        // net, 214 gross and 107 in advance.
        EXPECT_TRUE(Abrechnungsverfahren_setzen(t.db(), w, Jahr, "o"));
        Einstellungen e = Einstellungen_lesen(t.db(), w).value;
        e.grundpreis = Currency::fromDouble(100);
        e.vpreis[0] = Currency::fromDouble(2);
        e.mehrwertsteuersatz = 7;
        e.vorausProzent = 50;
        EXPECT_TRUE(Stammdaten_speichern(t.db(), w, e));
        EXPECT_TRUE(Abrechnungszeitraum_festlegen(t.db(), w, Jahr, true));
    }

    // Moves garden 7's lease to the given member, which the bill dialogs treat as a change of
    // tenant.
    void wechseln(qint64 an) { ASSERT_TRUE(t.db().exec("UPDATE PAECHTER SET MNr = ? WHERE GNr = '7'", {an})); }

    // Opens the hub's entry; the handler plays the user in the shown dialog.
    // selbstZeigen: the handler shows the dialog itself, after scripting the
    // messages its opening shows.
    void oeffnen(TFAbWasser &hub, const QString &eintrag, const QString &dialog, std::function<void(QDialog &)> tun,
                 bool selbstZeigen = false)
    {
        // Registered before the trigger, because the dialog runs inside the triggered entry; the
        // handler always reports Accepted.
        t.dialogs().expectDialog(dialog, [tun, selbstZeigen](QDialog &d) {
            if (!selbstZeigen)
                test::zeigen(d);
            tun(d);
            return int(QDialog::Accepted);
        });
        hub.eintrag(eintrag)->trigger();
    }

    static QString text(QDialog &d, const char *label) { return d.findChild<QLabel *>(label)->text(); }
    static void klick(QDialog &d, const char *knopf) { d.findChild<QPushButton *>(knopf)->click(); }

    test::TestDatabase t;
    test::Fixtures f{t.db()};
    qint64 alt = 0, neu = 0, iz = 0;
};

TEST_F(EinzelabrechnungScreen, ZwischenabrechnungFuerVorgaengerUndNachfolger)
{
    TFAbWasser hub(t.context());
    test::zeigen(hub);
    // With the predecessor still leasing, ZwV is preselected; 117,55 is 30 m³ × 2,00 plus a base
    // of 100 × 182 / 365 = 49,86, with 7 % tax and no advance.
    oeffnen(hub, "Zwischenabrechnung", "TFAbWasserAbZwischen", [this](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), "Wasser: Zwischenabrechnung");
        EXPECT_TRUE(d.findChild<QRadioButton *>("RadioZwV")->isChecked());
        EXPECT_TRUE(d.findChild<QGroupBox *>("RadioGroupModus")->isEnabled());
        klick(d, "BitBtnErstellen");
        EXPECT_EQ(text(d, "LabelMeldung"), "Abrechnung wurde erstellt.");
        EXPECT_EQ(text(d, "DBTextRBetrag"), "117,55 €");
        EXPECT_EQ(text(d, "DBTextStandNeu"), "15.04.2026: 130,00");
        EXPECT_FALSE(d.findChild<QGroupBox *>("RadioGroupModus")->isEnabled());
        EXPECT_FALSE(d.findChild<QLineEdit *>("DBEditVoraus")->isEnabled());
        // Once a bill exists its date can no longer change, so the date button only shows a
        // message.
        t.dialogs().expectInformation("Abrechnung bereits erstellt, Datumsänderung nicht möglich!");
        klick(d, "BitBtnDatum");
    });

    // The successor's advance is preselected; its amount can be overtyped.
    wechseln(neu);
    oeffnen(hub, "Zwischenabrechnung", "TFAbWasserAbZwischen", [this](QDialog &d) {
        EXPECT_TRUE(d.findChild<QRadioButton *>("RadioZwN")->isChecked());
        klick(d, "BitBtnErstellen");
        EXPECT_EQ(text(d, "DBTextName"), "Neu, Nils");
        auto *voraus = d.findChild<QLineEdit *>("DBEditVoraus");
        ASSERT_TRUE(voraus->isEnabled());
        // The preselected advance is 50 % of 117,55 / 182 × the 183 days left, which gives 59,10.
        EXPECT_EQ(voraus->text(), "59,10");
        voraus->setText("70,00");
        // Emitted by hand because setText alone does not fire editingFinished; the successor's
        // bill amount then equals the typed advance.
        emit voraus->editingFinished();
        EXPECT_EQ(text(d, "DBTextRBetrag"), "70,00 €");
        // A point is no decimal sign: Enter on "80.5" says so and shows the advance taken.
        voraus->setText("80.5");
        // Registered before the key press that raises the error; afterwards the field shows the
        // last accepted advance again.
        t.dialogs().expectError("\"80.5\" ist keine Zahl im deutschen Format");
        QTest::keyClick(voraus, Qt::Key_Return);
        EXPECT_EQ(voraus->text(), "70,00");
        EXPECT_EQ(text(d, "DBTextRBetrag"), "70,00 €");
    });
    // The meter's credit holds the overtyped advance, not the proposed 59,10.
    EXPECT_EQ(Currency::fromVariant(test::wert(t.db(), "SELECT Guthaben FROM WASSERZAEHLER")),
              Currency::fromDouble(70));
    EXPECT_EQ(hub.findChild<QLabel *>("DBTextZRechnung")->text(), "20.11.2026");

    // A third tenant finds both intermediate bills made for others.
    wechseln(f.member("Dritt", "Dora"));
    // The error box appears while the dialog opens, so it is scripted first and the handler shows
    // the dialog itself.
    oeffnen(
        hub, "Zwischenabrechnung", "TFAbWasserAbZwischen",
        [this](QDialog &d) {
            t.dialogs().expectError("Keine weitere Zwischenabrechnung mehr möglich!");
            test::zeigen(d);
            EXPECT_FALSE(d.findChild<QPushButton *>("BitBtnErstellen")->isEnabled());
            EXPECT_FALSE(d.findChild<QGroupBox *>("GroupBoxAbrechnung")->isEnabled());
        },
        true);
}

TEST_F(EinzelabrechnungScreen, NachDerEndabrechnungIstDieErstabrechnungVorgewaehlt)
{
    Erstellung e;
    // The predecessor's final bill is made directly, before the hub exists; only then does the
    // lease move.
    ASSERT_TRUE(Abrechnung_erstellen(t.db(), Zaehlerart::wasser(), Rechnungstyp::End, iz, Jahr, "01.11.2026", {}, &e));
    ASSERT_NE(e.rnr, 0);
    wechseln(neu);
    TFAbWasser hub(t.context());
    test::zeigen(hub);
    oeffnen(hub, "Jahresrechnung", "TFAbWasserAbJahres", [this](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), "Wasser: Jahresrechnung");
        // After a final bill, the successor's EoZ bill is preselected and the choice of bill type
        // is locked.
        EXPECT_TRUE(d.findChild<QRadioButton *>("RadioEoZ")->isChecked());
        EXPECT_FALSE(d.findChild<QGroupBox *>("RadioGroupModus")->isEnabled());
        EXPECT_TRUE(text(d, "DBTextRBetrag").isEmpty());
        // Deleting before any bill was made only shows a message.
        t.dialogs().expectInformation("Keine Abrechnung vorhanden, Löschen nicht möglich");
        klick(d, "BitBtnLoeschen");
        klick(d, "BitBtnErstellen");
        EXPECT_EQ(text(d, "DBTextRBetrag"), "107,00 €"); // half of 214,00 in advance
        EXPECT_EQ(text(d, "DBTextRDatum"), "20.11.2026");
        // Confirming with Yes removes the EoZ bill and frees the type choice again; the counts
        // after the dialog show that the End bill stays.
        t.dialogs().expectConfirmation("Wasserabrechnung wirklich löschen?", frame::Dialogs::Answer::Yes);
        klick(d, "BitBtnLoeschen");
        EXPECT_TRUE(text(d, "DBTextRBetrag").isEmpty());
        EXPECT_TRUE(d.findChild<QGroupBox *>("RadioGroupModus")->isEnabled());
    });
    EXPECT_EQ(test::anzahl(t.db(), "WABRECHNUNG", "RTyp = 'EoZ'"), 0);
    EXPECT_EQ(test::anzahl(t.db(), "WABRECHNUNG", "RTyp = 'End'"), 1);
}

TEST_F(EinzelabrechnungScreen, ImAnzeigemodusWirdNurGezeigt)
{
    Erstellung e;
    ASSERT_TRUE(Abrechnung_erstellen(t.db(), Zaehlerart::wasser(), Rechnungstyp::Std, iz, Jahr, "01.11.2026", {}, &e));
    // With all four values at Jahr the hub opens in display mode, so nothing can be created or
    // deleted.
    f.programStatus(Jahr, Jahr, Jahr, Jahr);
    TFAbWasser hub(t.context());
    test::zeigen(hub);
    oeffnen(
        hub, "Jahresrechnung", "TFAbWasserAbJahres",
        [this](QDialog &d) {
            // Shown during opening, so it is scripted before the handler shows the dialog.
            t.dialogs().expectInformation("Anzeigemodus: Jahresrechnungen erstellt");
            test::zeigen(d);
            EXPECT_TRUE(d.findChild<QRadioButton *>("RadioStd")->isChecked());
            EXPECT_EQ(text(d, "DBTextRDatum"), "01.11.2026");
            EXPECT_FALSE(d.findChild<QPushButton *>("BitBtnErstellen")->isEnabled());
            EXPECT_FALSE(d.findChild<QPushButton *>("BitBtnLoeschen")->isEnabled());
        },
        true);
    // The shown bill's date became the billing date.
    EXPECT_EQ(hub.rechnungsdatum(), "01.11.2026");
}

TEST_F(EinzelabrechnungScreen, RechnungsdatumAusserhalbDesKalenderjahrsWirdAbgelehnt)
{
    QString datum = "20.11.2026";
    // The dialog edits datum in place, and the value only changes when OK accepts the entry.
    TFAbStromAbDatum d(t.context(), datum);
    test::zeigen(d);
    EXPECT_EQ(d.objectName(), "TFAbStromAbDatum");
    EXPECT_EQ(d.windowTitle(), "Stromabrechnung");
    d.findChild<QLineEdit *>("DBEditRDatum")->setText("01.01.2025");
    t.dialogs().expectError("Rechnungsdatum muß im aktuellen Kalenderjahr liegen!");
    d.BitBtnOKClick();
    EXPECT_EQ(datum, "20.11.2026");
    EXPECT_NE(d.result(), QDialog::Accepted);
    // The two-digit year is expanded to 2027; the year after the calendar year is accepted.
    d.findChild<QLineEdit *>("DBEditRDatum")->setText("05.01.27");
    d.BitBtnOKClick();
    EXPECT_EQ(datum, "05.01.2027");
}

TEST_F(EinzelabrechnungScreen, RechnungstextUndPruefungAusDemMenue)
{
    TFAbStrom hub(t.context());
    test::zeigen(hub);
    // The handler presses OK itself and returns the dialog's own result.
    t.dialogs().expectDialog("TFAbStromAbText", [](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), "Strom: Rechnungstext (Zwischenabrechnung und entkoppelte Jahresrechnung)");
        d.findChild<QPlainTextEdit *>("DBMemoRechnungstext")->setPlainText(QString(300, 'x'));
        static_cast<frame::Eingabedialog &>(d).BitBtnOKClick();
        return d.result();
    });
    hub.eintrag("Rechnungstext")->trigger();
    // 300 characters are typed and 240 are stored, and only in the electricity row marked s.
    EXPECT_EQ(test::wert(t.db(), "SELECT Rechnungstext FROM VERBRAUCHSABRECHNUNG WHERE Kennzeichen = 's'").toString(),
              QString(240, 'x'));
    EXPECT_TRUE(test::wert(t.db(), "SELECT Rechnungstext FROM VERBRAUCHSABRECHNUNG WHERE Kennzeichen = 'w'")
                    .toString()
                    .isEmpty());

    // Electricity is billed by no meter here: the check finds nothing missing.
    t.dialogs().expectDialog("ReportPreview", [](QDialog &) { return int(QDialog::Accepted); });
    // The check's report preview is accepted without inspection; the last protocol line carries
    // the count.
    hub.eintrag("Abrechnungen")->trigger();
    EXPECT_EQ(test::wert(t.db(), "SELECT Text FROM PROTOKOLL ORDER BY Nr DESC LIMIT 1").toString(),
              "Fehlende Stromabrechnungen: 0");
}

} // namespace
