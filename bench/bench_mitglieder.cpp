#include "gen/BenchVerein.h"

#include "master/Personen.h"
#include "master/ui/TFStammMitgliedPflegen.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <benchmark/benchmark.h>

using namespace zelo;

// Opening the member screen: every print mark reset in one statement, the
// tenant flags set, the whole person list read once, sorted, and the first
// person shown.
static void BM_MitgliederOeffnen(benchmark::State &state)
{
    frame::AppContext *ctx = bench::kontext(state, "Mitglieder");
    if (!ctx)
        return;
    for (auto _ : state) {
        master::TFStammMitgliedPflegen screen(*ctx);
        screen.show();
        QApplication::processEvents();
        screen.close();
    }
}
BENCHMARK(BM_MitgliederOeffnen)->Arg(300)->Arg(30000)->Unit(benchmark::kMillisecond);

// One step of the type-ahead search: the grid moves to the typed surname and
// the pages show that person.
static void BM_MitgliederSuchschritt(benchmark::State &state)
{
    auto geoeffneterSchirm = bench::geoeffnet<master::TFStammMitgliedPflegen>(state, "Mitglieder");
    if (!geoeffneterSchirm)
        return;
    master::TFStammMitgliedPflegen &screen = *geoeffneterSchirm;
    auto *suche = screen.findChild<QLineEdit *>(QStringLiteral("EditNameListe"));
    const QString texte[] = {QStringLiteral("Mü"), QStringLiteral("Sch"), QStringLiteral("B"), QStringLiteral("Wei")};
    int i = 0;
    for (auto _ : state) {
        const QString &text = texte[i++ % 4];
        suche->setText(text);
        emit suche->textEdited(text);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_MitgliederSuchschritt)->Arg(300)->Arg(30000)->Unit(benchmark::kMillisecond);

// One change of page, as a click on a tab does.
static void BM_MitgliederSeitenwechsel(benchmark::State &state)
{
    auto geoeffneterSchirm = bench::geoeffnet<master::TFStammMitgliedPflegen>(state, "Mitglieder");
    if (!geoeffneterSchirm)
        return;
    master::TFStammMitgliedPflegen &screen = *geoeffneterSchirm;
    auto *seiten = screen.findChild<QTabWidget *>(QStringLiteral("PageControl"));
    int i = 0;
    for (auto _ : state) {
        seiten->setCurrentIndex(++i % seiten->count());
        QApplication::processEvents();
    }
}
BENCHMARK(BM_MitgliederSeitenwechsel)->Arg(300)->Arg(30000)->Unit(benchmark::kMillisecond);

// Reading and ordering the person list alone, the part of opening that grows
// with the association.
static void BM_Personenliste(benchmark::State &state)
{
    frame::AppContext *ctx = bench::kontext(state, "Mitglieder");
    if (!ctx)
        return;
    for (auto _ : state) {
        master::Personenliste liste;
        liste.setzen(master::Personen_lesen(ctx->db, master::Personenauswahl::Alle).value);
        benchmark::DoNotOptimize(liste.anzahl());
    }
}
BENCHMARK(BM_Personenliste)->Arg(30000)->Unit(benchmark::kMillisecond);

ZELO_BENCHMARK_WIDGETS_MAIN()
