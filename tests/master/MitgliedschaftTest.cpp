/*
 * Tests the membership functions against the database that the MitgliedTest fixture provides. They
 * cover which contribution classes are offered, joining with its date checks, proposing a
 * membership number and a join date, leaving and its refusals, and special functions and awards.
 * Each test builds persons, members, partnerships and gardens through the helper f and calls the
 * function under test with db(). It then checks both the returned Result or Read and the rows left
 * behind, through anzahl, wert and personFeld. The fixed date heute decides every date check, and
 * the cases treat 15.06.2008 as today.
 */
#include "master/Mitgliedschaft.h"
#include "MitgliedFixture.h"
#include "master/Gartenzuordnung.h"
#include "master/Personpruefung.h"

using namespace zelo::master;
using zelo::test::MitgliedTest;
namespace frame = zelo::frame;

using MitgliedschaftTest = MitgliedTest;

TEST_F(MitgliedschaftTest, OfferedContributionClassesFollowMembershipAndThePartnersClass)
{
    const qint64 bewerber = f.person("Bewerber", "B", "b");
    const qint64 ohnePartner = f.member("Allein", "A");
    // paar makes a member whose only difference from the others is the contribution code of the
    // partner, so each case below varies just that code.
    const auto paar = [this](const QString &partnerCode) {
        const qint64 m = f.member("Paar", "M");
        f.partnership(m, f.person("Paar", "P", partnerCode));
        return m;
    };
    struct Case
    {
        qint64 pnr;
        QStringList codes;
    };
    // Code "e" is offered only when the person has a partner who is on "a" or "-". A partner
    // already on "e", or one who is still an applicant on "b", leaves just the plain member set. A
    // non-member applicant gets only "-" and "b".
    const Case cases[] = {
        {bewerber, {"-", "b"}},
        {ohnePartner, {"a", "f", "-"}},
        {paar("a"), {"a", "f", "-", "e"}},
        {paar("-"), {"a", "f", "-", "e"}},
        {paar("e"), {"a", "f", "-"}},
        {paar("b"), {"a", "f", "-"}},
    };
    for (const Case &c : cases) {
        const auto angeboten = Beitragsschluessel_angeboten(db(), c.pnr);
        ASSERT_TRUE(angeboten.ok());
        QStringList codes = angeboten.value;
        QStringList erwartet = c.codes;
        // The order of the offered codes is not part of what is checked, so both lists are sorted
        // before they are compared.
        codes.sort();
        erwartet.sort();
        EXPECT_EQ(codes, erwartet) << c.pnr;
    }

    // Joining is offered what a member is, the partner contribution included.
    const auto neuMitPartner = [this](const QString &partnerCode) {
        const qint64 p = f.person("Neu", "N", "-");
        f.partnership(p, f.person("Neu", "P", partnerCode));
        return p;
    };
    const Case eintritte[] = {
        {f.person("Solo", "S", "-"), {"a", "f", "-"}},
        {neuMitPartner("a"), {"a", "f", "-", "e"}},
        {neuMitPartner("e"), {"a", "f", "-"}},
    };
    for (const Case &c : eintritte) {
        // With the third argument true, the offer is computed as if the person were already a
        // member. A non-member on "-" therefore gets the member set, and "e" again depends on the
        // partner's code.
        QStringList codes = Beitragsschluessel_angeboten(db(), c.pnr, true).value;
        QStringList erwartet = c.codes;
        codes.sort();
        erwartet.sort();
        EXPECT_EQ(codes, erwartet) << "Eintritt " << c.pnr;
    }
}

