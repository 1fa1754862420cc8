/*
 * Drives the member maintenance screen as a user would. It opens the screen, clicks buttons and
 * types into fields by object name, answers the dialogs through t.dialogs(), and then checks
 * widgets and tables. Each expected message or dialog must be queued before the action that raises
 * it. Typing starts an edit with an open transaction: OK commits it and Abbrechen rolls it back,
 * which the tests confirm through InTransaction and by reading rows back.
 */
#include "MitgliedFixture.h"
#include "master/ui/TFStammMitgliedFunktion.h"
#include "master/ui/TFStammMitgliedGNr.h"
#include "master/ui/TFStammMitgliedKind.h"
#include "master/ui/TFStammMitgliedKindNeu.h"
#include "master/ui/TFStammMitgliedPartner.h"
#include "master/ui/TFStammMitgliedPflegen.h"
#include "support/Bildschirme.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace zelo::master;
using zelo::test::MitgliedTest;
namespace frame = zelo::frame;
namespace test = zelo::test;

namespace {

class MitgliedScreenTest : public MitgliedTest, protected test::Bedienung
{
protected:
    // Opens the screen as the menu does and lets its show-once hook run.
    std::unique_ptr<TFStammMitgliedPflegen> oeffnen()
    {
        // Showing the screen lets its first-show work run, which the tests rely on for the loaded
        // grid and the cleared RNr column.
        auto s = std::make_unique<TFStammMitgliedPflegen>(t.context());
        test::zeigen(*s);
        return s;
    }
    static QString text(QWidget &w, const char *name) { return kind<QLabel>(w, name)->text(); }
    // Picks a contribution class by its stored code, then emits activated the way a user's choice
    // would, since setCurrentIndex does not emit that signal.
    static void beitragWaehlen(QWidget &w, const QString &code)
    {
        auto *box = kind<QComboBox>(w, "DBLookupComboBoxBeitrag");
        box->setCurrentIndex(box->findData(code));
        emit box->activated(box->currentIndex());
    }
};

} // namespace

TEST_F(MitgliedScreenTest, OpensWithTheGridInNameOrderTheCountAndTheFirstPerson)
{
    f.member("Zander", "Uwe");
    const qint64 abel = f.member("Abel", "Karl");
    f.person("Müller", "Eva", "b");
    f.markDeleted(f.person("Weg", "Gelöscht"));
    // RNr is set on every person so the test can see that opening resets it.
    setzen("UPDATE PERSON SET RNr = 7");

    auto s = oeffnen();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Stammdaten Mitglieder"));
    EXPECT_EQ(anzahl("PERSON", "RNr <> 0"), 0);
    // The person marked deleted is not counted.
    EXPECT_EQ(text(*s, "LabelAnzahl"), "3 Personen");
    // The grid is in surname order, so the alphabetically first surname is current after opening.
    EXPECT_EQ(s->aktuellePerson(), abel);
    EXPECT_EQ(kind<QLineEdit>(*s, "DBEditName")->text(), "Abel");
    EXPECT_EQ(kind<QTabWidget>(*s, "PageControl")->currentIndex(), int(TFStammMitgliedPflegen::Adresse));
    EXPECT_TRUE(kind<QPushButton>(*s, "BitBtnAnlegen")->isVisible());
    EXPECT_FALSE(kind<QPushButton>(*s, "BitBtnOK")->isVisible());

    // Type-ahead by surname, and the filter box.
    auto *suche = kind<QLineEdit>(*s, "EditNameListe");
    suche->clear();
    // Typing "mu" into the search box jumps to the first matching surname, "Müller".
    QTest::keyClicks(suche, "mu");
    EXPECT_EQ(kind<QLineEdit>(*s, "DBEditName")->text(), QStringLiteral("Müller"));
    auto *auswahl = kind<QComboBox>(*s, "ComboBoxAuswahl");
    // The applicant filter leaves only the person created with class "b".
    auswahl->setCurrentIndex(int(Personenauswahl::Bewerber));
    emit auswahl->activated(auswahl->currentIndex());
    EXPECT_EQ(text(*s, "LabelAnzahl"), "1 Personen");
    EXPECT_EQ(kind<QLineEdit>(*s, "DBEditVorname")->text(), "Eva");
}

