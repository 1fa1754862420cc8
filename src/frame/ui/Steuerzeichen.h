#pragma once

#include "store/Result.h"

#include <QValidator>

class QLineEdit;
class QWidget;

namespace zelo::frame {

// Control characters (tabulator, line break, escape …) have no place in a
// one-line text: they break lists, bank files and mail-merge files. Typing or
// pasting them into a field is refused, and a text set into a field in any
// other way is refused when the screen stores it.
bool enthaeltSteuerzeichen(const QString &text);

// A validator that takes every text without control characters.
class OhneSteuerzeichen : public QValidator
{
public:
    explicit OhneSteuerzeichen(QObject *parent = nullptr) : QValidator(parent) {}
    State validate(QString &input, int &pos) const override;
};

// Gives every one-line input of the window that has no validator of its own
// the one above.
void steuerzeichenAbweisen(QWidget &fenster);

// The first editable one-line input of the window whose text holds a control
// character, as a failure naming it by its label; success when there is none.
store::Result Steuerzeichen_pruefen(QWidget &fenster);

} // namespace zelo::frame
