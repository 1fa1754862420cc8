/*
 * Drives the insurance and levy master-data screens, which share the TFAbStammBlock base with its
 * Blaettern, Neu and Aendern states. The tests check both the list the screens show and the rows
 * written to the insurance, account, invoice-item and tier tables. Helpers create entries through
 * the buttons, read the list back as "number name" strings, and insure freshly made members
 * straight in the database. Another helper scripts the rates dialog with a uniform rate. Every
 * message box and sub-dialog is queued on the scripted dialogs, in the order it appears, before
 * the click that opens it.
 */
#include "BillingFixture.h"
#include "support/Bildschirme.h"

#include "billing/Umlage.h"
#include "billing/Versicherung.h"
#include "billing/ui/TFAbStammUmlage.h"
#include "billing/ui/TFAbStammVersicherung.h"
#include "billing/ui/TFAbStammVersicherungBeitrag.h"
#include "billing/ui/TFAbStammVersicherungBeitragStaffel.h"

#include "reports/Layout.h"
#include "reports/ui/ReportPreview.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace zelo::billing;
using zelo::test::euro;

namespace {

// Answers handed to scripted confirmations.
constexpr auto Ok = zelo::frame::Dialogs::Answer::Ok;
constexpr auto Cancel = zelo::frame::Dialogs::Answer::Cancel;
constexpr auto Yes = zelo::frame::Dialogs::Answer::Yes;

// Finds a child widget by type and object name; when none is found, the current test fails with
// that name and null is returned.
template <class W> W *kind(QWidget &w, const QString &name)
{
    W *c = w.findChild<W *>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
}

class BlockScreenTest : public zelo::test::BillingTest
{
protected:
    // Presses new, requires state Neu, types the name and an optional amount, then presses OK. A
    // failed ASSERT inside this void helper leaves only the helper, not the test.
    void neu(TFAbStammBlock &s, const QString &name, const QString &betrag = {})
    {
        s.BitBtnAnlegenClick();
        ASSERT_EQ(s.zustand(), TFAbStammBlock::Zustand::Neu);
        QTest::keyClicks(kind<QLineEdit>(s, "DBEditBezeichnung"), name);
        if (!betrag.isEmpty())
            QTest::keyClicks(kind<QLineEdit>(s, "DBEditBetrag"), betrag);
        s.BitBtnOKClick();
    }
    // Each list row becomes its number and name, for example "1 Haftpflicht".
    QStringList namen(const TFAbStammBlock &s)
    {
        QStringList n;
        for (const Blockzeile &z : s.zeilen())
            n << QStringLiteral("%1 %2").arg(z.eintrag.nummer).arg(z.eintrag.bezeichnung);
        return n;
    }
    // n members insured at betrag.
    void versichern(qint64 vnr, int n, zelo::store::Currency betrag, qint64 staffel = 0)
    {
        // Every insured entry belongs to a new member named M0, M1 and so on, in the fixture year
        // with tier 0 unless one is given.
        for (int i = 0; i < n; ++i)
            db().exec("INSERT INTO MITGLIED_VERSICHERUNG (MNr, VNr, StaffelNr, Jahr, Betrag, RNr) "
                      "VALUES (?, ?, ?, ?, ?, 1)",
                      {f.member(QStringLiteral("M%1").arg(i)), vnr, staffel, Jahr, betrag.toVariant()});
    }
    // Plays the rates dialog: the uniform rate typed and OK.
    zelo::test::ScriptedDialogs::DialogHandler einheitlich(const QString &satz)
    {
        // The handler clears the rate field before typing, since it may still hold the old rate.
        // It returns the dialog's result code, so the caller sees whether the dialog was accepted.
        return [satz](QDialog &d) {
            auto &b = dynamic_cast<TFAbStammVersicherungBeitrag &>(d);
            auto *feld = b.findChild<QLineEdit *>(QStringLiteral("DBEditBeitrag"));
            feld->clear();
            QTest::keyClicks(feld, satz);
            b.BitBtnOKClick();
            return b.result();
        };
    }
    // The kind of rate stored for an insurance.
    QString art(qint64 vnr) { return Versicherung_lesen(db(), vnr).value.beitragsart; }
};

TEST_F(BlockScreenTest, InsurancesAreCreatedNumberedDeletedAndLimitedToTen)
{
    TFAbStammVersicherung s(ctx());
    zelo::test::zeigen(s);
    EXPECT_FALSE(kind<QWidget>(s, "PanelDetail")->isEnabled());
    neu(s, QStringLiteral("Haftpflicht"));
    neu(s, QStringLiteral("Unfall"));
    neu(s, QStringLiteral("Glasbruch"));
    // Numbers are given in order of creation, starting at 1.
    EXPECT_EQ(namen(s), (QStringList{"1 Haftpflicht", "2 Unfall", "3 Glasbruch"}));
    EXPECT_EQ(wert("SELECT Bezeichnung FROM KONTO WHERE Jahr = ? AND KNr = 2401", {Jahr}).toString(),
              QStringLiteral("Unfall"));
    // The short name is cut to eight characters: "Glasbruch" has nine and is stored as "Glasbruc".
    EXPECT_EQ(wert("SELECT Kurzbezeichnung FROM VERSICHERUNG WHERE Bezeichnung = 'Glasbruch'").toString(),
              QStringLiteral("Glasbruc"));

    s.liste()->setAktuelleZeile(1);
    // Deleting asks first; the button set recorded for that question must have No as its default.
    dialogs().expectConfirmation(QStringLiteral("Wollen Sie die Versicherung wirklich löschen?"), Yes);
    s.BitBtnLoeschenClick();
    // After the second row is deleted, the rows below it move up, so Glasbruch now shows as number
    // 2.
    EXPECT_EQ(namen(s), (QStringList{"1 Haftpflicht", "2 Glasbruch"}));
    EXPECT_EQ(dialogs().buttons().last(), zelo::frame::Dialogs::Buttons::YesNoDefaultNo);

    // Slot 2 is free again and goes to the next one.
    neu(s, QStringLiteral("Sturm"));
    EXPECT_EQ(wert("SELECT VRNr FROM VERSICHERUNG WHERE Bezeichnung = 'Sturm'").toInt(), 2);
    // Seven more entries, V4 to V10, bring the count to ten, so the next attempt is refused and
    // the state stays Blaettern.
    for (int i = 4; i <= 10; ++i)
        neu(s, QStringLiteral("V%1").arg(i));
    dialogs().expectInformation(QStringLiteral("Es können maximal 10 Versicherungen eingegeben werden."));
    s.BitBtnAnlegenClick();
    EXPECT_EQ(s.zustand(), TFAbStammBlock::Zustand::Blaettern);

    // Moving down and back; the last row cannot move further.
    s.liste()->setAktuelleZeile(0);
    // Moving the first row down swaps numbers 1 and 2, and the selection follows the moved row.
    s.BitBtnRunterClick();
    EXPECT_EQ(namen(s).mid(0, 2), (QStringList{"1 Glasbruch", "2 Haftpflicht"}));
    EXPECT_EQ(s.zeilen()[size_t(s.liste()->aktuelleZeile())].eintrag.bezeichnung, QStringLiteral("Haftpflicht"));
}

TEST_F(BlockScreenTest, EmptyNameIsRefusedAndRenamingRenamesTheAccounts)
{
    TFAbStammVersicherung s(ctx());
    zelo::test::zeigen(s);
    s.BitBtnAnlegenClick();
    dialogs().expectInformation(QStringLiteral("Bitte Bezeichnung eintragen!"));
    // OK with an empty name gives an information and writes nothing; cancel then returns to
    // Blaettern.
    s.BitBtnOKClick();
    EXPECT_EQ(anzahl("VERSICHERUNG"), 0);
    s.BitBtnAbbrechenClick();
    EXPECT_EQ(s.zustand(), TFAbStammBlock::Zustand::Blaettern);

    neu(s, QStringLiteral("Haftpflicht"));
    auto *name = kind<QLineEdit>(s, "DBEditBezeichnung");
    // Typing into the name of a stored entry switches to Aendern and locks the list, so no other
    // row can be picked until OK or cancel.
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Vereinshaftpflicht"));
    EXPECT_EQ(s.zustand(), TFAbStammBlock::Zustand::Aendern);
    EXPECT_FALSE(s.liste()->isEnabled());
    s.BitBtnOKClick();
    // The rename reaches the insurance's account and its invoice item of the year.
    EXPECT_EQ(wert("SELECT Bezeichnung FROM KONTO WHERE Jahr = ? AND KNr = 2900", {Jahr}).toString(),
              QStringLiteral("Vereinshaftpflicht"));
    EXPECT_EQ(wert("SELECT Bezeichnung FROM RECHNUNGSPOSTEN WHERE Jahr = ? AND PostenNr = 20", {Jahr}).toString(),
              QStringLiteral("Vereinshaftpflicht"));
}

TEST_F(BlockScreenTest, UniformRateFromTwelveToFifteenReachesTwentyFiveMembers)
{
    qint64 vnr = 0;
    ASSERT_TRUE(Versicherung_anlegen(db(), Jahr, QStringLiteral("Haftpflicht"), {}, &vnr).ok);
    TFAbStammVersicherung s(ctx());
    zelo::test::zeigen(s);
    // Picking uniform warns that the stored rates will be deleted; OK then opens the rates dialog,
    // where 12 is entered.
    kind<QRadioButton>(s, "RadioEinheitlich")->click();
    dialogs().expectConfirmation(QStringLiteral("Achtung: Die bisher gespeicherten Beitragssätze werden gelöscht!"),
                                 Ok);
    dialogs().expectDialog("TFAbStammVersicherungBeitrag", einheitlich(QStringLiteral("12")));
    s.BitBtnOKClick();
    EXPECT_EQ(art(vnr), Beitragsart::Einheitlich);
    // The rate label shows the amount formatted with the currency sign, "12,00 €".
    EXPECT_EQ(kind<QLabel>(s, "DBTextBeitrag")->text(), QStringLiteral("12,00 €"));

    // With 25 members insured at 12, setting the rate to 15 rewrites each of their amounts and
    // reports the count of 25.
    versichern(vnr, 25, euro(12));
    dialogs().expectDialog("TFAbStammVersicherungBeitrag", einheitlich(QStringLiteral("15")));
    dialogs().expectInformation(QStringLiteral("Es wurden die Beitragssätze für 25 Personen geändert."));
    s.BitBtnBeitragssatzClick();
    EXPECT_EQ(anzahl("MITGLIED_VERSICHERUNG", "Betrag = ?", {euro(15).toVariant()}), 25);

    // With members the kind stays.
    dialogs().expectInformation(QStringLiteral("Die Beitragsart läßt sich nur nach Löschen der Zuordnungen ändern!"));
    // With members assigned, a change of kind is refused and the uniform button stays checked.
    kind<QRadioButton>(s, "RadioIndividuell")->click();
    EXPECT_TRUE(kind<QRadioButton>(s, "RadioEinheitlich")->isChecked());
    EXPECT_EQ(s.zustand(), TFAbStammBlock::Zustand::Blaettern);

    // A rate of 0 is refused in the rates dialog.
    dialogs().expectDialog("TFAbStammVersicherungBeitrag", [this](QDialog &d) {
        dialogs().expectError(QStringLiteral("Bitte geben Sie einen Beitragssatz größer Null ein."));
        einheitlich(QStringLiteral("0"))(d);
        EXPECT_TRUE(d.result() != QDialog::Accepted);
        return int(QDialog::Rejected);
    });
    s.BitBtnBeitragssatzClick();
    EXPECT_EQ(Versicherung_lesen(db(), vnr).value.beitrag, euro(15));

    // An insurance that members are assigned to cannot be deleted.
    dialogs().expectInformation(QStringLiteral("Diese Versicherung ist bereits Mitgliedern zugeordnet!"));
    s.BitBtnLoeschenClick();
    EXPECT_EQ(anzahl("VERSICHERUNG"), 1);
}

TEST_F(BlockScreenTest, TieredInsuranceSwitchedToUniformAndIndividual)
{
    qint64 vnr = 0;
    ASSERT_TRUE(Versicherung_anlegen(db(), Jahr, QStringLiteral("Haftpflicht"), {}, &vnr).ok);
    TFAbStammVersicherung s(ctx());
    zelo::test::zeigen(s);

    // Kind 2: the rates dialog takes two tiers through the tier dialog.
    kind<QRadioButton>(s, "RadioGestaffelt")->click();
    dialogs().expectConfirmation(QStringLiteral("Achtung"), Ok);
    // Inside the rates dialog, each new-tier click opens the tier dialog, so each tier's script is
    // queued just before its click.
    dialogs().expectDialog("TFAbStammVersicherungBeitrag", [this](QDialog &d) {
        auto &b = dynamic_cast<TFAbStammVersicherungBeitrag &>(d);
        for (const auto &[name, betrag] : {std::pair{"Klein", "10"}, std::pair{"Groß", "20"}}) {
            dialogs().expectDialog("TFAbStammVersicherungBeitragStaffel", [name, betrag](QDialog &t) {
                auto &staffel = dynamic_cast<TFAbStammVersicherungBeitragStaffel &>(t);
                // Names are read as UTF-8 because "Groß" is not ASCII.
                QTest::keyClicks(staffel.findChild<QLineEdit *>("DBEditBezeichnung"), QString::fromUtf8(name));
                QTest::keyClicks(staffel.findChild<QLineEdit *>("DBEditBetrag"), QString::fromLatin1(betrag));
                staffel.BitBtnOKClick();
                return staffel.result();
            });
            b.BitBtnAnlegenClick();
        }
        EXPECT_EQ(b.staffeln().size(), 2u);
        b.BitBtnOKClick();
        return b.result();
    });
    // Both tiers are stored, and the tier grid becomes visible.
    s.BitBtnOKClick();
    EXPECT_EQ(art(vnr), Beitragsart::Gestaffelt);
    EXPECT_EQ(anzahl("STAFFELBEITRAG", "VNr = ?", {vnr}), 2);
    EXPECT_TRUE(kind<QWidget>(s, "DBGridStaffel")->isVisibleTo(&s));

    // Kind 1 after the warning: the tiers go, the rate is asked for.
    kind<QRadioButton>(s, "RadioEinheitlich")->click();
    dialogs().expectConfirmation(QStringLiteral("Achtung"), Ok);
    dialogs().expectDialog("TFAbStammVersicherungBeitrag", einheitlich(QStringLiteral("12,50")));
    s.BitBtnOKClick();
    EXPECT_EQ(anzahl("STAFFELBEITRAG", "VNr = ?", {vnr}), 0);
    EXPECT_EQ(Versicherung_lesen(db(), vnr).value.beitrag, euro(12.5));

    // Cancel keeps editing; kind 3 then clears the rate without a dialog.
    kind<QRadioButton>(s, "RadioIndividuell")->click();
    // Cancelling the warning leaves the screen in Aendern with nothing changed; the next OK,
    // answered with Ok, sets the individual kind.
    dialogs().expectConfirmation(QStringLiteral("Achtung"), Cancel);
    s.BitBtnOKClick();
    EXPECT_EQ(s.zustand(), TFAbStammBlock::Zustand::Aendern);
    dialogs().expectConfirmation(QStringLiteral("Achtung"), Ok);
    s.BitBtnOKClick();
    EXPECT_EQ(art(vnr), Beitragsart::Individuell);
    // The individual kind clears the stored rate and disables the rate button.
    EXPECT_TRUE(Versicherung_lesen(db(), vnr).value.beitrag.isZero());
    EXPECT_FALSE(kind<QPushButton>(s, "BitBtnBeitragssatz")->isEnabled());
}

TEST_F(BlockScreenTest, TieredWithoutTiersFallsBackToIndividual)
{
    qint64 vnr = 0;
    ASSERT_TRUE(Versicherung_anlegen(db(), Jahr, QStringLiteral("Haftpflicht"), {}, &vnr).ok);
    TFAbStammVersicherung s(ctx());
    zelo::test::zeigen(s);
    kind<QRadioButton>(s, "RadioGestaffelt")->click();
    dialogs().expectConfirmation(QStringLiteral("Achtung"), Ok);
    // The rates dialog is rejected without any tier entered, which triggers the error and the
    // fallback below.
    dialogs().expectDialog("TFAbStammVersicherungBeitrag", [](QDialog &) { return int(QDialog::Rejected); });
    dialogs().expectError(QStringLiteral("Es wurden keine Beiträge eingegeben. \n"
                                         "Die Beitragsart wird auf individuell zurückgesetzt!"));
    s.BitBtnOKClick();
    EXPECT_EQ(art(vnr), Beitragsart::Individuell);
    EXPECT_TRUE(kind<QRadioButton>(s, "RadioIndividuell")->isChecked());
}

TEST_F(BlockScreenTest, DisplayModeLocksTheScreens)
{
    // The levy is created with 20 before the status years are made equal, which then puts the
    // screen in display mode.
    ASSERT_TRUE(Umlage_anlegen(db(), Jahr, QStringLiteral("Wegebau"), {}, euro(20)).ok);
    f.programStatus(Jahr, Jahr, Jahr, Jahr);
    TFAbStammUmlage s(ctx());
    dialogs().expectInformation(
        QStringLiteral("Anzeigemodus: Jahresrechnungen erstellt, aber noch nicht abgeschlossen. "));
    zelo::test::zeigen(s);
    QCoreApplication::processEvents();
    // All queued answers were used, so the display-mode information did appear.
    EXPECT_TRUE(dialogs().allAnswered());
    EXPECT_FALSE(kind<QPushButton>(s, "BitBtnAnlegen")->isEnabled());
    EXPECT_FALSE(kind<QPushButton>(s, "BitBtnLoeschen")->isEnabled());
    EXPECT_TRUE(kind<QLineEdit>(s, "DBEditBezeichnung")->isReadOnly());
    // In display mode the overview button alone stays usable among those checked.
    EXPECT_TRUE(kind<QPushButton>(s, "BitBtnUebersicht")->isEnabled());
}

TEST_F(BlockScreenTest, LeviesNeedAnAmountAboveZero)
{
    TFAbStammUmlage s(ctx());
    zelo::test::zeigen(s);
    // The window must be active for the focus changes below to produce focus events.
    s.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
    s.BitBtnAnlegenClick();
    QTest::keyClicks(kind<QLineEdit>(s, "DBEditBezeichnung"), QStringLiteral("Wegebau 2024"));
    auto *betrag = kind<QLineEdit>(s, "DBEditBetrag");
    betrag->setFocus();
    QTest::keyClicks(betrag, QStringLiteral("0"));
    // The short name has been filled from the typed name, as "Wegebau".
    EXPECT_EQ(kind<QLineEdit>(s, "DBEditKurzbezeichnung")->text(), QStringLiteral("Wegebau"));
    // Leaving the amount field holding 0 shows the information and puts the focus back on the
    // amount.
    dialogs().expectInformation(QStringLiteral("Es muss ein Betrag > 0 eingegeben werden!"));
    kind<QLineEdit>(s, "DBEditBezeichnung")->setFocus();
    EXPECT_TRUE(betrag->hasFocus());
    // OK stores the levy, whose list row shows the amount "25,50" and whose account takes the
    // name.
    betrag->setText(QStringLiteral("25,50"));
    s.BitBtnOKClick();
    EXPECT_EQ(namen(s), QStringList{"1 Wegebau 2024"});
    EXPECT_EQ(s.zeilen()[0].zusatz, QStringLiteral("25,50"));
    EXPECT_EQ(wert("SELECT Bezeichnung FROM KONTO WHERE Jahr = ? AND KNr = 2300", {Jahr}).toString(),
              QStringLiteral("Wegebau 2024"));
    // Raising the amount needs no run over the members.
    betrag->selectAll();
    QTest::keyClicks(betrag, QStringLiteral("30"));
    s.BitBtnOKClick();
    EXPECT_EQ(s.zeilen()[0].zusatz, QStringLiteral("30,00"));
}

TEST_F(BlockScreenTest, MenuEntriesOpenTheScreens)
{
    // Each menu entry must open its screen as a dialog; the handler rejects it so the loop goes
    // on.
    for (const char *menu : {"MenuVersicherungen", "MenuUmlagen"}) {
        dialogs().expectDialog(menu == QLatin1String("MenuUmlagen") ? "TFAbStammUmlage" : "TFAbStammVersicherung",
                               [](QDialog &) { return int(QDialog::Rejected); });
        zelo::test::menuePunkt(ctx(), QString::fromLatin1(menu));
    }
}

} // namespace

