#include "gen/BenchMain.h"
#include "frame/Protokoll.h"
#include "store/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zelo;

namespace {

// A protocol line as a batch run writes one per failing person.
QString line(int i)
{
    return QStringLiteral("Fehler: %1:Mustermann,Max").arg(i);
}

} // namespace

// Lines written by a run inside its transaction (state.range(1) = 1) or each
// committed on its own (0).
static void BM_ProtokollSchreiben(benchmark::State &state)
{
    const int lines = int(state.range(0));
    const bool inTransaction = state.range(1) != 0;
    QTemporaryDir dir;
    store::Database db;
    if (!db.create(dir.filePath(QStringLiteral("Daten")))) {
        state.SkipWithError("Datenordner nicht angelegt");
        return;
    }
    for (auto _ : state) {
        frame::Protokoll_loeschen(db);
        frame::Protokoll protokoll(db);
        store::TransactionGuard guard(db);
        if (!inTransaction)
            guard.commit();
        for (int i = 0; i < lines; ++i)
            protokoll.schreiben(line(i));
        if (inTransaction)
            guard.commit();
    }
    state.SetLabel(std::to_string(lines) + (inTransaction ? " Zeilen in einer Transaktion" : " Zeilen einzeln"));
}
BENCHMARK(BM_ProtokollSchreiben)->Args({30000, 1})->Args({30000, 0})->Iterations(1)->Unit(benchmark::kMillisecond);

ZELO_BENCHMARK_MAIN()