TEST_F(MitgliedScreenTest, AnEmptyTableDisablesThePagesAndANewPersonIsAnApplicantWithNumberOne)
{
    auto s = oeffnen();
    EXPECT_EQ(s->aktuellePerson(), 0);
    EXPECT_FALSE(kind(*s, "TabSheetAdresse")->isEnabled());
    EXPECT_EQ(text(*s, "LabelAnzahl"), "0 Personen");

    // The new person gets number 1 and is an applicant. The Status and Garten pages stay disabled
    // until it is saved, and the grid is locked during the edit.
    klick(*s, "BitBtnAnlegen");
    EXPECT_TRUE(s->imBearbeiten());
    EXPECT_EQ(s->aktuellePerson(), 1);
    EXPECT_TRUE(kind(*s, "TabSheetAdresse")->isEnabled());
    auto *seiten = kind<QTabWidget>(*s, "PageControl");
    EXPECT_FALSE(seiten->isTabEnabled(TFStammMitgliedPflegen::Status));
    EXPECT_FALSE(seiten->isTabEnabled(TFStammMitgliedPflegen::Garten));
    EXPECT_EQ(kind<QComboBox>(*s, "DBRadioGroupAnrede")->currentText(), "Herr");
    EXPECT_FALSE(kind(*s, "DBGridPerson")->isEnabled());

    // OK refuses a missing first name and puts the cursor there.
    tippen(*s, "DBEditName", "O'Neill; Söhne");
    t.dialogs().expectError("Bitte Vornamen eingeben!");
    // The refused OK keeps the edit open and moves the focus to the first-name field.
    klick(*s, "BitBtnOK");
    EXPECT_TRUE(s->imBearbeiten());
    EXPECT_TRUE(kind(*s, "DBEditVorname")->hasFocus());

    tippen(*s, "DBEditVorname", "Seán");
    klick(*s, "BitBtnOK");
    EXPECT_FALSE(s->imBearbeiten());
    EXPECT_FALSE(db().InTransaction());
    EXPECT_EQ(personFeld(1, "Name").toString(), "O'Neill; Söhne");
    // A newly created person is stored with class "b", as an applicant.
    EXPECT_EQ(personFeld(1, "Beitragsschluessel").toString(), "b");
    EXPECT_EQ(text(*s, "LabelAnzahl"), "1 Personen");
    EXPECT_TRUE(seiten->isTabEnabled(TFStammMitgliedPflegen::Status));
}

TEST_F(MitgliedScreenTest, AbbrechenTakesBackTheEditAndPagesCannotBeSwitchedDuringIt)
{
    const qint64 pnr = f.person("Alt", "Anna");
    auto s = oeffnen();
    // Typing alone starts the edit and its transaction.
    tippen(*s, "DBEditName", "Neu");
    EXPECT_TRUE(s->imBearbeiten());
    EXPECT_TRUE(db().InTransaction());

    t.dialogs().expectInformation("Bitte zuerst Eingaben bestätigen!");
    // Switching pages during an edit is refused with a hint, and the page stays on Adresse.
    kind<QTabWidget>(*s, "PageControl")->setCurrentIndex(TFStammMitgliedPflegen::Status);
    EXPECT_EQ(kind<QTabWidget>(*s, "PageControl")->currentIndex(), int(TFStammMitgliedPflegen::Adresse));

    // The rollback restores both the field and the stored name.
    klick(*s, "BitBtnAbbrechen");
    EXPECT_FALSE(s->imBearbeiten());
    EXPECT_FALSE(db().InTransaction());
    EXPECT_EQ(kind<QLineEdit>(*s, "DBEditName")->text(), "Alt");
    EXPECT_EQ(personFeld(pnr, "Name").toString(), "Alt");

    // A wrong IBAN is refused with its message and nothing is stored.
    kind<QTabWidget>(*s, "PageControl")->setCurrentIndex(TFStammMitgliedPflegen::Zahlungsverkehr);
    // This IBAN fails the check-digit test, and the refusal puts the focus on the field.
    tippen(*s, "DBEditIBAN", "DE89 3704 0044 0532 0130 01");
    t.dialogs().expectError("Die IBAN ist ungültig (Prüfziffer).");
    klick(*s, "BitBtnOK");
    EXPECT_TRUE(kind(*s, "DBEditIBAN")->hasFocus());
    // Lower case and blanks are accepted. The IBAN is stored in upper case without blanks and
    // shown in groups of four.
    tippen(*s, "DBEditIBAN", "de89 3704 0044 0532 0130 00");
    klick(*s, "BitBtnOK");
    EXPECT_EQ(personFeld(pnr, "IBAN").toString(), "DE89370400440532013000");
    EXPECT_EQ(kind<QLineEdit>(*s, "DBEditIBAN")->text(), "DE89 3704 0044 0532 0130 00");
}

