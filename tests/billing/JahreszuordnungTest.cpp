/*
 * Tests the assignment logic beneath the yearly screens. This covers mass assignment by member
 * class in portions per transaction, a per-person question for individual insurances, single
 * assignments with the choice of what is left, removals and whole-year runs. It also covers
 * refreshing amounts and order and carrying everything into the next year. fehlerBei makes one
 * member's insert fail through a trigger and fehlerBeheben drops it. The trigger always has the
 * same name, so the two must alternate.
 */
#include "ZuordnungFixture.h"

#include "billing/Jahreswechselschritte.h"

using namespace zelo::billing;
using zelo::store::Currency;
using zelo::test::euro;

namespace {

class JahreszuordnungTest : public zelo::test::ZuordnungTest
{
protected:
    // Makes the insert of one member's assignment fail, as a full disk would.
    void fehlerBei(qint64 mnr, const QString &tabelle = QStringLiteral("MITGLIED_VERSICHERUNG"))
    {
        // The trigger fires only for the given MNr and aborts that insert with its message; a
        // failing ASSERT here leaves only this helper.
        ASSERT_TRUE(db().exec(QStringLiteral("CREATE TRIGGER stoerung BEFORE INSERT ON %1 WHEN NEW.MNr = %2 "
                                             "BEGIN SELECT RAISE(ABORT, 'Platte voll'); END")
                                  .arg(tabelle)
                                  .arg(mnr)));
    }
    void fehlerBeheben() { ASSERT_TRUE(db().exec(QStringLiteral("DROP TRIGGER stoerung"))); }
    // Staffel 0 and an empty question fit uniform insurances and levies.
    Result zuordnen(const Zuordnungsart &art, qint64 nr, const QStringList &klassen, int *n, qint64 staffel = 0,
                    const Individualfrage &frage = {})
    {
        return Mitgliedern_zuordnen(db(), progress, art, Jahr, nr, klassen, staffel, frage, n);
    }
};

TEST_F(JahreszuordnungTest, InterruptedMassAssignmentKeepsWholePortionsAndARerunAssignsEveryMemberOnce)
{
    // n / 10 persons per transaction, one transaction below ten persons.
    struct Fall
    {
        int personen;
        int fehlerBeiPerson; // 1-based, in name order
        int behalten;
    };
    // With 45 persons each portion holds 45 / 10 = 4. A failure at person 10 falls in the third
    // portion, so persons 1 to 8 stay; at 45, eleven portions (44 persons) stay. At 4 nothing
    // stays, and at 5 the first portion does. Five persons make a single transaction, rolled back
    // whole.
    const Fall faelle[] = {{5, 5, 0}, {45, 10, 8}, {45, 45, 44}, {45, 4, 0}, {45, 5, 4}};
    const qint64 vnr = einheitlich("Haftpflicht", 12);
    for (const Fall &fall : faelle) {
        // The trace value reads as persons and failing person, 4510 for 45 and 10.
        SCOPED_TRACE(fall.personen * 100 + fall.fehlerBeiPerson);
        // Emptying the tables lets each case start with only its own members and no rows.
        db().exec("DELETE FROM MITGLIED_VERSICHERUNG");
        db().exec("DELETE FROM PERSON");
        db().exec("DELETE FROM MITGLIED");
        const std::vector<qint64> m = mitglieder(fall.personen);
        fehlerBei(m[fall.fehlerBeiPerson - 1]);
        int n = -1;
        const Result r = zuordnen(Versicherungszuordnung, vnr, {Mitgliederklasse::Aktiv}, &n);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(
            r.message.startsWith(QStringLiteral("Die Zuordnung der Versicherung wurde mit einem Fehler beendet!")));
        EXPECT_EQ(n, fall.behalten);
        EXPECT_EQ(zuordnungen(), fall.behalten);
        // The failed portion is rolled back and no transaction stays open for the rerun.
        EXPECT_FALSE(db().InTransaction());
        // The kept ones are the first persons in name order.
        if (fall.behalten > 0) {
            // The last kept person in name order has its row, so the kept portions are the leading
            // ones.
            EXPECT_EQ(zuordnungen("MITGLIED_VERSICHERUNG", "MNr = ?", {m[fall.behalten - 1]}), 1);
        }

        fehlerBeheben();
        // With the trigger gone, a rerun gives every member exactly one row: the kept ones get no
        // second row.
        ASSERT_TRUE(zuordnen(Versicherungszuordnung, vnr, {Mitgliederklasse::Aktiv}, &n).ok);
        EXPECT_EQ(n, fall.personen);
        EXPECT_EQ(zuordnungen(), fall.personen);
        EXPECT_EQ(wert("SELECT COUNT(DISTINCT MNr) FROM MITGLIED_VERSICHERUNG WHERE VNr = ?", {vnr}).toInt(),
                  fall.personen);
        // Every row has the uniform amount 12, no tier and RNr 1, the position of the only
        // insurance defined.
        EXPECT_EQ(zuordnungen("MITGLIED_VERSICHERUNG", "Betrag = ? AND Jahr = ? AND RNr = 1 AND StaffelNr = 0",
                              {euro(12).toVariant(), Jahr}),
                  fall.personen);
    }
}

TEST_F(JahreszuordnungTest, MassAssignmentUpdatesTheRowAMemberHasInsteadOfAddingOne)
{
    std::vector<qint64> staffeln;
    einheitlich("Unfall", 5);
    const qint64 vnr = gestaffelt("Laube", {24, 36}, &staffeln);
    const std::vector<qint64> m = mitglieder(3);
    // An old row of the member with another tier, amount and order.
    db().exec("INSERT INTO MITGLIED_VERSICHERUNG (MNr, VNr, StaffelNr, Jahr, Betrag, RNr) VALUES (?, ?, ?, ?, ?, 7)",
              {m[1], vnr, staffeln[0], Jahr - 1, euro(1).toVariant()});
    int n = 0;
    // The old row of m[1] is rewritten to this year, tier and amount, so three rows remain. RNr 2
    // comes from Laube being defined after Unfall.
    ASSERT_TRUE(zuordnen(Versicherungszuordnung, vnr, {Mitgliederklasse::Aktiv}, &n, staffeln[1]).ok);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(zuordnungen("MITGLIED_VERSICHERUNG", "VNr = ?", {vnr}), 3);
    EXPECT_EQ(zuordnungen("MITGLIED_VERSICHERUNG", "VNr = ? AND StaffelNr = ? AND Betrag = ? AND Jahr = ? AND RNr = 2",
                          {vnr, staffeln[1], euro(36).toVariant(), Jahr}),
              3);
    // A tiered insurance needs a tier of its own.
    EXPECT_FALSE(zuordnen(Versicherungszuordnung, vnr, {Mitgliederklasse::Aktiv}, &n, 0).ok);
}

TEST_F(JahreszuordnungTest, MassAssignmentTakesTheCheckedClassesOfMembersOnly)
{
    const qint64 unr = umlage("Wegebau", 25);
    const qint64 aktiv = f.member("Aktiv", "A", "a");
    const qint64 foerdernd = f.member("Foerdernd", "F", "f");
    const qint64 frei = f.member("Frei", "B", "-");
    const qint64 partner = f.member("Partner", "E", "e");
    f.member("Bewerber", "B", "b");
    f.person("Keinmitglied", "K", "a");
    f.markDeleted(f.member("Geloescht", "G", "f"));
    struct Fall
    {
        QStringList klassen;
        std::vector<qint64> erwartet;
    };
    // The applicant with key "b" is never checked; the person without a member row and the deleted
    // member are never reached even when their keys are.
    const Fall faelle[] = {{{"a"}, {aktiv}},
                           {{"f", "-"}, {foerdernd, frei}},
                           {{"e"}, {partner}},
                           {{"a", "f", "-", "e"}, {aktiv, foerdernd, frei, partner}}};
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.klassen.join(',').toStdString());
        // Rows are cleared per case so that n and the table count show this case alone.
        db().exec("DELETE FROM MITGLIED_UMLAGE");
        int n = 0;
        ASSERT_TRUE(zuordnen(Umlagenzuordnung, unr, fall.klassen, &n).ok);
        EXPECT_EQ(n, int(fall.erwartet.size()));
        EXPECT_EQ(zuordnungen("MITGLIED_UMLAGE"), qint64(fall.erwartet.size()));
        for (qint64 pnr : fall.erwartet)
            EXPECT_EQ(zuordnungen("MITGLIED_UMLAGE", "MNr = ? AND UNr = ? AND Jahr = ? AND RNr = 1", {pnr, unr, Jahr}),
                      1);
    }
    // Deleted persons and persons who are no members are not counted.
    EXPECT_EQ(Mitglieder_zaehlen(db(), "a").value, 1);
    EXPECT_EQ(Mitglieder_zaehlen(db(), "f").value, 1);
}

