/*
 * Drives the voucher entry screen TFBuchBuchVorlauf and the opening-balance screens by calling
 * their slots and filling widgets found by objectName. Scripted dialogs answer each expected
 * message or sub-dialog. The fixture builds the booking year 2024 with a confirmed "b" control row
 * and six accounts, and its destructor checks that year's books after every test. A typical path
 * opens the screen through the year dialog, enters lines with zeile, confirms the group sum,
 * leaves entry mode and posts, then checks VORBUCHUNG, BUCHUNG and the account totals. Other tests
 * cover refused input, account selection, the input-tax choice, correcting a confirmed group, and
 * setting and resetting an opening balance.
 */
#include "KontenFixture.h"
#include "support/Lesen.h"

#include "accounting/Kontenpruefung.h"
#include "accounting/ui/TFBuchBuchEBWert.h"
#include "accounting/ui/TFBuchBuchEBWertDatum.h"
#include "accounting/ui/TFBuchBuchVorlauf.h"
#include "accounting/ui/TFBuchBuchVorlaufJahr.h"
#include "accounting/ui/TFBuchBuchVorlaufKonto.h"
#include "frame/ui/Eingabedialog.h"
#include "support/Bildschirme.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace zelo;
using namespace zelo::accounting;
using test::euro;
using Answer = frame::Dialogs::Answer;
using Kind = frame::Dialogs::Kind;

namespace {

// The booking year the fixture creates and the year dialog resolves "24" to.
constexpr int Jahr = 2024;

// Fills the inputs of a dialog by objectName and presses OK.
test::ScriptedDialogs::DialogHandler eingeben(QList<std::pair<QString, QString>> werte,
                                              std::function<void(QDialog &)> mehr = {})
{
    // The lambda copies the list and the extra step because it runs later, when the screen opens
    // the dialog. A missing field records a failure, but the remaining fields are still filled.
    return [werte, mehr](QDialog &d) {
        for (const auto &[name, text] : werte) {
            auto *edit = d.findChild<QLineEdit *>(name);
            EXPECT_NE(edit, nullptr) << name.toStdString();
            if (edit)
                edit->setText(text);
        }
        if (mehr)
            mehr(d);
        // The handler presses OK through frame::Eingabedialog, so it is meant for dialogs of that
        // type. Returning d.result() lets a dialog that refuses OK report its own result.
        static_cast<frame::Eingabedialog &>(d).BitBtnOKClick();
        return d.result();
    };
}

class BelegbuchungScreen : public ::testing::Test
{
protected:
    // Today is set to 31.12.2024; the reset dialog in the opening-balance test offers that date as
    // its default.
    BelegbuchungScreen()
    {
        t.setToday(QDate(2024, 12, 31));
        test::Fixtures f(t.db());
        f.programStatus(Jahr, Jahr, Jahr, Jahr - 1);
        for (int kNr : {1000, 1200, 2200, 8000, 1776, 1600})
            f.account(Jahr, kNr);
        // A confirmed, unposted "b" row gives the year a closing procedure before any screen
        // opens.
        t.db().exec("INSERT INTO ABSCHLUSSSTEUERUNG (Jahr, Abschlusstyp, Bestaetigt, Gebucht) VALUES (?, 'b', 1, 0)",
                    {Jahr});
    }

    // The destructor runs after every test body, so each test also requires Kontenpruefung to
    // report no findings for the year.
    ~BelegbuchungScreen() override { EXPECT_EQ(Kontenpruefung(t.db(), Jahr), QStringList()); }

    // Opens the voucher screen for the booking year typed as "24".
    void oeffnen(TFBuchBuchVorlauf &screen)
    {
        // The year dialog must be expected before the screen is shown, because showing the screen
        // opens it; the asserts below confirm that "24" became 2024.
        t.dialogs().expectDialog("TFBuchBuchVorlaufJahr", eingeben({{"DBEditJahr", "24"}}));
        test::zeigen(screen);
        ASSERT_NE(screen.erfassung(), nullptr);
        ASSERT_EQ(screen.erfassung()->jahr(), Jahr);
    }

