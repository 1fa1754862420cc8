/*
 * Checks that a report built from bands and rows is laid out into pages and then drawn correctly
 * three ways: as page images at a chosen pixels-per-millimetre scale, as a PDF file, and through a
 * QPrinter with a page selection. Each test builds a Report, turns it into a Layout with
 * layoutReport, and passes that Layout to renderPage, exportPdf or printLayout. Pixel checks rely
 * on isInk and rightmostInk. PDF text checks go through the pdftotext helpers and skip when that
 * tool is absent.
 */
#include "reports/Render.h"
#include "reports/Layout.h"
#include "reports/StandardBands.h"
#include "reports/ui/Drucken.h"
#include "support/PdfText.h"
#include "support/QtPrint.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zelo;
using namespace zelo::reports;

namespace {

// The standard look over n rows "Zeile 1" ... with a long line of text below
// the header, so that scaling faults show in the pixels.
Report sampleReport(int rows)
{
    Report r;
    r.title = QStringLiteral("Beispiel");
    r.printDate = QDateTime(QDate(2025, 3, 5), QTime(9, 15));
    addPageHeader(r, continuedTitle(QStringLiteral("Beispielliste")));
    // The detail band below uses the same x and width pairs (0/120 and 120/55), so each amount
    // lines up under the right-aligned "Betrag" header.
    addColumnHeader(r, {{QStringLiteral("Text"), 0, 120}, {QStringLiteral("Betrag"), 120, 55, Qt::AlignRight}});
    addPageFooter(r, QStringLiteral("ZELO"));
    // Row i carries i*125 cents, so row 120 holds 15000 cents; the PDF test looks for that value
    // as "150,00".
    for (int i = 1; i <= rows; ++i)
        r.rows.push_back(
            {{"Text", QStringLiteral("Zeile %1").arg(i)}, {"Betrag", Currency::fromCents(i * 125).toVariant()}});
    Band &d = r.addDetail(5);
    d.text(0, 120, [](const BandContext &c) { return c.text("Text"); });
    d.text(120, 55, [](const BandContext &c) { return c.amount("Betrag").toText(true); }).right();
    return r;
}

// A grey value below 160 of 255 counts as ink, so white paper and faint light edge pixels count as
// blank.
bool isInk(QRgb p)
{
    return qGray(p) < 160;
}

// The right-most inked column of a strip of the image, -1 when it is blank.
int rightmostInk(const QImage &img, int top, int bottom, int left, int right)
{
    // Columns are scanned from right to left and each column from top to bottom, so the first
    // inked pixel found is in the right-most inked column. All bounds are inclusive.
    for (int x = right; x >= left; --x)
        for (int y = top; y <= bottom; ++y)
            if (isInk(img.pixel(x, y)))
                return x;
    return -1;
}

} // namespace

TEST(Render, PageIsDrawnToScaleInsideItsMargins)
{
    Report r = sampleReport(3);
    Band &wide = r.addDetail(6);
    // The extra band prints only for row 1, so page 0 holds exactly one line of M's for the width
    // measurement below.
    wide.printIf = [](const BandContext &c) { return c.rowNumber() == 1; };
    wide.text(0, 0, QStringLiteral("MMMMMMMMMMMMMMMMMMMM"), Font::normal(10));
    const Layout l = layoutReport(r);

    for (qreal dpmm : {4.0, 8.0}) {
        const QImage img = renderPage(l, 0, dpmm);
        // The page image is A4 in millimetres times the scale: 840×1188 pixels at 4 dpmm and
        // 1680×2376 at 8 dpmm.
        ASSERT_EQ(img.size(), QSize(qRound(210 * dpmm), qRound(297 * dpmm)));
        // Nothing in the left margin; the header rule (12 + 9 mm from the top) spans the body.
        for (int y = 0; y < img.height(); y += 3)
            for (int x = 0; x < int(19 * dpmm); ++x)
                ASSERT_FALSE(isInk(img.pixel(x, y))) << "ink in the margin at " << x << "," << y << " dpmm " << dpmm;
        // At 4 dpmm the rule is expected at pixel row 84, and at 8 dpmm at row 168.
        const int ruleY = qRound((12 + 9) * dpmm);
        EXPECT_TRUE(isInk(img.pixel(int(21 * dpmm), ruleY)));
        EXPECT_TRUE(isInk(img.pixel(int(194 * dpmm), ruleY)));
        // Ink at 194 mm but none at 197 mm means the rule stops before the right margin.
        EXPECT_FALSE(isInk(img.pixel(int(197 * dpmm), ruleY)));
    }

    // Text grows with the page: twice the scale, twice the width of the line of M's.
    const PlacedItem *wideText = nullptr;
    for (const PlacedItem &item : l.pages[0].items)
        if (item.text.startsWith("MMMM"))
            wideText = &item;
    ASSERT_NE(wideText, nullptr);
    // The result is the right-most inked pixel column minus the box's left edge in pixels. It is
    // the ink width measured from where the text box starts.
    auto inkWidth = [&](qreal dpmm) {
        const QImage img = renderPage(l, 0, dpmm);
        const QRectF r = wideText->rect;
        return rightmostInk(img, int(r.top() * dpmm), int(r.bottom() * dpmm), int(r.left() * dpmm),
                            int(r.right() * dpmm)) -
               r.left() * dpmm;
    };
    const qreal small = inkWidth(4.0);
    const qreal large = inkWidth(8.0);
    // At 4 dpmm, 55 mm is about 220 pixels. The lower bound of 40 also fails when no ink is found,
    // because then the result is -1 minus the left edge.
    ASSERT_GT(small, 40.0); // 20 M of 10 pt are about 55 mm
    // The 0.06 tolerance allows for rounding to whole pixels and for glyphs that do not scale
    // exactly linearly.
    EXPECT_NEAR(large / small, 2.0, 0.06);
}

