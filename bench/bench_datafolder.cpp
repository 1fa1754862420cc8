#include "gen/BenchData.h"
#include "gen/BenchMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zelo;

// A new, empty data folder: every table and the delivered rows.
static void BM_CreateEmpty(benchmark::State &state)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        store::Database db;
        const auto r = db.create(dir.filePath(QStringLiteral("Daten")));
        if (!r)
            state.SkipWithError(qPrintable(r.message));
    }
}
BENCHMARK(BM_CreateEmpty)->Unit(benchmark::kMillisecond);

// Creating a new data folder and filling it with an association of the size.
static void BM_CreateAndFill(benchmark::State &state)
{
    const int members = int(state.range(0));
    for (auto _ : state) {
        QTemporaryDir dir;
        const auto r = bench::createBenchDataFolder(dir.filePath(QStringLiteral("Daten")), members, 2026);
        if (!r)
            state.SkipWithError(qPrintable(r.message));
    }
    state.SetLabel(std::to_string(members) + " Mitglieder");
}
BENCHMARK(BM_CreateAndFill)->Arg(300)->Arg(3000)->Arg(30000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Opening an existing data folder and reading the person count, as start-up does.
static void BM_Open(benchmark::State &state)
{
    const int members = int(state.range(0));
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Daten"));
    if (!bench::createBenchDataFolder(data, members, 2026)) {
        state.SkipWithError("Datenordner nicht angelegt");
        return;
    }
    for (auto _ : state) {
        store::Database db;
        const auto r = db.open(data);
        benchmark::DoNotOptimize(db.readCount(QStringLiteral("PERSON")).value);
        if (!r)
            state.SkipWithError(qPrintable(r.message));
    }
    state.SetLabel(std::to_string(members) + " Mitglieder");
}
BENCHMARK(BM_Open)->Arg(300)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

ZELO_BENCHMARK_MAIN()
