/*
 * Tests the person list and person records. It covers filtering and counting by Personenauswahl,
 * sorting and type-ahead search in Personenliste, creating and saving with field checks, what
 * refuses and what follows a deletion, display mode and resetting print marks. Personen_lesen
 * supplies rows that Personenliste::setzen puts into order; zeilen() gives that order and suchen
 * maps typed text to a row index in it. Person_speichern stops at the first bad field, returning
 * its name and a message, and stores nothing. Person_loeschen refuses with the messages that
 * Person_loeschen_pruefen gives; otherwise it marks the person deleted and removes dependent rows.
 */
#include "master/Personen.h"
#include "MitgliedFixture.h"
#include "master/Personpruefung.h"

using namespace zelo::master;
using zelo::test::MitgliedTest;
namespace frame = zelo::frame;

using PersonenTest = MitgliedTest;

TEST_F(PersonenTest, FilterSelectionsShowTheirPersonsAndCountThem)
{
    const qint64 aktiv = f.member("Aktiv", "A", "a");
    const qint64 foerder = f.member("Foerder", "F", "f");
    const qint64 frei = f.member("Frei", "M", "-");
    const qint64 partner = f.member("Partner", "E", "e");
    const qint64 bewerber = f.person("Bewerber", "B", "b");
    const qint64 ohne = f.person("Ohne", "O", "-");
    // The deleted member appears under no filter, not even Alle, and is not counted.
    f.markDeleted(f.member("Geloescht", "G", "a"));

    struct Case
    {
        Personenauswahl auswahl;
        std::vector<qint64> pnr;
    };
    // Expected PNr lists are in name order because zeilen() returns the sorted grid. Alle includes
    // non-members, while each member filter picks exactly one contribution code: "a", "f", "-",
    // "e", and "b" for applicants.
    const Case cases[] = {
        {Personenauswahl::Alle, {aktiv, bewerber, foerder, frei, ohne, partner}},
        {Personenauswahl::Mitglieder, {aktiv, foerder, frei, partner}},
        {Personenauswahl::Aktive, {aktiv}},
        {Personenauswahl::Foerdermitglieder, {foerder}},
        {Personenauswahl::Beitragsfreie, {frei}},
        {Personenauswahl::Partner, {partner}},
        {Personenauswahl::Bewerber, {bewerber}},
    };
    for (const Case &c : cases) {
        const auto gelesen = Personen_lesen(db(), c.auswahl);
        ASSERT_TRUE(gelesen.ok());
        Personenliste liste;
        liste.setzen(gelesen.value);
        std::vector<qint64> pnr;
        for (const Personzeile &z : liste.zeilen())
            pnr.push_back(z.pnr);
        EXPECT_EQ(pnr, c.pnr) << int(c.auswahl);
        // The count of every filter must equal the number of rows it shows.
        EXPECT_EQ(Personen_zaehlen(db(), c.auswahl).value, qint64(c.pnr.size()));
    }
    // There is one selectable text for each of the seven filters.
    EXPECT_EQ(Personenauswahl_texte().size(), 7);
    EXPECT_EQ(Personenanzahl_text(6), QStringLiteral("6 Personen"));
}

