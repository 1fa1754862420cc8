#include "Altlayout.h"

#include "TestDatabase.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace zelo::test {

namespace {

// The definitions of the tables that changed since the first layout, as the
// first layout wrote them.
const char *const SabrechnungErste =
    "CREATE TABLE SABRECHNUNG (RNr INTEGER PRIMARY KEY AUTOINCREMENT, ZNr INTEGER, ZNrSort TEXT, PNr INTEGER, Jahr "
    "INTEGER, RTyp TEXT, RDatum TEXT, Bezeichnung TEXT, Anrede TEXT, Stand_Alt INTEGER, Stand_Neu INTEGER, VerbrTage "
    "INTEGER, Verbrauch REAL, Schwund REAL, Anteil_Sch REAL, VerbrSumme REAL, CbmPreis INTEGER, NVerbrBetrag "
    "INTEGER, Grund_HWW INTEGER, NettoBetrag INTEGER, ProzentS REAL, AnteilSteuer INTEGER, BruttoBetrag INTEGER, "
    "Voraus INTEGER, Guthaben INTEGER, Schwundpauschale INTEGER, TextInd1 TEXT, TextInd2 TEXT, BetragInd1 INTEGER, "
    "BetragInd2 INTEGER, RBetrag INTEGER, RFNr INTEGER DEFAULT 0)";
// BUCHUNG before it had Erfasst; mitFeldern appends that field for the layouts that had it.
const char *const BuchungErste =
    "CREATE TABLE BUCHUNG (BNr INTEGER PRIMARY KEY AUTOINCREMENT, Jahr INTEGER, Konto INTEGER, Gegenkonto INTEGER, "
    "Betrag INTEGER, Buchungstyp TEXT, Belegnr TEXT, Datum TEXT, Datumfeld TEXT, Text TEXT, Steuer INTEGER DEFAULT "
    "0, Steuerschluessel TEXT, Prozent REAL, Steuerkonto INTEGER, Steuerbetrag INTEGER, Steuertyp TEXT, Gebucht "
    "INTEGER DEFAULT 0, Gedruckt INTEGER DEFAULT 0)";
// VEREIN before it had IBAN, BIC and GlaeubigerID.
const char *const VereinErste =
    "CREATE TABLE VEREIN (Name TEXT, Kurzname TEXT, Strasse TEXT, PLZ TEXT, Ort TEXT, Bankname TEXT, BLZ TEXT, "
    "Kontonr TEXT, Absender TEXT, Jahresrechnungskopf INTEGER DEFAULT 0, TextGemArbeit TEXT, KurztextGemArbeit TEXT, "
    "TextBeitrag1 TEXT, TextBeitrag2 TEXT, KurztextBeitrag1 TEXT, KurztextBeitrag2 TEXT, Pachtpreis1 REAL, "
    "Pachtpreis2 REAL, Pachtpreis3 REAL, Pachtpreis4 REAL, Pachtpreis5 REAL, Wohnpreis REAL, Grundsteuerpreis REAL)";
// PERSON before the SEPA fields; Partner has default 0 here, but the row below writes NULL into
// it.
const char *const PersonErste =
    "CREATE TABLE PERSON (PNr INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, Vorname TEXT, Geschlecht TEXT, Strasse "
    "TEXT, LKZ TEXT, PLZ TEXT, Ort TEXT, TelNrP TEXT, TelNrG TEXT, TelHandy1 TEXT, TelHandy2 TEXT, TelFax1 TEXT, "
    "TelFax2 TEXT, EMail1 TEXT, EMail2 TEXT, GebDat TEXT, Beruf TEXT, Bankname TEXT, BLZ TEXT, Kontonr TEXT, "
    "Zahlungsartschluessel TEXT, Beitragsschluessel TEXT DEFAULT '-', Mitglied INTEGER DEFAULT 0, Partner INTEGER "
    "DEFAULT 0, Kinder INTEGER DEFAULT 0, Rechnung INTEGER DEFAULT 0, Geloescht INTEGER DEFAULT 0, RNr INTEGER "
    "DEFAULT 0, Mitgliedsnummer INTEGER, Text TEXT, BDatum TEXT, Bemerkung TEXT, ResInt1 INTEGER, ResInt2 INTEGER)";

// A definition that later versions wrote with more fields at its end.
QString mitFeldern(const char *ddl, bool dabei, const char *felder)
{
    QString s = QString::fromLatin1(ddl);
    // The extra fields go in before the closing parenthesis that every definition here ends with;
    // BuchungErste with "Erfasst TEXT" then ends in "Gedruckt INTEGER DEFAULT 0, Erfasst TEXT)".
    if (dabei)
        s.insert(s.size() - 1, QStringLiteral(", ") + QLatin1String(felder));
    return s;
}

// Runs statements on one file through a Qt SQL connection of its own. Only the first failure is
// kept in fehler; later failures leave it unchanged.
class Verbindung
{
public:
    // Qt keys connections by name, so a fresh UUID lets this connection exist beside any other,
    // including the default one.
    explicit Verbindung(const QString &file)
        : m_name(QStringLiteral("altlayout_") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        // The result of open is not checked; on an unopened connection the first statement fails,
        // and that error is kept.
        db.open();
    }
    ~Verbindung()
    {
        // database(name, false) fetches the connection without reopening it. The constructor's
        // local QSqlDatabase is gone by now, as removeDatabase requires.
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    // Prepares sql, binds the values positionally in order and executes it; returns false if
    // either step fails.
    bool operator()(const QString &sql, const QVariantList &binds = {})
    {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        bool ok = q.prepare(sql);
        for (const QVariant &b : binds)
            q.addBindValue(b);
        ok = ok && q.exec();
        if (!ok && fehler.isEmpty())
            fehler = sql + QStringLiteral(": ") + q.lastError().text();
        return ok;
    }
    QString fehler;

private:
    QString m_name;
};

void tabelleErsetzen(Verbindung &sql, const QString &name, const QString &ddl)
{
    // Dropping the table in SQLite also drops its indexes. So every statement of createStatements
    // after the first is run again on the new table, while ddl takes the place of the first. name
    // must be a table the schema defines.
    sql(QStringLiteral("DROP TABLE ") + name);
    sql(ddl);
    // The orderings never named a field that changed since.
    const QStringList stmts = store::createStatements(*store::findTable(name));
    for (qsizetype i = 1; i < stmts.size(); ++i)
        sql(stmts[i]);
}

} // namespace

const std::vector<Altlayout> &Altlayouts()
{
    // Fields in order: name, userVersion, stromAlteNamen, buchungErfasst, personSepa, vereinSepa,
    // spaeterErgaenzt. For example, PersonMitSepa is user_version 2 with the new price names,
    // Erfasst and the person's SEPA fields, but not the association's. The static is built on the
    // first call, so the references gtest keeps stay valid.
    static const std::vector<Altlayout> l{
        {"Erste", 1, true, false, false, false},
        {"StromMitEigenenFeldnamen", 1, false, false, false, false},
        {"BuchungMitErfassungszeit", 1, false, true, false, false},
        {"PersonMitSepa", 2, false, true, true, false},
        {"VereinMitSepa", 3, false, true, true, true},
        {"ErsteSpaeterErgaenzt", 3, true, false, false, false, true},
    };
    return l;
}

bool Altlayout_anlegen(const QString &dataFolder, const Altlayout &a, QString *fehler)
{
    // The result of mkpath is not checked; if the folder cannot be made, the copy below fails.
    QDir().mkpath(dataFolder);
    const QString file = QDir(dataFolder).filePath(QString::fromLatin1(store::Database::FileName));
    // QFile::copy does not overwrite an existing file, so a file left by an earlier case is
    // removed first.
    QFile::remove(file);
    if (!QFile::copy(TestDatabase::templateFile(), file))
        return false;
    // The copy may carry the template's permissions; owner read and write lets both this
    // connection and the program under test write to it.
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    {
        // The block closes and removes the connection before returning, so the program under test
        // opens a file no other connection holds.
        Verbindung sql(file);
        // Without the template's upgrade log, the file carries no record of steps done.
        sql(QStringLiteral("DROP TABLE AUFRUESTUNG"));
        QString strom = QString::fromLatin1(SabrechnungErste);
        // Layouts after the rename already used KwhPreis and Grund_HEW; the replacements turn the
        // first definition into theirs.
        if (!a.stromAlteNamen)
            strom.replace(QStringLiteral("CbmPreis"), QStringLiteral("KwhPreis"))
                .replace(QStringLiteral("Grund_HWW"), QStringLiteral("Grund_HEW"));
        tabelleErsetzen(sql, QStringLiteral("SABRECHNUNG"), strom);
        tabelleErsetzen(sql, QStringLiteral("BUCHUNG"), mitFeldern(BuchungErste, a.buchungErfasst, "Erfasst TEXT"));
        tabelleErsetzen(
            sql, QStringLiteral("PERSON"),
            mitFeldern(PersonErste, a.personSepa, "IBAN TEXT, BIC TEXT, Mandatsreferenz TEXT, Mandatsdatum TEXT"));
        tabelleErsetzen(sql, QStringLiteral("VEREIN"),
                        mitFeldern(VereinErste, a.vereinSepa, "IBAN TEXT, BIC TEXT, GlaeubigerID TEXT"));

        // The electricity row goes into whichever pair of names the layout has, so every layout
        // holds 3150 and 45000 under its own names.
        const QString preis = a.stromAlteNamen ? QStringLiteral("CbmPreis") : QStringLiteral("KwhPreis");
        const QString grund = a.stromAlteNamen ? QStringLiteral("Grund_HWW") : QStringLiteral("Grund_HEW");
        sql(QStringLiteral("INSERT INTO SABRECHNUNG (ZNr, Jahr, Bezeichnung, Verbrauch, %1, %2, BruttoBetrag) "
                           "VALUES (7, 2024, 'Strom Garten 12', 812.5, 3150, 45000, 301234)")
                .arg(preis, grund));
        sql(QStringLiteral("INSERT INTO WABRECHNUNG (ZNr, Jahr, CbmPreis, Grund_HWW) VALUES (8, 2024, 21000, 12000)"));
        sql(QStringLiteral("INSERT INTO PERSON (Name, Vorname, BLZ, Kontonr, Partner) "
                           "VALUES ('Altmann', 'Anna', '37040044', '532013000', NULL)"));
        if (a.personSepa)
            sql(QStringLiteral("UPDATE PERSON SET IBAN = 'DE89370400440532013000', Mandatsdatum = '01.02.2014'"));
        // The template's association row is deleted so that VEREIN holds exactly the row written
        // here; the same is done for PROGRAMMSTATUS and VERSION below.
        sql(QStringLiteral("DELETE FROM VEREIN"));
        sql(QStringLiteral("INSERT INTO VEREIN (Name, BLZ, Pachtpreis1) VALUES ('KGV Alt', '37040044', 0.35)"));
        if (a.vereinSepa)
            sql(QStringLiteral("UPDATE VEREIN SET GlaeubigerID = 'DE98ZZZ09999999999'"));
        sql(QStringLiteral("INSERT INTO BUCHUNG (Jahr, Konto, Betrag, Text) VALUES (2024, 1200, 10000, 'Pacht')"));
        if (a.buchungErfasst)
            sql(QStringLiteral("UPDATE BUCHUNG SET Erfasst = '01.03.2024 10:00:00'"));
        // One payment with NULL and one with an empty ResString: the two forms the test expects
        // the repair to fill.
        sql(QStringLiteral("INSERT INTO ZAHLUNG (RNr, ResString) VALUES (1, NULL), (2, '')"));
        sql(QStringLiteral("DELETE FROM PROGRAMMSTATUS"));
        // ResText is left unset, so the test can see the one-time repair fill it.
        sql(QStringLiteral("INSERT INTO PROGRAMMSTATUS (Jahresrechnung, Jahresabschluss, Kalenderjahr, JErstellung) "
                           "VALUES (2024, 2023, 2024, 2023)"));
        sql(QStringLiteral("DELETE FROM VERSION"));
        sql(QStringLiteral("INSERT INTO VERSION (Stand, Datum) VALUES ('3.00', '12.12.2026')"));
        // These statements run after the rows above, so row 7 has values only under CbmPreis and
        // Grund_HWW, and the added columns stay empty for it. They suit only a layout whose flags
        // leave these fields out; a duplicate column would fail and make the result false.
        if (a.spaeterErgaenzt) {
            // What opening did in the versions that added every missing field
            // first: the upgrade steps of that time, then the fields.
            for (const char *stmt :
                 {"ALTER TABLE PERSON ADD COLUMN IBAN TEXT", "ALTER TABLE PERSON ADD COLUMN BIC TEXT",
                  "ALTER TABLE PERSON ADD COLUMN Mandatsreferenz TEXT",
                  "ALTER TABLE PERSON ADD COLUMN Mandatsdatum TEXT",
                  "INSERT INTO VERSION (Stand, Datum) VALUES ('3.01', '13.12.2026')",
                  "ALTER TABLE VEREIN ADD COLUMN IBAN TEXT", "ALTER TABLE VEREIN ADD COLUMN BIC TEXT",
                  "ALTER TABLE VEREIN ADD COLUMN GlaeubigerID TEXT",
                  "INSERT INTO VERSION (Stand, Datum) VALUES ('3.02', '13.12.2026')",
                  "ALTER TABLE SABRECHNUNG ADD COLUMN KwhPreis INTEGER",
                  "ALTER TABLE SABRECHNUNG ADD COLUMN Grund_HEW INTEGER", "ALTER TABLE BUCHUNG ADD COLUMN Erfasst TEXT",
                  // A bill written afterwards went into the new fields only.
                  "INSERT INTO SABRECHNUNG (ZNr, Jahr, Bezeichnung, KwhPreis, Grund_HEW) "
                  "VALUES (9, 2025, 'Strom Garten 14', 3300, 46000)"})
                sql(QString::fromLatin1(stmt));
        }
        // Set last, once all tables and rows are in place.
        sql(QStringLiteral("PRAGMA user_version = %1").arg(a.userVersion));
        // The error is handed out even when empty, so the caller's string is cleared on success.
        if (fehler)
            *fehler = sql.fehler;
        if (!sql.fehler.isEmpty())
            return false;
    }
    return true;
}

} // namespace zelo::test
