#pragma once

#include "QtPrint.h"
#include "frame/Dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

namespace zelo::test {

// Answers messages and dialogs from a script. Every message text is recorded;
// a message or dialog nobody expected, or one of the wrong kind, fails the test,
// and so does an expectation left over when the object is destroyed.
class ScriptedDialogs : public frame::Dialogs
{
public:
    using DialogHandler = std::function<int(QDialog &)>;

    ~ScriptedDialogs() override;

    // The next message must be of this kind and contain the text; it gets the answer.
    ScriptedDialogs &expect(Kind kind, const QString &textPart, Answer answer = Answer::Ok);
    ScriptedDialogs &expectInformation(const QString &textPart) { return expect(Kind::Information, textPart); }
    ScriptedDialogs &expectWarning(const QString &textPart) { return expect(Kind::Warning, textPart); }
    ScriptedDialogs &expectError(const QString &textPart) { return expect(Kind::Error, textPart); }
    ScriptedDialogs &expectConfirmation(const QString &textPart, Answer answer)
    {
        return expect(Kind::Confirmation, textPart, answer);
    }
    // The next modal dialog must have this object name (or class name); the
    // handler plays the user and returns the dialog's result.
    ScriptedDialogs &expectDialog(const QString &name, DialogHandler handler);
    // The next file chooser returns this path (empty: cancelled).
    ScriptedDialogs &expectFile(const QString &path);

    // Every message text shown so far, in order.
    const QStringList &texts() const { return m_texts; }
    // The button set of every message shown so far, in order.
    const QList<Buttons> &buttons() const { return m_buttons; }
    bool allAnswered() const { return m_script.empty(); }

    Answer message(Kind kind, const QString &text, Buttons buttons = Buttons::Ok) override;
    int exec(QDialog &dialog) override;
    QString saveFileName(const QString &caption, const QString &suggestedPath, const QString &filter) override;
    QString openFileName(const QString &caption, const QString &folder, const QString &filter) override;
    QString existingFolder(const QString &caption, const QString &folder) override;

private:
    enum class Step { Message, Dialog, File };
    struct Entry
    {
        Step step;
        Kind kind = Kind::Information;
        QString text;
        Answer answer = Answer::Ok;
        DialogHandler handler;
    };
    QString nextFile(const QString &caption);

    std::deque<Entry> m_script;
    QStringList m_texts;
    QList<Buttons> m_buttons;
};

QString kindName(frame::Dialogs::Kind kind);

} // namespace zelo::test
