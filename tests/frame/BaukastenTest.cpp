/*
 * Tests the shared dialog building blocks through a sample Eingabedialog over the KONTO table, the
 * Alt-letter helpers, and the list view with its model. Each TEST_F gets a fresh TestDatabase
 * whose context feeds the dialog. Before any action that shows an error, a test scripts that error
 * with t.dialogs().expectError. The tests cover field limits and validators taken from the table,
 * how letters are shared out, how a refused save or a refused field moves the focus, the stored
 * window size, the list's single current row, and the refusal of control characters.
 */
#include "frame/AppContext.h"
#include "frame/ui/Eingabedialog.h"
#include "frame/ui/Formular.h"
#include "frame/ui/Liste.h"
#include "support/Bildschirme.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace zelo::frame;
using zelo::store::Result;
using zelo::test::TestDatabase;

namespace {

// A dialog of the kind every screen is: two fields of a table, a check on
// leaving one, and a save operation that refuses by naming a field.
class Beispieldialog : public Eingabedialog
{
public:
    // Builds three fields of KONTO and a leave check on the account number. The other tests drive
    // OK and focus against this dialog.
    explicit Beispieldialog(AppContext &ctx)
        : Eingabedialog(ctx, QStringLiteral("Beispieldialog"), QStringLiteral("Beispiel"), QStringLiteral("KONTO"))
    {
        // The first argument of eingabe is the KONTO column. The checks of maxLength, objectName
        // and accessibleName below show that the field takes these from that column.
        knr = formular().eingabe(QStringLiteral("KNr"), QStringLiteral("Kontonummer:"));
        bezeichnung = formular().eingabe(QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung:"));
        stand = formular().eingabe(QStringLiteral("Stand"), QStringLiteral("Stand:"));
        // The check runs when the focus leaves knr. Because the failure names KNr, the frame can
        // keep the focus in that field.
        pruefenBeimVerlassen(knr, [this] {
            return knr->text().isEmpty() ? Result::failure(QStringLiteral("Kontonummer fehlt"), QStringLiteral("KNr"))
                                         : Result::success();
        });
    }
    // Counts every call, refused ones included, so a test can tell whether OK reached the save at
    // all. An empty Bezeichnung fails and names that field, so the frame moves the focus there.
    Result speichern() override
    {
        ++gespeichert;
        if (bezeichnung->text().isEmpty())
            return Result::failure(QStringLiteral("Bitte Kontenbezeichnung eingeben!"), QStringLiteral("Bezeichnung"));
        return Result::success();
    }

    QLineEdit *knr, *bezeichnung, *stand;
    // Number of speichern calls so far. It stays 0 when a check stops OK first.
    int gespeichert = 0;
};

// Row type shown by the Listenmodell in the list test.
struct Zeile
{
    int nr;
    QString text;
};

class BaukastenTest : public ::testing::Test
{
protected:
    // A new database and context for each test, so that state such as stored window sizes never
    // leaks between tests.
    TestDatabase t;
};

TEST_F(BaukastenTest, FieldsTakeLengthFormatMnemonicAndNameFromTheTable)
{
    Beispieldialog d(t.context());
    EXPECT_EQ(d.bezeichnung->maxLength(), 80) << "KONTO.Bezeichnung keeps 80 characters";
    // The name is "DBEdit" followed by the column name.
    EXPECT_EQ(d.bezeichnung->objectName(), QStringLiteral("DBEditBezeichnung"));
    EXPECT_EQ(d.bezeichnung->accessibleName(), QStringLiteral("Bezeichnung"));

    struct Fall
    {
        QLineEdit *feld;
        QString eingabe;
        bool angenommen;
    };
    // knr takes only digits. stand takes a comma decimal with at most two places ("12,505" has
    // three) and a minus sign.
    const Fall faelle[] = {{d.knr, "1200", true},      {d.knr, "12a", false}, {d.stand, "12,50", true},
                           {d.stand, "12,505", false}, {d.stand, "-3", true}, {d.bezeichnung, "Kasse 1", true}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.eingabe.toStdString());
        QString text = f.eingabe;
        int pos = 0;
        // A field without a validator accepts anything. pos is required by validate but its value
        // is not checked.
        const bool ok = !f.feld->validator() || f.feld->validator()->validate(text, pos) == QValidator::Acceptable;
        EXPECT_EQ(ok, f.angenommen);
    }

