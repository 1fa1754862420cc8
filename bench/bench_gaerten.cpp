#include "gen/BenchVerein.h"

#include "master/Garten.h"
#include "master/ui/TFStammGartenPflegen.h"

#include <QKeyEvent>

using namespace zelo;

// Opening the garden screen: the display-mode question, the whole garden list
// read once in key order, and the first garden shown with its tenant.
static void BM_GaertenOeffnen(benchmark::State &state)
{
    frame::AppContext *ctx = bench::kontext(state, "Gärten");
    if (!ctx)
        return;
    for (auto _ : state) {
        master::TFStammGartenPflegen screen(*ctx);
        screen.show();
        QApplication::processEvents();
        screen.close();
    }
}
BENCHMARK(BM_GaertenOeffnen)->Arg(300)->Arg(30000)->Unit(benchmark::kMillisecond);

// One step down the grid with the arrow key: the next garden is read and its
// fields, tenant and colony are shown.
static void BM_GaertenZeilenschritt(benchmark::State &state)
{
    auto geoeffneterSchirm = bench::geoeffnet<master::TFStammGartenPflegen>(state, "Gärten");
    if (!geoeffneterSchirm)
        return;
    master::TFStammGartenPflegen &screen = *geoeffneterSchirm;
    screen.grid()->setFocus();
    const int letzte = screen.grid()->model()->rowCount() - 1;
    for (auto _ : state) {
        if (screen.grid()->aktuelleZeile() >= letzte)
            screen.grid()->setAktuelleZeile(0);
        QKeyEvent runter(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(screen.grid(), &runter);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_GaertenZeilenschritt)->Arg(300)->Arg(30000)->Unit(benchmark::kMillisecond);

// A jump far into the list, as choosing a garden in the overview does, and a
// page down in the grid.
static void BM_GaertenSprung(benchmark::State &state)
{
    auto geoeffneterSchirm = bench::geoeffnet<master::TFStammGartenPflegen>(state, "Gärten");
    if (!geoeffneterSchirm)
        return;
    master::TFStammGartenPflegen &screen = *geoeffneterSchirm;
    const int n = screen.grid()->model()->rowCount();
    int i = 0;
    for (auto _ : state) {
        i = (i + 7919) % n;
        screen.grid()->setAktuelleZeile(i);
        QKeyEvent seite(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QApplication::sendEvent(screen.grid(), &seite);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_GaertenSprung)->Arg(300)->Arg(30000)->Unit(benchmark::kMillisecond);

ZELO_BENCHMARK_WIDGETS_MAIN()
