/*
 * Plays the user's side of messages, modal dialogs and file choosers from a queue a test fills in
 * advance. Each expect call appends one entry; each call from the program takes the front entry
 * and fails the test when its step, kind, text or name does not match. The queue is strictly
 * ordered, so an expected dialog in front blocks a later expected message.
 */
#include "ScriptedDialogs.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace zelo::test {

QString kindName(frame::Dialogs::Kind kind)
{
    switch (kind) {
    case frame::Dialogs::Kind::Information:
        return QStringLiteral("Information");
    case frame::Dialogs::Kind::Warning:
        return QStringLiteral("Warnung");
    case frame::Dialogs::Kind::Error:
        return QStringLiteral("Fehler");
    case frame::Dialogs::Kind::Confirmation:
        return QStringLiteral("Bestätigung");
    }
    return {};
}

ScriptedDialogs::~ScriptedDialogs()
{
    for (const Entry &e : m_script)
        ADD_FAILURE() << "Expected but never shown: " << e.text.toStdString();
}

ScriptedDialogs &ScriptedDialogs::expect(Kind kind, const QString &textPart, Answer answer)
{
    m_script.push_back({Step::Message, kind, textPart, answer, {}});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::expectDialog(const QString &name, DialogHandler handler)
{
    m_script.push_back({Step::Dialog, Kind::Information, name, Answer::Ok, std::move(handler)});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::expectFile(const QString &path)
{
    m_script.push_back({Step::File, Kind::Information, path, Answer::Ok, {}});
    return *this;
}

frame::Dialogs::Answer ScriptedDialogs::message(Kind kind, const QString &text, Buttons buttons)
{
    // Text and buttons are recorded before any check, so even an unexpected message appears in
    // texts() and buttons().
    m_texts << text;
    m_buttons << buttons;
    // Answer given on a mismatch: Ok when Ok is the only button, Cancel for both OkCancel sets, No
    // for any other set.
    const Answer fallback = buttons == Buttons::Ok                                                      ? Answer::Ok
                            : buttons == Buttons::OkCancel || buttons == Buttons::OkCancelDefaultCancel ? Answer::Cancel
                                                                                                        : Answer::No;
    if (m_script.empty() || m_script.front().step != Step::Message) {
        ADD_FAILURE() << "Unexpected " << kindName(kind).toStdString() << ": " << text.toStdString();
        return fallback;
    }
    // The entry is popped even when it does not match, so one mismatch uses up one expectation.
    Entry e = m_script.front();
    m_script.pop_front();
    // The expected text need only be a substring, e.g. "gelöscht" matches "Anna wurde gelöscht.".
    if (e.kind != kind || !text.contains(e.text)) {
        ADD_FAILURE() << "Expected " << kindName(e.kind).toStdString() << " containing \"" << e.text.toStdString()
                      << "\", got " << kindName(kind).toStdString() << ": " << text.toStdString();
        return fallback;
    }
    return e.answer;
}

int ScriptedDialogs::exec(QDialog &dialog)
{
    const QString name =
        dialog.objectName().isEmpty() ? QString::fromLatin1(dialog.metaObject()->className()) : dialog.objectName();
    if (m_script.empty() || m_script.front().step != Step::Dialog) {
        ADD_FAILURE() << "Unexpected dialog: " << name.toStdString();
        return QDialog::Rejected;
    }
    Entry e = m_script.front();
    m_script.pop_front();
    // Either the object name or the class name matches, even when the dialog has an object name.
    if (e.text != name && e.text != QString::fromLatin1(dialog.metaObject()->className())) {
        ADD_FAILURE() << "Expected dialog " << e.text.toStdString() << ", got " << name.toStdString();
        return QDialog::Rejected;
    }
    // Without a handler the dialog is never run and counts as accepted.
    return e.handler ? e.handler(dialog) : QDialog::Accepted;
}

// The three file choosers share this one step kind; caption only feeds the failure message, and
// path, folder and filter are ignored.
QString ScriptedDialogs::nextFile(const QString &caption)
{
    if (m_script.empty() || m_script.front().step != Step::File) {
        ADD_FAILURE() << "Unexpected file chooser: " << caption.toStdString();
        return {};
    }
    const QString path = m_script.front().text;
    m_script.pop_front();
    return path;
}

QString ScriptedDialogs::saveFileName(const QString &caption, const QString &, const QString &)
{
    return nextFile(caption);
}

QString ScriptedDialogs::openFileName(const QString &caption, const QString &, const QString &)
{
    return nextFile(caption);
}

QString ScriptedDialogs::existingFolder(const QString &caption, const QString &)
{
    return nextFile(caption);
}

} // namespace zelo::test
