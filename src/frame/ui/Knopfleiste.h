#pragma once

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace zelo::frame {

// The "OK" and "Abbrechen" buttons of a dialog, right-aligned in a row: OK is
// the default button, Abbrechen (and Escape) rejects the dialog. The dialog
// connects OK to its own BitBtnOKClick and adds the row to its layout.
struct Knopfleiste
{
    QPushButton *ok = nullptr;
    QPushButton *abbrechen = nullptr;
    QHBoxLayout *zeile = nullptr;
};

Knopfleiste okAbbrechen(QDialog *dialog);

} // namespace zelo::frame
