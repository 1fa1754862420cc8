/*
 * Checks the rows a new test data folder holds: the column defaults of freshly inserted persons,
 * gardens, children, members and work rows, and the fixed contents of the code tables, the version
 * row, the folder names and the meter billing. Each test builds its own test::TestDatabase.
 * Results are read through the local rows helper as pipe-joined strings and compared with literal
 * lists. The last test compares every stored text of the delivered tables with the size that its
 * field definition in store allows.
 */
#include "store/Schema.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace zelo;

namespace {

// The rows of a query, each as its columns joined by "|".
QStringList rows(store::Database &db, const QString &sql, const QVariantList &binds = {})
{
    // Binds are positional, so the i-th value fills the i-th question mark; a failed exec is only
    // reported, and the caller then gets an empty list.
    QSqlQuery q = db.prepare(sql);
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds.at(i));
    EXPECT_TRUE(q.exec()) << sql.toStdString();
    QStringList out;
    while (q.next()) {
        QStringList cols;
        // Every column is turned into text, so a row with PNr 1 and key '-' followed by zeros
        // reads as 1|-|0|0|..., and a null column becomes an empty piece.
        for (int i = 0; i < q.record().count(); ++i)
            cols << q.value(i).toString();
        out << cols.join('|');
    }
    return out;
}

} // namespace

TEST(NewRows, PersonStartsWithoutContributionStatusAndFalseFlags)
{
    test::TestDatabase t;
    // Only the two names are given, so every other column must come from its declared default.
    ASSERT_TRUE(t.db().exec("INSERT INTO PERSON (Name, Vorname) VALUES (?, ?)", {"Müller", "Hans"}));
    // The first row of the empty table gets PNr 1, and the expected string also fixes the column
    // order of the SELECT.
    EXPECT_EQ(rows(t.db(), "SELECT PNr, Beitragsschluessel, Mitglied, Partner, Kinder, Rechnung, Geloescht, RNr "
                           "FROM PERSON"),
              QStringList{"1|-|0|0|0|0|0|0"});
    // Deleted persons are excluded by comparing the flag with false.
    EXPECT_EQ(test::anzahl(t.db(), "PERSON", "Geloescht = ?", {false}), 1);
}

TEST(NewRows, GardenStartsWithoutTenantAndMeters)
{
    test::TestDatabase t;
    ASSERT_TRUE(t.db().exec("INSERT INTO GARTEN (GNr, GBez, Kolonie, Flaeche) VALUES (?, ?, ?, ?)",
                            {"000000012 ", "12", 1, 350.5}));
    EXPECT_EQ(rows(t.db(), "SELECT Paechter, Wasserzaehler, Stromzaehler, Wohnflaeche FROM GARTEN"),
              QStringList{"0|0|0|0"});
}

TEST(NewRows, ChildStartsAsGirlAndAmountsStartAtZero)
{
    test::TestDatabase t;
    store::Database &db = t.db();
    ASSERT_TRUE(db.exec("INSERT INTO KIND (Name, Vorname) VALUES (?, ?)", {"Müller", "Lena"}));
    EXPECT_EQ(rows(db, "SELECT Geschlecht FROM KIND"), QStringList{"w"});
    // Eintrittsdatum is stored as dd.MM.yyyy text, ten characters long.
    ASSERT_TRUE(db.exec("INSERT INTO MITGLIED (MNr, Eintrittsdatum) VALUES (?, ?)", {1, "01.04.2001"}));
    EXPECT_EQ(rows(db, "SELECT Auszeichnung, Sonderfunktion, BetragInd1, BetragInd5 FROM MITGLIED"),
              QStringList{"0|0|0|0"});
    ASSERT_TRUE(db.exec("INSERT INTO ARBEIT (PNr, Jahr) VALUES (?, ?)", {1, 2008}));
    EXPECT_EQ(rows(db, "SELECT Anteil, Geleistet FROM ARBEIT"), QStringList{"0|0"});
}

TEST(DeliveredRows, VersionIs300)
{
    test::TestDatabase t;
    const QStringList version = rows(t.db(), "SELECT Stand, Datum FROM VERSION");
    ASSERT_EQ(version.size(), 1);
    // Section 0 is the Stand column of the only row; section 1, used below, is the Datum column.
    const QString stand = version.first().section('|', 0, 0);
    // Characters 1, 3 and 4 of the version text are the digits of its number.
    const int number = 100 * stand.mid(0, 1).toInt() + 10 * stand.mid(2, 1).toInt() + stand.mid(3, 1).toInt();
    EXPECT_EQ(stand, "3.00");
    EXPECT_EQ(number, 300);
    // An empty or differently shaped date parses as invalid and fails here.
    EXPECT_TRUE(QDate::fromString(version.first().section('|', 1, 1), "dd.MM.yyyy").isValid());
}