    // Fills a line as a user would. The exit handlers run after Konto and Gegenkonto because the
    // screen reacts there, for example by showing the tax group or refusing 9000. With beginnen
    // false the line has already been begun, and the test overwrites the values the screen
    // offered.
    void zeile(TFBuchBuchVorlauf &s, const QString &betrag, const QString &konto, bool haben, const QString &gegenkonto,
               const QString &datum, bool beginnen = true)
    {
        if (beginnen)
            s.BitBtnEingebenClick();
        edit(s, "DBEditBetrag")->setText(betrag);
        edit(s, "DBEditKonto")->setText(konto);
        s.DBEditKontoExit();
        s.findChild<QRadioButton *>(haben ? "RadioHaben" : "RadioSoll")->setChecked(true);
        edit(s, "DBEditGegenkonto")->setText(gegenkonto);
        s.DBEditGegenkontoExit();
        edit(s, "DBEditDatum")->setText(datum);
        edit(s, "DBEditText")->setText("Kassenbuch");
    }

    static QLineEdit *edit(QWidget &w, const char *name)
    {
        auto *e = w.findChild<QLineEdit *>(QString::fromLatin1(name));
        EXPECT_NE(e, nullptr) << name;
        return e;
    }

    // isHidden looks only at the button's own hidden flag, so the answer does not depend on
    // whether the screen's window is shown.
    static bool sichtbar(QWidget &w, const char *name)
    {
        auto *k = w.findChild<QPushButton *>(QString::fromLatin1(name));
        return k && !k->isHidden();
    }

