/*
 * Builds the protocol report. create reads PROTOKOLL through a scratch report and turns a read
 * error into a failed Result with its own heading. It then hands the rows to build, which lays out
 * the page header, the footer, one monospaced detail line per row and a summary.
 */
#include "TFProtDruck.h"

#include "AppContext.h"
#include "reports/StandardBands.h"

namespace zelo::frame {

using reports::BandContext;
using reports::Font;

store::Result TFProtDruck::create(AppContext &ctx, reports::Report &report)
{
    reports::Report read;
    // The rows are read into a scratch report and moved on afterwards, so report is changed only
    // when the read succeeds.
    const store::Result r = read.loadRows(ctx.db, QStringLiteral("SELECT Text FROM PROTOKOLL ORDER BY Nr"));
    if (!r)
        return store::Result::failure(QStringLiteral("Das Protokoll kann nicht gelesen werden.\n\r") + r.message);
    report = build(std::move(read.rows), ctx.now());
    return store::Result::success();
}

reports::Report TFProtDruck::build(std::vector<reports::Row> rows, const QDateTime &printDate)
{
    reports::Report r;
    r.title = Title;
    r.page = reports::PageSetup::a4Portrait();
    r.printDate = printDate;
    r.rows = std::move(rows);
    reports::addPageHeader(r, reports::continuedTitle(Title));
    // A little air between the rule and the first line.
    r.columnHeader.height = 2.0;
    reports::addPageFooter(r);

    // Each row prints its Text field at the left edge of the band.
    r.addDetail(LineHeight)
        .text(
            0, 0, [](const BandContext &c) { return c.text(QStringLiteral("Text")); }, Font::monoFont(8));

    // An empty protocol says so instead of leaving a blank sheet.
    r.summary.height = 8.0;
    r.summary.printIf = [](const BandContext &c) { return c.rowCount() == 0; };
    r.summary.text(0, 0, QStringLiteral("Das Protokoll enthält keine Einträge.")).italic();
    return r;
}

} // namespace zelo::frame
