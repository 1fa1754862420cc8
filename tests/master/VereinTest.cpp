/*
 * Tests the association master data: the creditor identifier check, field-by-field validation and
 * storage through Verein_speichern and Verein_lesen, and three maintenance screens driven through
 * their button handlers. Dialogs are answered in advance through t.dialogs(), so each expectError,
 * expectConfirmation or expectDialog is set before the click that raises it. The screens work
 * inside a database transaction: editing opens it, and OK or Abbrechen ends it, which the tests
 * check through InTransaction.
 */
#include "master/Verein.h"
#include "MitgliedFixture.h"
#include "master/Bankdaten.h"
#include "master/Funktionstraeger.h"
#include "master/ui/TFStammSonderfktNeu.h"
#include "master/ui/TFStammSonderfktPflegen.h"
#include "master/ui/TFStammVorstandPflegen.h"
#include "master/ui/TFStammVereinPflegen.h"
#include "support/Bildschirme.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using namespace zelo::master;
using zelo::test::MitgliedTest;
namespace test = zelo::test;
using Answer = zelo::frame::Dialogs::Answer;

namespace {
// The empty subclass gives these tests their own suite name on the shared member fixture.
class VereinTest : public MitgliedTest
{
};
} // namespace

TEST_F(VereinTest, CreditorIdentifierIsCheckedByItsCheckDigitsOverTheNationalPart)
{
    QString id;
    // Spaces are removed and letters upper-cased; the normalised form comes back through the out
    // parameter.
    EXPECT_TRUE(GlaeubigerID_pruefen("de98 zzz 09999999999", &id));
    EXPECT_EQ(id, "DE98ZZZ09999999999");
    // The business code does not count for the check digits.
    EXPECT_TRUE(GlaeubigerID_pruefen("DE98ABC09999999999"));
    // An empty identifier passes, so the field may stay blank.
    EXPECT_TRUE(GlaeubigerID_pruefen(""));
    // Each wrong case differs from the valid identifier in one way: the check digits, the last
    // digit of the national part, or its length; all give the same message.
    for (const char *falsch : {"DE97ZZZ09999999999", "DE98ZZZ09999999998", "DE98", "XX"})
        EXPECT_EQ(GlaeubigerID_pruefen(falsch).message, "Die Gläubiger-Identifikationsnummer ist ungültig.") << falsch;
}

TEST_F(VereinTest, AssociationRecordIsCheckedFieldByFieldAndStoredWithItsSepaData)
{
    struct Fall
    {
        const char *feld;
        // Each case breaks one field of an otherwise empty record, and the result's field names
        // the one that was refused.
        std::function<void(Vereinsdaten &)> setzen;
    } faelle[] = {
        {"PLZ", [](Vereinsdaten &v) { v.plz = "1234"; }},
        {"Bankname", [](Vereinsdaten &v) { v.bankname = QString(28, QLatin1Char('b')); }},
        {"BLZ", [](Vereinsdaten &v) { v.blz = "1234567"; }},
        {"Kontonr", [](Vereinsdaten &v) { v.kontonr = "12345678901"; }},
        {"IBAN", [](Vereinsdaten &v) { v.iban = "DE88370400440532013000"; }},
        {"GlaeubigerID", [](Vereinsdaten &v) { v.glaeubigerId = "DE97ZZZ09999999999"; }},
    };
    for (const Fall &fall : faelle) {
        Vereinsdaten v;
        fall.setzen(v);
        EXPECT_EQ(Verein_speichern(db(), v).field, fall.feld);
    }
    // None of the refused records left a row with a postal code behind.
    EXPECT_EQ(wert("SELECT COUNT(*) FROM VEREIN WHERE PLZ IS NOT NULL").toInt(), 0);

    Vereinsdaten v;
    v.name = "KGV Sonnenschein";
    v.plz = "12345";
    v.blz = "37040044";
    // Given in lower case with spaces, it is read back upper-cased and without spaces.
    v.iban = "de89 3704 0044 0532 0130 00";
    v.glaeubigerId = "DE98ZZZ09999999999";
    ASSERT_TRUE(Verein_speichern(db(), v));
    const auto gelesen = Verein_lesen(db());
    EXPECT_EQ(gelesen.value.name, "KGV Sonnenschein");
    EXPECT_EQ(gelesen.value.iban, "DE89370400440532013000");
    EXPECT_EQ(gelesen.value.glaeubigerId, "DE98ZZZ09999999999");
    // After all the saves the table holds a single row.
    EXPECT_EQ(wert("SELECT COUNT(*) FROM VEREIN").toInt(), 1);
}

