/*
 * Tests partnerships between two persons: choosing candidates, assigning, saving the kind and
 * date, reading from either side, and dissolving along with its refusals. An assignment creates
 * one PARTNERSCHAFT row and sets the Partner flag on both persons. Reading through either person
 * finds the other through that row, and dissolving deletes the row and clears both flags.
 */
#include "master/Partnerschaft.h"
#include "MitgliedFixture.h"
#include "master/Personen.h"

using namespace zelo::master;
using zelo::test::MitgliedTest;
namespace frame = zelo::frame;

using PartnerschaftTest = MitgliedTest;

TEST_F(PartnerschaftTest, CandidatesAreUndeletedPersonsOfOneSexWithoutPartner)
{
    const qint64 ich = f.person("Ich", "I");
    setzen("UPDATE PERSON SET Geschlecht = 'm' WHERE PNr = ?", {ich});
    const qint64 frei = f.person("Frei", "F");
    const qint64 vergeben = f.person("Vergeben", "V");
    f.partnership(vergeben, f.person("Anderer", "A"));
    f.markDeleted(f.person("Geloescht", "G"));
    const qint64 mann = f.person("Mann", "M");
    setzen("UPDATE PERSON SET Geschlecht = 'm' WHERE PNr = ?", {mann});

    // The partner choice opens on the sex opposite to the person's own.
    EXPECT_EQ(Partnerwahl_Startgeschlecht("m"), "w");
    EXPECT_EQ(Partnerwahl_Startgeschlecht("w"), "m");
    // Among the persons not set to 'm', Vergeben and Anderer already have partners and Geloescht
    // is deleted, so only Frei remains. anzeige shows the name, a comma, then the first name.
    const auto frauen = Partnerkandidaten(db(), ich, "w").value;
    ASSERT_EQ(frauen.size(), 1u);
    EXPECT_EQ(frauen[0].pnr, frei);
    EXPECT_EQ(frauen[0].anzeige(), "Frei, F");
    // Under 'm' the person choosing is left out, which leaves only Mann.
    const auto maenner = Partnerkandidaten(db(), ich, "m").value;
    ASSERT_EQ(maenner.size(), 1u);
    EXPECT_EQ(maenner[0].pnr, mann);
}

TEST_F(PartnerschaftTest, AssignmentIsSeenFromBothSidesAndDissolvingClearsBothFlags)
{
    const qint64 a = f.member("Anna", "A");
    const qint64 b = f.person("Bernd", "B");
    qint64 enr = 0;
    // The number of the new partnership comes back through enr, and no transaction is left open
    // afterwards.
    ASSERT_TRUE(Partner_zuordnen(db(), a, b, &enr));
    EXPECT_FALSE(db().InTransaction());
    QString seit = "1.5.99";
    // The date is expanded in place, so "1.5.99" becomes "01.05.1999". Unlike a join date, a date
    // after heute is accepted, while the invalid month 13 is refused with the field Datum.
    ASSERT_TRUE(Partnerschaft_speichern(db(), enr, true, seit, heute));
    EXPECT_EQ(seit, "01.05.1999");
    QString zukunft = "01.01.2010"; // a wedding planned is accepted
    EXPECT_TRUE(Partnerschaft_speichern(db(), enr, true, zukunft, heute));
    QString falsch = "1.13.2000";
    EXPECT_EQ(Partnerschaft_speichern(db(), enr, true, falsch, heute).field, "Datum");

    const auto vonA = Partnerschaft_lesen(db(), a).value;
    const auto vonB = Partnerschaft_lesen(db(), b).value;
    EXPECT_EQ(vonA.partner, b);
    EXPECT_EQ(vonA.partnerName, "Bernd");
    EXPECT_EQ(vonB.partner, a);
    EXPECT_TRUE(vonB.ehe);
    EXPECT_EQ(personFeld(a, "Partner").toInt(), 1);
    EXPECT_EQ(personFeld(b, "Partner").toInt(), 1);
    // A person has at most one partner.
    EXPECT_FALSE(Partner_zuordnen(db(), f.person("Dritte", "D"), b));
    EXPECT_FALSE(Partner_zuordnen(db(), a, a));

    // Dissolving from b's side works just as well as from a's, because both share the one row.
    ASSERT_TRUE(Partner_aufheben(db(), b));
    EXPECT_EQ(anzahl("PARTNERSCHAFT"), 0);
    EXPECT_EQ(personFeld(a, "Partner").toInt(), 0);
    EXPECT_EQ(personFeld(b, "Partner").toInt(), 0);
}

TEST_F(PartnerschaftTest, DissolvingIsRefusedWhileEitherSidePaysThePartnerContribution)
{
    const qint64 zahlt = f.member("Zahlt", "Z", "e");
    const qint64 partnerVonZahlt = f.member("Partner", "P", "a");
    f.partnership(zahlt, partnerVonZahlt);

    // The refusal holds from either side, but the text says which side pays the "e" contribution.
    // The PARTNERSCHAFT row stays.
    Result r = Partner_aufheben(db(), zahlt);
    EXPECT_EQ(r.message, "Die Beziehung kann nicht aufgehoben werden:\n\rDas Mitglied zahlt den Beitrag für Partner.");
    r = Partner_aufheben(db(), partnerVonZahlt);
    EXPECT_EQ(r.message,
              "Die Beziehung kann nicht aufgehoben werden:\n\rDer Partner zahlt den Mitgliedsbeitrag für Partner.");
    EXPECT_EQ(anzahl("PARTNERSCHAFT"), 1);
    // With a partner the person cannot be deleted either.
    EXPECT_FALSE(Person_loeschen_pruefen(db(), partnerVonZahlt));
}
