/*
 * Measures how long one PDF of n meter bill letters takes through the report engine, against
 * painting the same pages directly with QPdfWriter and QPainter. briefe builds synthetic letters
 * whose amounts are derived from each other, and vorgaben and verein add fixed settings and
 * association data. report passes all three through TFAbWasserAbDruckForm::rows and build.
 * BM_BriefeEngine times row building, layout and PDF export separately and reports each as a
 * counter. BM_BriefeDirekt rebuilds the letters and paints them with direktMalen. main selects the
 * offscreen platform before the QGuiApplication exists, so fonts and painting work without a
 * display.
 */
#include "billing/TFAbWasserAbDruckForm.h"
#include "reports/Layout.h"
#include "reports/Render.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zelo;
using namespace zelo::billing;
using store::Currency;

// 3,000 meter bill letters into one PDF: through the report engine (rows,
// bands, layout in two passes, painting) against a bare program that paints
// the same texts of the same pages at fixed positions with QPdfWriter and
// QPainter. The difference is what the engine costs. The machine's load
// moves single runs a lot; compare medians:
//   bench_abrechnungsbriefe --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

namespace {

// Each letter gets numbers that depend on its index, so no two pages are identical. Every amount
// is computed from the fields set before it, the way a real bill chains them.
std::vector<Abrechnungsbrief> briefe(int n)
{
    std::vector<Abrechnungsbrief> liste;
    // Reserving n slots up front means the push_back calls below never reallocate the vector.
    liste.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        Abrechnungsbrief b;
        b.rnr = i + 1;
        b.jahr = 2026;
        b.rtyp = QStringLiteral("Std");
        b.rdatum = QStringLiteral("01.12.2026");
        b.bezeichnung = QStringLiteral("Wasserabrechnung 2026/%1/%1").arg(i + 1);
        // Odd indices get "Herrn" and even ones get "Frau", so both salutations appear on
        // alternating pages.
        b.anrede = i % 2 ? QStringLiteral("Herrn") : QStringLiteral("Frau");
        b.name = QStringLiteral("Mustermann%1").arg(i);
        b.vorname = QStringLiteral("Erika");
        // House numbers cycle from 1 to 300, so i = 300 gives "Gartenweg 1" again.
        b.strasse = QStringLiteral("Gartenweg %1").arg(i % 300 + 1);
        b.plz = QStringLiteral("12345");
        b.ort = QStringLiteral("Berlin");
        b.datumAlt = QStringLiteral("15.10.2025");
        b.datumNeu = QStringLiteral("15.10.2026");
        b.standAlt = 100 + i;
        // Consumption works out to 30 plus i mod 17, so it ranges from 30 to 46. For example, i =
        // 16 gives 162 - 116 = 46, and i = 17 gives 147 - 117 = 30.
        b.standNeu = 130 + i + i % 17;
        b.verbrauch = b.standNeu - b.standAlt;
        b.schwund = 300;
        b.anteilSchwund = 1.25;
        b.verbrSumme = b.verbrauch + b.anteilSchwund;
        b.prozentS = 7;
        b.preis = Currency::fromDouble(1.5);
        // Each money step is rounded to cents before the next one uses it. Tax is 7 percent of
        // net, and the advance is half of gross.
        b.nVerbrBetrag = Currency::fromDouble(1.5 * b.verbrSumme).roundedToCents();
        b.grund = Currency::fromDouble(12.5);
        b.nettoBetrag = b.nVerbrBetrag + b.grund;
        b.anteilSteuer = b.nettoBetrag.times(0.07).roundedToCents();
        b.bruttoBetrag = b.nettoBetrag + b.anteilSteuer;
        b.voraus = b.bruttoBetrag.times(0.5).roundedToCents();
        b.guthaben = Currency::fromDouble(40);
        b.textInd1 = QStringLiteral("Wegeumlage");
        b.betragInd1 = Currency::fromDouble(12.5);
        b.rBetrag = b.bruttoBetrag + b.voraus - b.guthaben + b.betragInd1;
        liste.push_back(std::move(b));
    }
    return liste;
}

// These settings are shared by every letter. The same values go into rows on every run.
Briefvorgaben vorgaben()
{
    Briefvorgaben v;
    v.verfahren = QStringLiteral("s");
    v.einheit = QStringLiteral("cbm");
    v.jahresrechnung = true;
    return v;
}

master::Vereinsdaten verein()
{
    master::Vereinsdaten v;
    v.name = QStringLiteral("KGV Sonnenschein e.V.");
    v.strasse = QStringLiteral("Vereinsweg 1");
    v.plz = QStringLiteral("10115");
    v.ort = QStringLiteral("Berlin");
    v.bankname = QStringLiteral("Gartenbank");
    v.iban = QStringLiteral("DE02120300000000202051");
    return v;
}

