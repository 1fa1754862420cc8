/*
 * Implements Dialogs with Qt's message box and file dialogs. Each is parented to the widget
 * parentWidget picks at call time; message maps the Kind to an icon and the Buttons choice to
 * standard buttons with German captions, and translates the box's result back into an Answer.
 */
#include "WidgetDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace zelo::frame {

QWidget *WidgetDialogs::parentWidget() const
{
    // A running modal dialog comes first, so that a box opened from it stays above it; then the
    // active window, then the parent given at construction, which may be null.
    if (QWidget *w = QApplication::activeModalWidget())
        return w;
    if (QWidget *w = QApplication::activeWindow())
        return w;
    return m_parent;
}

Dialogs::Answer WidgetDialogs::message(Kind kind, const QString &text, Buttons buttons)
{
    QMessageBox box(parentWidget());
    box.setWindowTitle(QApplication::applicationDisplayName());
    // Line breaks come as "\n\r" or "\r\n"; a box needs plain "\n".
    QString shown = text;
    // Example: "A\r\nB" and "A\n\rB" both become "A\nB"; any lone carriage return left is then
    // dropped.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    shown.remove(QLatin1Char('\r'));
    box.setText(shown);
    switch (kind) {
    case Kind::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Kind::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Kind::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case Kind::Confirmation:
        box.setIcon(QMessageBox::Question);
        break;
    }
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("&Ja"));
        box.button(QMessageBox::No)->setText(QStringLiteral("&Nein"));
        break;
    case Buttons::YesNoDefaultNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("&Ja"));
        box.button(QMessageBox::No)->setText(QStringLiteral("&Nein"));
        // Default and escape both go to Nein, so neither Enter nor Escape confirms.
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        break;
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("Abbrechen"));
        break;
    case Buttons::OkCancelDefaultCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("Abbrechen"));
        // Here Enter and Escape both choose Abbrechen.
        box.setDefaultButton(QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    // Any other return value falls back by button set: Ok for Ok and OkCancel, Cancel for
    // OkCancelDefaultCancel, No for both yes/no sets.
    default:
        return buttons == Buttons::Ok || buttons == Buttons::OkCancel ? Answer::Ok
               : buttons == Buttons::OkCancelDefaultCancel            ? Answer::Cancel
                                                                      : Answer::No;
    }
}

int WidgetDialogs::exec(QDialog &dialog)
{
    // Runs the dialog modally with the parent it already has; parentWidget is not applied here.
    return dialog.exec();
}

QString WidgetDialogs::saveFileName(const QString &caption, const QString &suggestedPath, const QString &filter)
{
    // An empty string comes back when the user cancels the file dialog.
    return QFileDialog::getSaveFileName(parentWidget(), caption, suggestedPath, filter);
}

QString WidgetDialogs::openFileName(const QString &caption, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(parentWidget(), caption, folder, filter);
}

QString WidgetDialogs::existingFolder(const QString &caption, const QString &folder)
{
    return QFileDialog::getExistingDirectory(parentWidget(), caption, folder);
}

} // namespace zelo::frame
