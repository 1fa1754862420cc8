/*
 * Provides the form builder and the mnemonic helpers. Inputs are created on the parent widget and
 * named after their field. When a table is given, they are formatted from its definition. Each is
 * added to a QFormLayout row with a label and recorded by field name for later lookup. Mnemonic
 * letters are shared per top-level window through two dynamic properties: one holds the letters
 * given so far, the other maps reserved captions to the text chosen for them in advance.
 */
#include "Formular.h"

#include "Zahlvalidator.h"
#include "store/Schema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVariantMap>

namespace zelo::frame {

namespace {

// Window properties: the lower-case letters already given, as one string, and the map of reserved
// caption to captioned text.
const char *const KuerzelEigenschaft = "zeloKuerzel";
const char *const VorgemerktEigenschaft = "zeloKuerzelVorgemerkt";

// Finds the first single '&', skipping each '&&' pair (a literal ampersand); a final '&' counts
// for nothing. For example, "A&&B &Name" gives 5, and "A&&B" gives -1.
int kuerzelStelle(const QString &text)
{
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) != QLatin1Char('&'))
            return i;
        ++i;
    }
    return -1;
}

// Any field type not listed falls back to free text.
Format formatAusTabelle(const store::Field &f)
{
    switch (f.type) {
    case store::FieldType::Integer:
    case store::FieldType::SmallInt:
    case store::FieldType::AutoInc:
        return Format::Ganzzahl;
    case store::FieldType::Currency:
        return Format::Betrag;
    case store::FieldType::Float:
        return Format::Preis4;
    case store::FieldType::Date:
        return Format::Datum;
    default:
        return Format::Text;
    }
}

} // namespace

void formatSetzen(QLineEdit *edit, Format format, int laenge)
{
    QString muster;
    switch (format) {
    case Format::AusTabelle:
    case Format::Text:
        // Text formats only limit the length, and only for a positive laenge; they get no
        // validator and no alignment.
        if (laenge > 0)
            edit->setMaxLength(laenge);
        return;
    case Format::Ganzzahl:
        // An optional minus and up to nine digits keep the value below 2^31 and so within an int.
        muster = QStringLiteral("-?\\d{0,9}");
        break;
    case Format::Betrag:
    case Format::Preis4: {
        const bool betrag = format == Format::Betrag;
        // Betrag uses Zahlvalidator(10, 2) and Preis4 uses Zahlvalidator(6, 4). Both are
        // right-aligned and return before the regex validator is set.
        edit->setValidator(new Zahlvalidator(betrag ? 10 : 6, betrag ? 2 : 4, edit));
        edit->setAlignment(Qt::AlignRight);
        return;
    }
    case Format::Datum:
        // Digits and dots only, up to ten characters, enough for TT.MM.JJJJ; the pattern itself
        // does not check day or month.
        muster = QStringLiteral("[\\d.]{0,10}");
        break;
    case Format::Jahr:
        muster = QStringLiteral("\\d{0,4}");
        break;
    }
    // The validator is parented to the edit, so it is deleted with it.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(muster), edit));
    if (format == Format::Datum)
        edit->setMaxLength(10);
    // Ganzzahl and Jahr are right-aligned; Datum stays left.
    if (format != Format::Text && format != Format::Datum)
        edit->setAlignment(Qt::AlignRight);
}

