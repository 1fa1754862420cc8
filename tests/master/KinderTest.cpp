/*
 * Tests the child records attached to persons: creating a child with its relationship, sharing it
 * with a second person, removing relationships, and validating the child's data. A child row
 * survives as long as any relationship points to it. Each person's Kinder column follows that
 * person's own relationships.
 */
#include "master/Kinder.h"
#include "MitgliedFixture.h"

using namespace zelo::master;
using zelo::test::MitgliedTest;
namespace frame = zelo::frame;

using KinderTest = MitgliedTest;

TEST_F(KinderTest, AChildSharedByTwoPersonsGoesOnlyWithItsLastRelationship)
{
    const qint64 mutter = f.member("Kurz", "Karin");
    const qint64 vater = f.person("Kurz", "Kai");
    Kinddaten kind;
    kind.name = "Kurz";
    kind.vorname = "Lena";
    kind.gebDat = "3.4.2001";
    qint64 enrMutter = 0;
    // The birth date "3.4.2001" is stored normalized to "03.04.2001", and the gender is stored as
    // "w" although the data passed in did not set it.
    ASSERT_TRUE(Kind_neu(db(), mutter, kind, "Tochter", heute, &enrMutter));
    EXPECT_EQ(kind.gebDat, "03.04.2001");
    EXPECT_EQ(wert("SELECT Geschlecht FROM KIND WHERE KindNr = ?", {kind.kindNr}).toString(), "w");
    EXPECT_EQ(personFeld(mutter, "Kinder").toInt(), 1);

    // The father's choice offers the child; the mother's no longer does.
    EXPECT_TRUE(Kinder_zur_Auswahl(db(), mutter).value.empty());
    ASSERT_EQ(Kinder_zur_Auswahl(db(), vater).value.size(), 1u);
    qint64 enrVater = 0;
    ASSERT_TRUE(Kind_zuordnen(db(), vater, kind.kindNr, "Stieftochter", &enrVater));
    // A second relationship between the same person and the same child is refused.
    EXPECT_FALSE(Kind_zuordnen(db(), vater, kind.kindNr, "doppelt"));
    // Lists the child's relationships other than the father's own.
    const auto weitere = Weitere_Beziehungen(db(), kind.kindNr, vater).value;
    ASSERT_EQ(weitere.size(), 1u);
    EXPECT_EQ(weitere[0].vorname, "Karin");
    EXPECT_EQ(weitere[0].bezeichnung, "Tochter");

    // For a relationship that is not the last, the question only concerns the link, and removing
    // it leaves the child row in place.
    EXPECT_EQ(Kind_aufheben_frage(db(), enrVater).value, "Wollen Sie die Zuordnung wirklich löschen?");
    ASSERT_TRUE(Kind_aufheben(db(), enrVater));
    EXPECT_EQ(anzahl("KIND"), 1);
    EXPECT_EQ(personFeld(vater, "Kinder").toInt(), 0);
    EXPECT_EQ(personFeld(mutter, "Kinder").toInt(), 1);

    // For the last relationship, the question warns that the child's data will be deleted, and
    // removing it deletes both the child and the relationship rows.
    EXPECT_EQ(Kind_aufheben_frage(db(), enrMutter).value, "Achtung: Wollen Sie die Daten des Kindes wirklich löschen?");
    ASSERT_TRUE(Kind_aufheben(db(), enrMutter));
    EXPECT_EQ(anzahl("KIND"), 0);
    EXPECT_EQ(anzahl("BEZIEHUNG"), 0);
    EXPECT_EQ(personFeld(mutter, "Kinder").toInt(), 0);
}

TEST_F(KinderTest, ChildDataNeedNamesAndAValidBirthDate)
{
    const qint64 pnr = f.member("Eltern", "E");
    struct Case
    {
        QString name, vorname, gebDat, feld;
    };
    // Missing name, blank first name, an impossible date, and a date after today (15.06.2008) are
    // each refused on their own field.
    const Case cases[] = {
        {"", "Max", "", "Name"},
        {"Muster", " ", "", "Vorname"},
        {"Muster", "Max", "31.11.2005", "GebDat"},
        {"Muster", "Max", "01.07.2008", "GebDat"},
    };
    for (const Case &c : cases) {
        Kinddaten k;
        k.name = c.name;
        k.vorname = c.vorname;
        k.gebDat = c.gebDat;
        EXPECT_EQ(Kind_neu(db(), pnr, k, {}, heute).field, c.feld);
    }
    EXPECT_EQ(anzahl("KIND"), 0);

    Kinddaten k;
    k.name = "Muster";
    k.vorname = "Max";
    k.geschlecht = "m";
    qint64 enr = 0;
    // No birth date is required; the gender is given explicitly as "m".
    ASSERT_TRUE(Kind_neu(db(), pnr, k, "Sohn", heute, &enr));
    k.vorname = "Moritz";
    k.text = QString(150, QLatin1Char('x'));
    ASSERT_TRUE(Kind_aendern(db(), enr, k, "Enkel", heute));
    const auto b = Kindbeziehung_lesen(db(), enr).value;
    EXPECT_EQ(b.kind.vorname, "Moritz");
    EXPECT_EQ(b.kind.geschlecht, "m");
    // Text is cut to 100 characters when the child is changed.
    EXPECT_EQ(b.kind.text.size(), 100); // cut as the field would
    EXPECT_EQ(b.bezeichnung, "Enkel");
    k.name.clear();
    // Changing refuses a missing name just as creating does.
    EXPECT_EQ(Kind_aendern(db(), enr, k, "Enkel", heute).message, "Bitte Namen eingeben!");
}
