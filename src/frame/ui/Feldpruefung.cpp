#include "Feldpruefung.h"

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace zelo::frame {

Feldpruefung::Feldpruefung(QDialog *dialog) : QObject(dialog), m_dialog(dialog) {}

void Feldpruefung::ausnehmen(QWidget *control)
{
    m_ausnahmen << control;
}

void Feldpruefung::beobachten(QLineEdit *feld, std::function<bool()> pruefen, const QList<QWidget *> &ausnahmen)
{
    m_felder.push_back({feld, std::move(pruefen), ausnahmen});
    feld->installEventFilter(this);
    connect(feld, &QLineEdit::textChanged, this, [this] { m_abgelehnt = false; });
}

bool Feldpruefung::abgelehntZuruecknehmen()
{
    const bool war = m_abgelehnt;
    m_abgelehnt = false;
    return war;
}

bool Feldpruefung::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::FocusOut)
        return false;
    for (const Feld &feld : m_felder) {
        if (watched != feld.edit)
            continue;
        if (event->type() == QEvent::KeyPress)
            m_abgelehnt = false;
        else if (!m_pruefungLaeuft && verlaesstInnerhalb(feld, static_cast<QFocusEvent *>(event)->reason())) {
            // The check may show a message, which takes the focus again.
            const QScopedValueRollback<bool> laeuft(m_pruefungLaeuft, true);
            m_abgelehnt = !feld.pruefen();
            // A refused value keeps the cursor in its field.
            if (m_abgelehnt && m_dialog->isVisible()) {
                feld.edit->setFocus(Qt::OtherFocusReason);
                feld.edit->selectAll();
            }
        }
    }
    return false;
}

bool Feldpruefung::verlaesstInnerhalb(const Feld &feld, int reason) const
{
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
        return false;
    if (!m_dialog->isVisible())
        return false;
    QWidget *next = QApplication::focusWidget();
    if (!next)
        return true;
    if (next->window() != m_dialog || next == feld.edit)
        return false;
    if (m_ausnahmen.contains(next))
        return false;
    // A click on a field's own exempt control (its search button), or its
    // mnemonic, skips the check; going there with Tab leaves the field like
    // any other, so that a typed value is taken.
    const bool perTab = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
    return perTab || !feld.ausnahmen.contains(next);
}

} // namespace zelo::frame