TEST(DeliveredRows, NamedFolders)
{
    test::TestDatabase t;
    // The list is wrapped in parentheses because its commas would otherwise split the macro
    // arguments.
    EXPECT_EQ(rows(t.db(), "SELECT LogName, PhysName FROM VERZEICHNIS ORDER BY LogName"),
              (QStringList{"Datenverzeichnis|Daten", "Protokollverzeichnis|Protokoll"}));
}

TEST(DeliveredRows, CodeTables)
{
    test::TestDatabase t;
    struct Case
    {
        const char *query;
        QStringList expected;
    };
    const Case cases[] = {
        {"SELECT Kennzeichen, Bezeichnung FROM ZAHLUNGSART ORDER BY Kennzeichen",
         {"b|Bar", "l|Lastschrift", "u|Überweisung"}},
        {"SELECT Nummer, Kennzeichen, Bezeichnung, BeitragVerein, BeitragLand, Beitrag1, Beitrag2 "
         "FROM BEITRAGSSTATUS ORDER BY Nummer",
         {"1|a|Aktives Mitglied|0|0|0|0", "2|f|Fördermitglied|0|0|0|0", "3|-|kein Beitrag|0|0|0|0",
          "4|e|Partnerbeitrag|0|0|0|0", "5|b|Bewerber|0|0|0|0"}},
        {"SELECT Kennzeichen, Bezeichnung FROM VERSICHERUNGSART ORDER BY Kennzeichen",
         {"1|einheitlich", "2|gestaffelt", "3|individuell"}},
        // The award lists take 1 for the gold and 2 for the silver pin.
        {"SELECT Nr, Bezeichnung FROM AUSZEICHNUNG WHERE Nr <= 2 ORDER BY Nr", {"1|Goldene Nadel", "2|Silberne Nadel"}},
        {"SELECT LogName FROM DATEI ORDER BY LogName",
         {"Loeschprotokoll_Buchungsdaten", "Loeschprotokoll_Jahresrechnung", "Loeschprotokoll_Stammdaten",
          "Loeschprotokoll_Stromabr", "Loeschprotokoll_Wasserabr"}},
    };
    // EXPECT rather than ASSERT lets every table be checked, and the query text in the message
    // names the failing case.
    for (const Case &c : cases)
        EXPECT_EQ(rows(t.db(), c.query), c.expected) << c.query;
}

TEST(DeliveredRows, MeterBillingStartsSwitchedOff)
{
    test::TestDatabase t;
    // Sorting in descending order puts w before s.
    EXPECT_EQ(rows(t.db(), "SELECT Kennzeichen, Bezeichnung, Einheit, Abrechnungsverfahren, Jahresrechnung, "
                           "Anzahl_Zaehler, Grundpreis, VPreis1, VorausProzent FROM VERBRAUCHSABRECHNUNG "
                           "ORDER BY Kennzeichen DESC"),
              (QStringList{"w|Wasser|cbm|-|0|0|0|0|0", "s|Strom|kWh|-|0|0|0|0|0"}));
}

// Persons, gardens, the program status and the work tables start empty.
TEST(DeliveredRows, WorkAndMasterTablesStartEmpty)
{
    test::TestDatabase t;
    // Called with only a table name, test::anzahl is compared with zero for the whole table.
    for (const char *table : {"PROGRAMMSTATUS", "PERSON", "GARTEN", "KOLONIE", "PROTOKOLL", "JAHRESRECHNUNG",
                              "WASSERZAEHLER", "STROMZAEHLER", "DISKETTE"})
        EXPECT_EQ(test::anzahl(t.db(), table), 0) << table;
}

// A delivered text longer than its field would be cut by the store elsewhere;
// here it would silently differ from what the program looks up.
TEST(DeliveredRows, TextsFitTheirFields)
{
    test::TestDatabase t;
    for (const char *name : {"VERSION", "VERZEICHNIS", "ZAHLUNGSART", "BEITRAGSSTATUS", "AUSZEICHNUNG",
                             "VERSICHERUNGSART", "VERBRAUCHSABRECHNUNG", "DATEI"}) {
        const store::Table *table = store::findTable(name);
        ASSERT_NE(table, nullptr) << name;
        for (const store::Field &f : table->fields) {
            // A size of zero or less marks a field without a length, such as a number or a flag,
            // so its values are not checked.
            if (f.size <= 0)
                continue;
            // Field names go through sqlName, the same spelling the store uses for names such as
            // 14a, so any field of the definition can be selected.
            QSqlQuery q = t.db().prepare(QString("SELECT %1 FROM %2").arg(store::sqlName(f.name), table->name));
            ASSERT_TRUE(q.exec());
            while (q.next())
                EXPECT_LE(q.value(0).toString().size(), f.size) << name << "." << f.name.toStdString();
        }
    }
}
