// What it costs that a commit reaches the database file itself (rollback
// journal, full sync) rather than a write-ahead log synced only at
// checkpoints: one commit, and a run of 30,000 rows committed in portions of
// 500, each with the store's settings before (WAL, synchronous NORMAL) and
// now (DELETE, synchronous FULL); and the same rows written by a bare SQLite
// program with the same commit pattern, to see what the store layer adds.

#include "gen/BenchData.h"
#include "gen/BenchMain.h"

#include "store/Database.h"

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace zelo;

namespace {

// 30,000 rows in portions of 500 means 60 commits within the run, followed by the closing commit.
constexpr int Zeilen = 30000;
constexpr int Portion = 500;

// range(0): 0 = the settings before, 1 = the settings now.
bool einstellen(store::Database &db, bool jetzt)
{
    if (jetzt)
        return true;
    return db.read(QStringLiteral("PRAGMA journal_mode=WAL")).ok() &&
           db.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
}

const char *name(bool jetzt)
{
    return jetzt ? "DELETE/FULL (jetzt)" : "WAL/NORMAL (vorher)";
}

} // namespace

// Each iteration is one transaction holding one insert, on a statement prepared once before the
// loop.
static void BM_EinCommit(benchmark::State &state)
{
    const bool jetzt = state.range(0) != 0;
    QTemporaryDir dir;
    store::Database db;
    if (!db.create(dir.filePath(QStringLiteral("Daten"))) || !einstellen(db, jetzt)) {
        state.SkipWithError("Datenordner nicht angelegt");
        return;
    }
    QSqlQuery ein = db.prepare(QStringLiteral("INSERT INTO PROTOKOLL (Text) VALUES (?)"));
    for (auto _ : state) {
        store::TransactionGuard tx(db);
        ein.bindValue(0, QStringLiteral("Eine Änderung"));
        if (!db.exec(ein) || !tx.commit())
            state.SkipWithError("Schreiben gescheitert");
    }
    state.SetLabel(name(jetzt));
}
BENCHMARK(BM_EinCommit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void BM_LaufInPortionen(benchmark::State &state)
{
    const bool jetzt = state.range(0) != 0;
    for (auto _ : state) {
        // A new data folder is created for every iteration, untimed, so the table starts empty
        // each time.
        state.PauseTiming();
        QTemporaryDir dir;
        store::Database db;
        if (!db.create(dir.filePath(QStringLiteral("Daten"))) || !einstellen(db, jetzt)) {
            state.SkipWithError("Datenordner nicht angelegt");
            return;
        }
        state.ResumeTiming();
        store::TransactionGuard tx(db);
        QSqlQuery ein = db.prepare(QStringLiteral("INSERT INTO PROTOKOLL (Text) VALUES (?)"));
        for (int i = 1; i <= Zeilen; ++i) {
            ein.bindValue(0, QStringLiteral("Zeile %1 des Laufs").arg(i));
            if (!db.exec(ein))
                state.SkipWithError("Schreiben gescheitert");
            // Portions close at 500, 1000 and so on up to 30,000. The final commit then ends the
            // run.
            if (i % Portion == 0 && !tx.commitPortion())
                state.SkipWithError("Commit gescheitert");
        }
        if (!tx.commit())
            state.SkipWithError("Commit gescheitert");
        state.PauseTiming();
        // Closing is excluded from the time, while every commit is included.
        db.close();
        state.ResumeTiming();
    }
    state.SetLabel(name(jetzt));
}
BENCHMARK(BM_LaufInPortionen)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

// The same rows through SQLite's C interface alone, on a data folder made by
// the program, with the journal settings of range(0).
static void BM_LaufOhneProgramm(benchmark::State &state)
{
    const bool jetzt = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString ordner = dir.filePath(QStringLiteral("Daten"));
        {
            store::Database db;
            if (!db.create(ordner)) {
                state.SkipWithError("Datenordner nicht angelegt");
                return;
            }
        }
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(QDir(ordner).filePath(QStringLiteral("zelo.db"))).constData(), &db);
        sqlite3_exec(db,
                     jetzt ? "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"
                           : "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;",
                     nullptr, nullptr, nullptr);
        state.ResumeTiming();
        sqlite3_stmt *ein = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO PROTOKOLL (Text) VALUES (?)", -1, &ein, nullptr);
        // BEGIN and COMMIT every 500 rows mirror the store run's portion pattern.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 1; i <= Zeilen; ++i) {
            const QByteArray text = QStringLiteral("Zeile %1 des Laufs").arg(i).toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the text, because the buffer is destroyed at the
            // end of each loop pass.
            sqlite3_bind_text(ein, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(ein) != SQLITE_DONE)
                state.SkipWithError("Schreiben gescheitert");
            sqlite3_reset(ein);
            if (i % Portion == 0) {
                sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
                sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            }
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_finalize(ein);
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.SetLabel(name(jetzt));
}
BENCHMARK(BM_LaufOhneProgramm)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

