/*
 * Exercises the water billing hub window and the dialogs it opens, on a fresh database with a
 * fixed today, one colony and one member leasing one garden. Menu entries are reached by their
 * text through eintrag. Each dialog an entry opens is answered by a handler registered beforehand
 * with expectDialog, which fills named fields and presses OK. The tests cover menus being enabled
 * once a procedure is chosen, creating a meter and taking a reading, finding a tenant's meter, and
 * a standard billing run that is cancelled and resumed. They also cover the display mode lock, the
 * settings dialog's checks, and the electricity variant of the same class.
 */
#include "billing/ui/TFAbWasser.h"
#include "billing/Zaehler.h"
#include "billing/ui/TFAbWasserStammStamm.h"
#include "billing/ui/TFAbWasserSuchen.h"
#include "billing/ui/TFAbWasserZStErf.h"
#include "billing/ui/TFAbWasserZVerNeu.h"
#include "frame/ui/TFMeldung.h"
#include "support/Bildschirme.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace zelo;
using namespace zelo::billing;

namespace {

constexpr int Jahr = 2026;

class TFAbWasserTest : public ::testing::Test
{
protected:
    TFAbWasserTest()
    {
        // Today is fixed so that the billing date checked by the run test is predictable.
        t.setToday(QDate(Jahr, 11, 1));
        // The last year is one behind the other three, so the hub is not in display mode. The
        // display mode test makes all four equal.
        f.programStatus(Jahr, Jahr, Jahr, Jahr - 1);
        f.colony(1, "Am Bach");
        f.lease(f.member("Schmidt", "Anna"), f.garden("12", 1));
    }

    // The billing date dialog shown before a run, confirmed as it stands.
    void datumBestaetigen()
    {
        // Presses OK on the date dialog without changes, so the run uses the date the dialog
        // offers.
        t.dialogs().expectDialog("TFAbWasserAbDatum", [](QDialog &d) {
            static_cast<frame::Eingabedialog &>(d).BitBtnOKClick();
            return d.result();
        });
    }