TEST_F(JahreszuordnungTest, IndividualMassAssignmentAsksEveryPersonAndStopsWhenCancelled)
{
    const qint64 vnr = individuell("Sturm");
    const std::vector<qint64> m = mitglieder(4);
    QStringList gefragt;
    // People are asked in name order: M01 gets an amount through the pointer, M02 is skipped and
    // M03 stops the run. M04 is never asked, and the run still succeeds.
    const Individualfrage frage = [&gefragt](const Massenperson &p, Currency *betrag) {
        gefragt << p.name;
        if (p.name == "M01") {
            *betrag = euro(17.5);
            return Individualantwort::Zuordnen;
        }
        return p.name == "M02" ? Individualantwort::Auslassen : Individualantwort::Abbrechen;
    };
    int n = 0;
    ASSERT_TRUE(zuordnen(Versicherungszuordnung, vnr, {"a"}, &n, 0, frage).ok);
    EXPECT_EQ(gefragt, QStringList({"M01", "M02", "M03"}));
    EXPECT_EQ(n, 1);
    EXPECT_EQ(zuordnungen(), 1);
    EXPECT_EQ(zuordnungen("MITGLIED_VERSICHERUNG", "MNr = ? AND Betrag = ?", {m[0], euro(17.5).toVariant()}), 1);
}

