#include "gen/BenchVerein.h"

#include "shell/ui/TFMain.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zelo;

// From opening the data folder to the main window with its menu, as the
// program starts every day: open, start-up sequence, main window shown.
static void BM_StartupToMainWindow(benchmark::State &state)
{
    const int members = int(state.range(0));
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Daten"));
    const int year = QDate::currentDate().year();
    if (!bench::createBenchDataFolder(data, members, year)) {
        state.SkipWithError("Datenordner nicht angelegt");
        return;
    }
    const QString cwd = QDir::currentPath();
    for (auto _ : state) {
        store::Database db;
        // The start-up questions are all answered on the first start, which
        // the generator performs; a later start in the same year asks nothing.
        bench::SilentDialogs dialogs;
        frame::NullProgress progress;
        frame::AppContext ctx(db, dialogs, progress);
        ctx.folders.work = dir.path();
        ctx.folders.data = data;
        ctx.folders.shared = dir.path();
        frame::TFMain main(ctx);
        main.show();
        main.FormShow();
        QApplication::processEvents();
        if (main.startergebnis().ende != frame::Startende::Abgeschlossen)
            state.SkipWithError("Start nicht abgeschlossen");
        main.close();
    }
    QDir::setCurrent(cwd);
    state.SetLabel(std::to_string(members) + " Mitglieder");
}
BENCHMARK(BM_StartupToMainWindow)->Arg(300)->Arg(30000)->Unit(benchmark::kMillisecond);

ZELO_BENCHMARK_WIDGETS_MAIN()
