/*
 * Drives the ReportPreview window through the object names of its child widgets: page navigation,
 * zoom and fit buttons, saving as PDF, printing, and opening the preview modally through
 * showReport. File choices, error messages and dialogs are answered by ScriptedDialogs, so every
 * dialog outcome is set by the test. Each test builds its preview from the same three-page layout.
 * The PDF outputs are read back with pdftotext where it is installed.
 */
#include "reports/ui/ReportPreview.h"
#include "reports/StandardBands.h"
#include "support/PdfText.h"
#include "support/ScriptedDialogs.h"

#include "frame/AppContext.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace zelo;
using namespace zelo::reports;

namespace {

// 130 detail rows give a layout of three pages, which the navigation and print tests rely on.
Report threePages()
{
    Report r;
    r.title = QStringLiteral("Mitgliederliste");
    r.printDate = QDateTime(QDate(2025, 3, 5), QTime(9, 15));
    addPageHeader(r, continuedTitle(r.title));
    addPageFooter(r);
    for (int i = 1; i <= 130; ++i)
        r.rows.push_back({{"Text", QStringLiteral("Mitglied %1").arg(i)}});
    r.addDetail(5).text(0, 0, [](const BandContext &c) { return c.text("Text"); });
    return r;
}

// A context on an unopened database: the preview needs only Dialogs and folders.
class PreviewTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, so db, dialogs and progress exist before ctx
    // receives them. The work folder points at the temporary directory.
    PreviewTest() : ctx(db, dialogs, progress) { ctx.folders.work = dir.path(); }

    // These helpers find child widgets by object name, so renaming a widget in the preview breaks
    // them.
    QToolButton *button(ReportPreview &p, const char *name) { return p.findChild<QToolButton *>(name); }
    QString pageCount(ReportPreview &p) { return p.findChild<QLabel *>("LabelSeitenzahl")->text(); }
    int spin(ReportPreview &p) { return p.findChild<QSpinBox *>("SpinBoxSeite")->value(); }

    QTemporaryDir dir;
    store::Database db;
    test::ScriptedDialogs dialogs;
    frame::NullProgress progress;
    frame::AppContext ctx;
};

} // namespace

TEST_F(PreviewTest, NavigatesPagesAndEnablesOnlyTheMovesThatExist)
{
    ReportPreview p(ctx, layoutReport(threePages()));
    p.show();
    ASSERT_EQ(p.layout().pageCount(), 3);
    EXPECT_EQ(p.objectName(), "ReportPreview");
    // The label shows only the total ("von 3"); the spin box beside it holds the current page.
    EXPECT_EQ(pageCount(p), "von 3");

    struct Step
    {
        const char *button;
        int page; // shown afterwards, from 1
    };
    // The spin box shows pages from 1 while currentPage counts from 0. The sequence goes from page
    // 1 to 2, 3, 2 and back to 1.
    for (const Step &s : {Step{nullptr, 1}, Step{"ButtonNaechsteSeite", 2}, Step{"ButtonLetzteSeite", 3},
                          Step{"ButtonVorherigeSeite", 2}, Step{"ButtonErsteSeite", 1}}) {
        if (s.button)
            button(p, s.button)->click();
        EXPECT_EQ(spin(p), s.page) << (s.button ? s.button : "start");
        EXPECT_EQ(p.currentPage(), s.page - 1);
        EXPECT_EQ(button(p, "ButtonErsteSeite")->isEnabled(), s.page > 1);
        EXPECT_EQ(button(p, "ButtonVorherigeSeite")->isEnabled(), s.page > 1);
        EXPECT_EQ(button(p, "ButtonNaechsteSeite")->isEnabled(), s.page < 3);
        EXPECT_EQ(button(p, "ButtonLetzteSeite")->isEnabled(), s.page < 3);
    }
    // Typing a page number that does not exist shows the nearest page.
    p.findChild<QSpinBox *>("SpinBoxSeite")->setValue(2);
    EXPECT_EQ(p.currentPage(), 1);
    // Index 17 is past the last page, so the preview settles on index 2.
    p.showPage(17);
    EXPECT_EQ(p.currentPage(), 2);
}