// The fixed creation time, instead of the current one, keeps the report's input the same for every
// run.
reports::Report report(int n)
{
    return TFAbWasserAbDruckForm::build(Zaehlerart::wasser(), TFAbWasserAbDruckForm::rows(briefe(n), vorgaben()),
                                        verein(), QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
}

QString betrag(Currency c)
{
    return c.toText(true) + QStringLiteral(" €");
}

QString menge(double x)
{
    // The locale is built once and reused for every call. It gives a decimal comma with two
    // places, so 31.25 becomes "31,25 cbm".
    static const QLocale de(QLocale::German, QLocale::Germany);
    return de.toString(x, 'f', 2) + QStringLiteral(" cbm");
}

// The bare program: the letter's texts, lines and marks at fixed positions
// (millimetres from the sheet's edge), the same fonts and the same pages.
void direktMalen(const std::vector<Abrechnungsbrief> &liste, const QString &datei)
{
    QPdfWriter writer(datei);
    writer.setPageLayout(reports::PageSetup::a4Portrait().pageLayout());
    QPainter p(&writer);
    // Device units per millimetre are dots per inch divided by 25.4. At 1200 dpi one millimetre is
    // about 47.2 units.
    const qreal mm = writer.resolution() / 25.4;
    // Turning hinting off keeps glyph metrics independent of the device grid.
    const auto schrift = [](qreal pt, bool fett = false) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(pt);
        f.setBold(fett);
        f.setHintingPreference(QFont::PreferNoHinting);
        return f;
    };
    const QFont normal = schrift(10), fett = schrift(10, true), klein = schrift(7), titel = schrift(14, true);
    // Every text goes into a 5 mm high box at (x, y) with width w, in millimetres. It is
    // vertically centred and either left or right aligned.
    const auto text = [&](qreal x, qreal y, qreal w, const QString &s, const QFont &f, bool rechts = false) {
        p.setFont(f);
        p.drawText(QRectF(x * mm, y * mm, w * mm, 5 * mm), (rechts ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                   s);
    };
    const auto linie = [&](qreal x1, qreal y1, qreal x2, qreal y2) {
        p.drawLine(QPointF(x1 * mm, y1 * mm), QPointF(x2 * mm, y2 * mm));
    };
    bool erste = true;
    for (const Abrechnungsbrief &b : liste) {
        // A QPdfWriter already starts on its first page. Calling newPage before the first letter
        // as well would leave a blank leading page.
        if (!erste)
            writer.newPage();
        erste = false;
        text(25, 15, 165, QStringLiteral("KGV Sonnenschein e.V."), titel);
        text(25, 22, 165, QStringLiteral("Vereinsweg 1, 10115 Berlin"), schrift(9));
        text(25, 58.4, 80, QStringLiteral("KGV Sonnenschein e.V. · Vereinsweg 1 · 10115 Berlin"), klein);
        linie(25, 62.4, 105, 62.4);
        text(25, 63.7, 80, b.anrede, normal);
        text(25, 68.7, 80, b.vorname + QLatin1Char(' ') + b.name, normal);
        text(25, 73.7, 80, b.strasse, normal);
        text(25, 78.7, 80, b.plz + QLatin1Char(' ') + b.ort, fett);
        text(125, 50, 20, QStringLiteral("Datum:"), normal);
        text(145, 50, 40, b.rdatum, normal);
        text(125, 55, 20, QStringLiteral("Rechnung:"), normal);
        text(145, 55, 40, QString::number(b.rnr), normal);
        text(25, 98.5, 165, QStringLiteral("Abrechnung"), schrift(12, true));
        text(25, 104.5, 165, b.bezeichnung, fett);
        for (const qreal marke : {105.0, 148.5, 210.0})
            linie(4, marke, 8, marke);
        qreal y = 119;
        // Each call writes one table row in three columns (label, middle text, right-aligned
        // value) and moves y down 5 mm. The following rows, rules and closing all depend on this
        // running y.
        const auto zeile = [&](const QString &l, const QString &m, const QString &w, const QFont &f) {
            text(25, y, 72, l, f);
            text(97, y, 53, m, f);
            text(150, y, 40, w, f, true);
            y += 5;
        };
        zeile(QStringLiteral("Zählerstand: "), QStringLiteral("vom ") + b.datumAlt, menge(b.standAlt), normal);
        zeile(QString(), QStringLiteral("vom ") + b.datumNeu, menge(b.standNeu), normal);
        zeile(QStringLiteral("Verbrauch: "), QString(), menge(b.verbrauch), normal);
        zeile(QStringLiteral("Anteil am Schwund: "), QStringLiteral("von ") + menge(b.schwund) + " (gesamt)",
              menge(b.anteilSchwund), normal);
        zeile(QStringLiteral("Verbrauch (Summe):"), QString(), menge(b.verbrSumme), normal);
        // A 3 mm gap separates the quantity block from the money block.
        y += 3;
        zeile(QStringLiteral("Verbrauchsbetrag Netto"), QStringLiteral("(1,5000 € / cbm)"), betrag(b.nVerbrBetrag),
              normal);
        zeile(QStringLiteral("Grundbetrag Netto"), QString(), betrag(b.grund), normal);
        // The rule sits 0.2 mm below the current y, just above the row written next, and spans
        // only the value column.
        linie(155, y + 0.2, 190, y + 0.2);
        zeile(QStringLiteral("Betrag Netto"), QString(), betrag(b.nettoBetrag), normal);
        zeile(QStringLiteral("Umsatzsteuer"), QStringLiteral("7,00 %"), betrag(b.anteilSteuer), normal);
        zeile(QStringLiteral("Betrag Brutto"), QString(), betrag(b.bruttoBetrag), fett);
        y += 3;
        zeile(b.textInd1, QString(), betrag(b.betragInd1), normal);
        zeile(QStringLiteral("Guthaben Vorjahr"), QString(), QStringLiteral("-") + betrag(b.guthaben), normal);
        zeile(QStringLiteral("Vorauszahlung 2026"), QString(), betrag(b.voraus), normal);
        linie(155, y + 0.2, 190, y + 0.2);
        zeile(QStringLiteral("Rechnungsbetrag"), QString(), betrag(b.rBetrag), fett);
        // The closing follows wherever the table ended, so it moves if rows are added.
        text(25, y + 8, 165, QStringLiteral("Mit freundlichen Grüßen"), normal);
        text(25, y + 14, 165, QStringLiteral("KGV Sonnenschein e.V."), normal);
        // The footer stays at 281 mm whatever the table's length.
        linie(25, 281, 190, 281);
        text(25, 281.5, 165, QStringLiteral("Gartenbank  ·  IBAN DE02 1203 0000 0000 2020 51"), schrift(7.5));
    }
}

} // namespace

