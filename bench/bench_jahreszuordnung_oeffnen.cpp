/*
 * Times the yearly billing screens on the shared association from bench::verein. It measures
 * opening the insurance assignment screen at two sizes, stepping one row down its member grid, and
 * opening the community-work screen. The opening benchmarks create, show, process events for and
 * close a fresh screen in each iteration. The row step keeps one open screen and sends Down key
 * events straight to its grid.
 */
#include "gen/BenchVerein.h"

#include "billing/ui/Mitgliedergitter.h"
#include "billing/ui/TFAbJahresArbeit.h"
#include "billing/ui/TFAbJahresVersicherung.h"

#include <QKeyEvent>

using namespace zelo;

// Opening the insurance assignment screen: every member read once in name
// order with the gardens, and the first member's insurances shown.
static void BM_JahresVersicherungOeffnen(benchmark::State &state)
{
    bench::Verein &v = bench::verein(int(state.range(0)));
    // A null context means the data folder for this size could not be built.
    if (!v.ctx) {
        state.SkipWithError("Datenordner nicht angelegt");
        return;
    }
    for (auto _ : state) {
        billing::TFAbJahresVersicherung screen(*v.ctx);
        screen.show();
        QApplication::processEvents();
        screen.close();
    }
    state.SetLabel(std::to_string(state.range(0)) + " Mitglieder");
}
BENCHMARK(BM_JahresVersicherungOeffnen)->Arg(300)->Arg(30000)->Unit(benchmark::kMillisecond);

// One step down the member list: the next member's insurances are read and shown.
static void BM_JahresVersicherungZeilenschritt(benchmark::State &state)
{
    bench::Verein &v = bench::verein(int(state.range(0)));
    if (!v.ctx) {
        state.SkipWithError("Datenordner nicht angelegt");
        return;
    }
    billing::TFAbJahresVersicherung screen(*v.ctx);
    screen.show();
    QApplication::processEvents();
    frame::Listenansicht *gitter = screen.personen()->gitter();
    gitter->setFocus();
    const int letzte = gitter->model()->rowCount() - 1;
    for (auto _ : state) {
        // At the last row the grid wraps to the first, so every Down press is a real move; with
        // 30,000 rows the wrap happens at row 29,999.
        if (gitter->aktuelleZeile() >= letzte)
            gitter->setAktuelleZeile(0);
        QKeyEvent runter(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        // No processEvents follows, so only the work done while the key event is handled counts
        // toward the step.
        QApplication::sendEvent(gitter, &runter);
    }
    state.SetLabel(std::to_string(state.range(0)) + " Mitglieder");
}
BENCHMARK(BM_JahresVersicherungZeilenschritt)->Arg(30000)->Unit(benchmark::kMicrosecond);

// Opening the community-work screen at the same size.
static void BM_JahresArbeitOeffnen(benchmark::State &state)
{
    bench::Verein &v = bench::verein(int(state.range(0)));
    if (!v.ctx) {
        state.SkipWithError("Datenordner nicht angelegt");
        return;
    }
    for (auto _ : state) {
        billing::TFAbJahresArbeit screen(*v.ctx);
        screen.show();
        QApplication::processEvents();
        screen.close();
    }
    state.SetLabel(std::to_string(state.range(0)) + " Mitglieder");
}
BENCHMARK(BM_JahresArbeitOeffnen)->Arg(30000)->Unit(benchmark::kMillisecond);

ZELO_BENCHMARK_WIDGETS_MAIN()
