/*
 * Tests the printed chart of accounts for one year and the printed account framework. Each test
 * builds a Report, lays it out, compares the text dump and exports a PDF. The fixture sets the
 * program year, a fixed today and a club name that appears in the page header. The helper `ab`
 * cuts the dump from a given line on, so a row's cells can be compared as consecutive lines. When
 * the pdftotext tool is present, a last check confirms the text survives into the PDF.
 */
#include "accounting/TFBuchStammKPlanDrucken.h"
#include "accounting/TFBuchStammKRahmenDrucken.h"
#include "reports/Layout.h"
#include "reports/Render.h"
#include "support/Fixtures.h"
#include "support/PdfText.h"
#include "support/TestDatabase.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace zelo::accounting;
using zelo::reports::Layout;
using zelo::reports::Report;
using zelo::test::Fixtures;
using zelo::test::TestDatabase;

namespace {

constexpr int Jahr = 2008;

class KPlanDruckTest : public ::testing::Test
{
protected:
    // Program status and today come first, so the reports built later see year 2008.
    KPlanDruckTest()
    {
        f.programStatus(Jahr, Jahr, Jahr, Jahr - 1);
        t.setToday(QDate(2008, 3, 14));
        EXPECT_TRUE(t.db().exec(QStringLiteral("INSERT INTO VEREIN (Name) VALUES ('Kleingartenverein Am Bach e.V.')")));
    }

    QString pdf(const Layout &layout, const QString &name) const
    {
        // Writes into the database's work folder. A size above 1000 bytes serves as a coarse sign
        // that the page has content.
        const QString file = t.workFolder() + QLatin1Char('/') + name;
        EXPECT_TRUE(zelo::reports::exportPdf(layout, file));
        EXPECT_GT(QFileInfo(file).size(), 1000);
        return file;
    }

    // Mutable so the const pdf() can still reach the work folder.
    mutable TestDatabase t;
    // Declared after t so it is initialized after it. It needs t.db() at construction.
    Fixtures f{t.db()};
};

// The text lines of a dump from the line containing `from` on.
QStringList ab(const QString &dump, const QString &from)
{
    const QStringList lines = dump.split(QLatin1Char('\n'));
    // indexOf matches a whole line only. When nothing matches, the empty result makes the later
    // comparison fail instead of reading past the end.
    const qsizetype start = lines.indexOf(from);
    return start < 0 ? QStringList() : lines.mid(start);
}

} // namespace

TEST_F(KPlanDruckTest, ChartOfAccountsPrintsTheAccountsOfTheShownYearWithTheirFrameworkTexts)
{
    f.account(Jahr, 8606, QStringLiteral("Geschenke abzugsfähig"));
    f.account(Jahr, 1200);
    // An account of the next year must stay out of this year's chart.
    f.account(Jahr + 1, 2520, QStringLiteral("Porto nächstes Jahr"));
    // Tax key 3 is expected to print as "Vorsteuer" and "Vorsteuer voll".
    ASSERT_TRUE(t.db().exec(QStringLiteral("UPDATE KONTO SET Steuerschluessel = '3' WHERE KNr = 8606")));

    Report report;
    ASSERT_TRUE(TFBuchStammKPlanDrucken::create(t.context(), Jahr, report));
    const Layout layout = zelo::reports::layoutReport(report);
    ASSERT_EQ(layout.pageCount(), 1);
    const QString dump = zelo::reports::dumpText(layout);
    EXPECT_TRUE(dump.contains(QStringLiteral("Kontenplan\n")));
    EXPECT_TRUE(dump.contains(QStringLiteral("Kleingartenverein Am Bach e.V.  –  Jahr 2008")));
    EXPECT_FALSE(dump.contains(QStringLiteral("Porto nächstes Jahr")));

    const QStringList kopf{"Kontonr", "Bezeichnung", "Kontenart", "Kontenstatus", "Steuerart", "Steuer", "Posten"};
    // The dump puts each cell on its own line, so a row is the seven lines from its first cell.
    EXPECT_EQ(ab(dump, "Kontonr").mid(0, 7), kopf);
    EXPECT_EQ(ab(dump, "1200").mid(0, 7),
              QStringList({"1200", "Bank", "Bilanzkonto", "Aktivkonto", "keine Steuer", "keine Steuer",
                           "Kassenbestand und Guthaben bei Kreditinstituten"}));
    EXPECT_EQ(ab(dump, "8606").mid(0, 7),
              QStringList({"8606", "Geschenke abzugsfähig", "Erfolgskonto", "Ausgabenkonto", "Vorsteuer",
                           "Vorsteuer voll", "Ausgaben wirtschaftlicher Geschäftsbetrieb"}));
    // Accounts print in number order, whatever order they were created in.
    EXPECT_LT(dump.indexOf(QStringLiteral("\n1200\n")), dump.indexOf(QStringLiteral("\n8606\n")));

    const QString file = pdf(layout, QStringLiteral("Kontenplan.pdf"));
    // Only runs where the PDF text tool is installed.
    if (zelo::test::havePdfToText()) {
        EXPECT_TRUE(zelo::test::pdfText(file).contains(QStringLiteral("Geschenke abzugsfähig")));
    }
}