TEST_F(JahreszuordnungTest, SingleAssignmentFollowsTheKindAndRefusesASecondRowOfTheSameMember)
{
    std::vector<qint64> staffeln;
    const qint64 uni = einheitlich("Unfall", 8.5);
    const qint64 staffel = gestaffelt("Laube", {24, 36}, &staffeln);
    const qint64 ind = individuell("Sturm");
    const qint64 unr = umlage("Wegebau", 25);
    const qint64 anna = f.member("Schmidt", "Anna");

    // The choice offers what the member has not got yet.
    auto auswahl = [&] {
        QList<qint64> nr;
        for (const Zuordnungswahl &w : Zuordnung_auswahl(db(), Versicherungszuordnung, Jahr, anna).value)
            nr << w.nr;
        return nr;
    };
    // The choice follows definition order and drops each insurance once Anna has it; the tiered
    // one takes a tier.
    EXPECT_EQ(auswahl(), (QList<qint64>{uni, staffel, ind}));
    ASSERT_TRUE(Zuordnung_anlegen(db(), Versicherungszuordnung, Jahr, anna, uni).ok);
    ASSERT_TRUE(Zuordnung_anlegen(db(), Versicherungszuordnung, Jahr, anna, staffel, staffeln[1]).ok);
    EXPECT_EQ(auswahl(), (QList<qint64>{ind}));

    // An individual insurance needs an amount above zero, so an empty Currency is refused with the
    // message, and so is a negative one.
    const Result null = Zuordnung_anlegen(db(), Versicherungszuordnung, Jahr, anna, ind, 0, Currency());
    EXPECT_EQ(null.message, QStringLiteral("Bitte einen Beitrag grösser Null eingeben!"));
    EXPECT_FALSE(Zuordnung_anlegen(db(), Versicherungszuordnung, Jahr, anna, ind, 0, euro(-3)).ok);
    ASSERT_TRUE(Zuordnung_anlegen(db(), Versicherungszuordnung, Jahr, anna, ind, 0, euro(9.99)).ok);
    EXPECT_TRUE(auswahl().isEmpty());

    // A second row for the same member and insurance is refused, and Anna keeps three rows.
    const Result doppelt = Zuordnung_anlegen(db(), Versicherungszuordnung, Jahr, anna, uni);
    EXPECT_EQ(doppelt.message, QStringLiteral("Diese Versicherung ist der Person bereits zugeordnet."));
    EXPECT_EQ(zuordnungen("MITGLIED_VERSICHERUNG", "MNr = ?", {anna}), 3);

    // Rows come in definition order with the amount stored: the uniform rate, the tier's amount
    // under its name, and the typed amount.
    const std::vector<Zuordnung> liste = Zuordnungen_lesen(db(), Versicherungszuordnung, Jahr, anna).value;
    ASSERT_EQ(liste.size(), 3u);
    EXPECT_EQ(liste[0].bezeichnung, "Unfall");
    EXPECT_EQ(liste[0].betrag, euro(8.5));
    EXPECT_EQ(liste[1].staffel, "Stufe 2");
    EXPECT_EQ(liste[1].betrag, euro(36));
    EXPECT_EQ(liste[2].betrag, euro(9.99));

    // A levy carries no amount of its own: the member pays the levy's.
    ASSERT_TRUE(Zuordnung_anlegen(db(), Umlagenzuordnung, Jahr, anna, unr).ok);
    EXPECT_FALSE(Zuordnung_anlegen(db(), Umlagenzuordnung, Jahr, anna, unr).ok);
    ASSERT_TRUE(Umlage_aendern(db(), unr, "Wegebau", {}, euro(30)).ok);
    // The levy row shows the current 30, not the 25 at assignment.
    EXPECT_EQ(Zuordnungen_lesen(db(), Umlagenzuordnung, Jahr, anna).value.at(0).betrag, euro(30));

    // Removing by the row's znr returns the uniform insurance to the choice.
    ASSERT_TRUE(Zuordnung_entfernen(db(), Versicherungszuordnung, liste[0].znr).ok);
    EXPECT_EQ(auswahl(), (QList<qint64>{uni}));
}

