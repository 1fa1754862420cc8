#pragma once

class QWidget;

namespace zelo::frame {

// Ends the program by closing its main window, which closes the database
// (without a window: by leaving the event loop). With neuStarten the start-up
// code starts the program again once the window is closed and the data folder
// released; it asks neustartAngefordert of the main window.
void programmBeenden(QWidget *fenster, bool neuStarten);
bool neustartAngefordert(const QWidget &hauptfenster);

} // namespace zelo::frame
