#include "reports/Layout.h"
#include "reports/StandardBands.h"
#include "support/QtPrint.h"

#include <gtest/gtest.h>
#include <numeric>

using namespace zelo;
using namespace zelo::reports;

namespace {

// A list whose numbers are easy to follow: A4 portrait with 10 mm top and
// bottom margins leaves 277 mm; page header 12, column header 5 and page
// footer 10 leave 250 mm for the body, that is 50 detail rows of 5 mm.
// Row i (from 0) reads "Zeile i+1" and carries an amount of i+1 euros.
Report listReport(int rowCount)
{
    Report r;
    r.title = QStringLiteral("Liste");
    r.page.margins = QMarginsF(20, 10, 15, 10);
    r.printDate = QDateTime(QDate(2025, 3, 5), QTime(14, 32));
    for (int i = 0; i < rowCount; ++i)
        r.rows.push_back({{QStringLiteral("Nr"), i + 1},
                          {QStringLiteral("Text"), QStringLiteral("Zeile %1").arg(i + 1)},
                          {QStringLiteral("Betrag"), Currency::fromCents((i + 1) * 100).toVariant()}});
    r.pageHeader.height = 12;
    r.pageHeader.text(0, 100, QStringLiteral("Liste"));
    r.pageHeader.text(100, 0, printDateText).right();
    r.columnHeader.height = 5;
    r.columnHeader.text(0, 100, QStringLiteral("Text"));
    r.columnHeader.text(100, 0, QStringLiteral("Betrag")).right();
    Band &detail = r.addDetail(5);
    // The amount is added before the text on purpose: reading order follows the page, not the definition.
    detail.text(100, 0, [](const BandContext &c) { return c.amount(QStringLiteral("Betrag")).toText(true); }).right();
    detail.text(0, 100, [](const BandContext &c) { return c.text(QStringLiteral("Text")); });
    r.pageFooter.height = 10;
    r.pageFooter.text(0, 0, pageText).right();
    r.addSum(QStringLiteral("Betrag"), QStringLiteral("Betrag"));
    return r;
}

std::vector<int> firstRows(const Layout &l)
{
    std::vector<int> first;
    for (const Page &p : l.pages)
        first.push_back(p.rows.empty() ? -1 : p.rows.front());
    return first;
}

std::vector<int> allRows(const Layout &l)
{
    std::vector<int> rows;
    for (const Page &p : l.pages)
        rows.insert(rows.end(), p.rows.begin(), p.rows.end());
    return rows;
}

std::vector<int> bandCounts(const Layout &l, BandKind kind)
{
    std::vector<int> counts;
    for (const Page &p : l.pages)
        counts.push_back(p.countBands(kind));
    return counts;
}

Currency euros(int n)
{
    return Currency::fromCents(qint64(n) * 100);
}

// The sum 1 + 2 + ... + n in euros, the amounts of rows 0 .. n-1.
Currency firstAmounts(int n)
{
    return euros(n * (n + 1) / 2);
}

void addCarryOver(Report &r)
{
    auto carried = [](const BandContext &c) { return c.sum(QStringLiteral("Betrag")).toText(true); };
    r.carryFooter.height = 6;
    r.carryFooter.text(0, 100, QStringLiteral("Übertrag"));
    r.carryFooter.text(100, 0, carried).right();
    r.carryHeader.height = 6;
    r.carryHeader.text(0, 100, QStringLiteral("Übertrag"));
    r.carryHeader.text(100, 0, carried).right();
}

} // namespace

struct PageBreakCase
{
    int rows;
    qreal titleHeight;
    std::vector<int> firstRows;
};

void PrintTo(const PageBreakCase &c, std::ostream *os)
{
    *os << c.rows << " Zeilen, Titel " << c.titleHeight << " mm";
}

class DetailPageBreaks : public ::testing::TestWithParam<PageBreakCase>
{
};