TEST_F(KPlanDruckTest, FrameworkRowsNameTheirStatementItemOnlyOnTheFirstRowOfTheItem)
{
    std::vector<zelo::reports::Row> rows;
    ASSERT_TRUE(TFBuchStammKRahmenDrucken::rows(t.db(), rows));
    // One row per framework entry with a nonzero start account.
    ASSERT_EQ(qint64(rows.size()),
              zelo::test::anzahl(t.db(), QStringLiteral("KONTENRAHMEN"), QStringLiteral("Anfangskonto <> 0")));

    // Finds the row whose "von" matches. A missing row records a failure and returns a static
    // empty row, so the reference stays valid.
    auto zeile = [&rows](int von) -> const zelo::reports::Row & {
        for (const auto &r : rows)
            if (r.value("von").toInt() == von)
                return r;
        static const zelo::reports::Row none;
        ADD_FAILURE() << von;
        return none;
    };
    EXPECT_EQ(zeile(1000).value("Abschlussposten").toString(),
              QStringLiteral("Kassenbestand und Guthaben bei Kreditinstituten"));
    EXPECT_TRUE(zeile(1000).value("NeuerPosten").toBool());
    // 1100 belongs to the same statement item as 1000, so its item cells stay blank.
    EXPECT_EQ(zeile(1100).value("Abschlussposten").toString(), QString());
    EXPECT_FALSE(zeile(1100).value("NeuerPosten").toBool());
    EXPECT_EQ(zeile(1200).value("bis").toString(), QStringLiteral("1299"));
    EXPECT_EQ(zeile(1200).value("Aenderbar").toString(), QStringLiteral("X"));
    EXPECT_EQ(zeile(1401).value("bis").toString(), QString()) << "a single account shows no end";
    EXPECT_EQ(zeile(1401).value("Aenderbar").toString(), QString());
    EXPECT_EQ(zeile(1401).value("Nutzung").toString(), QStringLiteral("Jahresrechnung"));
    EXPECT_EQ(zeile(8000).value("Steuer").toString(), QStringLiteral("Mehrwertsteuer (Umsatzsteuer)"));
    // Rows must come out sorted by start account.
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_LE(rows[i - 1].value("von").toInt(), rows[i].value("von").toInt());

    int items = 0;
    for (const auto &r : rows)
        items += r.value("NeuerPosten").toBool() ? 1 : 0;
    // Each statement item starts exactly one row, so the item starts add up to the rows of both
    // item tables.
    EXPECT_EQ(items, zelo::test::anzahl(t.db(), QStringLiteral("VERMOEGENSPOSTEN")) +
                         zelo::test::anzahl(t.db(), QStringLiteral("ERGEBNISPOSTEN")));
}

TEST_F(KPlanDruckTest, FrameworkPrintContinuesOnPagesHeadedFortsetzung)
{
    Report report;
    ASSERT_TRUE(TFBuchStammKRahmenDrucken::create(t.context(), report));
    const Layout layout = zelo::reports::layoutReport(report);
    // The framework is long enough to need a second page, whose header the test checks.
    ASSERT_GE(layout.pageCount(), 2);
    const QStringList first = layout.pages[0].texts();
    const QStringList second = layout.pages[1].texts();
    EXPECT_TRUE(first.contains(QStringLiteral("Kontenrahmen")));
    EXPECT_FALSE(first.contains(QStringLiteral("Kontenrahmen (Fortsetzung)")));
    EXPECT_TRUE(second.contains(QStringLiteral("Kontenrahmen (Fortsetzung)")));
    // The column captions are repeated on the continuation page.
    for (const char *caption :
         {"Abschlußposten", "von", "bis", "Bezeichnung", "Art", "Status", "Steuer", "Nutzung", "änderbar"})
        EXPECT_TRUE(second.contains(QString::fromUtf8(caption))) << caption;

    const QString dump = zelo::reports::dumpText(layout);
    // "Forderungen" appears as a whole line once, because the item name prints only on its first
    // row.
    EXPECT_EQ(dump.split(QLatin1Char('\n')).count(QStringLiteral("Forderungen")), 1);
    // A name too long for its column continues on a second line of the row.
    for (const zelo::reports::Row &row : report.rows) {
        const QString name = row.value("Abschlussposten").toString();
        const QString zweite = row.value("Posten2").toString();
        // Posten1, a space and Posten2 must give back the full item name.
        EXPECT_EQ(row.value("Posten1").toString() + (zweite.isEmpty() ? QString() : QLatin1Char(' ') + zweite), name);
    }
    const QString file = pdf(layout, QStringLiteral("Kontenrahmen.pdf"));
    if (zelo::test::havePdfToText()) {
        EXPECT_TRUE(zelo::test::pdfText(file).contains(QStringLiteral("Kontenrahmen (Fortsetzung)")));
    }
}
