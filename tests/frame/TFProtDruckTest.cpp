/*
 * Tests the printed protocol: TFProtDruck::create builds a report from PROTOKOLL, and layoutReport
 * splits it into A4 portrait pages. The tests check the title, print date, page numbers, row order
 * and the empty case. protocolLine makes rows with padded columns, indents and empty lines, and
 * writeProtocol replaces the table's contents with them in one transaction. The PDF tests export
 * directly or save through the preview and read the text back with pdftotext, skipping when that
 * tool is missing. The last test drops the table to check the read error.
 */
#include "frame/TFProtDruck.h"
#include "frame/Protokoll.h"
#include "frame/ui/TFProtDruckPreview.h"
#include "reports/Layout.h"
#include "reports/Render.h"
#include "reports/ui/ReportPreview.h"
#include "support/PdfText.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>
#include <numeric>

using namespace zelo;
using frame::TFProtDruck;

namespace {

// "Zeile 007: ..." lines as the maintenance runs write them: fixed columns
// made of blanks, some lines indented, now and then an empty line.
QString protocolLine(int i)
{
    // Every 50th line is empty, to test blank lines.
    if (i % 50 == 0)
        return QString();
    // The number is zero-padded to three digits, so 7 becomes "Zeile 007".
    QString name = QStringLiteral("Zeile %1: Prüfung Datei").arg(i, 3, 10, QLatin1Char('0'));
    // Every 7th line is indented by two blanks. The name is padded to 50 characters, so "OK"
    // always starts in the same column.
    return (i % 7 == 0 ? QStringLiteral("  ") : QString()) + name.leftJustified(50) + QStringLiteral("OK");
}

void writeProtocol(store::Database &db, int lines)
{
    store::TransactionGuard guard(db);
    frame::Protokoll p(db);
    ASSERT_TRUE(p.loeschen());
    for (int i = 1; i <= lines; ++i)
        ASSERT_TRUE(p.schreiben(protocolLine(i)));
    // Without this commit the deleted and written lines would not be kept.
    ASSERT_TRUE(guard.commit());
}

reports::Layout protocolLayout(test::TestDatabase &t)
{
    reports::Report report;
    const store::Result r = TFProtDruck::create(t.context(), report);
    // EXPECT rather than ASSERT because the helper returns a value. The layout is still built on
    // failure.
    EXPECT_TRUE(r) << r.message.toStdString();
    return reports::layoutReport(report);
}

} // namespace

TEST(TFProtDruck, ListsEveryLineInOrderUnderTitleDateAndPageNumbers)
{
    test::TestDatabase t;
    t.setToday(QDate(2025, 3, 5));
    writeProtocol(t.db(), 300);
    const reports::Layout l = protocolLayout(t);

    EXPECT_EQ(l.page.orientation, QPageLayout::Portrait);
    EXPECT_EQ(l.page.size, QPageSize::A4);
    ASSERT_GT(l.pageCount(), 1);
    std::vector<int> rows;
    for (const reports::Page &p : l.pages) {
        rows.insert(rows.end(), p.rows.begin(), p.rows.end());
        const QStringList texts = p.texts();
        ASSERT_GE(texts.size(), 3);
        // The first page has the plain title, and every later page says it continues.
        EXPECT_EQ(texts[0], p.number == 1 ? "Protokoll" : "Protokoll (Fortsetzung)");
        // The date comes from the fixed today.
        EXPECT_EQ(texts[1], "gedruckt am 05.03.2025, 10:00 Uhr");
        EXPECT_EQ(texts.last(), QStringLiteral("Seite %1 von %2").arg(p.number).arg(l.pageCount()));
    }
    // The rows 0 to 299 appear once each, in order, across all pages.
    std::vector<int> expected(300);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(rows, expected);

    // The detail texts are the protocol lines as written, blanks included.
    const QStringList page1 = l.pages[0].texts();
    EXPECT_EQ(page1[2], protocolLine(1));
    EXPECT_EQ(page1[8], protocolLine(7));
    EXPECT_TRUE(protocolLine(7).startsWith("  Zeile 007"));
}

