/*
 * Measures assigning one uniform insurance to every member of a 30,000-member association, once
 * through billing::Mitgliedern_zuordnen and once through hand-written SQL on the QSQLITE driver.
 * vorlage() builds a single template data folder on first use, adds the extra insurance, makes it
 * uniform and gives it a rate. kopie() copies that database file into a fresh temporary folder for
 * each iteration, so every run starts with no member holding the insurance. Copying, opening,
 * closing and the result checks run under PauseTiming, so only the assignment itself is timed.
 */
#include "billing/Jahreszuordnung.h"
#include "billing/Versicherung.h"
#include "frame/Progress.h"
#include "gen/BenchData.h"
#include "gen/BenchMain.h"
#include "store/Database.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <benchmark/benchmark.h>
#include <vector>

using namespace zelo;

namespace {

constexpr int Jahr = 2026;
constexpr int Mitglieder = 30000;
// The four contribution keys whose members receive the insurance; the bare SQL benchmark names the
// same four in its IN clause, so both select the same persons.
const QStringList Klassen{QStringLiteral("a"), QStringLiteral("f"), QStringLiteral("-"), QStringLiteral("e")};

// The association of the benchmark data with one more uniform insurance that
// nobody has yet, built once; every run works on a copy.
struct Vorlage
{
    QTemporaryDir dir;
    QString datei;
    // Key of the insurance created in vorlage(); it stays 0 until Versicherung_anlegen writes it.
    qint64 vnr = 0;
};

const Vorlage &vorlage()
{
    static Vorlage v;
    // A non-empty datei marks the template as built. Any failed step returns early with datei
    // still empty, which both benchmarks test before they run.
    if (!v.datei.isEmpty())
        return v;
    const QString daten = v.dir.filePath(QStringLiteral("Daten"));
    if (!bench::createBenchDataFolder(daten, Mitglieder, Jahr))
        return v;
    store::Database db;
    if (!db.open(daten) || !billing::Versicherung_anlegen(db, Jahr, QStringLiteral("Rechtsschutz"), {}, &v.vnr) ||
        !billing::Versicherung_aendern(db, v.vnr, QStringLiteral("Rechtsschutz"), {},
                                       billing::Beitragsart::Einheitlich))
        return v;
    frame::NullProgress progress;
    // A rate of 1250 cents is stored before closing, so every copy carries it and the assigned
    // rows get that amount.
    billing::Beitragssatz_setzen(db, progress, v.vnr, store::Currency::fromCents(1250));
    db.close();
    // datei is set only here, after every earlier step succeeded, so a usable template and a
    // non-empty datei always go together.
    v.datei = QDir(daten).filePath(QString::fromLatin1(store::Database::FileName));
    return v;
}

// A fresh copy of the template's data folder for one run.
QString kopie(QTemporaryDir &dir)
{
    const QString daten = dir.filePath(QStringLiteral("Daten"));
    QDir().mkpath(daten);
    QFile::copy(vorlage().datei, QDir(daten).filePath(QString::fromLatin1(store::Database::FileName)));
    return daten;
}

} // namespace

// "Mitgliedern zuordnen" of one uniform insurance to all 30,000 members of
// the four classes, committing after every tenth of the persons.
static void BM_Mitgliedern_zuordnen(benchmark::State &state)
{
    if (vorlage().datei.isEmpty()) {
        state.SkipWithError("Datenordner nicht angelegt");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString daten = kopie(dir);
        store::Database db;
        if (!db.open(daten)) {
            state.SkipWithError("Datenordner nicht geöffnet");
            return;
        }
        frame::NullProgress progress;
        state.ResumeTiming();

        // n receives the number of rows assigned; the check below expects it to equal Mitglieder,
        // i.e. every generated person is a member in one of the four classes.
        int n = 0;
        const store::Result r = billing::Mitgliedern_zuordnen(db, progress, billing::Versicherungszuordnung, Jahr,
                                                              vorlage().vnr, Klassen, 0, {}, &n);

        state.PauseTiming();
        if (!r || n != Mitglieder)
            state.SkipWithError(r ? "nicht allen zugeordnet" : qPrintable(r.message));
        db.close();
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(Mitglieder) + " Mitglieder");
}
BENCHMARK(BM_Mitgliedern_zuordnen)->Iterations(3)->Unit(benchmark::kMillisecond);