TEST_F(MitgliedScreenTest, JoiningNeedsTheDateThenOffersTheMemberClassesAndLeavingIsRefusedWithAGarden)
{
    const qint64 pnr = f.person("Bewerber", "Ben", "b");
    setzen("UPDATE PERSON SET Mitgliedsnummer = 7 WHERE PNr = ?", {f.member("Zeller", "Zora")});
    f.garden("000000012", 1);
    auto s = oeffnen();
    kind<QTabWidget>(*s, "PageControl")->setCurrentIndex(TFStammMitgliedPflegen::Status);
    EXPECT_TRUE(kind(*s, "PanelBewerber")->isVisible());
    EXPECT_FALSE(kind(*s, "PanelMitglied")->isVisible());
    // Before joining, the contribution list holds two entries.
    EXPECT_EQ(kind<QComboBox>(*s, "DBLookupComboBoxBeitrag")->count(), 2);

    // Joining switches the panels and proposes today's date, selected, together with the next
    // membership number: the highest, 7, plus 1.
    klick(*s, "BitBtnEintreten");
    EXPECT_TRUE(kind(*s, "PanelMitglied")->isVisible());
    EXPECT_FALSE(kind(*s, "PanelBewerber")->isVisible());
    // Today is proposed as the joining date, ready to be typed over.
    auto *eintritt = kind<QLineEdit>(*s, "DBEditEintrittsdatum");
    EXPECT_EQ(eintritt->text(), "15.06.2008");
    EXPECT_TRUE(eintritt->hasFocus());
    EXPECT_EQ(eintritt->selectedText(), "15.06.2008");
    EXPECT_EQ(kind<QLineEdit>(*s, "DBEditMitgliedsnummer")->text(), "8") << "the next free membership number";
    // With the date cleared, OK is refused with information and no member row is written.
    tippen(*s, "DBEditEintrittsdatum", "");
    t.dialogs().expectInformation("Bitte zuerst Eintrittsdatum erfassen.");
    klick(*s, "BitBtnOK");
    EXPECT_EQ(anzahl("MITGLIED", "MNr = ?", {pnr}), 0);

    // "1.4.08" is stored as 01.04.2008, together with class "a", the member flag and number 8.
    tippen(*s, "DBEditEintrittsdatum", "1.4.08");
    beitragWaehlen(*s, "a");
    klick(*s, "BitBtnOK");
    EXPECT_FALSE(s->imBearbeiten());
    EXPECT_EQ(wert("SELECT Eintrittsdatum FROM MITGLIED WHERE MNr = ?", {pnr}).toString(), "01.04.2008");
    EXPECT_EQ(personFeld(pnr, "Beitragsschluessel").toString(), "a");
    EXPECT_EQ(personFeld(pnr, "Mitglied").toInt(), 1);
    EXPECT_EQ(personFeld(pnr, "Mitgliedsnummer").toInt(), 8);
    EXPECT_TRUE(kind(*s, "BitBtnVerlassen")->isEnabled());
    EXPECT_TRUE(kind(*s, "LabelGartenHinweis")->isHidden());

    // The garden from the list of free gardens.
    kind<QTabWidget>(*s, "PageControl")->setCurrentIndex(TFStammMitgliedPflegen::Garten);
    // The garden dialog is answered with OK, which takes its current row, the only free garden.
    t.dialogs().expectDialog("TFStammMitgliedGNr", [](QDialog &d) {
        auto &g = dynamic_cast<TFStammMitgliedGNr &>(d);
        g.BitBtnOKClick();
        return d.result();
    });
    klick(*s, "BitBtnGNrSuchen");
    // Taking a garden becomes part of the edit and is stored only on OK.
    EXPECT_TRUE(s->imBearbeiten());
    klick(*s, "BitBtnOK");
    EXPECT_EQ(wert("SELECT GNr FROM PAECHTER WHERE MNr = ?", {pnr}).toString(), "000000012");
    EXPECT_EQ(wert("SELECT Paechter FROM GARTEN").toInt(), 1);

    kind<QTabWidget>(*s, "PageControl")->setCurrentIndex(TFStammMitgliedPflegen::Status);
    // While a garden is leased, leaving the club is refused and the member row stays.
    t.dialogs().expectError("Kein Vereinsaustritt möglich!");
    klick(*s, "BitBtnVerlassen");
    EXPECT_EQ(anzahl("MITGLIED", "MNr = ?", {pnr}), 1);
}