    // Every label names its field and reaches it with its own Alt letter.
    QSet<QChar> kuerzel;
    // Only labels with a buddy belong to a field. Other labels carry no Alt letter.
    for (QLabel *label : d.findChildren<QLabel *>()) {
        if (!label->buddy())
            continue;
        // The character after '&' is the Alt letter. It is lowered so that "A" and "a" count as
        // one letter.
        const int und = label->text().indexOf(QLatin1Char('&'));
        ASSERT_GE(und, 0) << label->text().toStdString();
        EXPECT_FALSE(kuerzel.contains(label->text().at(und + 1).toLower())) << label->text().toStdString();
        kuerzel.insert(label->text().at(und + 1).toLower());
    }
    // Three fields, so exactly three distinct letters.
    EXPECT_EQ(kuerzel.size(), 3);
}

TEST(Kuerzel, ReservedButtonsKeepTheirLettersAndPagesShareTheRest)
{
    using namespace zelo::frame;
    QWidget fenster;
    kuerzelVormerken(&fenster, {QStringLiteral("&Anlegen"), QStringLiteral("Löschen")});
    // A wished letter that is taken gives way to a free one.
    EXPECT_EQ(mitKuerzel(&fenster, QStringLiteral("&Aufgabe:")), QStringLiteral("A&ufgabe:"));
    // A is reserved, so the next letter, n, is taken. From now on n is also used on the window.
    EXPECT_EQ(mitKuerzel(&fenster, QStringLiteral("Anlegen")), QStringLiteral("A&nlegen")) << "free letter";
    EXPECT_EQ(mitKuerzel(&fenster, QStringLiteral("&Anlegen")), QStringLiteral("&Anlegen")) << "the reserved one";
    EXPECT_EQ(mitKuerzel(&fenster, QStringLiteral("Löschen")), QStringLiteral("&Löschen"));
    // Two pages may use the same letter, never one of the window's.
    QWidget *eins = neueSeite(&fenster);
    // Both pages belong to the same window. They share its letters, but not each other's.
    QWidget *zwei = neueSeite(&fenster);
    EXPECT_EQ(mitKuerzel(eins, QStringLiteral("Land:")), QStringLiteral("Lan&d:"));
    EXPECT_EQ(mitKuerzel(zwei, QStringLiteral("Land:")), QStringLiteral("Lan&d:"));
    // On page eins, d is now taken by "Land:", a is reserved and u was taken by "Aufgabe:" on the
    // window. The first free letter is e.
    EXPECT_EQ(mitKuerzel(eins, QStringLiteral("Dauer:")), QStringLiteral("Dau&er:"));
    delete eins;
    delete zwei;
}

TEST_F(BaukastenTest, OkShowsTheRefusalAndFocusesTheFieldItNames)
{
    Beispieldialog d(t.context());
    zelo::test::zeigen(d);
    // Makes the dialog the active window, so QApplication::focusWidget reports its fields.
    QApplication::setActiveWindow(&d);
    // Fills knr so that its leave check passes and only the save can refuse.
    d.knr->setText(QStringLiteral("1200"));
    // Starting on stand means the OK click leaves a field that has no check.
    d.stand->setFocus();
    // The error must be scripted before the click that raises it.
    t.dialogs().expectError(QStringLiteral("Bitte Kontenbezeichnung eingeben!"));
    d.bitBtnOK()->click();
    // The refusal names Bezeichnung, so the frame puts the focus there and keeps the dialog open.
    EXPECT_EQ(QApplication::focusWidget(), d.bezeichnung);
    EXPECT_TRUE(d.isVisible());

    d.bezeichnung->setText(QStringLiteral("Kasse"));
    d.bitBtnOK()->click();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    // One refused call and one accepted call.
    EXPECT_EQ(d.gespeichert, 2);
}

TEST_F(BaukastenTest, LeavingARefusedFieldKeepsTheFocusAndOkDoesNotAskTwice)
{
    Beispieldialog d(t.context());
    zelo::test::zeigen(d);
    QApplication::setActiveWindow(&d);
    d.knr->setFocus();
    t.dialogs().expectError(QStringLiteral("Kontonummer fehlt"));
    // A mouse-reason focus change stands for the press of a click. Leaving the empty knr fails its
    // check, so the focus stays in knr.
    d.bitBtnOK()->setFocus(Qt::MouseFocusReason); // the mouse press of a click on OK
    EXPECT_EQ(QApplication::focusWidget(), d.knr);
    // Only one error is scripted. The click must neither call speichern nor show a second message.
    d.bitBtnOK()->click();
    EXPECT_EQ(d.gespeichert, 0) << "the refused field stops OK without a second message";

    // Moving to Abbrechen runs no leave check, so an empty knr does not block cancelling.
    d.bitBtnAbbrechen()->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), d.bitBtnAbbrechen()) << "Abbrechen is reached without a check";
}