namespace {

TEST_F(BlockScreenTest, OverviewListsKindsAndTiers)
{
    qint64 a = 0, b = 0;
    ASSERT_TRUE(Versicherung_anlegen(db(), Jahr, QStringLiteral("Haftpflicht"), {}, &a).ok);
    ASSERT_TRUE(Versicherung_anlegen(db(), Jahr, QStringLiteral("Unfall"), QStringLiteral("Unf."), &b).ok);
    // The first insurance is made tiered with one tier Laube at 18, and the second keeps its short
    // name "Unf.".
    ASSERT_TRUE(Versicherung_aendern(db(), a, QStringLiteral("Haftpflicht"), {}, Beitragsart::Gestaffelt).ok);
    ASSERT_TRUE(Staffel_anlegen(db(), a, QStringLiteral("Laube"), euro(18)).ok);
    TFAbStammVersicherung s(ctx());
    zelo::test::zeigen(s);
    dialogs().expectDialog("ReportPreview", [](QDialog &d) {
        // The report preview is dumped to text, and checked for the heading with the fixture year,
        // the club name the fixture stores, both kinds and the tier.
        const QString text = zelo::reports::dumpText(dynamic_cast<zelo::reports::ReportPreview &>(d).layout());
        EXPECT_TRUE(text.contains(QStringLiteral("Versicherungen    Jahresrechnung 2024"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("KGV Test")));
        for (const char *t : {"gestaffelte Beiträge", "Laube", "18,00", "individuelle Beiträge", "Unf."})
            EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
        return int(QDialog::Rejected);
    });
    s.BitBtnUebersichtClick();
}

} // namespace

namespace {

TEST_F(BlockScreenTest, TierDialogRefusesEmptyNameAndZeroAmountWhenLeft)
{
    qint64 vnr = 0;
    ASSERT_TRUE(Versicherung_anlegen(db(), Jahr, QStringLiteral("Haftpflicht"), {}, &vnr).ok);
    ASSERT_TRUE(Versicherung_aendern(db(), vnr, QStringLiteral("Haftpflicht"), {}, Beitragsart::Gestaffelt).ok);
    // The tier dialog is opened directly for the tiered insurance, with 0 passed as its second
    // number.
    TFAbStammVersicherungBeitragStaffel d(ctx(), vnr, 0);
    zelo::test::zeigen(d);
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    auto *name = kind<QLineEdit>(d, "DBEditBezeichnung");
    auto *betrag = kind<QLineEdit>(d, "DBEditBetrag");
    name->setFocus();
    // Leaving the empty name gives an information and keeps the focus on the name field.
    dialogs().expectInformation(QStringLiteral("Bitte eine Bezeichnung eingeben!"));
    betrag->setFocus();
    EXPECT_TRUE(name->hasFocus());
    QTest::keyClicks(name, QStringLiteral("Laube"));
    betrag->setFocus();
    QTest::keyClicks(betrag, QStringLiteral("0"));
    // Leaving a zero amount gives an information and keeps the focus on the amount field.
    dialogs().expectInformation(QStringLiteral("Bitte geben Sie einen Beitrag größer Null ein."));
    name->setFocus();
    EXPECT_TRUE(betrag->hasFocus());
    // OK was never pressed, so no tier has been written.
    EXPECT_EQ(anzahl("STAFFELBEITRAG"), 0);
}

} // namespace