TEST(TFProtDruck, EmptyProtocolSaysSoOnItsOnePage)
{
    test::TestDatabase t;
    writeProtocol(t.db(), 0);
    const reports::Layout l = protocolLayout(t);
    ASSERT_EQ(l.pageCount(), 1);
    EXPECT_TRUE(l.pages[0].texts().contains("Das Protokoll enthält keine Einträge."));
}

TEST(TFProtDruck, FullLengthLinesPrintWhole)
{
    if (!test::havePdfToText())
        GTEST_SKIP() << "pdftotext fehlt (Paket poppler-utils)";
    test::TestDatabase t;
    // 100 characters: a non-ASCII first letter, 98 wide letters and a final Z, so any clipping at
    // either end would show.
    const QString longest = QStringLiteral("Ä") + QString(98, QLatin1Char('W')) + QStringLiteral("Z");
    ASSERT_EQ(longest.size(), frame::Protokoll::TextLength);
    ASSERT_TRUE(frame::Protokoll_schreiben(t.db(), longest));
    const QString file = t.workFolder() + "/lang.pdf";
    ASSERT_TRUE(reports::exportPdf(protocolLayout(t), file));
    // The whole line followed by a line break means nothing was cut or wrapped.
    EXPECT_TRUE(test::pdfText(file).contains(longest + "\n"));
}

TEST(TFProtDruck, PreviewOnScreenSavesAPdfWithTheLinesInOrderAcrossPages)
{
    test::TestDatabase t;
    writeProtocol(t.db(), 300);
    const QString file = t.workFolder() + "/Protokoll.pdf";
    int pages = 0;
    // Stands in for the preview's exec. It goes to the last page and saves a PDF, whose file
    // prompt is answered by expectFile.
    t.dialogs().expectDialog("ReportPreview", [&](QDialog &d) {
        auto &preview = static_cast<reports::ReportPreview &>(d);
        preview.show();
        pages = preview.layout().pageCount();
        EXPECT_EQ(preview.findChild<QLabel *>("LabelSeitenzahl")->text(), QStringLiteral("von %1").arg(pages));
        preview.findChild<QToolButton *>("ButtonLetzteSeite")->click();
        EXPECT_EQ(preview.currentPage(), pages - 1);
        preview.findChild<QToolButton *>("ButtonPdf")->click();
        return int(QDialog::Rejected);
    });
    t.dialogs().expectFile(file);
    frame::showTFProtDruck(t.context(), nullptr);
    ASSERT_TRUE(t.dialogs().allAnswered());
    ASSERT_GT(pages, 1);
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_GT(QFile(file).size(), 1000);

    if (!test::havePdfToText())
        GTEST_SKIP() << "pdftotext fehlt (Paket poppler-utils)";
    const QString text = test::pdfText(file);
    // pdftotext ends each page with a form feed, so the count equals the number of pages.
    EXPECT_EQ(text.count(QLatin1Char('\f')), pages);
    qsizetype at = 0;
    for (int i = 1; i <= 300; ++i) {
        if (protocolLine(i).isEmpty())
            continue;
        // Each search starts at the previous hit, so a line found before its predecessor counts as
        // missing.
        at = text.indexOf(QStringLiteral("Zeile %1:").arg(i, 3, 10, QLatin1Char('0')), at);
        ASSERT_GE(at, 0) << "Zeile " << i << " fehlt oder steht nicht nach der vorigen";
    }
    EXPECT_TRUE(text.contains(QStringLiteral("Seite %1 von %1").arg(pages)));
}

TEST(TFProtDruck, UnreadableProtocolIsReportedAndNothingShown)
{
    test::TestDatabase t;
    ASSERT_TRUE(t.db().exec("DROP TABLE PROTOKOLL"));
    t.dialogs().expectError("Das Protokoll kann nicht gelesen werden.");
    // Only the scripted error may appear. A preview would find no answer scripted.
    frame::showTFProtDruck(t.context(), nullptr);
}
