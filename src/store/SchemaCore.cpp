/*
 * Appends the base tables of the store: program state, the version and upgrade log, the
 * association record, persons and members, partnerships, gardens and colonies, and the code tables
 * for contributions and payment kinds. addCoreTables is a single function that pushes each
 * definition in turn. The field lists of VEREIN and MITGLIED are built as vectors first, because
 * parts of them come from loops.
 */
#include "Schema.h"

namespace zelo::store {

void addCoreTables(std::vector<Table> &t)
{
    t.push_back({"PROGRAMMSTATUS",
                 {autoinc("Nr"), integer("Jahresrechnung"), integer("Jahresabschluss"), integer("Kalenderjahr"),
                  integer("JErstellung"), str("ResText", 50)},
                 {"Nr"},
                 {}});
    // Neither VERSION nor VEREIN names key columns.
    t.push_back({"VERSION", {str("Stand", 30), str("Datum", 10)}, {}, {}});
    // The steps that brought the data folder up to date, one row each (Upgrade.h).
    t.push_back({"AUFRUESTUNG",
                 {integer("Nr", true), str("Art", 6, true), str("Bezeichnung", 100), str("Datum", 10)},
                 {"Nr"},
                 {},
                 4});
    // LogName is the key, so each logical name maps to one physical name of up to 255 characters.
    t.push_back({"VERZEICHNIS", {str("LogName", 30, true), str("PhysName", 255, true)}, {"LogName"}, {}});

    // The fixed head has 16 columns. The loop and push_backs below add 5 Pachtpreis columns,
    // Wohnpreis, Grundsteuerpreis and the three SEPA fields, so the table ends with 26 columns.
    std::vector<Field> verein{str("Name", 80),
                              str("Kurzname", 27),
                              str("Strasse", 40),
                              str("PLZ", 5),
                              str("Ort", 40),
                              str("Bankname", 40),
                              str("BLZ", 10),
                              str("Kontonr", 10),
                              str("Absender", 100),
                              boolean("Jahresrechnungskopf"),
                              str("TextGemArbeit", 30),
                              str("KurztextGemArbeit", 8),
                              str("TextBeitrag1", 20),
                              str("TextBeitrag2", 20),
                              str("KurztextBeitrag1", 8),
                              str("KurztextBeitrag2", 8)};
    // Adds Pachtpreis1 to Pachtpreis5 as reals, with arg(i) filling the %1 placeholder.
    for (int i = 1; i <= 5; ++i)
        verein.push_back(real(QStringLiteral("Pachtpreis%1").arg(i)));
    verein.push_back(real("Wohnpreis"));
    verein.push_back(real("Grundsteuerpreis"));
    // SEPA data of the association; added to older data folders by an upgrade step.
    verein.push_back(str("IBAN", 34));
    verein.push_back(str("BIC", 11));
    verein.push_back(str("GlaeubigerID", 35));
    // The three SEPA columns sit after every older column of the record.
    t.push_back({"VEREIN", verein, {}, {}});

    // PNr is the autoinc key. Defaults are given as literal text, so the string default of
    // Beitragsschluessel carries its own quotes ('-') while numeric ones such as the 0 of RNr do
    // not. iGeloescht orders by the deleted flag and then by the contribution key.
    t.push_back({"PERSON",
                 {autoinc("PNr"),
                  str("Name", 40),
                  str("Vorname", 40),
                  str("Geschlecht", 1),
                  str("Strasse", 40),
                  str("LKZ", 10),
                  str("PLZ", 5),
                  str("Ort", 40),
                  str("TelNrP", 20),
                  str("TelNrG", 20),
                  str("TelHandy1", 20),
                  str("TelHandy2", 20),
                  str("TelFax1", 20),
                  str("TelFax2", 20),
                  str("EMail1", 60),
                  str("EMail2", 60),
                  str("GebDat", 10),
                  str("Beruf", 60),
                  str("Bankname", 40),
                  str("BLZ", 10),
                  str("Kontonr", 10),
                  str("Zahlungsartschluessel", 1),
                  withDefault(str("Beitragsschluessel", 1), "'-'"),
                  boolean("Mitglied"),
                  boolean("Partner"),
                  boolean("Kinder"),
                  boolean("Rechnung"),
                  boolean("Geloescht"),
                  withDefault(integer("RNr"), "0"),
                  integer("Mitgliedsnummer"),
                  memo("Text", 200),
                  str("BDatum", 10),
                  str("Bemerkung", 100),
                  integer("ResInt1"),
                  integer("ResInt2"),
                  // SEPA bank data; added to older data folders by an upgrade step.
                  str("IBAN", 34),
                  str("BIC", 11),
                  str("Mandatsreferenz", 35),
                  date("Mandatsdatum")},
                 {"PNr"},
                 {{"iNameVorname", {"Name", "Vorname"}},
                  {"iName", {"Name"}},
                  {"iRNr", {"RNr"}},
                  {"iPLZ", {"PLZ"}},
                  {"iMitgliedsnummer", {"Mitgliedsnummer"}},
                  {"iGeloescht", {"Geloescht", "Beitragsschluessel"}}}});

    // MNr is an integer key without autoinc, so the writer supplies it. BetragInd1 to 5 default to
    // 0 and TextInd1 to 5 are 50 wide, giving 16 columns in all.
    std::vector<Field> mitglied{integer("MNr", true), str("Eintrittsdatum", 10, true), boolean("Auszeichnung"),
                                boolean("Sonderfunktion")};
    for (int i = 1; i <= 5; ++i)
        mitglied.push_back(withDefault(currency(QStringLiteral("BetragInd%1").arg(i)), "0"));
    for (int i = 1; i <= 5; ++i)
        mitglied.push_back(str(QStringLiteral("TextInd%1").arg(i), 50));
    mitglied.push_back(integer("ResInt1"));
    mitglied.push_back(integer("ResInt2"));
    t.push_back({"MITGLIED", mitglied, {"MNr"}, {}});

    // Links two PNr values. Each is indexed on its own, so a partnership can be found from either
    // person.
    t.push_back({"PARTNERSCHAFT",
                 {autoinc("ENr"), integer("PNr1", true), integer("PNr2", true), boolean("Ehe"), str("Datum", 10),
                  integer("PNrRechnung"), boolean("RTrennen"), str("Reserve", 20)},
                 {"ENr"},
                 {{"PNr1", {"PNr1"}}, {"PNr2", {"PNr2"}}}});

    // GNr is a 10-character text key. Kolonie is a smallint like KOLONIE.KolonieNr, and
    // iKolonieGNr lists the gardens of one colony in GNr order. Wohnflaeche defaults to 0.
    t.push_back(
        {"GARTEN",
         {str("GNr", 10, true), str("GBez", 10), smallint("Kolonie", true), real("Flaeche", true),
          integer("Pachtpreis"), str("WGBerechnung", 1), withDefault(real("Wohnflaeche", true), "0"),
          currency("Wohnpauschal"), str("GBerechnung", 1), real("Grundflaeche"), currency("GrundPauschal"),
          boolean("Paechter", true), boolean("Wasserzaehler", true), boolean("Stromzaehler", true), memo("Text", 240)},
         {"GNr"},
         {{"iKolonie", {"Kolonie"}}, {"iKolonieGNr", {"Kolonie", "GNr"}}}});

    // No key columns: each row pairs an MNr with a GNr, and either side is found through its own
    // index.
    t.push_back({"PAECHTER", {integer("MNr"), str("GNr", 10, true)}, {}, {{"MNr", {"MNr"}}, {"GNr", {"GNr"}}}});

    // KolonieNr is a smallint key, the same type as GARTEN.Kolonie.
    t.push_back({"KOLONIE",
                 {smallint("KolonieNr", true), str("Text", 50), integer("MNr", true), real("QMSoll"), real("QMSumme"),
                  real("Differenz"), str("BerDatum", 10), integer("Gaerten"), boolean("Geaendert")},
                 {"KolonieNr"},
                 {{"MNr", {"MNr"}}}});

    // The four amounts default to 0. Nummer is indexed separately from the Kennzeichen key.
    t.push_back({"BEITRAGSSTATUS",
                 {str("Kennzeichen", 1, true), str("Bezeichnung", 20), withDefault(currency("BeitragVerein"), "0"),
                  withDefault(currency("BeitragLand"), "0"), withDefault(currency("Beitrag1"), "0"),
                  withDefault(currency("Beitrag2"), "0"), integer("Nummer")},
                 {"Kennzeichen"},
                 {{"Nummer", {"Nummer"}}}});

    t.push_back({"ZAHLUNGSART", {str("Kennzeichen", 1, true), str("Bezeichnung", 20)}, {"Kennzeichen"}, {}});

    // Nr is autoinc, so protocol lines are numbered in the order they are written.
    t.push_back({"PROTOKOLL", {autoinc("Nr"), str("Text", 100)}, {"Nr"}, {}});
}

} // namespace zelo::store