TEST_P(DetailPageBreaks, RowsFillPagesInOrderUnderRepeatedHeaders)
{
    const PageBreakCase &c = GetParam();
    Report r = listReport(c.rows);
    if (c.titleHeight > 0) {
        r.titleBand.height = c.titleHeight;
        r.titleBand.text(0, 0, QStringLiteral("Titel"));
    }
    const Layout l = layoutReport(r);

    EXPECT_EQ(firstRows(l), c.firstRows);
    std::vector<int> expected(c.rows);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(allRows(l), expected);
    const std::vector<int> once(l.pageCount(), 1);
    EXPECT_EQ(bandCounts(l, BandKind::PageHeader), once);
    EXPECT_EQ(bandCounts(l, BandKind::ColumnHeader), once);
    EXPECT_EQ(bandCounts(l, BandKind::PageFooter), once);
    std::vector<int> titles(l.pageCount(), 0);
    titles[0] = c.titleHeight > 0 ? 1 : 0;
    EXPECT_EQ(bandCounts(l, BandKind::Title), titles);
    const QString lastFooter = QStringLiteral("Seite %1 von %1").arg(l.pageCount());
    EXPECT_EQ(l.pages.back().texts().last(), lastFooter);
    // No band reaches into the page footer.
    for (const Page &p : l.pages)
        for (const PlacedBand &b : p.bands) {
            if (b.kind != BandKind::PageFooter) {
                EXPECT_LE(b.top + b.height, 297.0 - 10.0 - 10.0 + 1e-6) << "page " << p.number;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Layout, DetailPageBreaks,
                         ::testing::Values(PageBreakCase{300, 0, {0, 50, 100, 150, 200, 250}},
                                           PageBreakCase{300, 25, {0, 45, 95, 145, 195, 245, 295}},
                                           PageBreakCase{50, 0, {0}}, PageBreakCase{51, 0, {0, 50}},
                                           PageBreakCase{0, 0, {-1}}));

TEST(Layout, CarryOverAtEveryPageBreakCarriesTheRunningSum)
{
    Report r = listReport(300);
    addCarryOver(r);
    const Layout l = layoutReport(r);

    // Page 1 keeps room for the carry-over line: 244 mm take 48 rows; the
    // following pages lose another 6 mm to the carry-over at their top (47 rows).
    EXPECT_EQ(firstRows(l), (std::vector<int>{0, 48, 95, 142, 189, 236, 283}));
    EXPECT_EQ(l.carriedOut(0, QStringLiteral("Betrag")), euros(1176));
    EXPECT_EQ(l.carriedIn(1, QStringLiteral("Betrag")), euros(1176));
    EXPECT_EQ(l.carriedOut(1, QStringLiteral("Betrag")), euros(4560));
    for (int p = 0; p < l.pageCount(); ++p) {
        const int lastRow = l.pages[p].rows.back();
        EXPECT_EQ(l.carriedOut(p, QStringLiteral("Betrag")), firstAmounts(lastRow + 1)) << "page " << p + 1;
        EXPECT_EQ(l.carriedIn(p, QStringLiteral("Betrag")), p == 0 ? Currency() : l.carriedOut(p - 1, "Betrag"));
    }
    EXPECT_EQ(bandCounts(l, BandKind::CarryFooter), (std::vector<int>{1, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(bandCounts(l, BandKind::CarryHeader), (std::vector<int>{0, 1, 1, 1, 1, 1, 1}));

    // The printed carry-over: last line above the page footer, first line below the column header.
    const QStringList page1 = l.pages[0].texts();
    EXPECT_EQ(page1.mid(page1.size() - 3), (QStringList{"Übertrag", "1.176,00", "Seite 1 von 7"}));
    const QStringList page2 = l.pages[1].texts();
    EXPECT_EQ(page2.mid(4, 4), (QStringList{"Übertrag", "1.176,00", "Zeile 49", "49,00"}));
}

TEST(Layout, GroupFootersSumTheirOwnRowsAtEveryLevel)
{
    // 30 rows: classes of 14 rows, groups of 7 rows inside them.
    Report r = listReport(30);
    Group &klasse = r.addGroup([](const Row &row) { return (row.value("Nr").toInt() - 1) / 14; });
    klasse.footer.height = 6;
    klasse.footer.text(0, 0, [](const BandContext &c) {
        return QStringLiteral("Summe Klasse: %1").arg(c.groupSum(QStringLiteral("Betrag"), 0).toText(true));
    });
    Group &gruppe = r.addGroup([](const Row &row) { return (row.value("Nr").toInt() - 1) / 7; });
    gruppe.header.height = 6;
    gruppe.header.text(0, 0, [](const BandContext &c) { return QStringLiteral("Gruppe ab %1").arg(c.text("Text")); });
    gruppe.footer.height = 6;
    gruppe.footer.text(0, 0, [](const BandContext &c) {
        return QStringLiteral("Summe Gruppe: %1 (%2 Zeilen)")
            .arg(c.groupSum(QStringLiteral("Betrag")).toText(true))
            .arg(c.groupRowCount());
    });
    r.summary.height = 6;
    r.summary.text(0, 0, [](const BandContext &c) {
        return QStringLiteral("Gesamtsumme: %1").arg(c.sum(QStringLiteral("Betrag")).toText(true));
    });
    const Layout l = layoutReport(r);

    QStringList sums;
    for (const QString &line : dumpText(l).split('\n'))
        if (line.startsWith("Summe") || line.startsWith("Gesamt") || line.startsWith("Gruppe"))
            sums << line;
    // Groups: rows 1-7, 8-14 | 15-21, 22-28 | 29-30.
    EXPECT_EQ(sums, (QStringList{"Gruppe ab Zeile 1", "Summe Gruppe: 28,00 (7 Zeilen)", "Gruppe ab Zeile 8",
                                 "Summe Gruppe: 77,00 (7 Zeilen)", "Summe Klasse: 105,00", "Gruppe ab Zeile 15",
                                 "Summe Gruppe: 126,00 (7 Zeilen)", "Gruppe ab Zeile 22",
                                 "Summe Gruppe: 175,00 (7 Zeilen)", "Summe Klasse: 301,00", "Gruppe ab Zeile 29",
                                 "Summe Gruppe: 59,00 (2 Zeilen)", "Summe Klasse: 59,00", "Gesamtsumme: 465,00"}));
}

namespace {

// Groups of the given sizes, each with a 6 mm header and a 6 mm footer.
Report groupedReport(const std::vector<int> &sizes, bool keepTogether)
{
    int total = 0;
    for (int s : sizes)
        total += s;
    Report r = listReport(total);
    int row = 0;
    for (int g = 0; g < int(sizes.size()); ++g)
        for (int i = 0; i < sizes[g]; ++i)
            r.rows[row++].insert(QStringLiteral("Gruppe"), g);
    Group &group = r.addGroup([](const Row &row) { return row.value("Gruppe"); });
    group.keepTogether = keepTogether;
    group.header.height = 6;
    group.header.text(0, 0, [](const BandContext &c) { return QStringLiteral("Gruppe %1").arg(c.text("Gruppe")); });
    group.footer.height = 6;
    group.footer.text(0, 0, [](const BandContext &c) { return c.groupSum("Betrag").toText(true); });
    return r;
}

} // namespace

struct KeepCase
{
    std::vector<int> sizes;
    bool keepTogether;
    int row;
    int expectedPage;
};

void PrintTo(const KeepCase &c, std::ostream *os)
{
    *os << c.sizes.size() << " Gruppen, " << (c.keepTogether ? "zusammenhalten" : "frei") << ", Zeile " << c.row;
}

class KeepTogether : public ::testing::TestWithParam<KeepCase>
{
};

TEST_P(KeepTogether, GroupMovesToTheNextPageOnlyWhenThatHelps)
{
    const KeepCase &c = GetParam();
    const Layout l = layoutReport(groupedReport(c.sizes, c.keepTogether));
    EXPECT_EQ(l.pageOfRow(c.row), c.expectedPage);
    // Whatever moved, every row is printed once, in order.
    std::vector<int> expected(l.pages.back().rows.back() + 1);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(allRows(l), expected);
}

// Groups of 12 rows take 72 mm: three fill 216 of 250 mm. The fourth (rows
// 36-47) would split after 5 rows; kept together it starts page 2. A group
// taller than a page starts where it is, leaving no empty page behind.
INSTANTIATE_TEST_SUITE_P(Layout, KeepTogether,
                         ::testing::Values(KeepCase{{12, 12, 12, 12}, false, 40, 0},
                                           KeepCase{{12, 12, 12, 12}, false, 41, 1},
                                           KeepCase{{12, 12, 12, 12}, true, 36, 1},
                                           KeepCase{{12, 12, 12, 12}, true, 35, 0}, KeepCase{{12, 60}, true, 12, 0}));

TEST(Layout, GroupHeaderIsNeverLeftAloneAtTheFootOfAPage)
{
    // Group 0 ends 8 mm above the page footer: group 1's header alone would
    // fit there, but not together with its first row.
    const Layout l = layoutReport(groupedReport({46, 5}, false));
    ASSERT_EQ(l.pageCount(), 2);
    EXPECT_EQ(bandCounts(l, BandKind::GroupHeader), (std::vector<int>{1, 1}));
    EXPECT_EQ(bandCounts(l, BandKind::GroupFooter), (std::vector<int>{1, 1}));
    EXPECT_EQ(l.pages[1].texts().mid(4, 2), (QStringList{"Gruppe 1", "Zeile 47"}));
}

TEST(Layout, ClosingBandsNeverOpenAPageAlone)
{
    // A group of 48 rows ends 5 mm short of the page end, too little for its
    // 6 mm footer; a full page of 50 rows leaves no room for the summary. In
    // both the last row goes along to the next page.
    const Layout grouped = layoutReport(groupedReport({48}, false));
    ASSERT_EQ(grouped.pageCount(), 2);
    EXPECT_EQ(grouped.pageOfRow(46), 0);
    EXPECT_EQ(grouped.pageOfRow(47), 1);
    EXPECT_EQ(bandCounts(grouped, BandKind::GroupFooter), (std::vector<int>{0, 1}));

    Report r = listReport(50);
    r.summary.height = 6;
    r.summary.text(0, 0, QStringLiteral("Ende"));
    const Layout summed = layoutReport(r);
    ASSERT_EQ(summed.pageCount(), 2);
    EXPECT_EQ(summed.pages[1].rows, std::vector<int>{49});
    EXPECT_EQ(bandCounts(summed, BandKind::Summary), (std::vector<int>{0, 1}));
}

TEST(Layout, DocumentPerGroupStartsOnItsOwnPageWithItsOwnNumbering)
{
    // Three invoices of 3, 70 and 5 lines; only the long one breaks within itself.
    Report r = groupedReport({3, 70, 5}, false);
    r.groups[0].newPageBefore = true;
    r.groups[0].footer = Band();
    r.pageFooter = Band();
    r.pageFooter.height = 10;
    r.pageFooter.text(0, 0, [](const BandContext &c) {
        return QStringLiteral("Seite %1/%2").arg(c.groupPageNumber()).arg(c.groupPageCount());
    });
    r.carryFooter.height = 6;
    r.carryFooter.text(0, 0, [](const BandContext &c) {
        return QStringLiteral("Zwischensumme %1 - fortgesetzt auf Seite %2")
            .arg(c.groupSum("Betrag").toText(true))
            .arg(c.groupPageNumber() + 1);
    });
    r.carryHeader.height = 6;
    r.carryHeader.text(0, 0, [](const BandContext &c) {
        return QStringLiteral("Übertrag %1").arg(c.groupSum("Betrag").toText(true));
    });
    const Layout l = layoutReport(r);

    ASSERT_EQ(l.pageCount(), 4);
    EXPECT_EQ(firstRows(l), (std::vector<int>{0, 3, 50, 73}));
    QStringList footers;
    for (const Page &p : l.pages)
        footers << p.texts().last();
    EXPECT_EQ(footers, (QStringList{"Seite 1/1", "Seite 1/2", "Seite 2/2", "Seite 1/1"}));
    // Carry-over only inside the long invoice, never between invoices.
    EXPECT_EQ(bandCounts(l, BandKind::CarryFooter), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(bandCounts(l, BandKind::CarryHeader), (std::vector<int>{0, 0, 1, 0}));
    // Rows 4-50 of the report (amounts 4..50) stand on page 2.
    const Currency onPage2 = firstAmounts(50) - firstAmounts(3);
    EXPECT_TRUE(l.pages[1].texts().contains(
        QStringLiteral("Zwischensumme %1 - fortgesetzt auf Seite 2").arg(onPage2.toText(true))));
    EXPECT_TRUE(l.pages[2].texts().contains(QStringLiteral("Übertrag %1").arg(onPage2.toText(true))));
}

struct KeepNextCase
{
    int rowsKept;
    int expectedPage;
};

void PrintTo(const KeepNextCase &c, std::ostream *os)
{
    *os << c.rowsKept << " Zeilen zusammen";
}

class KeepWithNext : public ::testing::TestWithParam<KeepNextCase>
{
};

TEST_P(KeepWithNext, MarkedRowTakesItsFollowersAlongOrStays)
{
    // Row 47 starts at 235 of 250 mm: it and two more rows fit on page 1.
    Report r = listReport(200);
    const int kept = GetParam().rowsKept;
    r.keepWithNext = [kept](const BandContext &c) { return c.text("Text") == "Zeile 48" ? kept : 0; };
    const Layout l = layoutReport(r);
    EXPECT_EQ(l.pageOfRow(47), GetParam().expectedPage);
    EXPECT_EQ(l.pageOfRow(46), 0);
}

INSTANTIATE_TEST_SUITE_P(Layout, KeepWithNext,
                         ::testing::Values(KeepNextCase{0, 0}, KeepNextCase{3, 0}, KeepNextCase{4, 1},
                                           KeepNextCase{100, 0}));

TEST(Layout, RepeatedGroupHeaderOpensEveryContinuationPage)
{
    for (bool repeat : {false, true}) {
        Report r = groupedReport({120}, false);
        r.groups[0].repeatHeader = repeat;
        const Layout l = layoutReport(r);
        ASSERT_EQ(l.pageCount(), 3);
        const int n = repeat ? 1 : 0;
        EXPECT_EQ(bandCounts(l, BandKind::GroupHeader), (std::vector<int>{1, n, n})) << "repeat " << repeat;
    }
}

TEST(Layout, ConditionalBandsTakeNoSpaceWhenNotPrinted)
{
    // A remark line below every tenth row: four remarks push rows 47 on to page 2.
    Report r = listReport(60);
    Band &remark = r.addDetail(5);
    remark.printIf = [](const BandContext &c) { return c.text("Text").endsWith('0'); };
    remark.text(10, 0, [](const BandContext &c) { return "Bemerkung zu " + c.text("Text"); });
    const Layout l = layoutReport(r);
    EXPECT_EQ(firstRows(l), (std::vector<int>{0, 46}));
    const QStringList page1 = l.pages[0].texts();
    const int at = int(page1.indexOf("Zeile 10"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(page1.mid(at, 4), (QStringList{"Zeile 10", "10,00", "Bemerkung zu Zeile 10", "Zeile 11"}));
}

TEST(TextDump, MarksEachPageAndListsTextsInReadingOrder)
{
    Report r = listReport(2);
    r.pageHeader.rule(11);
    const QString expected = "--- Seite 1 von 1 ---\n"
                             "Liste\n"
                             "gedruckt am 05.03.2025, 14:32 Uhr\n"
                             "Text\n"
                             "Betrag\n"
                             "Zeile 1\n"
                             "1,00\n"
                             "Zeile 2\n"
                             "2,00\n"
                             "Seite 1 von 1\n";
    EXPECT_EQ(dumpText(layoutReport(r)), expected);

    const QString twoPages = dumpText(layoutReport(listReport(51)));
    EXPECT_TRUE(twoPages.contains("Seite 1 von 2\n--- Seite 2 von 2 ---\nListe\n")) << twoPages.toStdString();
    EXPECT_TRUE(twoPages.endsWith("Zeile 51\n51,00\nSeite 2 von 2\n"));
}

TEST(Layout, PageHeadingEndsWhereThePrintDateBegins)
{
    Report r = listReport(2);
    r.pageHeader = Band();
    addPageHeader(r, [](const BandContext &) { return QStringLiteral("Liste"); });
    const Layout l = layoutReport(r);
    const PlacedItem *titel = nullptr, *datum = nullptr;
    for (const PlacedItem &i : l.pages.front().items) {
        if (i.text == QStringLiteral("Liste"))
            titel = &i;
        if (i.text.startsWith(QStringLiteral("gedruckt am")))
            datum = &i;
    }
    ASSERT_NE(titel, nullptr);
    ASSERT_NE(datum, nullptr);
    // The date stands right-aligned at the right edge; the heading keeps 55 mm clear of it.
    EXPECT_NEAR(datum->rect.right() - titel->rect.right(), 55.0, 0.01);
    EXPECT_GT(titel->rect.width(), 50.0);
}
