#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace zelo::frame {
class AppContext;
}

namespace zelo::test {

// Shows a window as the program does and lets its show-once hook run.
void zeigen(QWidget &fenster);

// Opens what the main-menu entry of that name opens, as a click on it would.
// Fails the test for an entry no area has registered.
void menuePunkt(frame::AppContext &ctx, const QString &menuName, QWidget *eltern = nullptr);

// The mnemonic letters that more than one shown widget of the window answers
// to (labels with a buddy, buttons, boxes), each as "x: Name1, Name2".
QStringList doppelteKuerzel(QWidget &fenster);

} // namespace zelo::test