TEST_F(JahreszuordnungTest, RemovingAndTheWholeRunsWorkOnEveryDefinitionOfTheYear)
{
    const qint64 uni1 = einheitlich("Unfall", 8);
    const qint64 uni2 = einheitlich("Haftpflicht", 4);
    gestaffelt("Laube", {24});
    mitglieder(12);
    // Two uniform insurances for 12 members make 2 × 12 = 24 rows.
    ASSERT_TRUE(Gesamt_zuordnen(db(), progress, Versicherungszuordnung, Jahr).ok);
    // Only the uniform insurances reach every member at once.
    EXPECT_EQ(zuordnungen(), 24);
    EXPECT_EQ(zuordnungen("MITGLIED_VERSICHERUNG", "VNr = ?", {uni2}), 12);
    int n = 0;
    // Lifting one insurance reports its 12 rows and leaves the other's 12; the whole removal then
    // clears the year.
    ASSERT_TRUE(Zuordnung_aufheben(db(), progress, Versicherungszuordnung, uni1, &n).ok);
    EXPECT_EQ(n, 12);
    EXPECT_EQ(zuordnungen(), 12);
    ASSERT_TRUE(Gesamt_aufheben(db(), progress, Versicherungszuordnung, Jahr).ok);
    EXPECT_EQ(zuordnungen(), 0);

    umlage("Wegebau", 25);
    umlage("Strom", 5);
    // Both levies reach all 12 members, 24 rows.
    ASSERT_TRUE(Gesamt_zuordnen(db(), progress, Umlagenzuordnung, Jahr).ok);
    EXPECT_EQ(zuordnungen("MITGLIED_UMLAGE"), 24);
}