TEST_F(MitgliedschaftTest, JoiningNeedsAValidPastDateAndMakesAMemberWithoutContribution)
{
    const qint64 pnr = f.person("Neu", "N", "b");
    struct Case
    {
        QString datum;
        QString meldung;
    };
    // Every refusal must name the field Eintrittsdatum and write no MITGLIED row. The last two
    // dates fail for being invalid and for lying after heute.
    const Case abgelehnt[] = {
        {"", "Bitte zuerst Eintrittsdatum erfassen."},
        {"30.02.2008", "ist kein gültiges Datum!"},
        {"16.06.2008", "Bitte kein Datum in der Zukunft eingeben."},
    };
    for (const Case &c : abgelehnt) {
        QString datum = c.datum;
        // The date is passed by reference because Eintreten writes the normalised form back into
        // it, as the successful join below shows.
        const Result r = Eintreten(db(), pnr, datum, heute);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.contains(c.meldung)) << r.message.toStdString();
        EXPECT_EQ(r.field, QStringLiteral("Eintrittsdatum"));
        EXPECT_EQ(anzahl("MITGLIED"), 0);
    }
    // A missing date is reported as Information, not as Error.
    EXPECT_EQ(Meldungsart(Result::failure("Bitte zuerst Eintrittsdatum erfassen.")), frame::Dialogs::Kind::Information);

    // The short input "1.4.08" is expanded in place to "01.04.2008" and stored. The new member
    // gets Mitglied = 1 and starts on code "-".
    QString datum = "1.4.08";
    ASSERT_TRUE(Eintreten(db(), pnr, datum, heute));
    EXPECT_EQ(datum, "01.04.2008");
    EXPECT_EQ(Eintrittsdatum_lesen(db(), pnr).value, "01.04.2008");
    EXPECT_EQ(personFeld(pnr, "Mitglied").toInt(), 1);
    EXPECT_EQ(personFeld(pnr, "Beitragsschluessel").toString(), "-");
    // Someone who is already a member cannot join a second time, even with a valid past date.
    datum = "01.05.2008";
    EXPECT_FALSE(Eintreten(db(), pnr, datum, heute));
}

TEST_F(MitgliedschaftTest, TheProposedMembershipNumberIsOneAboveTheHighestOrTheLowestFreeAtTheTop)
{
    struct Case
    {
        const char *fall;
        std::vector<int> vergeben;
        int vorschlag; // 0: none left
    };
    // Traced cases: with 3, 7 and 0 taken, the proposal is 7 + 1 = 8, and 1, 2, 4, 5 and 6 stay
    // unused. Once 99999 is taken there is nothing above it, so the lowest free number, 3, is
    // proposed.
    const Case faelle[] = {
        {"nobody has one yet", {}, 1},
        {"gaps below the highest stay free", {3, 7, 0}, 8},
        {"at the five-digit end the lowest free one", {99999, 1, 2, 4}, 3},
    };
    for (const Case &c : faelle) {
        // Each case starts from an empty PERSON table so that numbers from the previous case
        // cannot count.
        setzen("DELETE FROM PERSON");
        for (int n : c.vergeben)
            setzen("UPDATE PERSON SET Mitgliedsnummer = ? WHERE PNr = ?", {n, f.person("P", "V")});
        const Read<int> r = Mitgliedsnummer_vorschlagen(db());
        ASSERT_TRUE(r.ok()) << c.fall;
        EXPECT_TRUE(r.found) << c.fall;
        EXPECT_EQ(r.value, c.vorschlag) << c.fall;
    }

    // A deleted person's number is not given again.
    setzen("DELETE FROM PERSON");
    const qint64 weg = f.person("Weg", "W");
    setzen("UPDATE PERSON SET Mitgliedsnummer = 41 WHERE PNr = ?", {weg});
    // The deleted person still holds 41, so 41 counts as taken and the proposal is 42.
    f.markDeleted(weg);
    EXPECT_EQ(Mitgliedsnummer_vorschlagen(db()).value, 42);

    // Every five-digit number given: nothing to propose.
    setzen("DELETE FROM PERSON");
    // The recursive CTE inserts numbers 1 to 99999 in one statement. The result is then ok but not
    // found, which is how "none left" is told apart from a database error.
    setzen("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) "
           "INSERT INTO PERSON (Name, Vorname, Mitgliedsnummer, Geloescht, Mitglied) SELECT 'N', 'V', i, 0, 0 FROM n");
    const Read<int> voll = Mitgliedsnummer_vorschlagen(db());
    EXPECT_TRUE(voll.ok());
    EXPECT_FALSE(voll.found);

    // The proposed join date is heute itself, in dd.MM.yyyy form.
    EXPECT_EQ(Eintrittsdatum_vorschlagen(heute), QStringLiteral("15.06.2008"));
}

