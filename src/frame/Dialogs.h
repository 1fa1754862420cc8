#pragma once

#include <QString>

class QDialog;

namespace zelo::frame {

// The one way the program shows a message box or opens a modal dialog or file
// chooser. The program shows real boxes (ui/WidgetDialogs); tests answer from
// a script and record every text. UI-free code may hold a Dialogs& without
// linking the widget library, since nothing here needs a widget type.
class Dialogs
{
public:
    enum class Kind { Information, Warning, Error, Confirmation };
    // YesNoDefaultNo and OkCancelDefaultCancel: a question that deletes,
    // overwrites or discards data; Enter answers "Nein" or "Abbrechen".
    enum class Buttons { Ok, YesNo, OkCancel, YesNoDefaultNo, OkCancelDefaultCancel };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Dialogs() = default;

    virtual Answer message(Kind kind, const QString &text, Buttons buttons = Buttons::Ok) = 0;
    // Opens the dialog modally; returns QDialog::Accepted or Rejected.
    virtual int exec(QDialog &dialog) = 0;
    // File and folder choosers; an empty text when the user cancelled.
    virtual QString saveFileName(const QString &caption, const QString &suggestedPath, const QString &filter) = 0;
    virtual QString openFileName(const QString &caption, const QString &folder, const QString &filter) = 0;
    virtual QString existingFolder(const QString &caption, const QString &folder) = 0;

    void information(const QString &text) { message(Kind::Information, text); }
    void warning(const QString &text) { message(Kind::Warning, text); }
    void error(const QString &text) { message(Kind::Error, text); }
    // Confirmation with Yes/No: true for Yes.
    bool askYesNo(const QString &text) { return message(Kind::Confirmation, text, Buttons::YesNo) == Answer::Yes; }
    // A question before deleting or discarding: Yes/No with "Nein" as the
    // default button, so that a hasty Enter keeps the data. True for Yes.
    bool askDelete(const QString &text)
    {
        return message(Kind::Confirmation, text, Buttons::YesNoDefaultNo) == Answer::Yes;
    }
    // Confirmation with OK/Cancel: true for OK.
    bool askOkCancel(const QString &text) { return message(Kind::Confirmation, text, Buttons::OkCancel) == Answer::Ok; }
    // OK/Cancel before overwriting or discarding data, "Abbrechen" being the
    // default. True for OK.
    bool askOverwrite(const QString &text, Kind kind = Kind::Confirmation)
    {
        return message(kind, text, Buttons::OkCancelDefaultCancel) == Answer::Ok;
    }
};

} // namespace zelo::frame