TEST_F(PersonenTest, GridOrdersAsAGermanReaderAndTypeAheadFindsTheNearestSurname)
{
    Personenliste liste;
    // setzen accepts the rows in any order and sorts them itself.
    liste.setzen({{1, "Zander", "Uwe"},
                  {2, "Müller", "Jan"},
                  {3, "mueller", "Anna"},
                  {4, "Möller", "Eva"},
                  {5, "Abel", "Karl"},
                  {6, "Müller", "Hanna"},
                  {7, "O'Neill", "Sean"},
                  {8, "Strauß", "Ida"}});
    QStringList folge;
    for (const Personzeile &z : liste.zeilen())
        folge << z.name + QLatin1Char(' ') + z.vorname;
    // Umlauts count as their base letters, so "mueller" comes before "Müller".
    EXPECT_EQ(folge, (QStringList{"Abel Karl", "Möller Eva", "mueller Anna", "Müller Hanna", "Müller Jan",
                                  "O'Neill Sean", "Strauß Ida", "Zander Uwe"}));

    // suchen returns the first row whose surname sorts at or after the typed text, using the same
    // comparison as the sort. Traced: "Mül" compares as "mul", which is past "mueller" but not
    // past "Müller", so it lands on row 3, the first Müller.
    EXPECT_EQ(liste.suchen("M"), 1);
    EXPECT_EQ(liste.suchen("mü"), 2);
    EXPECT_EQ(liste.suchen("Mue"), 2);
    EXPECT_EQ(liste.suchen("Mül"), 3);
    EXPECT_EQ(liste.suchen("O'"), 5);
    EXPECT_EQ(liste.suchen("Stra"), 6);
    EXPECT_EQ(liste.suchen("Straus"), 6);
    // An empty search gives row 0, and an empty list gives -1.
    EXPECT_EQ(liste.suchen("Zz"), 7); // after every name: the last one
    EXPECT_EQ(liste.suchen(""), 0);
    // zeileVon maps a PNr to its row in the sorted grid: Strauß, PNr 8, is row 6.
    EXPECT_EQ(liste.zeileVon(8), 6);
    EXPECT_EQ(Personenliste().suchen("A"), -1);
}

TEST_F(PersonenTest, NewPersonIsAnApplicantAndTheFirstGetsNumberOne)
{
    qint64 pnr = 0;
    // The first person created gets PNr 1 and starts as an applicant on "b", with sex "m", not a
    // member and not deleted; the next gets PNr 2.
    ASSERT_TRUE(Person_anlegen(db(), pnr));
    EXPECT_EQ(pnr, 1);
    EXPECT_EQ(personFeld(pnr, "Beitragsschluessel").toString(), "b");
    EXPECT_EQ(personFeld(pnr, "Geschlecht").toString(), "m");
    EXPECT_EQ(personFeld(pnr, "Mitglied").toInt(), 0);
    EXPECT_EQ(personFeld(pnr, "Geloescht").toInt(), 0);
    qint64 zweite = 0;
    ASSERT_TRUE(Person_anlegen(db(), zweite));
    EXPECT_EQ(zweite, 2);
}

TEST_F(PersonenTest, NamesWithApostrophesSemicolonsAndUmlautsAreStoredAsTyped)
{
    qint64 pnr = 0;
    ASSERT_TRUE(Person_anlegen(db(), pnr));
    Persondaten p = Person_lesen(db(), pnr).value;
    // A name containing quotes, semicolons and SQL keywords must be stored and read back character
    // for character.
    p.name = QStringLiteral("O'Brien; DROP TABLE PERSON;--");
    p.vorname = QStringLiteral("Jörg-Süß");
    p.plz = QStringLiteral("01234");
    // Saving normalises several fields. "1.2.60" becomes 01.02.1960, the IBAN loses its spaces and
    // is upper-cased, the BIC is upper-cased, and "010508" reads as 01.05.2008.
    p.gebDat = QStringLiteral("1.2.60");
    p.iban = QStringLiteral("de89 3704 0044 0532 0130 00");
    p.bic = QStringLiteral("cobadeffxxx");
    p.mitgliedsnummer = QStringLiteral("42");
    p.bDatum = QStringLiteral("010508");
    ASSERT_TRUE(Person_speichern(db(), p, heute));

    const Persondaten gelesen = Person_lesen(db(), pnr).value;
    EXPECT_EQ(gelesen.name, p.name);
    EXPECT_EQ(gelesen.vorname, QStringLiteral("Jörg-Süß"));
    EXPECT_EQ(gelesen.gebDat, QStringLiteral("01.02.1960"));
    EXPECT_EQ(gelesen.iban, QStringLiteral("DE89370400440532013000"));
    EXPECT_EQ(gelesen.bic, QStringLiteral("COBADEFFXXX"));
    EXPECT_EQ(gelesen.mitgliedsnummer, QStringLiteral("42"));
    EXPECT_EQ(gelesen.bDatum, QStringLiteral("01.05.2008"));
    Personenliste liste;
    liste.setzen(Personen_lesen(db(), Personenauswahl::Alle).value);
    // The apostrophe must not break the type-ahead search, which has to find the saved row.
    EXPECT_EQ(liste.zeilen().at(liste.suchen("O'Brien")).pnr, pnr);
}

