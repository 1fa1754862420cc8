#include "Zahlvalidator.h"

#include "frame/Zahlen.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace zelo::frame {

Zahlvalidator::Zahlvalidator(int vorkomma, int nachkomma, QObject *parent)
    : QValidator(parent), m_vorkomma(vorkomma), m_nachkomma(nachkomma)
{
}

QValidator::State Zahlvalidator::validate(QString &input, int &) const
{
    switch (Zahleingabe_pruefen(input, m_vorkomma, m_nachkomma)) {
    case Zahleingabe::Fertig:
        return Acceptable;
    case Zahleingabe::Unfertig:
        return Intermediate;
    case Zahleingabe::Unmoeglich:
        break;
    }
    return Invalid;
}

namespace {

// Ends the edit of a text that the field's validator does not take as
// finished; editingFinished ends the others.
class Unfertigbeobachter : public QObject
{
public:
    Unfertigbeobachter(QLineEdit *feld, std::function<void()> fertig)
        : QObject(feld), m_feld(feld), m_fertig(std::move(fertig))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (m_laeuft || m_feld->hasAcceptableInput())
            return false;
        bool ende = false;
        if (event->type() == QEvent::KeyPress) {
            const int taste = static_cast<QKeyEvent *>(event)->key();
            ende = taste == Qt::Key_Return || taste == Qt::Key_Enter;
        } else if (event->type() == QEvent::FocusOut) {
            // A message box or menu taking the focus does not end the edit.
            const Qt::FocusReason grund = static_cast<QFocusEvent *>(event)->reason();
            ende = grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason &&
                   grund != Qt::MenuBarFocusReason;
        }
        if (!ende)
            return false;
        const QScopedValueRollback<bool> laeuft(m_laeuft, true);
        m_fertig();
        // Enter has done its work; the field would end the edit a second time.
        return event->type() == QEvent::KeyPress;
    }

private:
    QLineEdit *m_feld;
    std::function<void()> m_fertig;
    bool m_laeuft = false;
};

} // namespace

void eingabeBeendet(QLineEdit *feld, std::function<void()> fertig)
{
    QObject::connect(feld, &QLineEdit::editingFinished, feld, fertig);
    feld->installEventFilter(new Unfertigbeobachter(feld, std::move(fertig)));
}

} // namespace zelo::frame
