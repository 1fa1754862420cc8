#pragma once

#include "Bildschirm.h"
#include "Formular.h"
#include "store/Result.h"

#include <functional>

class QDialogButtonBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace zelo::frame {

class Feldpruefung;

// An input dialog: a form over one table, optional further content, and the
// OK/Abbrechen row. A dialog is its fields, its save operation and its rules:
//
//   class TFBeispielAendern : public Eingabedialog {
//       store::Result speichern() override { return Beispiel_aendern(ctx().db, ...); }
//   };
//
// OK (BitBtnOKClick) calls speichern(); a failure is shown as an error and
// the focus goes to the field the result names; success closes the dialog
// (or whatever gespeichert() does). Field checks run when a field is left,
// not when the user leaves towards Abbrechen.
class Eingabedialog : public Bildschirm
{
    Q_OBJECT

public:
    Eingabedialog(AppContext &ctx, const QString &name, const QString &caption, const QString &tabelle = {},
                  QWidget *parent = nullptr, QSize groesse = QSize(480, 240));

    Formular &formular() { return m_formular; }
    // Moves the form from the top of the body into a frame of its own (a
    // group box placed by the screen).
    void formularIn(QWidget *rahmen);
    // The body above the button row; the form is its first item.
    QVBoxLayout *inhalt() const { return m_inhalt; }
    QPushButton *bitBtnOK() const { return m_ok; }
    QPushButton *bitBtnAbbrechen() const { return m_abbrechen; }
    // The OK button under another caption ("Übernehmen", "Speichern").
    void setOkText(const QString &text);
    // Enter answers Abbrechen: for dialogs whose OK cannot be undone.
    void setAbbrechenVorbelegt();
    // A further button at the left of the button row ("Voreinstellung").
    QPushButton *knopf(const QString &name, const QString &text);

    void BitBtnOKClick();

    // The input a result names: a field of the form, or any child by
    // objectName; nullptr if none.
    QWidget *feldFuer(const QString &name) const;
    // Where the focus goes after a failed save whose result names no field.
    void setFehlerfeld(QWidget *feld) { m_fehlerfeld = feld; }

protected:
    // The dialog's save operation.
    virtual store::Result speichern() = 0;
    // What follows a successful save; closes the dialog unless overridden
    // (a dialog that takes one entry after the other starts over instead).
    virtual void gespeichert() { accept(); }

    // Checks the field when the user leaves it for another control of the
    // dialog; a failure is shown and the focus stays in the field. Leaving
    // towards Abbrechen or one of ausnahmen never checks.
    void pruefenBeimVerlassen(QLineEdit *feld, std::function<store::Result()> pruefung,
                              const QList<QWidget *> &ausnahmen = {});
    // The same for a check that shows its own message (of another kind than
    // an error) and returns whether the field may be left.
    void pruefenBeimVerlassen(QLineEdit *feld, std::function<bool()> pruefung, const QList<QWidget *> &ausnahmen);
    // Leaving any field towards this control never checks.
    void vonPruefungAusnehmen(QWidget *control);
    // Shows a failed result and focuses the field it names.
    void fehlerZeigen(const store::Result &r, QWidget *ersatzfeld = nullptr);

private:
    QWidget *m_formularFlaeche = nullptr;
    Formular m_formular;
    QVBoxLayout *m_inhalt = nullptr;
    QDialogButtonBox *m_knoepfe = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_abbrechen = nullptr;
    Feldpruefung *m_feldpruefung = nullptr;
    QLineEdit *m_abgelehntesFeld = nullptr;
    QWidget *m_fehlerfeld = nullptr;
};

// Puts the focus into an input and selects its text for overtyping.
void fokussieren(QWidget *feld);

} // namespace zelo::frame
