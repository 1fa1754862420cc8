/*
 * Checks the yearly per-member lists of insurances and levies. Each test creates master data and
 * assignments through the fixture, then builds the report rows with the list's create(ctx(), Jahr,
 * report). It lays them out with layoutReport and checks rows, dumped text, page breaks and column
 * positions. It also writes a PDF to the work folder. The PDF's text is read back only when a
 * pdftotext tool is available, so those checks are skipped otherwise.
 */
#include "ZuordnungFixture.h"
#include "support/PdfText.h"

#include "billing/Zuordnungsliste.h"
#include "reports/Layout.h"
#include "reports/Render.h"
#include "reports/Textbreite.h"

#include <QFileInfo>
#include <QSet>

using namespace zelo::billing;
using zelo::reports::Layout;
using zelo::reports::Report;
using zelo::test::euro;

namespace {

class ZuordnungslisteTest : public zelo::test::ZuordnungTest
{
protected:
    // Exports the layout into the test's work folder and expects more than 1000 bytes as a sign
    // that pages were really written; returns the path for text extraction.
    QString pdf(const Layout &layout, const QString &name)
    {
        const QString file = t.workFolder() + QLatin1Char('/') + name;
        EXPECT_TRUE(zelo::reports::exportPdf(layout, file).ok);
        EXPECT_GT(QFileInfo(file).size(), 1000);
        return file;
    }
};

TEST_F(ZuordnungslisteTest, InsurancesPerMemberShowEachPersonWithGardenClassItemsAndSum)
{
    std::vector<qint64> staffeln;
    const qint64 uni = einheitlich("Unfall", 8.5);
    // Laube gets two tiers, 24 and 36, and staffeln[1] is the ENr of "Stufe 2", the one Anna is
    // given below.
    const qint64 staffel = gestaffelt("Laube", {24, 36}, &staffeln);
    const qint64 anna = f.member("Schmidt", "Anna");
    // Ulf is a person without membership, so his row must show the status "kein Mitglied".
    const qint64 ulf = f.person("Ärmel", "Ulf");
    const qint64 weg = f.member("Weg", "Gelöscht");
    f.colony(3, "Am Bach");
    // Anna leases garden 12 of colony 3, which the list prints as "3/12".
    f.lease(anna, f.garden("12", 3));
    for (qint64 p : {anna, ulf, weg})
        ASSERT_TRUE(Zuordnung_anlegen(db(), Versicherungszuordnung, Jahr, p, uni).ok);
    ASSERT_TRUE(Zuordnung_anlegen(db(), Versicherungszuordnung, Jahr, anna, staffel, staffeln[1]).ok);
    // Weg is marked deleted only after getting an assignment, so the list must leave out a person
    // whose assignment still exists.
    f.markDeleted(weg);

    Report report;
    ASSERT_TRUE(TFAbJahresVersicherungListeMitVerDruck::create(ctx(), Jahr, report).ok);
    // Anna has Unfall and Laube, Ulf has Unfall, and Weg is dropped: 2 + 1 = 3 rows.
    ASSERT_EQ(report.rows.size(), 3u);
    // Umlauts sort with their base letters: Ärmel before Schmidt.
    EXPECT_EQ(report.rows[0].value("Person").toString(), QStringLiteral("Ärmel, Ulf"));
    EXPECT_EQ(report.rows[0].value("Status").toString(), QStringLiteral("kein Mitglied"));
    const Layout layout = zelo::reports::layoutReport(report);
    ASSERT_EQ(layout.pageCount(), 1);
    const QString dump = zelo::reports::dumpText(layout);
    EXPECT_TRUE(dump.contains(QStringLiteral("Versicherungen pro Mitglied für 2024\n")));
    EXPECT_TRUE(dump.contains(QStringLiteral("Schmidt, Anna\n3/12\nAktives Mitglied\n")));
    EXPECT_TRUE(dump.contains(QStringLiteral("Laube\nStufe 2\n36,00\n")));
    // Anna's block sums 8,50 + 36,00 = 44,50 €; Ulf's block has only Unfall, 8,50 €.
    EXPECT_TRUE(dump.contains(QStringLiteral("Summe\n44,50 €")));
    EXPECT_TRUE(dump.contains(QStringLiteral("Summe\n8,50 €")));
    EXPECT_FALSE(dump.contains(QStringLiteral("Weg, ")));

    const QString file = pdf(layout, QStringLiteral("Versicherungen.pdf"));
    if (zelo::test::havePdfToText()) {
        EXPECT_TRUE(zelo::test::pdfText(file).contains(QStringLiteral("Schmidt, Anna")));
    }
}

TEST_F(ZuordnungslisteTest, LeviesPerMemberKeepEveryPersonsBlockOnOnePage)
{
    const qint64 wege = umlage("Wegebau", 25);
    const qint64 wasser = umlage("Wasserleitung", 12.25);
    // 90 members with two levies each give 180 rows, which must span at least two pages.
    const std::vector<qint64> m = mitglieder(90);
    // One transaction around the 180 inserts.
    zelo::store::TransactionGuard guard(db());
    for (qint64 p : m) {
        ASSERT_TRUE(Zuordnung_anlegen(db(), Umlagenzuordnung, Jahr, p, wege).ok);
        ASSERT_TRUE(Zuordnung_anlegen(db(), Umlagenzuordnung, Jahr, p, wasser).ok);
    }
    ASSERT_TRUE(guard.commit().ok);
    Report report;
    ASSERT_TRUE(TFAbJahresUmlageListeMitUmlDruck::create(ctx(), Jahr, report).ok);
    const Layout layout = zelo::reports::layoutReport(report);
    ASSERT_GE(layout.pageCount(), 2);
    // A person's two levies always stand on the same page.
    for (size_t i = 0; i + 1 < report.rows.size(); i += 2) {
        EXPECT_EQ(report.rows[i].value("PNr"), report.rows[i + 1].value("PNr"));
        EXPECT_EQ(layout.pageOfRow(int(i)), layout.pageOfRow(int(i + 1))) << i;
    }
    // Continuation pages repeat the title with two spaces and "(Fortsetzung)".
    const QStringList zweite = layout.pages[1].texts();
    EXPECT_TRUE(zweite.contains(QStringLiteral("Umlagen pro Mitglied für 2024  (Fortsetzung)")));
    EXPECT_TRUE(layout.pages[0].texts().contains(QStringLiteral("Umlagen pro Mitglied für 2024")));
    // Each person pays 25 + 12,25 = 37,25 €.
    EXPECT_TRUE(zelo::reports::dumpText(layout).contains(QStringLiteral("Summe\n37,25 €")));

    const QString file = pdf(layout, QStringLiteral("Umlagen.pdf"));
    if (zelo::test::havePdfToText()) {
        EXPECT_TRUE(zelo::test::pdfText(file).contains(QStringLiteral("Wasserleitung")));
    }
}

// The list ends with the number of persons and what they pay in all; the name
// column is as wide as the longest name of the year: a long one is not cut,
// and with short names the other columns move closer.
TEST_F(ZuordnungslisteTest, EndsWithPersonCountAndGrandTotalAndTheNameColumnFitsTheYearsLongestName)
{
    const qint64 wege = umlage("Wegebau", 25);
    const qint64 wasser = umlage("Wasserleitung", 12.25);
    const QString langerName = QStringLiteral("Hohenzollern-Sigmaringen, Maximiliane");
    const qint64 lang = f.member("Hohenzollern-Sigmaringen", "Maximiliane");
    const qint64 kurz = f.member("Ax", "Bo");
    ASSERT_TRUE(Zuordnung_anlegen(db(), Umlagenzuordnung, Jahr, lang, wege).ok);
    ASSERT_TRUE(Zuordnung_anlegen(db(), Umlagenzuordnung, Jahr, kurz, wege).ok);
    // The long name has one levy and Ax has both, so the grand total is 25 + 25 + 12,25 = 62,25 €.
    ASSERT_TRUE(Zuordnung_anlegen(db(), Umlagenzuordnung, Jahr, kurz, wasser).ok);

    const auto liste = [&] {
        Report report;
        EXPECT_TRUE(TFAbJahresUmlageListeMitUmlDruck::create(ctx(), Jahr, report).ok);
        return zelo::reports::layoutReport(report);
    };
    // Searches only the last page. A missing text records a failure and yields a default
    // PlacedItem, so the checks that follow fail instead of crashing.
    const auto eintrag = [](const Layout &layout, const QString &text) {
        for (const auto &item : layout.pages.back().items)
            if (item.text == text)
                return item;
        ADD_FAILURE() << "nicht gedruckt: " << text.toStdString();
        return zelo::reports::PlacedItem{};
    };

    const Layout mitLang = liste();
    const QStringList texte = mitLang.pages.back().texts();
    EXPECT_TRUE(texte.contains(QStringLiteral("Anzahl Personen: 2"))) << texte.join('|').toStdString();
    const int gesamt = int(texte.indexOf(QStringLiteral("Gesamtsumme")));
    ASSERT_GE(gesamt, 0);
    EXPECT_EQ(texte.value(gesamt + 1), QStringLiteral("62,25 €"));

    const qreal breite = zelo::reports::textWidthMm(langerName, zelo::reports::Font::boldFont());
    // Guards the test's meaning: the name must be wider in bold than 70 mm.
    ASSERT_GT(breite, 70.0) << "longer than the name column used to be";
    const auto name = eintrag(mitLang, langerName);
    EXPECT_GE(name.rect.width(), breite);
    // The Status column starts right of the whole name, so nothing of the name is covered.
    EXPECT_GE(eintrag(mitLang, QStringLiteral("Status")).rect.left(), name.rect.left() + breite);

    // Without the long name the columns close up to the short one.
    ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM MITGLIED_UMLAGE WHERE MNr = ?"), {lang}));
    const Layout nurKurz = liste();
    const auto ax = eintrag(nurKurz, QStringLiteral("Ax, Bo"));
    // The gap under 60 mm shows the name column shrank to the short name.
    EXPECT_LT(eintrag(nurKurz, QStringLiteral("Status")).rect.left() - ax.rect.left(), 60.0);
    EXPECT_TRUE(nurKurz.pages.back().texts().contains(QStringLiteral("Anzahl Personen: 1")));
}

} // namespace