TEST(Render, TooLongTextIsShortenedVisiblyInsteadOfRunningIntoTheNextColumn)
{
    Report r = sampleReport(0);
    r.summary.height = 6;
    r.summary.text(0, 30, QString(60, QLatin1Char('W')));
    const Layout l = layoutReport(r);
    const QImage img = renderPage(l, 0, 6.0);
    const PlacedBand &summary = *std::find_if(l.pages[0].bands.begin(), l.pages[0].bands.end(),
                                              [](const PlacedBand &b) { return b.kind == BandKind::Summary; });
    // At 6 dpmm this scans x from 120 to 720 pixels, which is 20 to 120 mm on the page, over the
    // height of the summary band.
    const int ink =
        rightmostInk(img, int(summary.top * 6), int((summary.top + summary.height) * 6), int(20 * 6), int(120 * 6));
    // The band's x 0 lies at 20 mm on the page. Ink past 40 mm (240 px) shows the text fills most
    // of its 30 mm box. Ink at or before 50 mm (300 px) shows it stops at the box's edge.
    EXPECT_GT(ink, (20 + 20) * 6);
    EXPECT_LE(ink, (20 + 30) * 6);
}

TEST(Pdf, WritesEveryPageWithItsTextsInOrder)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("liste.pdf");
    const Layout l = layoutReport(sampleReport(120));
    // With 120 rows the layout has to spill onto at least three pages.
    ASSERT_GE(l.pageCount(), 3);
    const store::Result r = exportPdf(l, file);
    ASSERT_TRUE(r) << r.message.toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");
    EXPECT_GT(f.size(), 1000);

    if (!test::havePdfToText())
        GTEST_SKIP() << "pdftotext fehlt (Paket poppler-utils)";
    const QString text = test::pdfText(file);
    // pdftotext ends each page with a form feed, so the count of '\f' equals the page count.
    EXPECT_EQ(text.count(QLatin1Char('\f')), l.pageCount());
    qsizetype at = 0;
    for (int i = 1; i <= 120; ++i) {
        // Each search starts where the last one matched, so rows must appear in order. The
        // trailing "\n" keeps "Zeile 1" from matching inside "Zeile 12".
        at = text.indexOf(QStringLiteral("Zeile %1\n").arg(i), at);
        ASSERT_GE(at, 0) << "Zeile " << i << " fehlt oder steht an falscher Stelle";
    }
    EXPECT_TRUE(text.contains(QStringLiteral("Beispielliste (Fortsetzung)")));
    // The footer of the last page reads "Seite N von N".
    EXPECT_TRUE(text.contains(QStringLiteral("Seite %1 von %1").arg(l.pageCount())));
    EXPECT_TRUE(text.contains(QStringLiteral("150,00")));
}

TEST(Pdf, RefusesAFolderThatDoesNotExistAndKeepsAnExistingFile)
{
    const Layout l = layoutReport(sampleReport(3));
    const store::Result missing = exportPdf(l, QStringLiteral("/nicht/vorhanden/liste.pdf"));
    EXPECT_FALSE(missing);
    EXPECT_TRUE(missing.message.startsWith("Die PDF-Datei kann nicht angelegt werden"))
        << missing.message.toStdString();

    QTemporaryDir dir;
    const QString file = dir.filePath("liste.pdf");
    ASSERT_TRUE(exportPdf(l, file));
    // Writing a longer report over the existing file has to succeed and leave a non-empty file.
    ASSERT_TRUE(exportPdf(layoutReport(sampleReport(200)), file));
    EXPECT_GT(QFile(file).size(), 0);
}

TEST(Print, PrinterGetsOnlyTheChosenPages)
{
    if (!test::havePdfToText())
        GTEST_SKIP() << "pdftotext fehlt (Paket poppler-utils)";
    const Layout l = layoutReport(sampleReport(200));
    const int n = l.pageCount();
    ASSERT_GE(n, 4);
    QStringList all;
    for (int p = 1; p <= n; ++p)
        all << QStringLiteral("Seite %1 von %2").arg(p).arg(n);
    struct Case
    {
        QPrinter::PrintRange range;
        int from, to, current;
        QStringList footers;
    };
    // Footers are 1-based. A range of 2..3 keeps pages 2 and 3. A range of n-1..n+5 runs past the
    // end and keeps only the last two pages. CurrentPage with index 2 prints page 3 alone.
    const std::vector<Case> cases = {
        {QPrinter::AllPages, 0, 0, 0, all},
        {QPrinter::PageRange, 2, 3, 0, all.mid(1, 2)},
        {QPrinter::PageRange, n - 1, n + 5, 0, all.mid(n - 2)},
        {QPrinter::CurrentPage, 0, 0, 2, all.mid(2, 1)},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        // Each case gets a fresh printer, so no range setting carries over from the case before.
        QPrinter printer(QPrinter::HighResolution);
        preparePrinter(printer, l);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("druck.pdf"));
        printer.setPrintRange(c.range);
        if (c.range == QPrinter::PageRange)
            printer.setFromTo(c.from, c.to);
        ASSERT_TRUE(printLayout(printer, l, c.current));
        QStringList footers;
        // Only the part from "Seite " onward is kept, because the footer line can carry other text
        // before it.
        for (const QString &line : test::pdfText(dir.filePath("druck.pdf")).split(QLatin1Char('\n')))
            if (line.contains(QStringLiteral("Seite ")))
                footers << line.mid(line.indexOf(QStringLiteral("Seite "))).trimmed();
        EXPECT_EQ(footers, c.footers) << "range " << int(c.range) << " from " << c.from;
    }
}