TEST_F(MitgliedScreenTest, PartnerChosenWithOkIsStoredAtOnceAndCancelDropsTheEdit)
{
    const qint64 anna = f.member("Anna", "A");
    const qint64 bert = f.person("Bert", "B");
    setzen("UPDATE PERSON SET Geschlecht = 'm' WHERE PNr = ?", {bert});
    auto s = oeffnen();
    kind<QTabWidget>(*s, "PageControl")->setCurrentIndex(TFStammMitgliedPflegen::Partner);

    // Rejecting the partner dialog starts no edit and writes nothing.
    t.dialogs().expectDialog("TFStammMitgliedPartner", [](QDialog &) { return int(QDialog::Rejected); });
    klick(*s, "BitBtnPartnerZuordnen");
    EXPECT_FALSE(s->imBearbeiten());
    EXPECT_EQ(anzahl("PARTNERSCHAFT"), 0);

    t.dialogs().expectDialog("TFStammMitgliedPartner", [bert](QDialog &d) {
        auto &p = dynamic_cast<TFStammMitgliedPartner &>(d);
        // Only one candidate is offered; the current person is not among them.
        EXPECT_EQ(p.grid()->listenmodell()->anzahl(), 1); // men without partner, not Anna
        p.BitBtnOKClick();
        EXPECT_EQ(p.gewaehlt(), bert);
        return d.result();
    });
    klick(*s, "BitBtnPartnerZuordnen");
    // The partner is written at once, leaving neither an edit nor a transaction open.
    EXPECT_FALSE(s->imBearbeiten());
    EXPECT_FALSE(db().InTransaction());
    EXPECT_EQ(wert("SELECT PNr2 FROM PARTNERSCHAFT WHERE PNr1 = ?", {anna}).toLongLong(), bert);
    EXPECT_EQ(text(*s, "DBTextPartnerName"), "Bert");

    // Dissolving asks first; "Nein" keeps the partnership.
    t.dialogs().expectConfirmation("Die Informationen zur Beziehung werden gelöscht!", frame::Dialogs::Answer::No);
    klick(*s, "BitBtnPartnerAufheben");
    EXPECT_EQ(anzahl("PARTNERSCHAFT"), 1);
    t.dialogs().expectConfirmation("Die Informationen zur Beziehung werden gelöscht!", frame::Dialogs::Answer::Yes);
    klick(*s, "BitBtnPartnerAufheben");
    EXPECT_EQ(anzahl("PARTNERSCHAFT"), 0);
    // Dissolving also clears the Partner column of the other person.
    EXPECT_EQ(personFeld(bert, "Partner").toInt(), 0);
}

TEST_F(MitgliedScreenTest, ChildrenAreCreatedSharedAndRemovedThroughTheirDialogs)
{
    const qint64 pnr = f.member("Eltern", "E");
    auto s = oeffnen();
    kind<QTabWidget>(*s, "PageControl")->setCurrentIndex(TFStammMitgliedPflegen::Kinder);
    // The NeuAnlegen answer of the first dialog leads on to the new-child dialog.
    t.dialogs().expectDialog("TFStammMitgliedKind", [](QDialog &) { return TFStammMitgliedKind::NeuAnlegen; });
    t.dialogs().expectDialog("TFStammMitgliedKindNeu", [](QDialog &d) {
        auto &neu = dynamic_cast<TFStammMitgliedKindNeu &>(d);
        d.findChild<QLineEdit *>("DBEditName")->setText("Eltern");
        d.findChild<QLineEdit *>("DBEditVorname")->setText("Lena");
        // The two-digit year "01" becomes 2001.
        d.findChild<QLineEdit *>("DBEditGebDat")->setText("3.4.01");
        d.findChild<QLineEdit *>("DBEditBezeichnung")->setText("Tochter");
        neu.BitBtnOKClick();
        return d.result();
    });
    klick(*s, "BitBtnKindZuordnen");
    EXPECT_EQ(anzahl("BEZIEHUNG", "PNr = ?", {pnr}), 1);
    EXPECT_EQ(wert("SELECT GebDat FROM KIND").toString(), "03.04.2001");
    EXPECT_EQ(personFeld(pnr, "Kinder").toInt(), 1);
    EXPECT_EQ(kind<frame::Listenansicht>(*s, "DBGridKinder")->listenmodell()->anzahl(), 1);

    t.dialogs().expectConfirmation("Achtung: Wollen Sie die Daten des Kindes wirklich löschen?",
                                   frame::Dialogs::Answer::Yes);
    // This is the child's only relationship, so the warning concerns deleting the child's data,
    // and Yes removes the child and resets the count.
    klick(*s, "BitBtnKindAufheben");
    EXPECT_EQ(anzahl("KIND"), 0);
    EXPECT_EQ(personFeld(pnr, "Kinder").toInt(), 0);
}