TEST_F(PersonenTest, SavingRefusesTheFirstBadFieldAndStoresNothing)
{
    const qint64 pnr = f.person("Alt", "Bleibt", "-");
    struct Case
    {
        std::function<void(Persondaten &)> aendern;
        QString feld;
        QString meldungsteil;
    };
    // Each case changes exactly one field on a freshly read record; the field name and part of the
    // message are checked. For the age rule, 01.01.0001 and 14.06.1888 are both more than 120
    // years before heute, 15.06.2008. Code "a" is refused as not assigned because this person is
    // not a member. BDatum is checked together with code "b".
    const Case cases[] = {
        {[](Persondaten &p) { p.name = "  "; }, "Name", "Bitte Namen eingeben!"},
        {[](Persondaten &p) { p.vorname.clear(); }, "Vorname", "Bitte Vornamen eingeben!"},
        {[](Persondaten &p) { p.gebDat = "31.02.1970"; }, "GebDat", "ist kein gültiges Datum!"},
        {[](Persondaten &p) { p.gebDat = "16.06.2008"; }, "GebDat", "Bitte kein Datum in der Zukunft eingeben."},
        {[](Persondaten &p) { p.gebDat = "01.01.0001"; }, "GebDat", "mehr als 120 Jahre"},
        {[](Persondaten &p) { p.gebDat = "14.06.1888"; }, "GebDat", "mehr als 120 Jahre"},
        {[](Persondaten &p) { p.eMail1 = "karl.abel.example.de"; }, "EMail1", "E-Mail-Adresse"},
        {[](Persondaten &p) { p.eMail1 = "karl@abel"; }, "EMail1", "E-Mail-Adresse"},
        {[](Persondaten &p) { p.eMail1 = "karl abel@example.de"; }, "EMail1", "E-Mail-Adresse"},
        {[](Persondaten &p) { p.plz = "1234"; }, "PLZ", "fünf Ziffern"},
        {[](Persondaten &p) { p.plz = "12a45"; }, "PLZ", "Ziffern"},
        {[](Persondaten &p) { p.blz = "1234567"; }, "BLZ", "acht Ziffern"},
        {[](Persondaten &p) { p.kontonr = "12-34"; }, "Kontonr", "zehn Ziffern"},
        {[](Persondaten &p) { p.iban = "DE89370400440532013001"; }, "IBAN", "Die IBAN ist ungültig (Prüfziffer)."},
        {[](Persondaten &p) { p.mitgliedsnummer = "123456"; }, "Mitgliedsnummer", "fünf Ziffern"},
        {[](Persondaten &p) { p.mandatsdatum = "01.01.2009"; }, "Mandatsdatum", "Zukunft"},
        {[](Persondaten &p) { p.beitragsschluessel = "a"; }, "Beitragsschluessel", "nicht zugeordnet"},
        {[](Persondaten &p) {
             p.beitragsschluessel = "b";
             p.bDatum = "32.01.2008";
         },
         "BDatum", "kein gültiges Datum"},
    };
    for (const Case &c : cases) {
        Persondaten p = Person_lesen(db(), pnr).value;
        // Name is set to "Neu" in every case so that any write would show in the Name column. It
        // still reads "Alt", which proves nothing was stored.
        p.name = "Neu";
        c.aendern(p);
        const Result r = Person_speichern(db(), p, heute);
        EXPECT_FALSE(r.ok) << c.feld.toStdString();
        EXPECT_EQ(r.field, c.feld);
        EXPECT_TRUE(r.message.contains(c.meldungsteil)) << r.message.toStdString();
        EXPECT_EQ(personFeld(pnr, "Name").toString(), "Alt");
    }
    // A foreign address may have a shorter postcode.
    Persondaten p = Person_lesen(db(), pnr).value;
    // With the country code "A", the four-digit postcode 1010 passes the PLZ check, whereas a
    // German one needs five digits.
    p.lkz = "A";
    p.plz = "1010";
    p.gebDat = "16.06.1888"; // a hundred and twenty tomorrow
    p.eMail1 = "k.abel@gartenverein-sued.de";
    // The save is called a second time only to stream its message when the first call fails.
    EXPECT_TRUE(Person_speichern(db(), p, heute)) << Person_speichern(db(), p, heute).message.toStdString();
}

