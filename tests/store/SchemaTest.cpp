/*
 * Checks the store's table definitions from several sides. Two hand-written lists name every table
 * a data folder must hold: each listed table must be defined and created, and each definition must
 * be listed exactly once. For each defined table, the columns and the CREATE INDEX indexes that
 * SQLite reports for a new data folder must match the definition field by field. Fixed cases pin
 * the documented field types, sizes, index orderings and the 128-character bank record widths. The
 * remaining tests cover sqlName with numbered field names, fitToField cutting text to the field
 * size, and unique keys refusing a second row.
 */
#include "store/Schema.h"
#include "store/Rows.h"
#include "support/TestDatabase.h"

#include <QSet>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace zelo;
using store::Field;
using store::FieldType;
using store::Table;

namespace {

// The tables every data folder holds, by the area that defines them. Written
// out by hand so that a table missing from the definitions fails here.
const QStringList RegisteredTables{
    // program status, shared tables, protocol
    "PROGRAMMSTATUS", "VERSION", "VERZEICHNIS", "VEREIN", "PERSON", "MITGLIED", "PARTNERSCHAFT", "GARTEN", "PAECHTER",
    "KOLONIE", "BEITRAGSSTATUS", "ZAHLUNGSART", "PROTOKOLL",
    // the record of the steps that brought the data folder up to date
    "AUFRUESTUNG",
    // members, association, office holders
    "KIND", "BEZIEHUNG", "FUNKTIONSTRAEGER", "AUSZEICHNUNG", "AUSZEICHNUNGSTRAEGER", "VORSTAND", "SONDERFUNKTION",
    // billing master data and yearly assignments
    "RECHNUNGSTEXT", "VERSICHERUNG", "VERSICHERUNGSART", "MITGLIED_VERSICHERUNG", "STAFFELBEITRAG", "UMLAGE",
    "MITGLIED_UMLAGE", "ARBEIT",
    // meter billing
    "VERBRAUCHSABRECHNUNG", "WASSERZAEHLER", "STROMZAEHLER", "WZAEHLERSTAND", "SZAEHLERSTAND", "WZEITRAUM", "SZEITRAUM",
    "WVERBRAUCH", "SVERBRAUCH", "WABRECHNUNG", "SABRECHNUNG",
    // annual invoices, invoice print, bank files
    "JAHRESRECHNUNG", "RECHNUNGSDATEN", "RECHNUNGSDETAIL", "SOLLSTELLUNG", "DRUCKKOPF", "DRUCKZEILE",
    "DRUCKAUSRICHTUNG", "BANKDATEN", "BANKSATZ", "DSATZA", "DSATZC", "DSATZE", "DISKETTE",
    // lists and deletion
    "FEIER", "SORTTMP", "DATEI"};

// These tables are checked only when KONTO has a definition (see AccountingTablesOfTheRegistry),
// but NoTableOutsideTheRegistry accepts names from both lists.
const QStringList AccountingTables{"KONTENRAHMEN",
                                   "KONTO",
                                   "KONTENART",
                                   "KONTENSTATUS",
                                   "KONTENNUTZUNG",
                                   "STEUER",
                                   "STEUERSCHLUESSEL",
                                   "STEUERKONTO",
                                   "RECHNUNGSPOSTEN",
                                   "RECHNUNGSSTEUERUNG",
                                   "ZAHLUNGSSTEUERUNG",
                                   "ABSCHLUSSSTEUERUNG",
                                   "BUCHUNG",
                                   "VORBUCHUNG",
                                   "BUCHUNGSTYP",
                                   "ZAHLUNG",
                                   "ZAHLUNGSPOSTEN",
                                   "SAMMELZAHLUNG",
                                   "KONTENBLATT",
                                   "KONTENBLATTDETAIL",
                                   "KBDSORT",
                                   "SUMSALDLISTE",
                                   "JOURNAL",
                                   "GUV",
                                   "GUVAUFBAU",
                                   "GUVZEILEN",
                                   "BILANZ",
                                   "BILANZAUFBAU",
                                   "BILANZZEILEN",
                                   "BILANZTEXT",
                                   "ERGEBNISPOSTEN",
                                   "VERMOEGENSPOSTEN"};

// Names are upper-cased so that the registry's upper-case names match whatever letter case the
// database reports.
QSet<QString> upperTableNames(const store::Database &db)
{
    QSet<QString> names;
    for (const QString &n : db.tableNames())
        names.insert(n.toUpper());
    return names;
}

// Gives the declared SQLite type each field type must produce: texts, memos and dates as TEXT,
// floats as REAL, and whole numbers, currency and flags as INTEGER.
QString sqliteType(FieldType type)
{
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Date:
        return "TEXT";
    case FieldType::Float:
        return "REAL";
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc:
    case FieldType::Currency:
    case FieldType::Boolean:
        return "INTEGER";
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

// Each name must have a definition and a table in the new data folder; EXPECT keeps going, so
// every gap is reported at once.
void expectTablesPresent(const store::Database &db, const QStringList &tables)
{
    const QSet<QString> present = upperTableNames(db);
    for (const QString &name : tables) {
        EXPECT_NE(store::findTable(name), nullptr) << "no definition: " << name.toStdString();
        EXPECT_TRUE(present.contains(name)) << "not in a new data folder: " << name.toStdString();
    }
}

} // namespace

TEST(Schema, NewDataFolderHoldsEveryRegisteredTable)
{
    test::TestDatabase t;
    expectTablesPresent(t.db(), RegisteredTables);
}

TEST(Schema, AccountingTablesOfTheRegistry)
{
    // The test is skipped rather than failed while KONTO has no definition.
    if (!store::findTable("KONTO"))
        GTEST_SKIP() << "the accounting tables are not defined yet";
    test::TestDatabase t;
    expectTablesPresent(t.db(), AccountingTables);
}

// Needs no database: together with the two tests above it makes the hand-written lists and the
// definitions match both ways, and it reports any name defined twice.
TEST(Schema, NoTableOutsideTheRegistry)
{
    QSet<QString> known;
    for (const QString &n : RegisteredTables + AccountingTables)
        known.insert(n);
    QSet<QString> seen;
    for (const Table &table : store::allTables()) {
        // Every defined table must appear in one of the two lists.
        EXPECT_TRUE(known.contains(table.name)) << table.name.toStdString();
        EXPECT_FALSE(seen.contains(table.name)) << "defined twice: " << table.name.toStdString();
        seen.insert(table.name);
    }
}

TEST(Schema, ColumnsOfTheDataFolderFollowTheDefinitions)
{
    test::TestDatabase t;
    QSqlQuery q =
        t.db().prepare("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?) ORDER BY cid");
    for (const Table &table : store::allTables()) {
        SCOPED_TRACE(table.name.toStdString());
        // The one prepared query is rebound and run again for each table.
        q.bindValue(0, table.name);
        ASSERT_TRUE(q.exec());
        size_t i = 0;
        for (; q.next(); ++i) {
            // ASSERT stops before fields[i] would be read past the end.
            ASSERT_LT(i, table.fields.size()) << "extra column " << q.value(0).toString().toStdString();
            const Field &f = table.fields[i];
            SCOPED_TRACE(f.name.toStdString());
            EXPECT_EQ(q.value(0).toString(), f.name);
            EXPECT_EQ(q.value(1).toString(), sqliteType(f.type));
            // A required field must be NOT NULL in the database, except an AutoInc field, whose
            // column is expected without the flag.
            EXPECT_EQ(q.value(2).toInt() != 0, f.required && f.type != FieldType::AutoInc);
            // dflt_value is the default's SQL text, so defaultSql must be spelled exactly as
            // declared; a column without a default reads as an empty string.
            EXPECT_EQ(q.value(3).toString(), f.defaultSql);
            const bool inKey = table.key.contains(f.name);
            // pk is nonzero exactly for the columns named in the table's key.
            EXPECT_EQ(q.value(4).toInt() != 0, inKey);
            if (f.type == FieldType::Boolean) {
                EXPECT_EQ(f.defaultSql, "0") << "a new row's flag must be false";
            }
        }
        // Catches a data folder that has fewer columns than the definition.
        EXPECT_EQ(i, table.fields.size());
    }
}

TEST(Schema, IndexesOfTheDataFolderFollowTheDefinitions)
{
    test::TestDatabase t;
    // origin 'c' keeps only the indexes made by CREATE INDEX and leaves out those SQLite creates
    // for primary keys and UNIQUE constraints.
    QSqlQuery list = t.db().prepare("SELECT name, \"unique\" FROM pragma_index_list(?) WHERE origin = 'c'");
    // seqno returns the index columns in key order, so the list can be compared with ix.fields
    // directly.
    QSqlQuery info = t.db().prepare("SELECT name FROM pragma_index_info(?) ORDER BY seqno");
    for (const Table &table : store::allTables()) {
        SCOPED_TRACE(table.name.toStdString());
        list.bindValue(0, table.name);
        ASSERT_TRUE(list.exec());
        QMap<QString, bool> created;
        while (list.next())
            created.insert(list.value(0).toString(), list.value(1).toBool());
        // Equal counts, together with the lookup below, mean that no index is missing or extra.
        ASSERT_EQ(created.size(), qsizetype(table.indexes.size()));
        for (const store::Index &ix : table.indexes) {
            // The database name joins the table and index names; for example, PERSON and iName
            // give PERSON_iName.
            const QString name = table.name + "_" + ix.name;
            ASSERT_TRUE(created.contains(name)) << name.toStdString();
            EXPECT_EQ(created.value(name), ix.unique) << name.toStdString();
            info.bindValue(0, name);
            ASSERT_TRUE(info.exec());
            QStringList fields;
            while (info.next())
                fields << info.value(0).toString();
            EXPECT_EQ(fields, ix.fields) << name.toStdString();
            for (const QString &field : ix.fields)
                EXPECT_NE(table.field(field), nullptr) << name.toStdString() << ": " << field.toStdString();
        }
    }
}

// A few fields of every area exactly as the tables are documented, so that a
// wrong definition fails even though the data folder follows it.
TEST(Schema, FieldsAsDocumented)
{
    struct Case
    {
        const char *table;
        const char *field;
        FieldType type;
        int size;
        bool required;
    };
    using enum FieldType;
    // Size 0 is expected for numeric, currency and flag types; text, memo and date fields carry
    // their length.
    const Case cases[] = {
        {"PROGRAMMSTATUS", "Nr", AutoInc, 0, true},
        {"VEREIN", "Kurzname", String, 27, false},
        {"VEREIN", "Pachtpreis5", Float, 0, false},
        {"PERSON", "Beitragsschluessel", String, 1, false},
        {"PERSON", "Text", Memo, 200, false},
        {"MITGLIED", "Eintrittsdatum", String, 10, true},
        {"MITGLIED", "BetragInd3", Currency, 0, false},
        {"GARTEN", "Kolonie", SmallInt, 0, true},
        {"GARTEN", "Flaeche", Float, 0, true},
        {"KOLONIE", "Geaendert", Boolean, 0, false},
        {"ZAHLUNGSART", "Bezeichnung", String, 20, false},
        {"PROTOKOLL", "Text", String, 100, false},
        {"KIND", "Text", String, 100, false},
        {"BEZIEHUNG", "Bezeichnung", String, 30, false},
        {"FUNKTIONSTRAEGER", "Funktion", Integer, 0, false},
        {"AUSZEICHNUNGSTRAEGER", "Auszeichnung", Integer, 0, true},
        {"VORSTAND", "RangNr", SmallInt, 0, false},
        {"SONDERFUNKTION", "Bezeichnung", String, 50, false},
        {"RECHNUNGSTEXT", "Zeile10", String, 100, false},
        {"VERSICHERUNG", "Bezeichnung", String, 25, true},
        {"VERSICHERUNG", "Kurzbezeichnung", String, 8, true},
        {"STAFFELBEITRAG", "Bezeichnung", String, 15, false},
        {"MITGLIED_VERSICHERUNG", "Jahr", SmallInt, 0, false},
        {"MITGLIED_VERSICHERUNG", "Betrag", Currency, 0, false},
        {"UMLAGE", "Bezeichnung", String, 50, true},
        {"MITGLIED_UMLAGE", "UNr", Integer, 0, false},
        {"ARBEIT", "Geleistet", Currency, 0, false},
        {"VERBRAUCHSABRECHNUNG", "Rechnungstext", Memo, 240, false},
        {"VERBRAUCHSABRECHNUNG", "Anzahl_Zaehler", Integer, 0, false},
        {"VERBRAUCHSABRECHNUNG", "VPreis5", Currency, 0, false},
        {"WASSERZAEHLER", "ZBez", String, 12, false},
        {"STROMZAEHLER", "Geloescht", Boolean, 0, false},
        {"SZAEHLERSTAND", "Stand", Float, 0, false},
        {"WVERBRAUCH", "ZNrSort", String, 12, false},
        {"SZEITRAUM", "Zaehler2", Integer, 0, false},
        {"WABRECHNUNG", "RTyp", String, 3, false},
        {"SABRECHNUNG", "Anteil_Sch", Float, 0, false},
        {"SABRECHNUNG", "Bezeichnung", String, 60, false},
        {"JAHRESRECHNUNG", "Rechnungsjahr", String, 4, false},
        {"JAHRESRECHNUNG", "VersText10", String, 15, false},
        {"JAHRESRECHNUNG", "Um10", Currency, 0, false},
        {"JAHRESRECHNUNG", "Strom", Boolean, 0, false},
        {"RECHNUNGSDATEN", "Wohnpreis", Currency, 0, false},
        {"RECHNUNGSDATEN", "KurztextU10", String, 8, false},
        {"RECHNUNGSDETAIL", "PostenINr", Integer, 0, false},
        {"SOLLSTELLUNG", "SBuchungsnr", Integer, 0, false},
        {"DRUCKKOPF", "Name", String, 90, false},
        {"DRUCKZEILE", "PosBR", Integer, 0, false},
        {"DRUCKAUSRICHTUNG", "PosUnten", Integer, 0, false},
        {"BANKDATEN", "NameMitglied", String, 27, false},
        {"BANKSATZ", "Waehrung", String, 1, false},
        {"DSATZA", "11c", String, 24, false},
        {"DSATZC", "14a", String, 27, false},
        {"DSATZE", "9", String, 51, false},
        {"DISKETTE", "SummeKto", Float, 0, false},
        {"FEIER", "Monatbez", String, 10, false},
        {"SORTTMP", "Datum", Date, 10, false},
        {"DATEI", "PhysName", String, 255, false},
    };
    for (const Case &c : cases) {
        const Table *table = store::findTable(c.table);
        ASSERT_NE(table, nullptr) << c.table;
        // field() gives null for a name the table lacks, and the ASSERT stops there.
        const Field *f = table->field(c.field);
        ASSERT_NE(f, nullptr) << c.table << "." << c.field;
        // The found field's own name must equal the documented spelling, letter case included.
        EXPECT_EQ(f->name, c.field) << c.table;
        EXPECT_EQ(f->type, c.type) << c.table << "." << c.field;
        EXPECT_EQ(f->size, c.size) << c.table << "." << c.field;
        EXPECT_EQ(f->required, c.required) << c.table << "." << c.field;
    }
}

TEST(Schema, OrderingsTheScreensRelyOn)
{
    struct Case
    {
        const char *table;
        const char *index;
        QStringList fields;
    };
    const Case cases[] = {
        {"PERSON", "iNameVorname", {"Name", "Vorname"}},
        {"PERSON", "iName", {"Name"}},
        {"PERSON", "iRNr", {"RNr"}},
        {"GARTEN", "iKolonieGNr", {"Kolonie", "GNr"}},
        {"KIND", "iVornameName", {"Vorname", "Name"}},
        {"VORSTAND", "iRangNr", {"RangNr"}},
        {"VERSICHERUNG", "iJahrVRNr", {"Jahr", "VRNr"}},
        {"STAFFELBEITRAG", "iVNrSNr", {"VNr", "SNr"}},
        {"UMLAGE", "iJahrNummer", {"Jahr", "Nummer"}},
        {"WASSERZAEHLER", "iZählernummer", {"ZNr"}},
        {"STROMZAEHLER", "iZählernummer", {"ZNr"}},
        {"SABRECHNUNG", "IRFNr", {"RFNr"}},
        {"JAHRESRECHNUNG", "iRechnungsjahrBezeichnung", {"Rechnungsjahr", "Bezeichnung"}},
        {"DRUCKZEILE", "iDKNrZNr", {"DKNr", "ZNr"}},
        {"FEIER", "iMonatTag", {"Monat", "Tag"}},
    };
    for (const Case &c : cases) {
        const Table *table = store::findTable(c.table);
        ASSERT_NE(table, nullptr) << c.table;
        // Indexes are looked up by name; fromUtf8 keeps the umlaut of iZählernummer intact.
        const auto ix = std::find_if(table->indexes.begin(), table->indexes.end(),
                                     [&](const store::Index &i) { return i.name == QString::fromUtf8(c.index); });
        ASSERT_NE(ix, table->indexes.end()) << c.table << " " << c.index;
        EXPECT_EQ(ix->fields, c.fields) << c.table << " " << c.index;
    }
}

// Every record part of the bank file is 128 characters; the record tables
// store each field at its exact width, so their sizes must add up.
TEST(Schema, BankRecordPartsAre128Characters)
{
    // Adds up the sizes of the listed fields; a missing field is reported and counts as 0, so the
    // sum then fails as well.
    const auto width = [](const char *table, const QStringList &fields) {
        int sum = 0;
        for (const QString &f : fields) {
            const Field *field = store::findTable(table)->field(f);
            EXPECT_NE(field, nullptr) << table << "." << f.toStdString();
            sum += field ? field->size : 0;
        }
        return sum;
    };
    // Field 11 of DSATZA is split into 11a to 11c, and all fourteen pieces together make one
    // 128-character part.
    EXPECT_EQ(width("DSATZA", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11a", "11b", "11c", "12"}), 128);
    // DSATZC holds two record parts: fields 1 to 14b form the first and 15 to 23 the second, each
    // 128 characters long.
    EXPECT_EQ(
        width("DSATZC", {"1", "2", "3", "4", "5", "6", "7a", "7b", "8", "9", "10", "11", "12", "13", "14a", "14b"}),
        128);
    EXPECT_EQ(width("DSATZC", {"15", "16", "17a", "17b", "18", "19", "20", "21", "22", "23"}), 128);
    EXPECT_EQ(width("DSATZE", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}), 128);
}

TEST(Schema, NumberedBankFieldsAreWrittenAndReadBack)
{
    test::TestDatabase t;
    // sqlName makes names that start with digits, such as 14a and 7a, usable as columns here; the
    // SELECT below writes them in double quotes by hand.
    ASSERT_TRUE(t.db().exec(QString("INSERT INTO DSATZC (DSATZA, %1, %2) VALUES (?, ?, ?)")
                                .arg(store::sqlName("14a"), store::sqlName("7a")),
                            {1, "MUELLER,~HANS", "05"}));
    EXPECT_EQ(test::wert(t.db(), "SELECT \"14a\" || '/' || \"7a\" FROM DSATZC WHERE DSATZA = ?", {1}).toString(),
              "MUELLER,~HANS/05");
    // insertRow accepts numbered names such as 1 and 11a directly.
    ASSERT_TRUE(store::insertRow(t.db(), "DSATZA", {{"SatzNr", 1}, {"1", "0128"}, {"11a", "~~~"}}));
    EXPECT_EQ(test::wert(t.db(), "SELECT \"1\" || \"11a\" FROM DSATZA").toString(), "0128~~~");
    // Plain names, and names with an umlaut, come back from sqlName unchanged.
    EXPECT_EQ(store::sqlName("Rechnungsnr"), "Rechnungsnr");
    EXPECT_EQ(store::sqlName("iZählernummer"), "iZählernummer");
}

TEST(Schema, FitToFieldCutsTextToTheFieldSize)
{
    const QString sixty(60, QChar('x'));
    const QString twoHundredFifty(250, QChar('y'));
    // PLZ holds 5 characters, so 123456 loses its last digit.
    EXPECT_EQ(store::fitToField("PERSON", "PLZ", "123456"), "12345");
    EXPECT_EQ(store::fitToField("PERSON", "Name", sixty), sixty.left(40));
    EXPECT_EQ(store::fitToField("person", "name", sixty), sixty.left(40)) << "names in any letter case";
    // The memo Text of PERSON is cut at 200 characters.
    EXPECT_EQ(store::fitToField("PERSON", "Text", twoHundredFifty), twoHundredFifty.left(200)) << "memo";
    EXPECT_EQ(store::fitToField("PROTOKOLL", "Text", twoHundredFifty).size(), 100);
    // Numbered bank fields are cut like any other field; 14a is cut at 27.
    EXPECT_EQ(store::fitToField("DSATZC", "14a", sixty).size(), 27);
    EXPECT_EQ(store::fitToField("PERSON", "Ort", "Berlin"), "Berlin") << "short text stays";
    // RNr has no size, so any length passes; an unknown table also leaves the text as it is.
    EXPECT_EQ(store::fitToField("PERSON", "RNr", sixty), sixty) << "no size: unchanged";
    EXPECT_EQ(store::fitToField("GIBTESNICHT", "Text", sixty), sixty);
}

// What the tables promise to hold at most once is refused a second time.
TEST(Schema, DocumentedUniquenessIsKept)
{
    struct Case
    {
        const char *what;
        const char *insert;
        QVariantList binds;
        QVariantList second; // the refused row, when it differs from the first
    };
    // The first case's refused row repeats the person and year with a new Rechnungsnr, so only a
    // person-and-year uniqueness can refuse it.
    const Case cases[] = {
        {"one invoice per person and year",
         "INSERT INTO JAHRESRECHNUNG (Rechnungsnr, PNr, Rechnungsjahr) VALUES (?, ?, ?)",
         {200817, 17, "2008"},
         {200899, 17, "2008"}},
        {"each insurance once per member",
         "INSERT INTO MITGLIED_VERSICHERUNG (MNr, VNr, Jahr) VALUES (?, ?, ?)",
         {5, 3, 2008},
         {}},
        {"each levy once per member",
         "INSERT INTO MITGLIED_UMLAGE (MNr, UNr, Jahr) VALUES (?, ?, ?)",
         {5, 3, 2008},
         {}},
        {"one community-work row per member and year", "INSERT INTO ARBEIT (PNr, Jahr) VALUES (?, ?)", {5, 2008}, {}},
        {"one text block per kind and year",
         "INSERT INTO RECHNUNGSTEXT (Jahr, Kennzeichen) VALUES (?, ?)",
         {2008, "u"},
         {}},
        {"one garden per number",
         "INSERT INTO GARTEN (GNr, Kolonie, Flaeche) VALUES (?, ?, ?)",
         {"000000012 ", 1, 300.0},
         {}},
    };
    for (const Case &c : cases) {
        // A fresh database for each case keeps earlier rows out of each check.
        test::TestDatabase t;
        EXPECT_TRUE(t.db().exec(c.insert, c.binds)) << c.what;
        // When a case has no second row, the first row is inserted again, and that must fail.
        EXPECT_FALSE(t.db().exec(c.insert, c.second.isEmpty() ? c.binds : c.second)) << c.what;
    }
}