TEST_F(MitgliedScreenTest, SpecialFunctionAndAwardBelongToTheEditAndAbbrechenTakesThemBack)
{
    const qint64 pnr = f.member("Wart", "W");
    setzen("INSERT INTO SONDERFUNKTION (Bezeichnung) VALUES ('Wasserwart')");
    auto s = oeffnen();
    kind<QTabWidget>(*s, "PageControl")->setCurrentIndex(TFStammMitgliedPflegen::Status);
    EXPECT_TRUE(kind(*s, "LabelKeine")->isVisible());

    t.dialogs().expectDialog("TFStammMitgliedFunktion", [](QDialog &d) {
        dynamic_cast<TFStammMitgliedFunktion &>(d).BitBtnOKClick();
        return d.result();
    });
    // Assigning the special function starts an edit; Abbrechen then leaves FUNKTIONSTRAEGER empty.
    klick(*s, "BitBtnFunktionZuordnen");
    EXPECT_TRUE(s->imBearbeiten());
    EXPECT_FALSE(kind(*s, "LabelKeine")->isVisible());
    klick(*s, "BitBtnAbbrechen");
    EXPECT_EQ(anzahl("FUNKTIONSTRAEGER"), 0);

    // Deleting an award when none is assigned only shows an information message.
    t.dialogs().expectInformation("Dem Mitglied ist keine Auszeichnung zugeordnet.");
    klick(*s, "BitBtnAuszeichnungLoeschen");
    auto *box = kind<QComboBox>(*s, "DBLookupComboBoxAuszeichnung");
    box->setCurrentIndex(box->findData(2));
    emit box->activated(box->currentIndex());
    klick(*s, "BitBtnOK");
    // Award code 2 goes into AUSZEICHNUNGSTRAEGER, while MITGLIED's Auszeichnung column reads 1
    // after OK.
    EXPECT_EQ(wert("SELECT Auszeichnung FROM AUSZEICHNUNGSTRAEGER WHERE PNr = ?", {pnr}).toInt(), 2);
    EXPECT_EQ(wert("SELECT Auszeichnung FROM MITGLIED WHERE MNr = ?", {pnr}).toInt(), 1);
}

TEST_F(MitgliedScreenTest, DeletingAsksWithNoAsDefaultAndRefusalsAreShownWithTheirKind)
{
    const qint64 obmann = f.member("Obmann", "O");
    f.colony(3, "Am Bach", obmann);
    const qint64 weg = f.member("Weg", "W");
    auto s = oeffnen();
    // The warden's surname sorts first, so the warden is current, and deletion is refused naming
    // colony 3.
    EXPECT_EQ(s->aktuellePerson(), obmann);
    t.dialogs().expectInformation("Löschen nicht möglich: Obmann der Kolonie 3 !");
    klick(*s, "BitBtnLoeschen");

    s->gehezu(weg);
    t.dialogs().expectConfirmation("Soll die Person wirklich gelöscht werden?", frame::Dialogs::Answer::No);
    klick(*s, "BitBtnLoeschen");
    // The confirmation offers Yes and No, with No as the default.
    EXPECT_EQ(t.dialogs().buttons().last(), frame::Dialogs::Buttons::YesNoDefaultNo);
    EXPECT_EQ(personFeld(weg, "Geloescht").toInt(), 0);
    t.dialogs().expectConfirmation("Soll die Person wirklich gelöscht werden?", frame::Dialogs::Answer::Yes);
    klick(*s, "BitBtnLoeschen");
    // Deletion only sets the Geloescht flag, and the count drops to 1.
    EXPECT_EQ(personFeld(weg, "Geloescht").toInt(), 1);
    EXPECT_EQ(text(*s, "LabelAnzahl"), "1 Personen");
}

