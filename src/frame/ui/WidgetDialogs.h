/*
 * Declares the widget-backed Dialogs implementation. It keeps only a fallback parent, which
 * setParent may replace after construction, and parentWidget chooses the actual parent for each
 * call.
 */
#pragma once

#include "frame/Dialogs.h"

class QWidget;

namespace zelo::frame {

// Real message boxes and dialogs, parented to the active window.
class WidgetDialogs : public Dialogs
{
public:
    explicit WidgetDialogs(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget *parent) { m_parent = parent; }

    Answer message(Kind kind, const QString &text, Buttons buttons = Buttons::Ok) override;
    int exec(QDialog &dialog) override;
    QString saveFileName(const QString &caption, const QString &suggestedPath, const QString &filter) override;
    QString openFileName(const QString &caption, const QString &folder, const QString &filter) override;
    QString existingFolder(const QString &caption, const QString &folder) override;

private:
    QWidget *parentWidget() const;
    // Not owned; used only when there is neither a modal nor an active window.
    QWidget *m_parent = nullptr;
};

} // namespace zelo::frame
