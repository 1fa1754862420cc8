#include "Upgrade.h"

#include "Database.h"
#include "Schema.h"

#include <QDate>
#include <QDir>
#include <QHash>
#include <QSqlQuery>
#include <vector>

namespace zelo::store {

// neuesteSchemaversion keeps the number of the last schema step in the list. As the list stands
// that is 8 (Verein_SEPA), because steps 9 to 11 are data fixes, so StoreVersion must be 8.
static_assert(Database::StoreVersion == neuesteSchemaversion(),
              "the layout version of a new data folder is the number of the last schema step");

namespace {

const QString Verzeichnis = QStringLiteral("AUFRUESTUNG");

QString heute()
{
    // Datum is stored as text in day.month.year form.
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

QString artText(Schrittart art)
{
    // These texts are what the Art column holds. Datenkorrekturstufe searches for the Daten text,
    // so the two must stay alike.
    return art == Schrittart::Schema ? QStringLiteral("Schema") : QStringLiteral("Daten");
}

Read<bool> tabelleDa(const Database &db, const QString &table)
{
    // COLLATE NOCASE lets the name match in any letter case.
    const Read<QVariant> r = db.read(
        QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), {table});
    if (!r.ok())
        return Read<bool>::failed(r.result);
    return Read<bool>::of(r.value.toInt() > 0);
}

Result verzeichnisAnlegen(Database &db)
{
    const Read<bool> da = tabelleDa(db, Verzeichnis);
    ZELO_TRY(da.result);
    if (da.value)
        return Result::success();
    // This relies on the schema defining AUFRUESTUNG. A second run finds the table and changes
    // nothing.
    for (const QString &stmt : createStatements(*findTable(Verzeichnis)))
        ZELO_TRY(db.exec(stmt));
    return Result::success();
}

Result buchungErfasst(Database &db)
{
    // Felder_ergaenzen adds only the columns that are missing, so a folder that already has
    // Erfasst passes unchanged.
    return Felder_ergaenzen(db, QStringLiteral("BUCHUNG"), {QStringLiteral("Erfasst")});
}

Result personSepa(Database &db)
{
    return Felder_ergaenzen(db, QStringLiteral("PERSON"),
                            {QStringLiteral("IBAN"), QStringLiteral("BIC"), QStringLiteral("Mandatsreferenz"),
                             QStringLiteral("Mandatsdatum")});
}

Result vereinSepa(Database &db)
{
    return Felder_ergaenzen(db, QStringLiteral("VEREIN"),
                            {QStringLiteral("IBAN"), QStringLiteral("BIC"), QStringLiteral("GlaeubigerID")});
}

// Earlier upgrades wrote a row of their own into VERSION; the first row, the
// one the version check reads, is the folder's.
Result versionEineZeile(Database &db)
{
    // Without VERSION the version check at start-up tells the user.
    const Read<bool> da = tabelleDa(db, QStringLiteral("VERSION"));
    ZELO_TRY(da.result);
    if (!da.value)
        return Result::success();
    // Keeps only the row with the smallest rowid: with rowids 1, 5 and 9, rows 5 and 9 are
    // deleted.
    return db.exec(QStringLiteral("DELETE FROM VERSION WHERE rowid <> (SELECT MIN(rowid) FROM VERSION)"));
}

QHash<int, Schrittfunktion> &funktionen()
{
    // A function-local static built on first use, so a registration made elsewhere at start-up
    // finds the map in place. Steps 5, 10 and 11 are not listed here; they arrive through
    // Aufruestschritt_anmelden.
    static QHash<int, Schrittfunktion> f{
        {Schritt::Aufruestverzeichnis, verzeichnisAnlegen},
        {Schritt::Buchung_Erfasst, buchungErfasst},
        {Schritt::Person_SEPA, personSepa},
        {Schritt::Verein_SEPA, vereinSepa},
        {Schritt::Version_eine_Zeile, versionEineZeile},
    };
    return f;
}

Result vermerken(Database &db, const Aufruestschritt &s)
{
    // The record row is written inside the caller's transaction, so it commits or rolls back with
    // the step. AUFRUESTUNG must exist by then: step 4 creates it and stands first in the list.
    ZELO_TRY(db.exec(QStringLiteral("INSERT INTO AUFRUESTUNG (Nr, Art, Bezeichnung, Datum) VALUES (?, ?, ?, ?)"),
                     {s.nr, artText(s.art), QString::fromUtf8(s.bezeichnung), heute()}));
    if (s.art != Schrittart::Schema)
        return Result::success();
    const Read<int> v = Schemaversion(db);
    ZELO_TRY(v.result);
    // The version is only ever raised: a folder already at 8 keeps 8 when a lower schema step is
    // recorded.
    if (v.value >= s.nr)
        return Result::success();
    return db.exec(QStringLiteral("PRAGMA user_version=%1").arg(s.nr));
}

QString gescheitert(const Database &db, const Aufruestschritt &s, const QString &grund)
{
    return QStringLiteral("Der Datenordner %1 kann nicht auf den Stand dieser Programmversion gebracht werden: "
                          "Der Schritt „%2“ ist gescheitert und wurde zurückgenommen; die Schritte davor sind "
                          "gespeichert.\n%3")
        .arg(QDir::toNativeSeparators(db.dataFolder()), QString::fromUtf8(s.bezeichnung), grund);
}

} // namespace

void Aufruestschritt_anmelden(int nr, Schrittfunktion ausfuehren)
{
    // Inserting an existing number replaces its function.
    funktionen().insert(nr, std::move(ausfuehren));
}

Schrittfunktion Aufruestfunktion(int nr)
{
    // An unknown number yields an empty function, which Aufruesten tests before running anything.
    return funktionen().value(nr);
}

Read<QList<int>> Erledigte_Schritte(const Database &db)
{
    const Read<bool> da = tabelleDa(db, Verzeichnis);
    if (!da.ok())
        return Read<QList<int>>::failed(da.result);
    // A folder without AUFRUESTUNG has no records, so every step counts as open.
    if (!da.value)
        return Read<QList<int>>::of({});
    QSqlQuery q = db.prepare(QStringLiteral("SELECT Nr FROM AUFRUESTUNG ORDER BY Nr"));
    const Result r = db.exec(q);
    if (!r)
        return Read<QList<int>>::failed(r);
    QList<int> nr;
    while (q.next())
        nr << q.value(0).toInt();
    return Read<QList<int>>::of(nr);
}

Read<int> Schemaversion(const Database &db)
{
    const Read<QVariant> r = db.read(QStringLiteral("PRAGMA user_version"));
    if (!r.ok())
        return Read<int>::failed(r.result);
    return Read<int>::of(r.value.toInt());
}

Read<int> Datenkorrekturstufe(const Database &db)
{
    const Read<bool> da = tabelleDa(db, Verzeichnis);
    if (!da.ok())
        return Read<int>::failed(da.result);
    if (!da.value)
        return Read<int>::of(0);
    const Read<QVariant> r =
        db.read(QStringLiteral("SELECT MAX(Nr) FROM AUFRUESTUNG WHERE Art = ?"), {artText(Schrittart::Daten)});
    if (!r.ok())
        return Read<int>::failed(r.result);
    // MAX over no matching rows gives NULL, which toInt turns into 0, the level for no data fix.
    return Read<int>::of(r.value.toInt());
}

Result Aufruesten(Database &db)
{
    const Read<QList<int>> erledigt = Erledigte_Schritte(db);
    ZELO_TRY(erledigt.result);
    std::vector<const Aufruestschritt *> offen;
    // First pass: collect the open steps in list order, and refuse before any change if one of
    // them has no function.
    for (const Aufruestschritt &s : Aufruestschritte) {
        if (erledigt.value.contains(s.nr))
            continue;
        if (!funktionen().value(s.nr))
            return Result::failure(
                QStringLiteral("Der Datenordner %1 kann mit diesem Programm nicht auf den neuen "
                               "Stand gebracht werden: Der Schritt „%2“ fehlt. Der Datenordner "
                               "wurde nicht verändert.")
                    .arg(QDir::toNativeSeparators(db.dataFolder()), QString::fromUtf8(s.bezeichnung)));
        offen.push_back(&s);
    }
    for (const Aufruestschritt *s : offen) {
        TransactionGuard t(db);
        // A step inside a transaction someone else opened could not be committed or rolled back on
        // its own.
        if (!t.ownsTransaction())
            return Result::failure(gescheitert(db, *s, QStringLiteral("Es ist schon eine Transaktion offen.")));
        // Step, record and commit run in that order and stop at the first failure. The rollback
        // then undoes the step and its record together, while steps committed in earlier passes
        // stay.
        Result r = funktionen().value(s->nr)(db);
        if (r)
            r = vermerken(db, *s);
        if (r)
            r = t.commit();
        if (!r) {
            t.rollback();
            return Result::failure(gescheitert(db, *s, r.message));
        }
    }
    return Result::success();
}

Result Alle_Schritte_vermerken(Database &db)
{
    // All records go into one transaction. user_version ends at the number of the last schema
    // step, while the data fixes are only recorded.
    TransactionGuard t(db);
    for (const Aufruestschritt &s : Aufruestschritte)
        ZELO_TRY(vermerken(db, s));
    return t.commit();
}

Read<QStringList> Spalten(const Database &db, const QString &table)
{
    QSqlQuery q = db.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    q.addBindValue(table);
    const Result r = db.exec(q);
    if (!r)
        return Read<QStringList>::failed(r);
    QStringList namen;
    while (q.next())
        namen << q.value(0).toString();
    return Read<QStringList>::of(namen);
}

Result Felder_ergaenzen(Database &db, const QString &table, const QStringList &fields)
{
    const Table *t = findTable(table);
    if (!t)
        return Result::failure(QStringLiteral("Unbekannte Tabelle %1.").arg(table));
    // The columns are looked up under the schema's spelling of the table name.
    const Read<QStringList> vorhanden = Spalten(db, t->name);
    ZELO_TRY(vorhanden.result);
    for (const QString &name : fields) {
        const Field *f = t->field(name);
        // An unknown field name fails the call; columns already added for earlier names stay
        // within the caller's transaction.
        if (!f)
            return Result::failure(QStringLiteral("Die Tabelle %1 hat kein Feld %2.").arg(t->name, name));
        // A table the folder lacks is reported by the start-up's check of the
        // tables, not here.
        if (!vorhanden.value.isEmpty() && !vorhanden.value.contains(f->name, Qt::CaseInsensitive))
            ZELO_TRY(db.exec(addColumnStatement(*t, *f)));
    }
    return Result::success();
}

} // namespace zelo::store
