#pragma once

#include "gen/BenchData.h"

#include "frame/AppContext.h"
#include "frame/ui/WidgetDialogs.h"

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <string>

namespace zelo::bench {

// Answers every message as a user in a hurry would: "Ja" to questions, OK to
// the rest, so that a screen under measurement never waits for a click.
class SilentDialogs : public frame::WidgetDialogs
{
public:
    Answer message(Kind, const QString &, Buttons buttons) override
    {
        return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    }
};

// A generated association of one size in a temporary data folder, opened, with
// a context for screens. Made once per size for all benchmarks of a program.
struct Verein
{
    QTemporaryDir dir;
    store::Database db;
    SilentDialogs dialogs;
    frame::NullProgress progress;
    std::unique_ptr<frame::AppContext> ctx;

    explicit Verein(int members)
    {
        const QString data = dir.filePath(QStringLiteral("Daten"));
        if (!createBenchDataFolder(data, members, QDate::currentDate().year()) || !db.open(data))
            return;
        ctx = std::make_unique<frame::AppContext>(db, dialogs, progress);
        ctx->folders.work = dir.path();
        ctx->folders.data = data;
    }
};

inline Verein &verein(int members)
{
    static std::map<int, std::unique_ptr<Verein>> vereine;
    auto &v = vereine[members];
    if (!v)
        v = std::make_unique<Verein>(members);
    return *v;
}

// The context of the association of the benchmark's size (state.range(0)),
// labelled with that size; null, and the benchmark skipped, when the data
// folder could not be made.
inline frame::AppContext *kontext(benchmark::State &state, const char *einheit)
{
    Verein &v = verein(int(state.range(0)));
    if (!v.ctx) {
        state.SkipWithError("Datenordner nicht angelegt");
        return nullptr;
    }
    state.SetLabel(std::to_string(state.range(0)) + ' ' + einheit);
    return v.ctx.get();
}

// A screen opened and shown on that association; null when skipped.
template <class Screen> std::unique_ptr<Screen> geoeffnet(benchmark::State &state, const char *einheit)
{
    frame::AppContext *ctx = kontext(state, einheit);
    if (!ctx)
        return {};
    auto screen = std::make_unique<Screen>(*ctx);
    screen->show();
    QApplication::processEvents();
    return screen;
}

} // namespace zelo::bench

// The main function of a benchmark program that opens screens: widgets drawn
// offscreen, so that it runs on a machine without a display.
#define ZELO_BENCHMARK_WIDGETS_MAIN()                                                                                  \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                                       \
        QApplication app(argc, argv);                                                                                  \
        benchmark::Initialize(&argc, argv);                                                                            \
        benchmark::RunSpecifiedBenchmarks();                                                                           \
        benchmark::Shutdown();                                                                                         \
        return 0;                                                                                                      \
    }
