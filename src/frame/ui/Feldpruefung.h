#pragma once

#include <QList>
#include <QObject>
#include <functional>
#include <vector>

class QDialog;
class QLineEdit;
class QWidget;

namespace zelo::frame {

// Checks input fields of a dialog when the user leaves them, as every screen
// does: moving the focus to another control of the same dialog runs the
// field's check. Leaving towards an exempt control (Abbrechen), clicking a
// field's own exempt control (its search button), switching windows (a
// message box included) or losing the focus while the dialog is hidden does
// not. A refused leave puts the cursor back into the field and is remembered
// until the field's text changes, so that the OK click which caused the leave
// does not show the same message a second time.
class Feldpruefung : public QObject
{
public:
    explicit Feldpruefung(QDialog *dialog);

    // Leaving any watched field towards this control never checks.
    void ausnehmen(QWidget *control);
    // Watches the field; ausnahmen are exempt for this field only.
    void beobachten(QLineEdit *feld, std::function<bool()> pruefen, const QList<QWidget *> &ausnahmen = {});

    // True when the last leave was refused and the text is unchanged since;
    // the mark is taken back.
    bool abgelehntZuruecknehmen();
    void zuruecksetzen() { m_abgelehnt = false; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Feld
    {
        QLineEdit *edit;
        std::function<bool()> pruefen;
        QList<QWidget *> ausnahmen;
    };
    bool verlaesstInnerhalb(const Feld &feld, int reason) const;

    QDialog *m_dialog;
    QList<QWidget *> m_ausnahmen;
    std::vector<Feld> m_felder;
    bool m_abgelehnt = false;
    bool m_pruefungLaeuft = false;
};

} // namespace zelo::frame