TEST_F(JahreszuordnungTest, RatesAndOrderAreRefreshedOnTheAssignments)
{
    std::vector<qint64> staffeln;
    const qint64 uni = einheitlich("Unfall", 8);
    const qint64 staffel = gestaffelt("Laube", {24, 36}, &staffeln);
    const qint64 ind = individuell("Sturm");
    const std::vector<qint64> m = mitglieder(3);
    for (qint64 p : m) {
        ASSERT_TRUE(Zuordnung_anlegen(db(), Versicherungszuordnung, Jahr, p, uni).ok);
        ASSERT_TRUE(Zuordnung_anlegen(db(), Versicherungszuordnung, Jahr, p, staffel, staffeln[0]).ok);
        ASSERT_TRUE(Zuordnung_anlegen(db(), Versicherungszuordnung, Jahr, p, ind, 0, euro(3)).ok);
    }
    // Rates changed behind the assignments' back.
    db().exec("UPDATE VERSICHERUNG SET Beitrag = ? WHERE VNr = ?", {euro(9).toVariant(), uni});
    db().exec("UPDATE STAFFELBEITRAG SET Betrag = ? WHERE ENr = ?", {euro(30).toVariant(), staffeln[0]});
    // Refreshing takes the uniform rate 9 and the new tier amount 30, while the individual
    // insurance keeps its typed 3.
    ASSERT_TRUE(Beitraege_aktualisieren(db(), progress, Jahr).ok);
    EXPECT_EQ(zuordnungen("MITGLIED_VERSICHERUNG", "VNr = ? AND Betrag = ?", {uni, euro(9).toVariant()}), 3);
    EXPECT_EQ(zuordnungen("MITGLIED_VERSICHERUNG", "VNr = ? AND Betrag = ?", {staffel, euro(30).toVariant()}), 3);
    EXPECT_EQ(zuordnungen("MITGLIED_VERSICHERUNG", "VNr = ? AND Betrag = ?", {ind, euro(3).toVariant()}), 3);

    // Sturm starts third behind Unfall and Laube; two steps of -1 bring it to first.
    ASSERT_TRUE(Versicherung_verschieben(db(), ind, -1).ok);
    ASSERT_TRUE(Versicherung_verschieben(db(), ind, -1).ok);
    // Refreshing the order rewrites RNr from the new positions, Sturm 1 and Unfall 2, and reading
    // follows RNr.
    ASSERT_TRUE(Sortierung_aktualisieren(db(), progress, Versicherungszuordnung, Jahr).ok);
    EXPECT_EQ(zuordnungen("MITGLIED_VERSICHERUNG", "VNr = ? AND RNr = 1", {ind}), 3);
    EXPECT_EQ(zuordnungen("MITGLIED_VERSICHERUNG", "VNr = ? AND RNr = 2", {uni}), 3);
    EXPECT_EQ(Zuordnungen_lesen(db(), Versicherungszuordnung, Jahr, m[0]).value.at(0).bezeichnung, "Sturm");
}

TEST_F(JahreszuordnungTest, TheYearChangeCarriesWhatTheAssignmentsWrote)
{
    std::vector<qint64> staffeln;
    const qint64 staffel = gestaffelt("Laube", {24, 36}, &staffeln);
    const qint64 ind = individuell("Sturm");
    const qint64 unr = umlage("Wegebau", 25);
    const qint64 anna = f.member("Schmidt", "Anna");
    ASSERT_TRUE(Zuordnung_anlegen(db(), Versicherungszuordnung, Jahr, anna, staffel, staffeln[1]).ok);
    ASSERT_TRUE(Zuordnung_anlegen(db(), Versicherungszuordnung, Jahr, anna, ind, 0, euro(7)).ok);
    ASSERT_TRUE(Zuordnung_anlegen(db(), Umlagenzuordnung, Jahr, anna, unr).ok);

    // Definitions are carried into the next year before the assignments.
    ASSERT_TRUE(VersicherungenDef_uebernehmen(db(), Jahr + 1).ok);
    ASSERT_TRUE(UmlagenDef_uebernehmen(db(), Jahr + 1).ok);
    ASSERT_TRUE(VersicherungenZuordnung_uebernehmen(db(), progress, Jahr + 1).ok);
    ASSERT_TRUE(UmlagenZuordnung_uebernehmen(db(), progress, Jahr + 1).ok);
    EXPECT_EQ(zuordnungen("MITGLIED_VERSICHERUNG", "Jahr = ? AND MNr = ?", {Jahr + 1, anna}), 2);
    // The tiered row of the next year still holds 36, found by joining its StaffelNr to the tier
    // with SNr 2 and compared as the integer held in the column.
    EXPECT_EQ(wert("SELECT z.Betrag FROM MITGLIED_VERSICHERUNG z JOIN STAFFELBEITRAG s ON s.ENr = z.StaffelNr "
                   "WHERE z.Jahr = ? AND s.SNr = 2",
                   {Jahr + 1})
                  .toLongLong(),
              euro(36).stored());
    EXPECT_EQ(zuordnungen("MITGLIED_UMLAGE", "Jahr = ? AND MNr = ?", {Jahr + 1, anna}), 1);
    // Their Kontenpruefung is the next year's business: the fixture checks
    // the books of the business year only.
}

} // namespace