static void BM_EinCommitOhneProgramm(benchmark::State &state)
{
    const bool jetzt = state.range(0) != 0;
    QTemporaryDir dir;
    const QString ordner = dir.filePath(QStringLiteral("Daten"));
    {
        store::Database anlegen;
        if (!anlegen.create(ordner)) {
            state.SkipWithError("Datenordner nicht angelegt");
            return;
        }
    }
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(QDir(ordner).filePath(QStringLiteral("zelo.db"))).constData(), &db);
    sqlite3_exec(db,
                 jetzt ? "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"
                       : "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *ein = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO PROTOKOLL (Text) VALUES (?)", -1, &ein, nullptr);
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        // A literal lives for the whole program, so SQLITE_STATIC is enough. A length of -1 reads
        // up to the terminating NUL.
        sqlite3_bind_text(ein, 1, "Eine Änderung", -1, SQLITE_STATIC);
        if (sqlite3_step(ein) != SQLITE_DONE)
            state.SkipWithError("Schreiben gescheitert");
        sqlite3_reset(ein);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(ein);
    sqlite3_close(db);
    state.SetLabel(name(jetzt));
}
BENCHMARK(BM_EinCommitOhneProgramm)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Opening a data folder of the given size after a session that did not end
// cleanly (range(1) = 1: the quick check of every page runs) and after a clean
// one.
static void BM_OeffnenNachAbsturz(benchmark::State &state)
{
    const int mitglieder = int(state.range(0));
    const bool unsauber = state.range(1) != 0;
    QTemporaryDir dir;
    const QString ordner = dir.filePath(QStringLiteral("Daten"));
    if (!bench::createBenchDataFolder(ordner, mitglieder, 2026)) {
        state.SkipWithError("Datenordner nicht angelegt");
        return;
    }
    const QString marke = QDir(ordner).filePath(QString::fromLatin1(store::Database::OpenMarkName));
    for (auto _ : state) {
        state.PauseTiming();
        // The open mark is rewritten, untimed, before every open, so each timed open in this case
        // sees an unclean end.
        if (unsauber) {
            QFile f(marke);
            f.open(QIODevice::WriteOnly);
        }
        state.ResumeTiming();
        store::Database db;
        // A folder reported as damaged also counts as a failed open.
        if (!db.open(ordner) || db.damaged())
            state.SkipWithError("Öffnen gescheitert");
    }
    state.SetLabel(std::to_string(mitglieder) + (unsauber ? " Mitglieder, nach Absturz" : " Mitglieder, sauber"));
}
// Each size is measured after both a clean end and an unclean one.
BENCHMARK(BM_OeffnenNachAbsturz)
    ->Args({3000, 0})
    ->Args({3000, 1})
    ->Args({30000, 0})
    ->Args({30000, 1})
    ->Unit(benchmark::kMillisecond);

ZELO_BENCHMARK_MAIN()
