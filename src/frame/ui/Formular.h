#pragma once

#include <QHash>
#include <QString>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace zelo::frame {

// How an input field takes its text. AusTabelle derives it from the field's
// type in the table definition: String n → at most n characters, Integer →
// digits, Currency → an amount with two decimals, Float → a price or area
// with four decimals ("#####0.0000"), Date → "TT.MM.JJJJ". Amounts, prices
// and areas take numbers in German form ("1.234,56"), as frame::Zahl_lesen
// reads them (Zahlvalidator).
enum class Format { AusTabelle, Text, Ganzzahl, Betrag, Preis4, Datum, Jahr };

// Builds the labelled fields of a screen from the table definition: each
// input takes its maximum length, digit format and read-only state from its
// field, and gets a label whose mnemonic (Alt+letter) reaches it and whose
// text is its accessible name. Widgets are named after the screen's
// components: DBEdit + field for inputs, DBText + field for shown values.
class Formular
{
public:
    // tabelle: the table whose definitions the fields follow; empty for a
    // form of free inputs.
    Formular(QWidget *eltern, const QString &tabelle = {});

    QFormLayout *layout() const { return m_layout; }
    const QString &tabelle() const { return m_tabelle; }

    // An input for a field of the table (or a free input named feld).
    QLineEdit *eingabe(const QString &feld, const QString &beschriftung, Format format = Format::AusTabelle);
    // A value shown read-only.
    QLabel *anzeige(const QString &feld, const QString &beschriftung);
    // A check box for a Boolean field; its own text carries the mnemonic.
    QCheckBox *schalter(const QString &feld, const QString &text);
    // A choice list for a field; the caller fills it.
    QComboBox *auswahl(const QString &feld, const QString &beschriftung);
    // Any other input in a labelled row; feld names it for focusing.
    QWidget *zeile(const QString &beschriftung, QWidget *widget, const QString &feld = {});

    // The input of a field (by table field name or objectName), nullptr if none.
    QWidget *feld(const QString &name) const;
    // Display mode: every input of the form becomes read-only.
    void setNurLesen(bool nurLesen);

private:
    QLabel *beschriftung(const QString &text, QWidget *buddy);
    void merken(const QString &feld, QWidget *widget);

    QWidget *m_eltern;
    QString m_tabelle;
    QFormLayout *m_layout;
    QHash<QString, QWidget *> m_felder;
};

// Sets a digit format on an input (used by the form, and by screens for
// inputs outside a form).
void formatSetzen(QLineEdit *edit, Format format, int laenge = 0);

// Gives a caption a mnemonic: an '&' already in it stays while its letter is
// free; otherwise the first letter not yet taken in the window gets it. The
// window remembers the letters it gave, so that two controls never share one.
QString mitKuerzel(QWidget *fenster, const QString &text);

// Takes the letters of these captions before any other: for the buttons a
// window always shows, which are made after its fields. The later
// mitKuerzel of the same caption gives the letter taken here.
void kuerzelVormerken(QWidget *fenster, const QStringList &texte);

// A page for a tab widget, to be filled before it is added. Only the shown
// page's shortcuts are active, so the pages of one window may use the same
// letters, but never one the window itself has given (to its buttons, say):
// take those before the pages are made.
QWidget *neueSeite(QWidget *fenster);

// The caption without '&' and trailing ':' — what a screen reader says.
QString ohneKuerzel(const QString &text);

} // namespace zelo::frame