TEST_F(PreviewTest, ZoomStepsAndFitsResizeThePage)
{
    ReportPreview p(ctx, layoutReport(threePages()));
    p.resize(900, 700);
    p.show();
    // Processing events lets the scroll area take its real size before the fit buttons compute
    // against it.
    QApplication::processEvents();

    button(p, "ButtonSeitenbreite")->click();
    const int viewport = p.findChild<QWidget *>("ScrollAreaSeite")->width();
    const int fitted = p.pagePixmap().width();
    // A fitted page is between 80% and 100% of the viewport width.
    EXPECT_GT(fitted, viewport * 8 / 10);
    EXPECT_LT(fitted, viewport);

    button(p, "ButtonGanzeSeite")->click();
    EXPECT_LT(p.pagePixmap().height(), p.findChild<QWidget *>("ScrollAreaSeite")->height());

    p.setZoom(1.0);
    const int real = p.pagePixmap().width();
    button(p, "ButtonVergroessern")->click();
    EXPECT_DOUBLE_EQ(p.zoom(), 1.25);
    // One zoom-in step goes from 1.0 to 1.25. The 6 pixel tolerance allows for rounding in the
    // scaled pixmap.
    EXPECT_NEAR(p.pagePixmap().width(), real * 1.25, 6);
    EXPECT_EQ(p.findChild<QLabel *>("LabelZoom")->text(), "125 %");
    for (int i = 0; i < 10; ++i)
        button(p, "ButtonVerkleinern")->click();
    // Ten zoom-out steps bottom out at 0.25. At that point only zooming in stays enabled.
    EXPECT_DOUBLE_EQ(p.zoom(), 0.25);
    EXPECT_FALSE(button(p, "ButtonVerkleinern")->isEnabled());
    EXPECT_TRUE(button(p, "ButtonVergroessern")->isEnabled());
}

TEST_F(PreviewTest, SavesThePdfWhereTheUserChoseOrSaysWhyNot)
{
    ReportPreview p(ctx, layoutReport(threePages()));
    // The chosen name without ending gets ".pdf".
    dialogs.expectFile(dir.filePath("liste"));
    button(p, "ButtonPdf")->click();
    ASSERT_TRUE(QFile::exists(dir.filePath("liste.pdf")));
    EXPECT_GT(QFile(dir.filePath("liste.pdf")).size(), 1000);
    if (test::havePdfToText()) {
        const QString text = test::pdfText(dir.filePath("liste.pdf"));
        EXPECT_TRUE(text.contains("Mitglied 1\n"));
        EXPECT_TRUE(text.contains("Mitglied 130\n"));
    }

    // Cancelled: nothing written, nothing said.
    dialogs.expectFile(QString());
    p.saveAsPdf();
    // The directory still holds only the file written before.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"liste.pdf"});

    dialogs.expectFile(QStringLiteral("/nicht/vorhanden/liste.pdf"));
    dialogs.expectError(QStringLiteral("Die PDF-Datei kann nicht angelegt werden:\n\r/nicht/vorhanden/liste.pdf"));
    p.saveAsPdf();
    // Both the scripted file answer and the expected error have to have been used.
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(PreviewTest, PrintsThroughThePrintDialogWithTheNormalPointer)
{
    if (!test::havePdfToText())
        GTEST_SKIP() << "pdftotext fehlt (Paket poppler-utils)";
    ReportPreview p(ctx, layoutReport(threePages()));
    // This shows index 1 (page 2), so printing the CurrentPage range gives only "Seite 2 von 3".
    p.showPage(1);
    const QString out = dir.filePath("gedruckt.pdf");

    // Cancelled in the print dialog: nothing printed.
    dialogs.expectDialog("QPrintDialog", [](QDialog &) { return int(QDialog::Rejected); });
    p.print();
    EXPECT_FALSE(QFile::exists(out));

    // BusyCursor is only a starting value. It changes only if the dialog callback runs.
    Qt::CursorShape cursorWhilePrinting = Qt::BusyCursor;
    dialogs.expectDialog("QPrintDialog", [&](QDialog &d) {
        cursorWhilePrinting =
            QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
        auto &printDialog = static_cast<QPrintDialog &>(d);
        // The print dialog is limited to the layout's three pages.
        EXPECT_EQ(printDialog.maxPage(), 3);
        QPrinter *printer = printDialog.printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(out);
        printer->setPrintRange(QPrinter::CurrentPage);
        return int(QDialog::Accepted);
    });
    // The caller left the hourglass on while it prepared the report.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    button(p, "ButtonDrucken")->click();
    EXPECT_EQ(cursorWhilePrinting, Qt::ArrowCursor);
    // No override cursor is left after printing, so the preview has removed the wait cursor that
    // the caller set.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    const QString text = test::pdfText(out);
    EXPECT_TRUE(text.contains("Seite 2 von 3")) << text.toStdString();
    EXPECT_FALSE(text.contains("Seite 1 von 3"));
}

TEST_F(PreviewTest, ShowReportOpensThePreviewModallyThroughDialogs)
{
    int pages = 0;
    // showReport runs the preview as a dialog through Dialogs. This callback inspects the preview
    // and closes it by rejecting.
    dialogs.expectDialog("ReportPreview", [&](QDialog &d) {
        auto &preview = static_cast<ReportPreview &>(d);
        pages = preview.layout().pageCount();
        EXPECT_EQ(preview.windowTitle(), "Vorschau – Mitgliederliste");
        EXPECT_FALSE(preview.pagePixmap().isNull());
        return int(QDialog::Rejected);
    });
    // The Report is handed over whole; showReport does the layout itself, which the page count of
    // 3 confirms.
    showReport(ctx, threePages(), nullptr);
    EXPECT_EQ(pages, 3);
}