TEST_F(BaukastenTest, WindowsFitTheSmallScreenAndReopenAtTheirSize)
{
    {
        Beispieldialog d(t.context());
        zelo::test::zeigen(d);
        EXPECT_LE(d.frameGeometry().width(), 1024);
        EXPECT_LE(d.frameGeometry().height(), 768);
        // The new size must survive reject, not only accept.
        d.resize(700, 333);
        d.reject();
    }
    // A second dialog of the same kind opens at the size the first one had when it closed.
    Beispieldialog wieder(t.context());
    zelo::test::zeigen(wieder);
    EXPECT_EQ(wieder.size(), QSize(700, 333));
}

TEST_F(BaukastenTest, TheListsCurrentRowIsOneForMouseKeysAndProgram)
{
    // Each column gives a header and a getter for the row. The Nr column also sets its alignment
    // and a width.
    Listenmodell<Zeile> model({{QStringLiteral("Nr"), [](const Zeile &z) { return z.nr; }, Qt::AlignRight, 50},
                               {QStringLiteral("Text"), [](const Zeile &z) { return z.text; }}});
    model.setZeilen({{1, "Apfel"}, {2, "Birne"}, {3, "Kirsche"}});
    QWidget fenster;
    Listenansicht liste(QStringLiteral("DBGridBeispiel"), &fenster);
    liste.setListenmodell(&model);
    QList<int> gemeldet;
    // Collects each row the list reports as current, in order.
    QObject::connect(&liste, &Listenansicht::aktuelleZeileGeaendert, [&](int z) { gemeldet << z; });
    QList<int> aktionen;
    // Return on the list calls this action with the current row.
    liste.setStandardaktion([&](int z) { aktionen << z; });
    fenster.resize(300, 200);
    liste.resize(300, 200);
    zelo::test::zeigen(fenster);

    liste.setAktuelleZeile(0);
    // Clicks the middle of the cell in row 2, column 1, so the mouse path is tested.
    QTest::mouseClick(liste.viewport(), Qt::LeftButton, {}, liste.visualRect(model.index(2, 1)).center());
    EXPECT_EQ(liste.aktuelleZeile(), 2);
    QTest::keyClick(&liste, Qt::Key_Up);
    EXPECT_EQ(liste.aktuelleZeile(), 1);
    // The action receives row 1, the row the Up key selected.
    QTest::keyClick(&liste, Qt::Key_Return);
    EXPECT_EQ(aktionen, QList<int>({1}));
    model.setZeilen({{4, "Pflaume"}});
    EXPECT_EQ(liste.aktuelleZeile(), -1);
    // The rows come from the program (0), the mouse (2) and the key (1). The reload then reports
    // -1 because no row is current.
    EXPECT_EQ(gemeldet, QList<int>({0, 2, 1, -1})) << "a reload reports that no row is current";
    // Tab navigation is off, so Tab leaves the list instead of moving between its cells.
    EXPECT_FALSE(liste.tabKeyNavigation());
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("Pflaume"));
}

} // namespace

TEST_F(BaukastenTest, TextFieldsRefuseControlCharactersTypedPastedOrSet)
{
    Beispieldialog d(t.context());
    zelo::test::zeigen(d);
    QApplication::setActiveWindow(&d);
    d.knr->setText(QStringLiteral("1200"));

    // Typing and pasting: the field does not take the text.
    struct Fall
    {
        QString text;
        bool genommen;
    };
    // Beside the plain text, the cases cover tab, newline, 0x1b, 0x7f and the C1 control 0x85.
    const Fall faelle[] = {
        {QStringLiteral("Kasse Süd"), true},         {QStringLiteral("Kasse\tSüd"), false},
        {QStringLiteral("Kasse\nSüd"), false},       {QStringLiteral("Kasse") + QChar(0x1b), false},
        {QStringLiteral("Kasse") + QChar(0x7f), false}, {QStringLiteral("Kasse") + QChar(0x85), false},
    };
    for (const Fall &f : faelle) {
        // Clearing first means each insert is judged on its own.
        d.bezeichnung->clear();
        d.bezeichnung->insert(f.text);
        // Text counts as taken only if the field now holds it unchanged.
        EXPECT_EQ(d.bezeichnung->text() == f.text, f.genommen) << f.text.toStdString();
    }

    // A text put into the field some other way is refused at OK, naming the field.
    d.bezeichnung->setText(QStringLiteral("Kas\tse"));
    t.dialogs().expectError(QStringLiteral("Das Feld „Bezeichnung“ enthält ein Steuerzeichen"));
    d.bitBtnOK()->click();
    // The control character stops OK before speichern runs, and the focus goes to the named field.
    EXPECT_EQ(d.gespeichert, 0);
    EXPECT_EQ(QApplication::focusWidget(), d.bezeichnung);
    EXPECT_TRUE(d.isVisible());
}
