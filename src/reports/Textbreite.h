#pragma once

#include "Report.h"

#include <QFontMetricsF>

namespace zelo::reports {

// Measures texts in one font in millimetres as the painter lays them out
// (unhinted), so columns can be made to fit their texts. Built once per font:
// measuring every row of a long list reuses the same metrics.
class Textbreite
{
public:
    explicit Textbreite(const Font &font);
    qreal mm(const QString &text) const;

private:
    QFontMetricsF m_metrics;
    qreal m_faktor;
};

// The width in millimetres of one text in that font.
qreal textWidthMm(const QString &text, const Font &font);

} // namespace zelo::reports