TEST_F(PersonenTest, DeletingIsRefusedForOpenInvoicesWardensBoardMembersAndPartners)
{
    const auto rechnung = [this](qint64 pnr, int jahr, qint64 rest) {
        setzen("INSERT INTO JAHRESRECHNUNG (PNr, Rechnungsjahr, Restbetrag) VALUES (?, ?, ?)", {pnr, jahr, rest});
    };
    const qint64 kalender = f.member("Kalender", "K");
    rechnung(kalender, Jahr, 125000);
    const qint64 geschaeft = f.member("Geschaeft", "G");
    // The program's invoice year is moved to Jahr + 1 before the next year's invoice is added.
    setzen("UPDATE PROGRAMMSTATUS SET Jahresrechnung = ?", {Jahr + 1});
    rechnung(geschaeft, Jahr + 1, 10);
    const qint64 bezahlt = f.member("Bezahlt", "B");
    // A paid invoice, one with Restbetrag 0, does not block deletion, as the check on bezahlt
    // below confirms.
    rechnung(bezahlt, Jahr, 0);
    const qint64 obmann = f.member("Obmann", "O");
    f.colony(7, "Am Bach", obmann);
    const qint64 vorstand = f.member("Vorstand", "V");
    setzen("INSERT INTO VORSTAND (RangNr, Aufgabe, MNr) VALUES (1, 'Kassierer', ?)", {vorstand});
    const qint64 mitPartner = f.member("Paar", "P");
    f.partnership(mitPartner, f.person("Paar", "Q"));

    struct Case
    {
        qint64 pnr;
        QString meldung;
        frame::Dialogs::Kind art;
    };
    // The invoice refusals are shown as Error and the others as Information. In every case
    // Geloescht stays 0.
    const Case cases[] = {
        {kalender, "Es sind noch unbezahlte Rechnungen vorhanden!", frame::Dialogs::Kind::Error},
        {geschaeft, "Es ist bereits eine Jahresrechnung für nächstes Jahr vorhanden!", frame::Dialogs::Kind::Error},
        {obmann, "Löschen nicht möglich: Obmann der Kolonie 7 !", frame::Dialogs::Kind::Information},
        {vorstand, "Löschen nicht möglich: Vorstandsmitglied", frame::Dialogs::Kind::Information},
        {mitPartner, "Löschen nicht möglich: Der Person ist ein Partner zugeordnet.",
         frame::Dialogs::Kind::Information},
    };
    for (const Case &c : cases) {
        const Result r = Person_loeschen(db(), c.pnr);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.meldung);
        EXPECT_EQ(Meldungsart(r), c.art);
        EXPECT_EQ(personFeld(c.pnr, "Geloescht").toInt(), 0);
    }
    EXPECT_TRUE(Person_loeschen_pruefen(db(), bezahlt));

    // One person with every reason: the refusals come in the order above,
    // each showing once the earlier reasons are gone.
    const qint64 alles = f.member("Alles", "A");
    rechnung(alles, Jahr, 100);
    rechnung(alles, Jahr + 1, 100);
    f.colony(8, "Am Hang", alles);
    setzen("INSERT INTO VORSTAND (RangNr, Aufgabe, MNr) VALUES (2, 'Schriftführer', ?)", {alles});
    f.partnership(alles, f.person("Alles", "B"));
    // Each step clears one reason, and the next check must then report the following reason. The
    // second step zeroes all of this person's invoices, after which the next-year refusal no
    // longer shows.
    const std::pair<QString, QString> schritte[] = {
        {"Es sind noch unbezahlte Rechnungen vorhanden!",
         "UPDATE JAHRESRECHNUNG SET Restbetrag = 0 WHERE PNr = ? AND Rechnungsjahr = " + QString::number(Jahr)},
        {"Es ist bereits eine Jahresrechnung für nächstes Jahr vorhanden!",
         "UPDATE JAHRESRECHNUNG SET Restbetrag = 0 WHERE PNr = ?"},
        {"Löschen nicht möglich: Obmann der Kolonie 8 !", "UPDATE KOLONIE SET MNr = 0 WHERE MNr = ?"},
        {"Löschen nicht möglich: Vorstandsmitglied", "DELETE FROM VORSTAND WHERE MNr = ?"},
        {"Löschen nicht möglich: Der Person ist ein Partner zugeordnet.",
         "DELETE FROM PARTNERSCHAFT WHERE PNr1 = ?"},
    };
    for (const auto &[meldung, beheben] : schritte) {
        EXPECT_EQ(Person_loeschen_pruefen(db(), alles).message, meldung);
        setzen(beheben, {alles});
    }
    EXPECT_TRUE(Person_loeschen_pruefen(db(), alles));
}