// Inserting and deleting several functions and then Abbrechen leaves the
// catalogue as it was; a function a member holds is not deleted.
TEST_F(VereinTest, CancellingTheSpecialFunctionScreenRestoresTheCatalogue)
{
    // Inserted in this order, Wegewart is function 2, which Abel holds below.
    setzen("INSERT INTO SONDERFUNKTION (Bezeichnung) VALUES ('Kassenprüfer'), ('Wegewart')");
    const qint64 abel = f.member("Abel", "Karl");
    setzen("INSERT INTO FUNKTIONSTRAEGER (PNr, Funktion) VALUES (?, 2)", {abel});

    TFStammSonderfktPflegen s(t.context());
    test::zeigen(s);
    // The queued handlers fill in a name and click OK; the two Einfügen clicks consume them in
    // turn.
    for (const char *name : {"Gerätewart", "Festausschuss"})
        t.dialogs().expectDialog("TFStammSonderfktNeu", [name](QDialog &d) {
            auto &n = dynamic_cast<TFStammSonderfktNeu &>(d);
            n.dbEditBezeichnung()->setText(QString::fromUtf8(name));
            n.BitBtnOKClick();
            return n.result();
        });
    s.BitBtnEinfuegenClick();
    s.BitBtnEinfuegenClick();
    EXPECT_EQ(anzahl("SONDERFUNKTION"), 4);

    s.grid()->setAktuelleZeile(1); // Wegewart, held by Abel
    // The error is queued before the click, and the row stays because a member still holds it.
    t.dialogs().expectError("Diese Sonderfunktion ist noch Mitgliedern zugeordnet\nLöschen ist nicht möglich!");
    s.BitBtnLoeschenClick();
    s.grid()->setAktuelleZeile(0);
    t.dialogs().expectConfirmation("Wollen Sie die Sonderfunktion wirklich löschen?", Answer::Yes);
    s.BitBtnLoeschenClick();
    EXPECT_EQ(anzahl("SONDERFUNKTION"), 3);

    // Abbrechen rolls back both inserts and the deletion and ends the transaction.
    s.BitBtnAbbrechenClick();
    EXPECT_FALSE(db().InTransaction());
    EXPECT_EQ(wert("SELECT GROUP_CONCAT(Bezeichnung, ',') FROM SONDERFUNKTION ORDER BY Nr").toString(),
              "Kassenprüfer,Wegewart");
}

TEST_F(VereinTest, BoardStaysInOrderAfterARankChangeAndDeletesWithoutAsking)
{
    const qint64 abel = f.member("Abel", "Karl");
    const qint64 bode = f.member("Bode", "Eva");
    setzen("INSERT INTO VORSTAND (RangNr, Aufgabe, MNr) VALUES (1, 'Vorsitz', ?), (2, 'Kasse', ?)", {abel, bode});
    TFStammVorstandPflegen s(t.context());
    test::zeigen(s);
    // Row 1 is Kasse; changing its rank to 0 through textEdited opens a transaction.
    s.grid()->setAktuelleZeile(1);
    auto *rang = s.findChild<QLineEdit *>("DBEditRangNr");
    rang->setText("0");
    // setText alone does not emit textEdited, so the signal is raised by hand as typing would.
    emit rang->textEdited("0");
    EXPECT_TRUE(db().InTransaction());

    // Einfügen posts the change; the list is read again in rank order.
    s.BitBtnEinfuegenClick();
    // Column 1 holds the task, so the rank change moved Kasse to the top.
    EXPECT_EQ(s.grid()->listenmodell()->wert(0, 1).toString(), "Kasse");
    // A new row without member is refused when it is posted.
    t.dialogs().expectError("Bitte ein Mitglied");
    s.BitBtnOKClick();
    // Falls back to the first combo box when none carries that object name.
    auto *mitglied = s.findChild<QComboBox *>("DBLookupComboBoxMNr") ? s.findChild<QComboBox *>("DBLookupComboBoxMNr")
                                                                     : s.findChild<QComboBox *>();
    ASSERT_NE(mitglied, nullptr);
    mitglied->setCurrentIndex(mitglied->findData(abel));
    // setCurrentIndex does not emit activated, so it is emitted here for the screen to take the
    // member.
    emit mitglied->activated(mitglied->currentIndex());
    // This OK posts the new row and commits, leaving three board rows with Kasse at rank 0.
    s.BitBtnOKClick();
    EXPECT_FALSE(db().InTransaction());
    EXPECT_EQ(anzahl("VORSTAND"), 3);
    EXPECT_EQ(wert("SELECT RangNr FROM VORSTAND WHERE Aufgabe = 'Kasse'").toInt(), 0);

    TFStammVorstandPflegen zwei(t.context());
    test::zeigen(zwei);
    // On a fresh screen the current row is Kasse, first by rank; it is deleted with no
    // confirmation queued.
    zwei.BitBtnLoeschenClick(); // no question
    zwei.BitBtnOKClick();
    EXPECT_EQ(anzahl("VORSTAND"), 2);
    EXPECT_EQ(anzahl("VORSTAND", "Aufgabe = 'Kasse'"), 0);
}