    test::TestDatabase t;
    // f must be declared after t: it is built on t's database, and members are initialised in
    // declaration order.
    test::Fixtures f{t.db()};
};

TEST_F(TFAbWasserTest, OhneVerfahrenKeineAbrechnungEinschaltenGibtMenuesSofortFrei)
{
    TFAbWasser hub(t.context());
    test::zeigen(hub);
    EXPECT_EQ(hub.objectName(), "TFAbWasser");
    EXPECT_EQ(hub.windowTitle(), "Wasserabrechnung");
    EXPECT_EQ(test::doppelteKuerzel(hub), QStringList());
    EXPECT_TRUE(hub.eintrag("Abrechnungsverfahren")->isEnabled());
    EXPECT_FALSE(hub.eintrag("Stammdaten")->isEnabled());
    // The Neuer Zähler entry's whole parent menu stays disabled until a billing procedure is set.
    EXPECT_FALSE(qobject_cast<QMenu *>(hub.eintrag("Neuer Zähler")->parent())->menuAction()->isEnabled());

    t.dialogs().expectDialog("TFAbWasserStammAb", [](QDialog &d) {
        // Choosing this radio button and confirming stores the procedure "s", as read back below.
        d.findChild<QRadioButton *>("RadioVerfahrens")->setChecked(true);
        static_cast<frame::Eingabedialog &>(d).BitBtnOKClick();
        return d.result();
    });
    hub.eintrag("Abrechnungsverfahren")->trigger();
    EXPECT_EQ(Einstellungen_lesen(t.db(), Zaehlerart::wasser()).value.verfahren, "s");
    EXPECT_TRUE(hub.eintrag("Stammdaten")->isEnabled());
    EXPECT_TRUE(qobject_cast<QMenu *>(hub.eintrag("Neuer Zähler")->parent())->menuAction()->isEnabled());
}

TEST_F(TFAbWasserTest, StromIstDieselbeKlasseMitEigenemNamen)
{
    TFAbStrom hub(t.context());
    test::zeigen(hub);
    EXPECT_EQ(hub.objectName(), "TFAbStrom");
    EXPECT_EQ(hub.windowTitle(), "Stromabrechnung");
    EXPECT_NE(hub.eintrag("kWh-Preis"), nullptr);
    EXPECT_NE(hub.eintrag("Freie Rechnungsposten"), nullptr);
}

TEST_F(TFAbWasserTest, NeuerZaehlerUndAblesungUeberDieDialoge)
{
    // Setting the procedure beforehand lets the hub open with the meter menus already enabled.
    ASSERT_TRUE(Abrechnungsverfahren_setzen(t.db(), Zaehlerart::wasser(), Jahr, "o"));
    TFAbWasser hub(t.context());
    test::zeigen(hub);

    t.dialogs().expectDialog("TFAbWasserZVerNeu", [](QDialog &d) {
        // The typed name "12 ab" is expected back as "12a".
        d.findChild<QLineEdit *>("DBEditZBez")->setText("12 ab");
        d.findChildren<QComboBox *>().first()->setCurrentIndex(0);
        d.findChild<QLineEdit *>("DBEditAblesedatum")->setText("01.10.2025");
        d.findChild<QLineEdit *>("DBEditStand")->setText("100,5");
        static_cast<frame::Eingabedialog &>(d).BitBtnOKClick();
        return d.result();
    });
    hub.eintrag("Neuer Zähler")->trigger();
    ASSERT_NE(hub.aktuellerZaehler(), nullptr);
    EXPECT_EQ(hub.aktuellerZaehler()->zbez, "12a");
    EXPECT_EQ(hub.findChild<QLabel *>("DBTextName")->text(), "Schmidt, Anna");
    EXPECT_EQ(hub.findChild<QLabel *>("DBTextAnzahl")->text(), "1");

    // A reading below the last one is refused with the message, nothing is stored.
    t.dialogs().expectDialog("TFAbWasserZStErf", [this](QDialog &d) {
        // Date and reading stand one below the other, each beside its label.
        test::zeigen(d);
        auto *datum = d.findChild<QLineEdit *>("DBEditAblesedatum");
        auto *stand = d.findChild<QLineEdit *>("DBEditStand");
        EXPECT_TRUE(datum->isVisible());
        EXPECT_LT(datum->geometry().bottom(), stand->geometry().top());
        EXPECT_GT(stand->geometry().left(), 0);
        auto *letzte = d.findChild<QLabel *>("DBTextLetzte");
        EXPECT_EQ(letzte->text(), "01.10.2025: 100,50");
        EXPECT_GE(letzte->width(), letzte->sizeHint().width()) << "the whole last reading is shown";
        d.findChild<QLineEdit *>("DBEditAblesedatum")->setText("01.10.2026");
        d.findChild<QLineEdit *>("DBEditStand")->setText("99");
        // The error is queued before the first OK, and the dialog stays open after it. The second
        // OK with 140,5 is accepted, so the consumption is 140.5 − 100.5 = 40.
        t.dialogs().expectError("Der Zählerstand muß größer oder gleich der letzten Ablesung sein!");
        static_cast<frame::Eingabedialog &>(d).BitBtnOKClick();
        d.findChild<QLineEdit *>("DBEditStand")->setText("140,5");
        static_cast<frame::Eingabedialog &>(d).BitBtnOKClick();
        return d.result();
    });
    hub.eintrag("Erfassen")->trigger();
    EXPECT_EQ(hub.findChild<QLabel *>("DBTextJDatum")->text(), "01.10.2026");
    EXPECT_DOUBLE_EQ(t.db().read("SELECT Verbrauch FROM WVERBRAUCH").value.toDouble(), 40.0);
}

TEST_F(TFAbWasserTest, SuchenFuehrtZumZaehlerDesPaechters)
{
    const qint64 ohneGarten = f.member("Abel", "Bernd");
    const QString gnr = f.garden("13", 1);
    const qint64 weber = f.member("Weber", "Carla");
    f.lease(weber, gnr);
    const qint64 iz = f.meter(test::Fixtures::Meter::Water, gnr, "13", "15.10.2025", 5);
    const Zaehlerart &w = Zaehlerart::wasser();
    // A member without a garden gets the no-tenant message. An electricity lookup for a tenant who
    // only has a water meter gets the no-meter message. Weber finds the water meter iz.
    EXPECT_EQ(Zaehler_suchen(t.db(), w, ohneGarten).result.message, "Kein Pächter, d.h. keine Wasserabrechnung!");
    EXPECT_EQ(Zaehler_suchen(t.db(), Zaehlerart::strom(), weber).result.message, "Kein Stromzaehler zugeordnet!");
    EXPECT_EQ(Zaehler_suchen(t.db(), w, weber).value, iz);

    ASSERT_TRUE(Abrechnungsverfahren_setzen(t.db(), w, Jahr, "o"));
    // Adds a water meter on the fixture's garden 12, so the search must pick the right one of two.
    f.meter(test::Fixtures::Meter::Water, "12", "12", "15.10.2025", 5);
    TFAbWasser hub(t.context());
    test::zeigen(hub);
    t.dialogs().expectDialog("TFAbWasserSuchen", [](QDialog &d) {
        auto *name = d.findChild<QLineEdit *>("DBEditName");
        name->setText("we");
        // setText does not emit textEdited, which Qt only sends for user edits, so the signal is
        // emitted by hand.
        emit name->textEdited("we");
        static_cast<frame::Eingabedialog &>(d).BitBtnOKClick();
        return d.result();
    });
    hub.eintrag("Zählernummer  suchen")->trigger();
    ASSERT_NE(hub.aktuellerZaehler(), nullptr);
    EXPECT_EQ(hub.aktuellerZaehler()->izNr, iz);
}

// The progress window of a test that clicks its "Abbrechen" while the run is
// at a given meter, as a user would.
class KlickendeMeldung : public frame::TFMeldung
{
public:
    // Counts calls to row and clicks Abbrechen during the given one, after the base class has
    // handled that row.
    explicit KlickendeMeldung(int beiZeile) : m_beiZeile(beiZeile) {}
    void row() override
    {
        TFMeldung::row();
        // The pre-increment starts the count at 1, so a value of 35 clicks during the 35th row.
        if (++m_zeilen == m_beiZeile) {
            EXPECT_TRUE(bitBtnAbbrechen()->isVisible());
            bitBtnAbbrechen()->click();
        }
    }

private:
    int m_beiZeile;
    int m_zeilen = 0;
};

TEST_F(TFAbWasserTest, StandardabrechnungLaesstSichAbbrechenUndNeuStartenOhneDoppelte)
{
    const Zaehlerart &w = Zaehlerart::wasser();
    ASSERT_TRUE(Abrechnungsverfahren_setzen(t.db(), w, Jahr, "o"));
    ASSERT_TRUE(Abrechnungszeitraum_festlegen(t.db(), w, Jahr, true));
    // 70 tenants, each with a meter starting at 0 and a reading of i, so every meter has a
    // consumption to bill.
    for (int i = 1; i <= 70; ++i) {
        const QString gnr = f.garden(QString::number(100 + i), 1);
        f.lease(f.member(QStringLiteral("Pächter%1").arg(i), "V"), gnr);
        const qint64 iz = f.meter(test::Fixtures::Meter::Water, gnr, QString::number(100 + i), "15.10.2025", 0);
        f.reading(test::Fixtures::Meter::Water, iz, "15.10.2026", i);
    }

    // Clicked at the 35th meter: the run stops after the portion of 60 bills.
    KlickendeMeldung meldung(35);
    // This context reports progress to the clicking window. The clock is copied over so that today
    // stays fixed.
    frame::AppContext ctx(t.db(), t.dialogs(), meldung);
    ctx.clock = t.context().clock;
    {
        TFAbWasser hub(ctx);
        test::zeigen(hub);
        datumBestaetigen();
        t.dialogs().expectDialog("ReportPreview", [](QDialog &) { return int(QDialog::Accepted); });
        hub.eintrag("Standardabrechnung (Rest)")->trigger();
        EXPECT_FALSE(meldung.isVisible());
        EXPECT_FALSE(meldung.bitBtnAbbrechen()->isVisible());
    }
    // Although the click came at the 35th meter, 60 bills exist: the run finishes its portion of
    // 60, keeps it and leaves no transaction open.
    EXPECT_EQ(test::anzahl(t.db(), "WABRECHNUNG"), 60);
    EXPECT_FALSE(t.db().InTransaction());
    EXPECT_EQ(test::wert(t.db(), "SELECT Text FROM PROTOKOLL ORDER BY Nr DESC LIMIT 1").toString(),
              "Abgebrochen nach 60 Abrechnungen; ein neuer Lauf rechnet die übrigen Zähler ab.");

    // The second run bills the 10 meters left; no meter gets a second bill.
    TFAbWasser hub(t.context());
    test::zeigen(hub);
    datumBestaetigen();
    t.dialogs().expectDialog("ReportPreview", [](QDialog &) { return int(QDialog::Accepted); });
    hub.eintrag("Standardabrechnung (Rest)")->trigger();
    // The second run adds the remaining 10 bills. 70 distinct meter numbers show that no meter was
    // billed twice.
    EXPECT_EQ(test::anzahl(t.db(), "WABRECHNUNG"), 70);
    EXPECT_EQ(test::wert(t.db(), "SELECT MIN(RDatum) FROM WABRECHNUNG").toString(), "01.11.2026");
    EXPECT_EQ(test::wert(t.db(), "SELECT COUNT(DISTINCT ZNr) FROM WABRECHNUNG").toInt(), 70);
}

TEST_F(TFAbWasserTest, LaeufeWerdenAbgelehntSolangeDieJahresrechnungenErstelltSind)
{
    const Zaehlerart &w = Zaehlerart::wasser();
    ASSERT_TRUE(Abrechnungsverfahren_setzen(t.db(), w, Jahr, "o"));
    ASSERT_TRUE(Abrechnungszeitraum_festlegen(t.db(), w, Jahr, true));
    const qint64 iz = f.meter(test::Fixtures::Meter::Water, "12", "12", "15.10.2025", 0);
    f.reading(test::Fixtures::Meter::Water, iz, "15.10.2026", 7);
    // An existing bill for the year; the final count shows it survives both refused entries.
    ASSERT_TRUE(t.db().exec("INSERT INTO WABRECHNUNG (ZNr, Jahr, RTyp, Guthaben) VALUES (?, ?, 'Std', 0)", {iz, Jahr}));
    f.programStatus(Jahr, Jahr, Jahr, Jahr);

    TFAbWasser hub(t.context());
    test::zeigen(hub);
    // Neither the billing date nor the deleting question is asked: the
    // display mode's information is all that comes.
    for (const char *eintrag : {"Standardabrechnung (Rest)", "Zurücksetzen"}) {
        SCOPED_TRACE(eintrag);
        t.dialogs().expectInformation("Anzeigemodus: Jahresrechnungen erstellt, aber noch nicht abgeschlossen.");
        hub.eintrag(QString::fromUtf8(eintrag))->trigger();
        // allAnswered confirms that the information was the only dialog shown.
        EXPECT_TRUE(t.dialogs().allAnswered());
    }
    EXPECT_EQ(test::anzahl(t.db(), "WABRECHNUNG"), 1);
}

} // namespace