    test::TestDatabase t;
};

TEST_F(BelegbuchungScreen, KassenseiteErfassenKorrigierenUndBuchen)
{
    TFBuchBuchVorlauf screen(t.context());
    oeffnen(screen);
    EXPECT_EQ(screen.findChild<QLabel *>("LabelJahr")->text(), "Buchungsjahr: 2024 (€)");

    // A sale with 19 % output tax: the tax group appears with the income account.
    zeile(screen, "119", "8000", true, "1000", "02.03.24");
    // The income account 8000 brings up the output-tax group and keeps the input-tax group hidden.
    auto *mwst = screen.findChild<QWidget *>("RadioGroupMwSt");
    EXPECT_FALSE(mwst->isHidden());
    EXPECT_TRUE(screen.findChild<QWidget *>("RadioGroupVSt")->isHidden());
    // Key 1 posts to 1776 under "b", which receives the 19,00 after posting.
    screen.findChild<QRadioButton *>("RadioGroupMwSt_1")->setChecked(true);
    // While a line is entered, every field and button has a letter of its own.
    EXPECT_EQ(test::doppelteKuerzel(screen), QStringList());
    EXPECT_TRUE(sichtbar(screen, "BitBtnEingeben"));
    EXPECT_FALSE(sichtbar(screen, "BitBtnKorrigieren"));
    // The same button that began the line now takes it over, and the list shows it.
    screen.BitBtnEingebenClick();
    EXPECT_EQ(screen.liste()->listenmodell()->anzahl(), 1);
    EXPECT_EQ(screen.findChild<QLabel *>("LabelAbstimmsumme")->text(), "119,00");

    // A donation into the cash box; the previous account and date are offered.
    screen.BitBtnEingebenClick();
    // The next line offers the previous account and date; "02.03.24" comes back expanded to
    // "02.03.2024".
    EXPECT_EQ(edit(screen, "DBEditKonto")->text(), "8000");
    EXPECT_EQ(edit(screen, "DBEditDatum")->text(), "02.03.2024");
    zeile(screen, "50", "1000", false, "2200", "03.03.2024", false);
    screen.BitBtnEingebenClick();
    // 119,00 Haben less 50,00 Soll leaves 69,00 in the check sum.
    EXPECT_EQ(screen.findChild<QLabel *>("LabelAbstimmsumme")->text(), "69,00");

    // The donation was 60: corrected before the sum is confirmed.
    screen.BitBtnKorrigierenClick();
    EXPECT_TRUE(sichtbar(screen, "BitBtnAendern"));
    // Row 1 is the donation, the second line entered.
    screen.liste()->setAktuelleZeile(1);
    screen.BitBtnAendernClick();
    edit(screen, "DBEditBetrag")->setText("60");
    screen.BitBtnEingebenClick();
    screen.BitBtnKorrekturBeendenClick();
    // With the donation at 60, the sum becomes 119 - 60 = 59,00.
    EXPECT_EQ(screen.findChild<QLabel *>("LabelAbstimmsumme")->text(), "59,00");

    t.dialogs().expect(Kind::Information, "Nach Bestätigung der Summe sind keine Korrekturen mehr möglich", Answer::Ok);
    screen.BitBtnSummeClick();
    // Confirming the sum adds the group sum line, giving three lines.
    EXPECT_EQ(screen.liste()->listenmodell()->anzahl(), 3);

    screen.BitBtnBeendenClick();
    // Leaving entry mode is what makes the Buchen button visible.
    EXPECT_TRUE(sichtbar(screen, "BitBtnBuchen"));
    screen.BitBtnBuchenClick();
    EXPECT_EQ(screen.result(), QDialog::Accepted);

    // All three lines, the sum line included, move into BUCHUNG as posted, and VORBUCHUNG is left
    // empty.
    EXPECT_EQ(test::anzahl(t.db(), "VORBUCHUNG"), 0);
    EXPECT_EQ(test::anzahl(t.db(), "BUCHUNG", "Gebucht = 1"), 3);
    // The 119,00 sale splits into 100,00 on 8000 and 19,00 on 1776, and cash stands at 119 + 60 =
    // 179,00.
    EXPECT_EQ(test::kontowerte(t.db(), test::ikNr(t.db(), Jahr, 8000)).haben, euro(100));
    EXPECT_EQ(test::kontowerte(t.db(), test::ikNr(t.db(), Jahr, 1776)).haben, euro(19));
    EXPECT_EQ(test::kontowerte(t.db(), test::ikNr(t.db(), Jahr, 1000)).stand, euro(179));
    EXPECT_EQ(test::kontowerte(t.db(), test::ikNr(t.db(), Jahr, 2200)).haben, euro(60));
}

TEST_F(BelegbuchungScreen, VerweigerteZeileMeldetUndBleibtOffen)
{
    TFBuchBuchVorlauf screen(t.context());
    oeffnen(screen);
    screen.BitBtnEingebenClick();
    // Account 9000 is refused with a pointer to the opening-balance menu, and the field is
    // cleared.
    edit(screen, "DBEditKonto")->setText("9000");
    t.dialogs().expectInformation("Bitte EB-Wert über Menü buchen");
    screen.DBEditKontoExit();
    EXPECT_EQ(edit(screen, "DBEditKonto")->text(), "");

    // An empty amount is refused: the panel stays open and nothing is stored.
    t.dialogs().expectError("Bitte Buchungsbetrag eingeben!");
    screen.BitBtnEingebenClick();
    EXPECT_TRUE(screen.findChild<QWidget *>("PanelEingabe")->isEnabled());
    EXPECT_EQ(test::anzahl(t.db(), "VORBUCHUNG"), 0);

    // A voucher number with a control character in it is refused, naming the field.
    zeile(screen, "50", "1000", false, "2200", "03.03.2024", false);
    // The escape character \x1b is the control character the refusal names.
    edit(screen, "DBEditBelegnr")->setText(QStringLiteral("R-1\x1b"));
    t.dialogs().expectError("Das Feld „Interne Belegnummer“ enthält ein Steuerzeichen");
    screen.BitBtnEingebenClick();
    EXPECT_EQ(test::anzahl(t.db(), "VORBUCHUNG"), 0);
    // After the refusal, focus sits on the offending field.
    EXPECT_EQ(QApplication::focusWidget(), edit(screen, "DBEditBelegnr"));

    // Abbrechen gives the line number back.
    screen.BitBtnBeendenClick();
    // Refused lines use up no number, so the next line is still numbered 100; the second line of a
    // group is 200.
    EXPECT_EQ(screen.erfassung()->naechsteZeile(), 100);
    EXPECT_FALSE(screen.findChild<QWidget *>("PanelEingabe")->isEnabled());
}

TEST_F(BelegbuchungScreen, OhneBuchungsjahrSchliesstSich)
{
    TFBuchBuchVorlauf screen(t.context());
    // Rejecting the year dialog closes the screen itself with Rejected.
    t.dialogs().expectDialog("TFBuchBuchVorlaufJahr", [](QDialog &) { return int(QDialog::Rejected); });
    test::zeigen(screen);
    EXPECT_EQ(screen.result(), QDialog::Rejected);
    EXPECT_FALSE(screen.isVisible());
}

TEST_F(BelegbuchungScreen, KontoauswahlSetztDieKontonummer)
{
    TFBuchBuchVorlauf screen(t.context());
    oeffnen(screen);
    screen.BitBtnEingebenClick();
    // The dialog is registered under the counter-account name but handled as a
    // TFBuchBuchVorlaufKonto.
    t.dialogs().expectDialog("TFBuchBuchVorlaufGegenKonto", [](QDialog &d) {
        auto &wahl = static_cast<TFBuchBuchVorlaufKonto &>(d);
        wahl.liste()->setAktuelleZeile(1); // 1200
        wahl.BitBtnOKClick();
        return d.result();
    });
    screen.findChild<QPushButton *>("BitBtnGegenkontoAuswahl")->click();
    EXPECT_EQ(edit(screen, "DBEditGegenkonto")->text(), "1200");
    // Ends the line begun above, so the screen leaves entry mode before the test finishes.
    screen.BitBtnBeendenClick();
}

// The input-tax choice starts at the key the account carries; the user may
// still choose another, and leaving the same account again keeps that choice.
TEST_F(BelegbuchungScreen, VorsteuerwahlFolgtDemKonto)
{
    test::Fixtures f(t.db());
    f.account(Jahr, 1576);
    f.account(Jahr, 8500);
    // The update has no year filter; only the 2024 account 8500 exists here.
    ASSERT_TRUE(t.db().exec("UPDATE KONTO SET Steuerschluessel = '3' WHERE KNr = 8500"));
    TFBuchBuchVorlauf screen(t.context());
    oeffnen(screen);
    zeile(screen, "119", "8500", false, "1200", "02.03.2024");
    auto knopf = [&](const char *name) { return screen.findChild<QRadioButton *>(name)->isChecked(); };
    EXPECT_FALSE(screen.findChild<QWidget *>("RadioGroupVSt")->isHidden());
    // The input-tax group starts at key 3, the key stored on 8500.
    EXPECT_TRUE(knopf("RadioGroupVSt_3"));
    screen.findChild<QRadioButton *>("RadioGroupVSt_0")->setChecked(true);
    // Leaving the unchanged account again keeps the user's choice of 0 instead of resetting it to
    // the account's key.
    screen.DBEditKontoExit();
    EXPECT_TRUE(knopf("RadioGroupVSt_0"));
    screen.findChild<QRadioButton *>("RadioGroupVSt_3")->setChecked(true);
    screen.BitBtnEingebenClick();
    // The key finally chosen, 3, is what VORBUCHUNG stores.
    EXPECT_EQ(test::wert(t.db(), "SELECT Steuerschluessel FROM VORBUCHUNG").toString(), "3");

    // The next line starts from the same account, and with its key again.
    screen.BitBtnEingebenClick();
    // The next line starts from 8500 again, so its key 3 is preselected once more.
    EXPECT_TRUE(knopf("RadioGroupVSt_3"));
    screen.BitBtnBeendenClick();
    // The first Beenden ends the begun line; the second leaves entry mode.
    screen.BitBtnBeendenClick();
    t.dialogs().expectConfirmation("Nach Verlassen der Maske", Answer::Ok);
    // Leaving entry with an unconfirmed group asks whether to confirm the sum; answering No leaves
    // it unconfirmed.
    t.dialogs().expectConfirmation("Gruppensumme noch bestätigen? ", Answer::No);
    screen.BitBtnErfassungBeendenClick();
}

// A confirmed group can still be corrected before the transfer; only its sum
// line is refused, and before the question.
TEST_F(BelegbuchungScreen, BestaetigteGruppeKorrigierenUndLoeschen)
{
    TFBuchBuchVorlauf screen(t.context());
    oeffnen(screen);
    zeile(screen, "50", "1000", false, "2200", "02.03.2024");
    screen.BitBtnEingebenClick();
    zeile(screen, "20", "1000", false, "2200", "03.03.2024");
    screen.BitBtnEingebenClick();
    t.dialogs().expect(Kind::Information, "Nach Bestätigung der Summe", Answer::Ok);
    screen.BitBtnSummeClick();
    // Two lines plus the sum line.
    ASSERT_EQ(screen.liste()->listenmodell()->anzahl(), 3);

    screen.BitBtnKorrigierenClick();
    // Row 2 is the sum line; deleting it is refused with an information message before any
    // confirmation is asked.
    screen.liste()->setAktuelleZeile(2);
    t.dialogs().expectInformation("Summenzeile, Löschen nicht möglich");
    screen.BitBtnLoeschenClick();

    screen.liste()->setAktuelleZeile(0);
    // Row 0, the 50,00 line, becomes 55,00.
    screen.BitBtnAendernClick();
    edit(screen, "DBEditBetrag")->setText("55");
    screen.BitBtnEingebenClick();
    screen.liste()->setAktuelleZeile(1);
    t.dialogs().expectConfirmation("Soll die Zeile 200 gelöscht werden?", Answer::Yes);
    screen.BitBtnLoeschenClick();
    screen.BitBtnKorrekturBeendenClick();
    // The list keeps the 55,00 line and the sum line, and the sum is worked out again to 55,00.
    EXPECT_EQ(screen.liste()->listenmodell()->anzahl(), 2);
    EXPECT_EQ(Currency::fromVariant(test::wert(t.db(), "SELECT Betrag FROM VORBUCHUNG WHERE Belegnr = 'Gruppensumme'")),
              euro(55));

    screen.BitBtnBeendenClick();
    screen.BitBtnBuchenClick();
    // Posting moves only the corrected 55,00 onto cash.
    EXPECT_EQ(test::kontowerte(t.db(), test::ikNr(t.db(), Jahr, 1000)).soll, euro(55));
}

TEST_F(BelegbuchungScreen, EBWerteSetzenUndZuruecksetzen)
{
    // The whole opening-balance screen is handled inside this handler, which the menu item opens;
    // returning Rejected closes it.
    t.dialogs().expectDialog("TFBuchBuchEBWert", [this](QDialog &d) {
        auto &screen = static_cast<TFBuchBuchEBWert &>(d);
        test::zeigen(screen);
        // 1000, 1200, 1600 and 1776; the 9000 the screen opened is no balance-sheet account.
        EXPECT_EQ(screen.liste()->listenmodell()->anzahl(), 4);
        screen.liste()->setAktuelleZeile(1);
        // The nested dialog must be expected before BitBtnSetzenClick opens it.
        t.dialogs().expectDialog("TFBuchBuchEBWertSetzen",
                                 eingeben({{"DBEditDatum", "02.01.2024"}, {"DBEditEBWert", "500"}}, [](QDialog &s) {
                                     s.findChild<QRadioButton *>("RadioSoll")->setChecked(true);
                                 }));
        screen.BitBtnSetzenClick();
        EXPECT_EQ(screen.findChild<QLabel *>("DBTextEBWert")->text(), "500,00 € S");
        t.dialogs().expectInformation("Der EB-Wert ist bereits gesetzt!");
        // A second set on the same account is refused.
        screen.BitBtnSetzenClick();

        t.dialogs().expectConfirmation("Soll der EB-Wert wirklich zurückgesetzt werden?", Answer::Yes);
        // The reset asks for a date, offering today, 31.12.2024.
        t.dialogs().expectDialog("TFBuchBuchEBWertDatum", [](QDialog &dd) {
            auto &datum = static_cast<TFBuchBuchEBWertDatum &>(dd);
            EXPECT_EQ(datum.editDatum()->text(), "31.12.2024");
            datum.BitBtnOKClick();
            return dd.result();
        });
        screen.BitBtnZuruecksetzenClick();
        EXPECT_EQ(screen.findChild<QLabel *>("DBTextEBWert")->text(), "0,00 € S");
        return int(QDialog::Rejected);
    });
    test::menuePunkt(t.context(), "MenuEBWerte");

    const qint64 bank = test::ikNr(t.db(), Jahr, 1200);
    // Setting and resetting leave 500,00 on each side and a stand of 0,00, with two EB-Wert
    // postings kept.
    EXPECT_EQ(test::kontowerte(t.db(), bank), (test::Kontowerte{euro(500), euro(500), euro(0), euro(0), "Soll"}));
    EXPECT_EQ(test::anzahl(t.db(), "BUCHUNG", "Konto = ? AND Belegnr = 'EB-Wert'", {bank}), 2);
}

} // namespace