TEST_F(MitgliedschaftTest, LeavingIsRefusedForAPartnerContributionOrAGarden)
{
    // This member pays "a" while the partner pays "e". The partner contribution hangs on this
    // membership, so it may not end.
    const qint64 mitPartnerbeitrag = f.member("Paar", "M", "a");
    f.partnership(mitPartnerbeitrag, f.member("Paar", "P", "e"));
    const qint64 paechter = f.member("Paechter", "G");
    f.lease(paechter, f.garden("000000012", 1));

    Result r = Verlassen(db(), mitPartnerbeitrag);
    EXPECT_EQ(r.message, "Die Mitgliedschaft kann nicht beendet werden:\n\rDer Partner zahlt den Partnerbeitrag.");
    EXPECT_EQ(Meldungsart(r), frame::Dialogs::Kind::Error);
    r = Verlassen(db(), paechter);
    // The text includes the "\n\r" sequence exactly as the message is built, so the expected
    // strings must match it character for character.
    EXPECT_EQ(r.message, "Dem Mitglied ist noch ein Garten zugeordnet.\n\rKein Vereinsaustritt möglich!");
    // Neither refusal removes anything: the two partners and the tenant all still have their
    // MITGLIED rows.
    EXPECT_EQ(anzahl("MITGLIED"), 3);
}

TEST_F(MitgliedschaftTest, LeavingRemovesMembershipAndFunctionsButKeepsAwards)
{
    const qint64 pnr = f.member("Geht", "G", "a");
    setzen("INSERT INTO SONDERFUNKTION (Bezeichnung) VALUES ('Wasserwart')");
    ASSERT_TRUE(Sonderfunktion_zuordnen(db(), pnr, 1));
    ASSERT_TRUE(Auszeichnung_setzen(db(), pnr, 2));

    bool funktionen = false;
    // The check succeeds and reports through the out-pointer that the member holds functions,
    // which leaving then removes.
    ASSERT_TRUE(Verlassen_pruefen(db(), pnr, &funktionen));
    EXPECT_TRUE(funktionen);
    ASSERT_TRUE(Verlassen(db(), pnr));
    // Leaving deletes the MITGLIED row and the FUNKTIONSTRAEGER rows but keeps the award row. The
    // person drops back to code "-" and is again offered only the non-member classes.
    EXPECT_EQ(anzahl("MITGLIED", "MNr = ?", {pnr}), 0);
    EXPECT_EQ(anzahl("FUNKTIONSTRAEGER", "PNr = ?", {pnr}), 0);
    EXPECT_EQ(anzahl("AUSZEICHNUNGSTRAEGER", "PNr = ?", {pnr}), 1);
    EXPECT_EQ(personFeld(pnr, "Mitglied").toInt(), 0);
    EXPECT_EQ(personFeld(pnr, "Beitragsschluessel").toString(), "-");
    EXPECT_EQ(Beitragsschluessel_angeboten(db(), pnr).value, (QStringList{"-", "b"}));
    // Joining again brings the award flag back with the kept award.
    QString datum = "01.06.2008";
    // Joining again creates a new MITGLIED row whose Auszeichnung flag is taken from the kept
    // AUSZEICHNUNGSTRAEGER row.
    ASSERT_TRUE(Eintreten(db(), pnr, datum, heute));
    EXPECT_EQ(wert("SELECT Auszeichnung FROM MITGLIED WHERE MNr = ?", {pnr}).toInt(), 1);
}