// The same rows written by a bare program on the driver with the program's
// connection settings: the persons in name order, the members' rows of the
// insurance, one prepared INSERT per person, COMMIT after every tenth.
static void BM_Mitgliedern_zuordnen_BlankesSql(benchmark::State &state)
{
    if (vorlage().datei.isEmpty()) {
        state.SkipWithError("Datenordner nicht angelegt");
        return;
    }
    const qint64 vnr = vorlage().vnr;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString daten = kopie(dir);
        int eingefuegt = 0;
        {
            // A named connection "blank" is used and must be removed after every QSqlDatabase and
            // QSqlQuery on it is gone, which is why they live in this block and removeDatabase
            // follows it.
            QSqlDatabase sql = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("blank"));
            sql.setDatabaseName(QDir(daten).filePath(QString::fromLatin1(store::Database::FileName)));
            if (!sql.open()) {
                state.SkipWithError("Datenordner nicht geöffnet");
                return;
            }
            QSqlQuery pragma(sql);
            // Journal, sync, cache and temp settings are set to the program's connection settings,
            // so the comparison differs only in the code that writes the rows.
            for (const char *p : {"PRAGMA journal_mode=DELETE", "PRAGMA synchronous=FULL", "PRAGMA cache_size=-32000",
                                  "PRAGMA temp_store=MEMORY"})
                pragma.exec(QString::fromLatin1(p));
            state.ResumeTiming();

            QSqlQuery def(sql);
            def.prepare(QStringLiteral("SELECT Jahr, Nummer, Beitrag FROM VERSICHERUNG WHERE VNr = ?"));
            def.addBindValue(vnr);
            def.exec();
            // The insurance's year, number and rate become Jahr, RNr and Betrag of every inserted
            // row.
            def.next();
            const QVariant jahr = def.value(0), nummer = def.value(1), beitrag = def.value(2);
            QSqlQuery personen(sql);
            personen.setForwardOnly(true);
            personen.exec(QStringLiteral("SELECT PNr FROM PERSON WHERE Geloescht = 0 AND Mitglied = 1 AND "
                                         "Beitragsschluessel IN ('a', 'f', '-', 'e') ORDER BY Name, Vorname"));
            std::vector<qint64> pnr;
            while (personen.next())
                pnr.push_back(personen.value(0).toLongLong());
            QSqlQuery vorhanden(sql);
            vorhanden.prepare(QStringLiteral("SELECT MNr, ZNr FROM MITGLIED_VERSICHERUNG WHERE VNr = ?"));
            vorhanden.addBindValue(vnr);
            vorhanden.exec();
            // Maps MNr to ZNr of rows that already exist, so a person who already holds the
            // insurance is not inserted twice; on a fresh copy it is empty and every person is
            // inserted.
            QHash<qint64, qint64> zeilen;
            while (vorhanden.next())
                zeilen.insert(vorhanden.value(0).toLongLong(), vorhanden.value(1).toLongLong());
            QSqlQuery einfuegen(sql);
            einfuegen.prepare(
                QStringLiteral("INSERT INTO MITGLIED_VERSICHERUNG (MNr, VNr, Jahr, RNr, Betrag, StaffelNr) "
                               "VALUES (?, ?, ?, ?, ?, 0)"));
            // With 30,000 persons a portion is 3,000, so a commit follows persons 3,000, 6,000 and
            // so on up to 30,000. The max with 1 keeps the modulo from dividing by zero when there
            // are fewer than ten persons.
            const int portion = std::max<int>(int(pnr.size()) / 10, 1);
            sql.transaction();
            int erledigt = 0;
            for (qint64 p : pnr) {
                if (!zeilen.contains(p)) {
                    einfuegen.bindValue(0, p);
                    einfuegen.bindValue(1, vnr);
                    einfuegen.bindValue(2, jahr);
                    einfuegen.bindValue(3, nummer);
                    einfuegen.bindValue(4, beitrag);
                    if (einfuegen.exec())
                        ++eingefuegt;
                }
                if (++erledigt % portion == 0) {
                    sql.commit();
                    sql.transaction();
                }
            }
            // Closes the transaction reopened after the last portion, or the rest of an incomplete
            // one.
            sql.commit();

            // Timing pauses before close, so closing the connection is not counted.
            state.PauseTiming();
            sql.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("blank"));
        // Only successful INSERTs are counted, so a failed one makes the run report an error.
        if (eingefuegt != Mitglieder)
            state.SkipWithError("nicht allen zugeordnet");
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(Mitglieder) + " Mitglieder");
}
BENCHMARK(BM_Mitgliedern_zuordnen_BlankesSql)->Iterations(3)->Unit(benchmark::kMillisecond);

ZELO_BENCHMARK_MAIN()
