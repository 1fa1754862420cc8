/*
 * Checks that opening a data folder written in an earlier table layout brings it to the current
 * schema with every row intact. It also checks that each upgrade step is recorded once and not run
 * again on the next opening, and that opening is refused when a step's function is missing. Each
 * parameterised case builds one layout with test::Altlayout_anlegen in a temporary folder and
 * opens it with store::Database. It then compares the file's columns against store::allTables()
 * and reads rows back as strings. The helpers turn database state into plain lists, so gtest can
 * compare them and print the differences.
 */
#include "support/Altlayout.h"
#include "support/Lesen.h"
#include "support/TestDatabase.h"

#include "store/Schema.h"
#include "store/Upgrade.h"

#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zelo;

namespace {

// Step numbers in the order store::Aufruestschritte lists them; the test expects
// Erledigte_Schritte to report this same list, so the order matters as well as the content.
QList<int> alleSchritte()
{
    QList<int> nr;
    for (const store::Aufruestschritt &s : store::Aufruestschritte)
        nr << s.nr;
    return nr;
}

// Table by table, the fields the file has that its definition lacks and
// those it lacks that the definition has.
QStringList abweichungenVomSchema(const store::Database &db)
{
    QStringList abw;
    for (const store::Table &t : store::allTables()) {
        const store::Read<QStringList> spalten = store::Spalten(db, t.name);
        // A table whose column list cannot be read or comes back empty is reported once as
        // missing, and its fields are not checked further.
        if (!spalten.ok() || spalten.value.isEmpty()) {
            abw << t.name + QStringLiteral(" fehlt");
            continue;
        }
        // Fields the definition names but the file lacks; for example, a rename step that had not
        // run would give "SABRECHNUNG.KwhPreis fehlt".
        for (const store::Field &f : t.fields)
            if (!spalten.value.contains(f.name))
                abw << t.name + QStringLiteral(".") + f.name + QStringLiteral(" fehlt");
        // Columns the file has but the definition does not know; an old column left beside its
        // renamed successor would show up here as "zu viel".
        for (const QString &s : spalten.value)
            if (!t.field(s))
                abw << t.name + QStringLiteral(".") + s + QStringLiteral(" zu viel");
    }
    return abw;
}

// Runs a query and renders each row as its values joined by '|'. NULL is written as <leer>, so a
// NULL and an empty string stay apart. A failing query gives an empty list.
QStringList zeilen(const store::Database &db, const QString &sql)
{
    QSqlQuery q = db.prepare(sql);
    QStringList l;
    if (db.exec(q))
        while (q.next()) {
            QStringList felder;
            for (int i = 0; i < q.record().count(); ++i)
                felder << (q.value(i).isNull() ? QStringLiteral("<leer>") : q.value(i).toString());
            l << felder.join(QLatin1Char('|'));
        }
    return l;
}

// Each case gets its own temporary directory, removed with the fixture. The data folder is the
// subfolder "Daten" inside it, which Altlayout_anlegen creates.
class Aufruestung : public ::testing::TestWithParam<test::Altlayout>
{
protected:
    QTemporaryDir arbeit;
    QString daten() const { return QDir(arbeit.path()).filePath(QStringLiteral("Daten")); }
};

// Every layout an earlier version wrote opens with every value in place, the
// electricity prices in the fields the program reads, and the layout of a
// new data folder; a second opening changes nothing.
TEST_P(Aufruestung, AelteresLayoutOeffnetMitJedemWert)
{
    const test::Altlayout &a = GetParam();
    QString fehler;
    // Building the layout must succeed completely; on failure the text of the first failing
    // statement is printed.
    ASSERT_TRUE(test::Altlayout_anlegen(daten(), a, &fehler)) << fehler.toStdString();

    store::Database db;
    const store::Result r = db.open(daten());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // After opening, the file must match the current definition with no missing or extra fields,
    // carry the current store version, and list every step as done.
    EXPECT_FALSE(db.damaged());
    EXPECT_EQ(abweichungenVomSchema(db), QStringList());
    EXPECT_EQ(store::Schemaversion(db).value, store::Database::StoreVersion);
    EXPECT_EQ(store::Datenkorrekturstufe(db).value, store::Schritt::Einmalreparatur);
    EXPECT_EQ(store::Erledigte_Schritte(db).value, alleSchritte());

    // Row 7 was written under the layout's own price field names, so 3150 and 45000 under KwhPreis
    // and Grund_HEW show the values were carried over. In the spaeterErgaenzt case, row 9 was
    // written only into the new fields and must keep 3300 and 46000. Its Verbrauch and
    // BruttoBetrag were never set and read as <leer>.
    QStringList strom{QStringLiteral("7|2024|Strom Garten 12|812.5|3150|45000|301234")};
    if (a.spaeterErgaenzt)
        strom << QStringLiteral("9|2025|Strom Garten 14|<leer>|3300|46000|<leer>");
    EXPECT_EQ(zeilen(db, "SELECT ZNr, Jahr, Bezeichnung, Verbrauch, KwhPreis, Grund_HEW, BruttoBetrag "
                         "FROM SABRECHNUNG ORDER BY ZNr"),
              strom);
    // WABRECHNUNG keeps CbmPreis and Grund_HWW, the names the electricity table once shared with
    // it.
    EXPECT_EQ(zeilen(db, "SELECT ZNr, CbmPreis, Grund_HWW FROM WABRECHNUNG"), QStringList{"8|21000|12000"});
    // Fields a layout did not have yet come back empty for the row that existed before; layouts
    // that had them keep the values Altlayout_anlegen wrote.
    EXPECT_EQ(zeilen(db, "SELECT Name, Vorname, BLZ, Kontonr, IBAN, Mandatsdatum FROM PERSON"),
              QStringList{a.personSepa ? "Altmann|Anna|37040044|532013000|DE89370400440532013000|01.02.2014"
                                       : "Altmann|Anna|37040044|532013000|<leer>|<leer>"});
    EXPECT_EQ(zeilen(db, "SELECT Name, BLZ, Pachtpreis1, GlaeubigerID FROM VEREIN"),
              QStringList{a.vereinSepa ? "KGV Alt|37040044|0.35|DE98ZZZ09999999999" : "KGV Alt|37040044|0.35|<leer>"});
    EXPECT_EQ(
        zeilen(db, "SELECT Jahr, Konto, Betrag, Text, Erfasst FROM BUCHUNG"),
        QStringList{a.buchungErfasst ? "2024|1200|10000|Pacht|01.03.2024 10:00:00" : "2024|1200|10000|Pacht|<leer>"});
    // The repairs of data taken over from earlier versions ran with it.
    EXPECT_EQ(zeilen(db, "SELECT RNr, ResString FROM ZAHLUNG ORDER BY ZNr"), (QStringList{"1|ALT", "2|ALT"}));
    // The status row was written without ResText, so the value here comes from the one-time
    // repair.
    EXPECT_EQ(zeilen(db, "SELECT Jahresrechnung, Kalenderjahr, ResText FROM PROGRAMMSTATUS"),
              QStringList{"2024|2024|3.2"});
    // Partner was written as NULL and must read back as 0.
    EXPECT_EQ(zeilen(db, "SELECT Name, Partner FROM PERSON"), QStringList{"Altmann|0"});
    // VERSION must end with the single row 3.00 in every layout, including the one that had
    // further rows appended.
    EXPECT_EQ(zeilen(db, "SELECT Stand FROM VERSION"), QStringList{"3.00"});

    // Opening again runs no step again: the rows a repair would change stay.
    ASSERT_TRUE(db.exec("UPDATE ZAHLUNG SET ResString = NULL"));
    ASSERT_TRUE(db.exec("UPDATE PROGRAMMSTATUS SET ResText = NULL"));
    ASSERT_TRUE(db.close());
    ASSERT_TRUE(db.open(daten()));
    EXPECT_EQ(zeilen(db, "SELECT ResString FROM ZAHLUNG"), (QStringList{"<leer>", "<leer>"}));
    EXPECT_EQ(zeilen(db, "SELECT ResText FROM PROGRAMMSTATUS"), QStringList{"<leer>"});
    // AUFRUESTUNG holds one row per step, so a second opening that appended rows would change this
    // count.
    EXPECT_EQ(test::anzahl(db, "AUFRUESTUNG"), qint64(alleSchritte().size()));
}

// One case per entry of test::Altlayouts(), named after the layout's name, so a failure shows
// which layout broke.
INSTANTIATE_TEST_SUITE_P(JedesFruehereLayout, Aufruestung, ::testing::ValuesIn(test::Altlayouts()),
                         [](const auto &info) { return std::string(info.param.name); });

// A program that lacks the function of a step the folder still needs leaves
// the folder as it is, rather than half upgraded.
TEST(Aufruestschritte, FehlenderSchrittLaesstDenDatenordnerUnveraendert)
{
    QTemporaryDir arbeit;
    const QString daten = QDir(arbeit.path()).filePath(QStringLiteral("Daten"));
    ASSERT_TRUE(test::Altlayout_anlegen(daten, test::Altlayouts().front()));
    // The registered function is saved first so it can be put back right after opening;
    // registering an empty function makes the step count as missing.
    const store::Schrittfunktion strom = store::Aufruestfunktion(store::Schritt::Stromabrechnung_Feldnamen);
    store::Aufruestschritt_anmelden(store::Schritt::Stromabrechnung_Feldnamen, {});

    store::Database db;
    const store::Result r = db.open(daten);
    // Restored straight after opening and before any check, so later tests still find the
    // function.
    store::Aufruestschritt_anmelden(store::Schritt::Stromabrechnung_Feldnamen, strom);
    EXPECT_FALSE(r.ok);
    // The message names the missing step by its description, set in German quotation marks.
    EXPECT_TRUE(r.message.contains(QStringLiteral("„Stromabrechnung: Felder KwhPreis und Grund_HEW“ fehlt")))
        << r.message.toStdString();
    EXPECT_FALSE(db.isOpen());

    // With the function back, the same folder opens and shows the price under its new name. The
    // refused opening therefore left the folder in a state the upgrade still accepts.
    ASSERT_TRUE(db.open(daten));
    EXPECT_EQ(test::wert(db, "SELECT KwhPreis FROM SABRECHNUNG").toInt(), 3150);
}

// A field a step adds gets its default in the rows already there.
TEST(Aufruestschritte, ErgaenztesFeldHatInAltenZeilenSeinenVorgabewert)
{
    // Starts from a database in the current layout, adds a row, then drops EBWert to mimic a file
    // written before that field existed.
    test::TestDatabase t;
    store::Database &db = t.db();
    ASSERT_TRUE(db.exec("INSERT INTO KONTO (KNr, Jahr, Bezeichnung, Steuerschluessel, Abgeschlossen) "
                        "VALUES (1200, 2024, 'Bank', '0', 0)"));
    ASSERT_TRUE(db.exec("ALTER TABLE KONTO DROP COLUMN EBWert"));
    // The second call must also succeed, without trying to add the field again.
    ASSERT_TRUE(store::Felder_ergaenzen(db, "KONTO", {"EBWert"}));
    ASSERT_TRUE(store::Felder_ergaenzen(db, "KONTO", {"EBWert"}));
    // The row that existed before gets 0 as EBWert's default.
    EXPECT_EQ(test::wert(db, "SELECT EBWert FROM KONTO WHERE KNr = 1200").toLongLong(), 0);
    // A name the KONTO definition does not have is refused.
    EXPECT_FALSE(store::Felder_ergaenzen(db, "KONTO", {"Gibtsnicht"}));
}

} // namespace
