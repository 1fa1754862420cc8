#pragma once

#include "Report.h"

#include <vector>

namespace zelo::reports {

// The common look of the program's printouts, so that lists of all areas
// read alike: a page header with the heading on the left and the print date
// on the right over a rule, grey column captions, and a page footer with
// "Seite n von m".

// "Seite 3 von 7" (in the first layout pass, before the count is known, "Seite 3").
QString pageText(const BandContext &c);
// "gedruckt am 05.03.2025, 14:32 Uhr"
QString printDateText(const BandContext &c);
// The title on the first page, the title + " (Fortsetzung)" on the following ones.
TextFn continuedTitle(const QString &title);

// Heading (bold) and an optional second line below it (e.g. the association's
// name or the selection); the print date stands at the right.
void addPageHeader(Report &report, TextFn heading, TextFn subheading = {});

// A rule, the left text (may be empty) and the page number at the right.
void addPageFooter(Report &report, const QString &leftText = {});

struct Column
{
    Column(const QString &caption, qreal x, qreal width, Qt::Alignment alignment = Qt::AlignLeft,
           const QString &caption2 = {})
        : caption(caption), x(x), width(width), alignment(alignment), caption2(caption2)
    {
    }
    QString caption;
    qreal x = 0.0;
    qreal width = 0.0;
    Qt::Alignment alignment = Qt::AlignLeft;
    // A second caption line (two-line column titles such as "Verbrauch" over "(cbm)").
    QString caption2;
};

// Captions on a light grey strip with a rule below; two lines when any column
// has a second caption.
void addColumnHeader(Report &report, const std::vector<Column> &columns);

} // namespace zelo::reports
