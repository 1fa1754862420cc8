#include "gen/BenchData.h"

#include "shell/ui/TFMain.h"
#include "frame/ui/WidgetDialogs.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zelo;

namespace {

// The start-up questions are all answered on the first start, which the
// generator performs; a later start in the same year asks nothing.
class SilentDialogs : public frame::WidgetDialogs
{
public:
    Answer message(Kind, const QString &, Buttons buttons) override
    {
        return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    }
};

} // namespace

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
        SilentDialogs dialogs;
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

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
