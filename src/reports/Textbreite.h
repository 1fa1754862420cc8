#pragma once

#include "Report.h"

namespace zelo::reports {

// The width in millimetres a text takes on the page in that font, as the
// painter lays it out (unhinted), so columns can be made to fit their texts.
qreal textWidthMm(const QString &text, const Font &font);

} // namespace zelo::reports
