/*
 * Appends the annual-invoice tables, their print layout and the bank-file tables to a caller's
 * vector. addInvoiceTables runs the builders in this order: JAHRESRECHNUNG, RECHNUNGSDATEN,
 * RECHNUNGSDETAIL, SOLLSTELLUNG, then the print tables and the bank tables. appendNumbered
 * produces the repeated numbered columns. recordFields turns a table of record widths into text
 * columns behind a given head.
 */
#include "Schema.h"

#include <span>

namespace zelo::store {

namespace {

// Appends name1 ... name10 made by make.
template <typename Make> void appendNumbered(std::vector<Field> &fields, const QString &pattern, int count, Make make)
{
    // pattern.arg(i) fills the %1 placeholder, so "Vers%1" with a count of 10 gives Vers1 to
    // Vers10, and make decides type and width. A count of 0 or less appends nothing.
    for (int i = 1; i <= count; ++i)
        fields.push_back(make(pattern.arg(i)));
}

// A one-argument wrapper for appendNumbered. currency also takes a second argument, as in
// currency("Stand", true), so it cannot itself serve as a callable taking only the name.
Field currencyField(const QString &name)
{
    return currency(name);
}

void addJahresrechnung(std::vector<Table> &t)
{
    // The fixed head has 34 columns: the invoice number, the person's address data, the garden
    // amounts and the contribution amounts. Rechnungsnr is a plain integer key, and Rechnungsjahr
    // is 4-character text, not an integer.
    std::vector<Field> f{integer("Rechnungsnr", true),
                         integer("PNr"),
                         str("Rechnungsjahr", 4),
                         str("Rechnungsdatum", 10),
                         str("Anrede", 10),
                         str("Name", 40),
                         str("Vorname", 40),
                         str("Strasse", 40),
                         str("LKZ", 10),
                         str("PLZ", 5),
                         str("Ort", 40),
                         str("NamePartner", 80),
                         str("Ueberschrift", 20),
                         str("Bezeichnung", 50),
                         str("Gartenbezeichnung", 50),
                         currency("Pacht"),
                         real("Pachtpreis"),
                         real("QmGarten"),
                         currency("Wohn"),
                         real("QmWohn"),
                         currency("PauschWohn"),
                         currency("Grundsteuer"),
                         real("QmGrundst"),
                         currency("PauschGrundst"),
                         currency("BeitragV"),
                         currency("BeitragL"),
                         currency("Beitrag1"),
                         currency("Beitrag2"),
                         currency("Beitrag3"),
                         currency("BeitragEPV"),
                         currency("BeitragEPL"),
                         currency("BeitragEP1"),
                         currency("BeitragEP2"),
                         currency("BeitragSumme")};
    // The appends run in column order: Vers1 to Vers10, VersText1 to VersText10 (15 wide),
    // VersSumme, then Um1 to Um10.
    appendNumbered(f, QStringLiteral("Vers%1"), 10, currencyField);
    appendNumbered(f, QStringLiteral("VersText%1"), 10, [](const QString &n) { return str(n, 15); });
    f.push_back(currency("VersSumme"));
    appendNumbered(f, QStringLiteral("Um%1"), 10, currencyField);
    // Inserting at the end appends the ten listed fields in one step and keeps their order.
    f.insert(f.end(), {currency("UmlSumme"), boolean("Strom"), integer("SRNr"), currency("Stromgeld"),
                       boolean("Wasser"), integer("WRNr"), currency("Wassergeld"), currency("GemArb"),
                       currency("AntGemArb"), currency("GutGemArb")});
    appendNumbered(f, QStringLiteral("TextInd%1"), 5, [](const QString &n) { return str(n, 50); });
    appendNumbered(f, QStringLiteral("BetragInd%1"), 5, currencyField);
    // RNr defaults to 0. The table ends with 91 columns: 34 + 10 + 10 + 1 + 10 + 10 + 5 + 5 + 6.
    f.insert(f.end(), {currency("Rechnungsbetrag"), currency("Restbetrag"), str("Zahlungsdatum", 10),
                       boolean("Sollstellung"), boolean("Gedruckt"), withDefault(integer("RNr"), "0")});

    // A person has at most one invoice per year; the same index orders the
    // invoices of a person.
    t.push_back({"JAHRESRECHNUNG",
                 f,
                 {"Rechnungsnr"},
                 {{"PNr", {"PNr", "Rechnungsjahr"}, true},
                  {"iRechnungsjahrBezeichnung", {"Rechnungsjahr", "Bezeichnung"}},
                  {"iRNr", {"RNr"}}}});
}

void addRechnungsdaten(std::vector<Table> &t)
{
    // ENr is the autoinc key. Jahr is not the key; it is only indexed, under the name Jahr.
    std::vector<Field> f{autoinc("ENr"),
                         integer("Jahr"),
                         currency("Wohnpreis"),
                         currency("Grundsteuerpreis"),
                         str("TextGemArb", 50),
                         str("KurztextGemArb", 8),
                         str("TextBeitrag1", 20),
                         str("TextBeitrag2", 20),
                         str("KurztextBeitrag1", 8),
                         str("KurztextBeitrag2", 8)};
    // Four runs of ten names, 50 and 8 characters wide in turn, bring the table from 10 to 50
    // columns.
    appendNumbered(f, QStringLiteral("TextV%1"), 10, [](const QString &n) { return str(n, 50); });
    appendNumbered(f, QStringLiteral("KurztextV%1"), 10, [](const QString &n) { return str(n, 8); });
    appendNumbered(f, QStringLiteral("TextU%1"), 10, [](const QString &n) { return str(n, 50); });
    appendNumbered(f, QStringLiteral("KurztextU%1"), 10, [](const QString &n) { return str(n, 8); });
    t.push_back({"RECHNUNGSDATEN", f, {"ENr"}, {{"Jahr", {"Jahr"}}}});
}

void addPrintTables(std::vector<Table> &t)
{
    // Print header of one invoice, found by RNr through iRNr. The counts of lines, closing lines
    // and pages are stored with it.
    t.push_back(
        {"DRUCKKOPF",
         {autoinc("DKNr"), integer("Jahr"), integer("Rechnungsnr"), integer("RNr"), str("Anrede", 10), str("Name", 90),
          str("Strasse", 40), str("Ortszeile", 60), str("Ueberschrift", 100), str("Datum", 10), str("Absender", 100),
          integer("AnzahlZeilen"), integer("Schlusszeilen"), integer("AnzahlSeiten"), boolean("Veraltet")},
         {"DKNr"},
         {{"iRNr", {"RNr"}}}});

    // Lines of one header, ordered within it by iDKNrZNr on DKNr and ZNr. The four Pos columns
    // default to 0.
    t.push_back({"DRUCKZEILE",
                 {autoinc("DZNr"),
                  integer("DKNr"),
                  integer("ZNr"),
                  str("TextLinks", 80),
                  str("TextMitte", 80),
                  currency("BetragLinks"),
                  currency("BetragRechts"),
                  boolean("ErsteZeile"),
                  integer("Folgezeilen"),
                  boolean("Leerzeile"),
                  boolean("Fett"),
                  boolean("Unterstrichen"),
                  boolean("Kursiv"),
                  integer("Groesse"),
                  boolean("NullL"),
                  boolean("NullR"),
                  boolean("RahmenO"),
                  withDefault(integer("PosTL"), "0"),
                  withDefault(integer("PosTM"), "0"),
                  withDefault(integer("PosBL"), "0"),
                  withDefault(integer("PosBR"), "0")},
                 {"DZNr"},
                 {{"iDKNrZNr", {"DKNr", "ZNr"}}}});

    // Has neither key columns nor indexes, only three integer positions.
    t.push_back({"DRUCKAUSRICHTUNG", {integer("PosLinks"), integer("PosOben"), integer("PosUnten")}, {}, {}});
}

// Fields of a bank-file record, named after the positions of the DTAUS
// record and sized to their exact width.
struct RecordField
{
    // Column name, read as Latin-1 by recordFields.
    const char *name;
    // Text width of the column, passed to str unchanged.
    int width;
};

// clang-format off
const RecordField RecordA[] = {
    {"1", 4}, {"2", 1}, {"3", 2}, {"4", 8}, {"5", 8}, {"6", 27}, {"7", 6}, {"8", 4}, {"9", 10}, {"10", 10},
    {"11a", 15}, {"11b", 8}, {"11c", 24}, {"12", 1}};
// The widths of RecordA add up to 128, those of RecordE also to 128, and the 26 widths of RecordC
// to 256.
const RecordField RecordC[] = {
    {"1", 4}, {"2", 1}, {"3", 8}, {"4", 8}, {"5", 10}, {"6", 13}, {"7a", 2}, {"7b", 3}, {"8", 1}, {"9", 11},
    {"10", 8}, {"11", 10}, {"12", 11}, {"13", 3}, {"14a", 27}, {"14b", 8}, {"15", 27}, {"16", 27}, {"17a", 1},
    {"17b", 2}, {"18", 2}, {"19", 2}, {"20", 27}, {"21", 2}, {"22", 27}, {"23", 11}};
const RecordField RecordE[] = {
    {"1", 4}, {"2", 1}, {"3", 5}, {"4", 7}, {"5", 13}, {"6", 17}, {"7", 17}, {"8", 13}, {"9", 51}};
// clang-format on

std::vector<Field> recordFields(std::vector<Field> head, std::span<const RecordField> record)
{
    // head is taken by value, so the caller's list is copied and then extended by one text column
    // per record entry, in array order. For example, DSATZA's head of 2 fields plus RecordA's 14
    // entries gives 16 columns.
    for (const RecordField &r : record)
        head.push_back(str(QString::fromLatin1(r.name), r.width));
    return head;
}

void addBankTables(std::vector<Table> &t)
{
    // Rows are grouped under a Banksatz number through the index of that name. Each amount has two
    // currency columns, BetragDM and BetragEURO.
    t.push_back({"BANKDATEN",
                 {autoinc("DSatzNr"), integer("Banksatz"), str("Satzart", 1), str("Datum", 10), str("BLZVerein", 8),
                  str("KontoVerein", 10), str("NameVerein", 27), str("BLZMitglied", 8), str("KontoMitglied", 10),
                  str("NameMitglied", 27), currency("BetragDM"), currency("BetragEURO"), str("Zweck1", 27),
                  str("Zweck2", 27), str("Waehrung", 1)},
                 {"DSatzNr"},
                 {{"Banksatz", {"Banksatz"}}}});

    t.push_back({"BANKSATZ",
                 {autoinc("SatzNr"), str("Satzart", 1), str("Datum", 10), str("BLZVerein", 8), str("NameVerein", 27),
                  str("KontoVerein", 10), str("Waehrung", 1)},
                 {"SatzNr"},
                 {}});

    // DSATZA's SatzNr is a plain integer key set by the writer. The C and E records below get
    // autoinc SatzNr values and are found through their indexed DSATZA column.
    t.push_back({"DSATZA",
                 recordFields({integer("SatzNr", true), integer("Diskette")}, RecordA),
                 {"SatzNr"},
                 {{"Diskette", {"Diskette"}}}});
    // Its head has one column more than the E record's, the one-character Satzart.
    t.push_back({"DSATZC",
                 recordFields({autoinc("SatzNr"), integer("DSATZA"), str("Satzart", 1)}, RecordC),
                 {"SatzNr"},
                 {{"DSATZA", {"DSATZA"}}}});
    t.push_back({"DSATZE",
                 recordFields({autoinc("SatzNr"), integer("DSATZA")}, RecordE),
                 {"SatzNr"},
                 {{"DSATZA", {"DSATZA"}}}});

    // Disknr is a plain integer key, and the counts and sums are stored once per disk.
    t.push_back(
        {"DISKETTE",
         {integer("Disknr", true), str("Disknrstr", 6), str("Erstellungsdatum", 10), str("Datum", 10),
          str("Auftragsbezeichnung", 30), integer("AnzahlDSATZC"), currency("SummeDM"), currency("SummeEuro"),
          real("SummeKto"), real("SummeBLZ"), str("EName", 50), str("EBankleitzahl", 10), str("Bankleitzahl", 10),
          str("Kontonummer", 12), str("Ort", 50), str("Absender", 80), integer("Jahr"), str("Text", 20), boolean("OK")},
         {"Disknr"},
         {}});
}

} // namespace

void addInvoiceTables(std::vector<Table> &t)
{
    addJahresrechnung(t);
    addRechnungsdaten(t);

    // Each row puts one Betrag against an invoice number and a PostenINr. Both are indexed, so
    // rows can be found from either.
    t.push_back({"RECHNUNGSDETAIL",
                 {autoinc("ENr"), integer("Rechnungsnr"), integer("PostenINr"), currency("Betrag")},
                 {"ENr"},
                 {{"Rechnungsnr", {"Rechnungsnr"}}, {"PostenINr", {"PostenINr"}}}});

    // Links an invoice number to an SBuchungsnr; only Rechnungsnr is indexed.
    t.push_back({"SOLLSTELLUNG",
                 {autoinc("SNr"), integer("Rechnungsnr"), integer("SBuchungsnr")},
                 {"SNr"},
                 {{"Rechnungsnr", {"Rechnungsnr"}}}});

    // The print and bank tables come last in the vector, after the four invoice tables.
    addPrintTables(t);
    addBankTables(t);
}

} // namespace zelo::store
