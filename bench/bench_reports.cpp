/*
 * Benchmarks the report engine on a generated member list. memberList builds a Report with page,
 * column and group bands plus carry-over bands. BM_LayoutMemberList times layoutReport on that
 * report, while BM_PdfMemberList times only exportPdf of a layout made beforehand. main puts Qt on
 * the offscreen platform, creates the QGuiApplication that rendering needs and then hands control
 * to Google Benchmark.
 */
#include "reports/Layout.h"
#include "reports/Render.h"
#include "reports/StandardBands.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zelo;
using namespace zelo::reports;

namespace {

// A member list as the lists print it: grouped by colony with group sums,
// carry-over at the page breaks, page numbers "n von m".
Report memberList(int members)
{
    Report r;
    r.title = QStringLiteral("Mitgliederliste");
    addPageHeader(r, continuedTitle(r.title));
    addColumnHeader(r, {{QStringLiteral("Name, Vorname"), 0, 70},
                        {QStringLiteral("Anschrift"), 70, 75},
                        {QStringLiteral("Beitrag"), 145, 30, Qt::AlignRight}});
    addPageFooter(r, QStringLiteral("Kleingartenverein"));
    // The colony number is i / 150, so every 150 rows form one group: 300 members give colonies 0
    // and 1. Contributions run from 4500 to 5199 cents and repeat every 700 rows.
    for (int i = 0; i < members; ++i)
        r.rows.push_back({{QStringLiteral("Kolonie"), i / 150},
                          {QStringLiteral("Name"), QStringLiteral("Mustermann %1, Max").arg(i)},
                          {QStringLiteral("Anschrift"), QStringLiteral("Gartenweg %1, 12345 Berlin").arg(i % 300)},
                          {QStringLiteral("Beitrag"), store::Currency::fromCents(4500 + i % 700).toVariant()}});
    r.addSum(QStringLiteral("Beitrag"), QStringLiteral("Beitrag"));
    Group &g = r.addGroup([](const Row &row) { return row.value(QStringLiteral("Kolonie")); });
    g.header.height = 7;
    g.header.text(0, 0, [](const BandContext &c) { return QStringLiteral("Kolonie %1").arg(c.text("Kolonie")); })
        .bold();
    g.footer.height = 7;
    g.footer.text(145, 30, [](const BandContext &c) { return c.groupSum(QStringLiteral("Beitrag")).toText(true); })
        .right()
        .bold();
    Band &d = r.addDetail(5);
    d.text(0, 70, [](const BandContext &c) { return c.text(QStringLiteral("Name")); });
    d.text(70, 75, [](const BandContext &c) { return c.text(QStringLiteral("Anschrift")); });
    d.text(145, 30, [](const BandContext &c) { return c.amount(QStringLiteral("Beitrag")).toText(true); }).right();
    // The same two cells go into both carry bands, each showing the running Beitrag sum from c.sum
    // rather than the group sum.
    for (Band *b : {&r.carryFooter, &r.carryHeader}) {
        b->height = 6;
        b->text(0, 70, QStringLiteral("Übertrag")).italic();
        b->text(145, 30, [](const BandContext &c) { return c.sum(QStringLiteral("Beitrag")).toText(true); })
            .right()
            .italic();
    }
    return r;
}

} // namespace

// Laying out the pages (both passes) of a list of 300, 3,000 and 30,000 members.
static void BM_LayoutMemberList(benchmark::State &state)
{
    const Report r = memberList(int(state.range(0)));
    int pages = 0;
    // Only layoutReport is timed, because the report is built once before the loop; the page count
    // of the last pass becomes the label.
    for (auto _ : state)
        pages = layoutReport(r).pageCount();
    state.SetLabel(std::to_string(pages) + " Seiten");
}
BENCHMARK(BM_LayoutMemberList)->Arg(300)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

// Writing the laid-out list as PDF.
static void BM_PdfMemberList(benchmark::State &state)
{
    // The list is laid out once outside the loop, so only the PDF write is measured; each
    // iteration overwrites the same file in the temporary folder.
    const Layout l = layoutReport(memberList(int(state.range(0))));
    QTemporaryDir dir;
    for (auto _ : state)
        exportPdf(l, dir.filePath(QStringLiteral("liste.pdf")));
    state.SetLabel(std::to_string(l.pageCount()) + " Seiten");
}
BENCHMARK(BM_PdfMemberList)->Arg(300)->Arg(3000)->Arg(30000)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // This must run before the QGuiApplication is constructed, because the platform plugin is
    // chosen then; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