// Removes every '&', then strips any trailing colons and blanks: "&Name: " becomes "Name".
QString ohneKuerzel(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char('&'));
    while (t.endsWith(QLatin1Char(':')) || t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

QString mitKuerzel(QWidget *fenster, const QString &text)
{
    QWidget *w = fenster->window();
    QVariantMap vorgemerkt = w->property(VorgemerktEigenschaft).toMap();
    // A caption reserved by kuerzelVormerken gets its reserved text once. The entry is removed, so
    // a second control with the same caption gets a letter of its own.
    if (vorgemerkt.contains(text)) {
        const QString ergebnis = vorgemerkt.take(text).toString();
        w->setProperty(VorgemerktEigenschaft, vorgemerkt);
        return ergebnis;
    }
    // Letters are compared in lower case, so 'N' and 'n' are the same mnemonic.
    QString vergeben = w->property(KuerzelEigenschaft).toString();
    const int und = kuerzelStelle(text);
    QString ohne = text;
    if (und >= 0) {
        const QChar c = text.at(und + 1).toLower();
        // The letter after the wished '&' is kept, and recorded as given, only when it is still
        // free.
        if (!vergeben.contains(c)) {
            w->setProperty(KuerzelEigenschaft, vergeben + c);
            return text;
        }
        // The wished letter is taken: another one is chosen below.
        ohne.remove(und, 1);
    }
    // Otherwise the first free letter of the caption, with the wished '&' removed, gets the
    // mnemonic. With 'n' taken, "&Name" becomes "N&ame". A caption with no free letter comes back
    // without an '&'.
    for (int i = 0; i < ohne.size(); ++i) {
        const QChar c = ohne.at(i);
        if (!c.isLetter() || vergeben.contains(c.toLower()))
            continue;
        w->setProperty(KuerzelEigenschaft, vergeben + c.toLower());
        return ohne.left(i) + QLatin1Char('&') + ohne.mid(i);
    }
    return ohne;
}

void kuerzelVormerken(QWidget *fenster, const QStringList &texte)
{
    QWidget *w = fenster->window();
    QVariantMap vorgemerkt = w->property(VorgemerktEigenschaft).toMap();
    for (const QString &text : texte) {
        // Each caption goes through mitKuerzel now, so its letter is taken before any later
        // control's, and the result is stored under the caption for the later call.
        const QString ergebnis = mitKuerzel(w, text);
        vorgemerkt.insert(text, ergebnis);
    }
    w->setProperty(VorgemerktEigenschaft, vorgemerkt);
}

QWidget *neueSeite(QWidget *fenster)
{
    auto *seite = new QWidget;
    // The page starts with a copy of the window's given letters. While the page has no parent,
    // window() of its children is the page itself, so their mnemonics are recorded on the page and
    // the window's own list stays unchanged.
    seite->setProperty(KuerzelEigenschaft, fenster->window()->property(KuerzelEigenschaft));
    return seite;
}

Formular::Formular(QWidget *eltern, const QString &tabelle)
    : m_eltern(eltern), m_tabelle(tabelle), m_layout(new QFormLayout)
{
    // Rows never put the label above the field, and fields grow to the row's full width.
    m_layout->setRowWrapPolicy(QFormLayout::DontWrapRows);
    m_layout->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
}

QLabel *Formular::beschriftung(const QString &text, QWidget *buddy)
{
    // Only a label with a buddy takes a mnemonic, since the shortcut needs a target to focus. The
    // buddy's accessible name is the caption without '&' and the trailing ':'.
    auto *label = new QLabel(buddy ? mitKuerzel(m_eltern, text) : text, m_eltern);
    if (buddy) {
        label->setBuddy(buddy);
        buddy->setAccessibleName(ohneKuerzel(text));
    }
    return label;
}

void Formular::merken(const QString &feld, QWidget *widget)
{
    // Widgets added without a field name are not recorded, so Formular::feld cannot find them.
    if (!feld.isEmpty())
        m_felder.insert(feld, widget);
}

QLineEdit *Formular::eingabe(const QString &feld, const QString &beschriftungText, Format format)
{
    auto *edit = new QLineEdit(m_eltern);
    edit->setObjectName(QStringLiteral("DBEdit") + feld);
    const store::Table *t = m_tabelle.isEmpty() ? nullptr : store::findTable(m_tabelle);
    const store::Field *f = t ? t->field(feld) : nullptr;
    // With a table set, the field must exist in its definition, and the debug assertion names the
    // missing table.field. Without a table, format and length come only from the arguments.
    Q_ASSERT_X(m_tabelle.isEmpty() || f, "Formular::eingabe", qPrintable(m_tabelle + QLatin1Char('.') + feld));
    int laenge = 0;
    if (f) {
        // An explicit format wins over the table's; only AusTabelle is replaced.
        if (format == Format::AusTabelle)
            format = formatAusTabelle(*f);
        // Only String and Memo fields take a length limit from the definition.
        if (f->type == store::FieldType::String || f->type == store::FieldType::Memo)
            laenge = f->size;
        if (f->type == store::FieldType::AutoInc)
            edit->setReadOnly(true);
    }
    formatSetzen(edit, format, laenge);
    m_layout->addRow(beschriftung(beschriftungText, edit), edit);
    merken(feld, edit);
    return edit;
}

QLabel *Formular::anzeige(const QString &feld, const QString &beschriftungText)
{
    auto *label = new QLabel(m_eltern);
    label->setObjectName(QStringLiteral("DBText") + feld);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Shown values are short (dates, amounts, names). A wrapping label may be
    // laid out one line high at its narrow wrapping width, cutting the rest off.
    label->setAccessibleName(ohneKuerzel(beschriftungText));
    // Passing no buddy keeps the caption unchanged and takes no letter. Shown values are not
    // recorded, so feld() does not find them.
    m_layout->addRow(beschriftung(beschriftungText, nullptr), label);
    return label;
}

QCheckBox *Formular::schalter(const QString &feld, const QString &text)
{
    auto *box = new QCheckBox(mitKuerzel(m_eltern, text), m_eltern);
    box->setObjectName(QStringLiteral("DBCheckBox") + feld);
    box->setAccessibleName(ohneKuerzel(text));
    // A check-box row has an empty label; the box's own text carries the mnemonic.
    m_layout->addRow(QString(), box);
    merken(feld, box);
    return box;
}

QComboBox *Formular::auswahl(const QString &feld, const QString &beschriftungText)
{
    auto *combo = new QComboBox(m_eltern);
    combo->setObjectName(QStringLiteral("DBComboBox") + feld);
    // The choices may change with the record shown: the box grows with them.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_layout->addRow(beschriftung(beschriftungText, combo), combo);
    merken(feld, combo);
    return combo;
}

QWidget *Formular::zeile(const QString &beschriftungText, QWidget *widget, const QString &feld)
{
    m_layout->addRow(beschriftung(beschriftungText, widget), widget);
    merken(feld, widget);
    return widget;
}

QWidget *Formular::feld(const QString &name) const
{
    if (QWidget *w = m_felder.value(name))
        return w;
    // The lookup tries the field name first, then the objectName of each recorded widget:
    // "DBEditName" finds the input made for "Name".
    for (QWidget *w : m_felder)
        if (w->objectName() == name)
            return w;
    return nullptr;
}

void Formular::setNurLesen(bool nurLesen)
{
    // Line edits become read-only, so their text can still be selected and copied; every other
    // input is disabled.
    for (QWidget *w : std::as_const(m_felder)) {
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            edit->setReadOnly(nurLesen);
        else
            w->setEnabled(!nurLesen);
    }
}

} // namespace zelo::frame