TEST_F(MitgliedScreenTest, DisplayModeShowsItsMessageOnceAndLocksEveryChange)
{
    f.member("Nur", "Lesen");
    // Copying Jahresrechnung into JErstellung puts the screen into display mode. The message is
    // queued before opening because it appears while the screen opens.
    setzen("UPDATE PROGRAMMSTATUS SET JErstellung = Jahresrechnung");
    t.dialogs().expectInformation("Anzeigemodus: Jahresrechnungen erstellt, aber noch nicht abgeschlossen. ");
    auto s = oeffnen();
    EXPECT_TRUE(s->anzeigemodus());
    EXPECT_FALSE(kind(*s, "BitBtnAnlegen")->isEnabled());
    EXPECT_FALSE(kind(*s, "BitBtnLoeschen")->isEnabled());
    EXPECT_FALSE(kind(*s, "BitBtnStammblatt")->isEnabled());
    EXPECT_TRUE(kind<QLineEdit>(*s, "DBEditName")->isReadOnly());
    EXPECT_FALSE(kind(*s, "DBLookupComboBoxBeitrag")->isEnabled());
    EXPECT_FALSE(kind(*s, "LabelGartenHinweis")->isHidden());
    // The display-mode message was shown only once.
    EXPECT_EQ(t.dialogs().texts().size(), 1);
}

TEST_F(MitgliedScreenTest, TheMenuEntryOpensTheScreenAndStammblattShowsThePreview)
{
    f.member("Blatt", "B");
    // The menu opens the screen as a dialog, so this handler runs the whole check while it is open
    // and then closes it with Rejected.
    t.dialogs().expectDialog("TFStammMitgliedPflegen", [this](QDialog &d) {
        auto &s = dynamic_cast<TFStammMitgliedPflegen &>(d);
        test::zeigen(s);
        t.dialogs().expectDialog("ReportPreview", [](QDialog &) { return int(QDialog::Accepted); });
        klick(s, "BitBtnStammblatt");
        return int(QDialog::Rejected);
    });
    test::menuePunkt(t.context(), "MenuMitglieder");
    // Opening from the menu resets RNr as well.
    EXPECT_EQ(anzahl("PERSON", "RNr <> 0"), 0);
}

TEST_F(MitgliedScreenTest, EveryPageAnswersEachMnemonicOnceWithTheButtonsBelowIt)
{
    f.member("Abel", "Karl");
    auto s = oeffnen();
    auto *seiten = kind<QTabWidget>(*s, "PageControl");
    for (int i = 0; i < seiten->count(); ++i) {
        seiten->setCurrentIndex(i);
        // Lets the page switch finish so that widget visibility is current for the mnemonic check.
        QCoreApplication::processEvents();
        // Any mnemonic used twice on the current page is reported, and the tab text identifies the
        // page in the failure.
        EXPECT_EQ(test::doppelteKuerzel(*s), QStringList()) << seiten->tabText(i).toStdString();
    }
}

TEST_F(MitgliedScreenTest, ATypedGardenNumberIsTakenWhenTabLeavesTheFieldButNotWhenSuchenIsClicked)
{
    const qint64 pnr = f.member("Gärtner", "Greta");
    const qint64 andere = f.member("Anders", "Anton");
    f.garden("000000012", 1);
    f.garden("000000013", 1);
    f.lease(andere, "000000013");
    auto s = oeffnen();
    ASSERT_EQ(s->aktuellePerson(), andere);
    tippen(*s, "EditNameListe", "Gä");
    ASSERT_EQ(s->aktuellePerson(), pnr);
    // Focus changes take effect only in the active window.
    QApplication::setActiveWindow(s.get());
    kind<QTabWidget>(*s, "PageControl")->setCurrentIndex(TFStammMitgliedPflegen::Garten);
    auto *gnr = kind<QLineEdit>(*s, "EditGNr");
    auto *suchen = kind<QPushButton>(*s, "BitBtnGNrSuchen");

    // Tab towards the search button checks the number like any other leave.
    gnr->setFocus();
    tippen(*s, "EditGNr", "13");
    t.dialogs().expectInformation("Garten bereits an Paechter Anders vergeben!");
    // Tabbing to the search button validates the number. The leased garden is refused, and the
    // focus goes back to the field.
    suchen->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), gnr);

    tippen(*s, "EditGNr", "12");
    // A free number is taken when Tab leaves the field, which starts the edit; OK then stores the
    // lease.
    suchen->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(s->imBearbeiten());
    klick(*s, "BitBtnOK");
    EXPECT_EQ(wert("SELECT GNr FROM PAECHTER WHERE MNr = ?", {pnr}).toString(), "000000012");

    // A click on the search button goes to the list without judging the text.
    gnr->setFocus();
    tippen(*s, "EditGNr", "99");
    // Mouse focus on the button skips validation, so the focus stays on the button.
    suchen->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), suchen);
}