namespace {

TEST_F(TFAbWasserTest, EinstellungenMeldenJedeAblehnungEinmalUndSpeichernNichts)
{
    const Zaehlerart &w = Zaehlerart::wasser();
    // Each block opens a fresh dialog, which is destroyed when the block ends.
    const auto oeffnen = [&] {
        auto d = std::make_unique<TFAbWasserStammStamm>(t.context(), w);
        test::zeigen(*d);
        return d;
    };
    {
        // Advance in per cent, none given: one note, the cursor in the field.
        auto d = oeffnen();
        d->findChild<QCheckBox *>("DBCheckBoxCheckBoxProzent")->setChecked(true);
        test::Bedienung::tippen(*d, "DBEditVorausProzent", "0");
        t.dialogs().expectInformation("Bitte Prozentzahl erfassen!");
        d->BitBtnOKClick();
        // A refused OK produces exactly one message.
        EXPECT_EQ(t.dialogs().texts().size(), 1);
        EXPECT_TRUE(d->isVisible());

        test::Bedienung::tippen(*d, "DBEditVorausProzent", "101");
        t.dialogs().expectError("Die Vorauszahlung kann höchstens 100 % betragen.");
        d->BitBtnOKClick();
        test::Bedienung::tippen(*d, "DBEditVorausProzent", "50");
        test::Bedienung::tippen(*d, "DBEditMehrwertsteuersatz", "19,12345");
        t.dialogs().expectError("Der Steuersatz hat höchstens zwei Nachkommastellen.");
        d->BitBtnOKClick();
        // None of the refused OKs stored anything; the percentage is still 0.
        EXPECT_EQ(Einstellungen_lesen(t.db(), w).value.vorausProzent, 0);
    }
    {
        // No advance at all, confirmed with OK: stored.
        auto d = oeffnen();
        d->findChild<QCheckBox *>("DBCheckBoxCheckBoxPauschale")->setChecked(true);
        test::Bedienung::tippen(*d, "DBEditVorausPauschale", "0,00");
        test::Bedienung::tippen(*d, "DBEditGrundpreis", "120,00");
        // Setting the advance to zero asks for confirmation first. Answering Ok lets the save go
        // through, as the stored base price shows.
        t.dialogs().expectConfirmation("Die Vorausszahlung wird für alle Zähler auf Null gesetzt!",
                                       frame::Dialogs::Answer::Ok);
        d->BitBtnOKClick();
        EXPECT_EQ(Einstellungen_lesen(t.db(), w).value.grundpreis, store::Currency::fromDouble(120));
    }
}

} // namespace