TEST_F(MitgliedschaftTest, SpecialFunctionsAreHeldOnceAndKeepTheMemberFlag)
{
    const qint64 pnr = f.member("Wart", "W");
    for (const char *name : {"Wasserwart", "Festausschuss", "Schriftführer"})
        setzen("INSERT INTO SONDERFUNKTION (Bezeichnung) VALUES (?)", {QString::fromUtf8(name)});
    EXPECT_EQ(Sonderfunktionen_frei(db(), pnr).value.size(), 3u);
    ASSERT_TRUE(Sonderfunktion_zuordnen(db(), pnr, 1));
    ASSERT_TRUE(Sonderfunktion_zuordnen(db(), pnr, 3));
    // A function already held cannot be assigned again, so each function is held at most once per
    // person.
    EXPECT_FALSE(Sonderfunktion_zuordnen(db(), pnr, 1));
    // The Sonderfunktion flag on MITGLIED is 1 while at least one function is held.
    EXPECT_EQ(wert("SELECT Sonderfunktion FROM MITGLIED WHERE MNr = ?", {pnr}).toInt(), 1);

    const auto frei = Sonderfunktionen_frei(db(), pnr).value;
    ASSERT_EQ(frei.size(), 1u);
    EXPECT_EQ(frei[0].bezeichnung, "Festausschuss");
    const auto gehalten = Sonderfunktionen_lesen(db(), pnr).value;
    ASSERT_EQ(gehalten.size(), 2u);
    // Schriftführer is listed first even though it was assigned after Wasserwart.
    EXPECT_EQ(gehalten[0].bezeichnung, QStringLiteral("Schriftführer"));

    for (const Funktion &fn : gehalten)
        ASSERT_TRUE(Sonderfunktion_aufheben(db(), fn.enr));
    // Once the last function is removed, the member flag is cleared again.
    EXPECT_EQ(wert("SELECT Sonderfunktion FROM MITGLIED WHERE MNr = ?", {pnr}).toInt(), 0);
    // A person who is not a member cannot be given a function.
    EXPECT_FALSE(Sonderfunktion_zuordnen(db(), f.person("Kein", "Mitglied"), 1));
}

TEST_F(MitgliedschaftTest, AnAwardIsChangedInPlaceAndItsRemovalNeedsOne)
{
    const qint64 pnr = f.member("Geehrt", "G");
    // Removing an award the member does not have is refused as Information.
    Result r = Auszeichnung_loeschen(db(), pnr);
    EXPECT_EQ(r.message, "Dem Mitglied ist keine Auszeichnung zugeordnet.");
    EXPECT_EQ(Meldungsart(r), frame::Dialogs::Kind::Information);

    ASSERT_TRUE(Auszeichnung_setzen(db(), pnr, 2));
    // A second award replaces the first in place: only one row remains, and it carries the new
    // value 1, which is also mirrored in the MITGLIED flag.
    ASSERT_TRUE(Auszeichnung_setzen(db(), pnr, 1));
    EXPECT_EQ(anzahl("AUSZEICHNUNGSTRAEGER", "PNr = ?", {pnr}), 1);
    EXPECT_EQ(Auszeichnung_lesen(db(), pnr).value, 1);
    EXPECT_EQ(wert("SELECT Auszeichnung FROM MITGLIED WHERE MNr = ?", {pnr}).toInt(), 1);
    // An award number that does not exist is refused.
    EXPECT_FALSE(Auszeichnung_setzen(db(), pnr, 99));

    ASSERT_TRUE(Auszeichnung_loeschen(db(), pnr));
    EXPECT_FALSE(Auszeichnung_lesen(db(), pnr).found);
    EXPECT_EQ(wert("SELECT Auszeichnung FROM MITGLIED WHERE MNr = ?", {pnr}).toInt(), 0);
}