// The whole way through the engine: rows, layout (two passes) and PDF, with
// the stages reported as counters in milliseconds.
static void BM_BriefeEngine(benchmark::State &state)
{
    const int n = int(state.range(0));
    QTemporaryDir dir;
    double zeilen = 0, layout = 0, pdf = 0;
    int seiten = 0;
    for (auto _ : state) {
        // One timer is restarted between stages. Each sum therefore holds only its own stage's
        // time, converted from nanoseconds to milliseconds.
        QElapsedTimer t;
        t.start();
        // This stage includes building the letters themselves, just as BM_BriefeDirekt does inside
        // its loop.
        const reports::Report r = report(n);
        zeilen += t.nsecsElapsed() / 1e6;
        t.restart();
        const reports::Layout l = reports::layoutReport(r);
        layout += t.nsecsElapsed() / 1e6;
        t.restart();
        if (!reports::exportPdf(l, dir.filePath(QStringLiteral("briefe.pdf"))))
            state.SkipWithError("PDF nicht geschrieben");
        pdf += t.nsecsElapsed() / 1e6;
        // Only the last run's page count is kept, for the label.
        seiten = l.pageCount();
    }
    // Dividing the sums by the iteration count gives the mean milliseconds per stage.
    const double it = double(state.iterations());
    state.counters["zeilen_ms"] = zeilen / it;
    state.counters["layout_ms"] = layout / it;
    state.counters["pdf_ms"] = pdf / it;
    // The size is that of the last PDF written. The temporary folder lives across all iterations.
    state.counters["bytes"] = double(QFile(dir.filePath(QStringLiteral("briefe.pdf"))).size());
    state.SetLabel(std::to_string(seiten) + " Seiten");
}
// Cases run with 300 and 3000 letters, one iteration each. Repetitions for medians come from the
// command line.
BENCHMARK(BM_BriefeEngine)->Arg(300)->Arg(3000)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_BriefeDirekt(benchmark::State &state)
{
    const int n = int(state.range(0));
    QTemporaryDir dir;
    for (auto _ : state) {
        const std::vector<Abrechnungsbrief> liste = briefe(n);
        direktMalen(liste, dir.filePath(QStringLiteral("direkt.pdf")));
    }
    state.counters["bytes"] = double(QFile(dir.filePath(QStringLiteral("direkt.pdf"))).size());
    // direktMalen paints exactly one page per letter, so n is the page count.
    state.SetLabel(std::to_string(n) + " Seiten");
}
BENCHMARK(BM_BriefeDirekt)->Arg(300)->Arg(3000)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The platform has to be chosen before the QGuiApplication is constructed. The offscreen
    // platform lets painting run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The benchmark library parses argc and argv only after Qt has consumed the options it
    // recognises.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
