#pragma once

#include <QSize>

class QWidget;

namespace zelo::frame {

// Size and place of the program's windows, remembered per window name in
// the user's settings, so that a window reopens as it was left. A window
// that would not fit the screen it opens on is fitted to it.
namespace Fenstergeometrie {

void laden(QWidget *fenster, QSize vorgabe);
void speichern(const QWidget *fenster);

} // namespace Fenstergeometrie

} // namespace zelo::frame