TEST_F(PersonenTest, DeletingKeepsTheRowAndRemovesTenancyInsurancesAndLeviesOfAllYears)
{
    const qint64 pnr = f.member("Weg", "Will");
    const qint64 andere = f.member("Bleibt", "Hier");
    f.lease(pnr, f.garden("000000012", 1));
    for (int jahr : {Jahr - 1, Jahr}) {
        for (qint64 m : {pnr, andere}) {
            // jahr * 10 + m only makes VNr and UNr distinct for each member and year.
            setzen("INSERT INTO MITGLIED_VERSICHERUNG (MNr, VNr, Jahr) VALUES (?, ?, ?)", {m, jahr * 10 + m, jahr});
            setzen("INSERT INTO MITGLIED_UMLAGE (MNr, UNr, Jahr) VALUES (?, ?, ?)", {m, jahr * 10 + m, jahr});
        }
    }
    setzen("INSERT INTO AUSZEICHNUNGSTRAEGER (PNr, Auszeichnung) VALUES (?, 1)", {pnr});

    // The deletion runs completely and leaves no transaction open.
    ASSERT_TRUE(Person_loeschen(db(), pnr));
    EXPECT_FALSE(db().InTransaction());
    // The PERSON row is kept and only flagged deleted. The lease and the garden's Paechter are
    // cleared, and the insurances and levies of both years go for this person only. The MITGLIED
    // row and the award remain, and Alle now counts just the other member.
    EXPECT_EQ(personFeld(pnr, "Geloescht").toInt(), 1);
    EXPECT_EQ(anzahl("PAECHTER", "MNr = ?", {pnr}), 0);
    EXPECT_EQ(wert("SELECT Paechter FROM GARTEN WHERE GNr = '000000012'").toInt(), 0);
    EXPECT_EQ(anzahl("MITGLIED_VERSICHERUNG", "MNr = ?", {pnr}), 0);
    EXPECT_EQ(anzahl("MITGLIED_UMLAGE", "MNr = ?", {pnr}), 0);
    EXPECT_EQ(anzahl("MITGLIED_VERSICHERUNG", "MNr = ?", {andere}), 2);
    EXPECT_EQ(anzahl("MITGLIED_UMLAGE", "MNr = ?", {andere}), 2);
    EXPECT_EQ(anzahl("MITGLIED", "MNr = ?", {pnr}), 1);
    EXPECT_EQ(anzahl("AUSZEICHNUNGSTRAEGER", "PNr = ?", {pnr}), 1);
    EXPECT_EQ(Personen_zaehlen(db(), Personenauswahl::Alle).value, 1);
}

TEST_F(PersonenTest, DisplayModeWhileTheInvoicesOfTheBusinessYearExist)
{
    // Display mode is off by default and comes on once JErstellung equals the invoice year
    // Jahresrechnung.
    EXPECT_FALSE(Anzeigemodus(db()).value);
    setzen("UPDATE PROGRAMMSTATUS SET JErstellung = Jahresrechnung");
    EXPECT_TRUE(Anzeigemodus(db()).value);
}

TEST_F(PersonenTest, OpeningResetsEveryPrintMark)
{
    const qint64 a = f.person("A");
    f.person("B");
    setzen("UPDATE PERSON SET RNr = 5");
    // RNr is reset to 0 for every person, not just one.
    ASSERT_TRUE(Personen_RNr_zuruecksetzen(db()));
    EXPECT_EQ(anzahl("PERSON", "RNr <> 0"), 0);
    EXPECT_EQ(personFeld(a, "RNr").toInt(), 0);
}