TEST_F(VereinTest, AddressGroupIsShownAndTheNameCanBeCorrectedAfterAQuestion)
{
    Vereinsdaten v;
    // The stored name is misspelled so that the correction below is a real change.
    v.name = QStringLiteral("Kleingärtnerverein Sonneschein");
    v.kurzname = QStringLiteral("KGV SONNENSCHEIN");
    ASSERT_TRUE(Verein_speichern(db(), v));

    // Each call builds a fresh screen at a fixed size so field heights can be compared with their
    // size hints; the unique_ptr closes it at the end of its block.
    const auto oeffnen = [this] {
        auto s = std::make_unique<TFStammVereinPflegen>(t.context());
        s->resize(1024, 768);
        test::zeigen(*s);
        return s;
    };
    {
        auto s = oeffnen();
        auto *gruppe = test::Bedienung::kind<QGroupBox>(*s, "GroupBoxAnschrift");
        ASSERT_NE(gruppe, nullptr);
        EXPECT_TRUE(gruppe->isVisible());
        for (const char *feld : {"DBEditName", "DBEditStrasse", "DBEditPLZ", "DBEditOrt"}) {
            auto *e = test::Bedienung::kind<QLineEdit>(*s, feld);
            ASSERT_NE(e, nullptr);
            EXPECT_TRUE(e->isVisible()) << feld;
            EXPECT_GE(e->height(), e->sizeHint().height()) << feld;
            EXPECT_TRUE(gruppe->isAncestorOf(e)) << feld;
        }
        EXPECT_FALSE(test::Bedienung::kind<QLineEdit>(*s, "DBEditName")->isReadOnly());

        // "Nein" keeps the stored name and the screen open on the field.
        test::Bedienung::tippen(*s, "DBEditName", QStringLiteral("Kleingärtnerverein Sonnenschein"));
        // Answered No, the save is refused and the stored name stays.
        t.dialogs().expectConfirmation(QStringLiteral("Soll er wirklich geändert werden?"), Answer::No);
        s->BitBtnOKClick();
        EXPECT_EQ(wert("SELECT Name FROM VEREIN").toString(), v.name);
        EXPECT_TRUE(s->isVisible());

        // The second OK asks again, and Yes stores the corrected name.
        t.dialogs().expectConfirmation(QStringLiteral("Vereinsname erscheint in allen Rechnungen"), Answer::Yes);
        s->BitBtnOKClick();
        EXPECT_EQ(wert("SELECT Name FROM VEREIN").toString(), QStringLiteral("Kleingärtnerverein Sonnenschein"));
    }
    {
        // Saving other fields with the name unchanged asks nothing.
        auto s = oeffnen();
        // Only the town changes, so OK saves without any queued confirmation.
        test::Bedienung::tippen(*s, "DBEditOrt", QStringLiteral("Leipzig"));
        s->BitBtnOKClick();
        EXPECT_EQ(wert("SELECT Ort FROM VEREIN").toString(), QStringLiteral("Leipzig"));
    }
}
