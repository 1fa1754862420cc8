/*
 * Builds an input dialog on Bildschirm. The form's layout sits in a widget at the top of a body
 * layout with the button box below it, and a Feldpruefung checks watched fields as they are left.
 * OK runs BitBtnOKClick, which first drops a click that only repeated a refused leave, then checks
 * control characters, then calls the subclass's speichern and either shows the failure or calls
 * gespeichert. Field checks and the save share fehlerZeigen, which shows a message when the result
 * carries one and moves the focus to the field the result names.
 */
#include "Eingabedialog.h"

#include "Steuerzeichen.h"

#include "Feldpruefung.h"
#include "frame/AppContext.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelo::frame {

// A null field is ignored, so callers may pass a lookup result unchecked.
void fokussieren(QWidget *feld)
{
    if (!feld)
        return;
    feld->setFocus(Qt::OtherFocusReason);
    if (auto *edit = qobject_cast<QLineEdit *>(feld))
        edit->selectAll();
}

Eingabedialog::Eingabedialog(AppContext &ctx, const QString &name, const QString &caption, const QString &tabelle,
                             QWidget *parent, QSize groesse)
    : Bildschirm(ctx, name, caption, parent, groesse), m_formularFlaeche(new QWidget(this)), m_formular(this, tabelle)
{
    m_formularFlaeche->setObjectName(QStringLiteral("Formular"));
    // The form's layout gets a widget of its own so that formularIn can move the whole form into
    // another frame.
    m_formularFlaeche->setLayout(m_formular.layout());
    m_formular.layout()->setContentsMargins(0, 0, 0, 0);
    m_knoepfe = new QDialogButtonBox(this);
    m_ok = m_knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("BitBtnOK"));
    m_ok->setDefault(true);
    m_abbrechen = m_knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    m_abbrechen->setObjectName(QStringLiteral("BitBtnAbbrechen"));
    // Abbrechen is not auto-default, so focusing it does not make it the default button, and Enter
    // keeps answering OK.
    m_abbrechen->setAutoDefault(false);
    // OK runs the save operation instead of closing at once.
    connect(m_ok, &QPushButton::clicked, this, &Eingabedialog::BitBtnOKClick);
    // Abbrechen goes through reject, which asks schliessenErlaubt before closing.
    connect(m_knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);

    m_feldpruefung = new Feldpruefung(this);
    // Leaving a field towards Abbrechen never runs the field's check, so a bad value does not
    // block a click on Abbrechen.
    m_feldpruefung->ausnehmen(m_abbrechen);

    auto *layout = new QVBoxLayout(this);
    m_inhalt = new QVBoxLayout;
    m_inhalt->addWidget(m_formularFlaeche);
    layout->addLayout(m_inhalt, 1);
    layout->addWidget(m_knoepfe);
}

void Eingabedialog::formularIn(QWidget *rahmen)
{
    // The form widget stays a child of the dialog until the frame's layout takes it; adding it
    // there reparents it to the frame.
    m_inhalt->removeWidget(m_formularFlaeche);
    auto *layout = qobject_cast<QVBoxLayout *>(rahmen->layout());
    if (!layout)
        layout = new QVBoxLayout(rahmen);
    layout->addWidget(m_formularFlaeche);
}

void Eingabedialog::setOkText(const QString &text)
{
    m_ok->setText(text);
}

void Eingabedialog::setAbbrechenVorbelegt()
{
    // OK loses auto-default as well, otherwise focusing it would make it the default button again.
    m_ok->setDefault(false);
    m_ok->setAutoDefault(false);
    m_abbrechen->setDefault(true);
}

QPushButton *Eingabedialog::knopf(const QString &name, const QString &text)
{
    // Extra buttons take ResetRole, which keeps them apart from OK and Abbrechen, and they are not
    // auto-default, so Enter still reaches the default button.
    QPushButton *b = m_knoepfe->addButton(text, QDialogButtonBox::ResetRole);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

void Eingabedialog::vonPruefungAusnehmen(QWidget *control)
{
    m_feldpruefung->ausnehmen(control);
}

void Eingabedialog::pruefenBeimVerlassen(QLineEdit *feld, std::function<bool()> pruefung,
                                         const QList<QWidget *> &ausnahmen)
{
    m_feldpruefung->beobachten(
        feld,
        [this, feld, pruefung = std::move(pruefung)] {
            const bool ok = pruefung();
            // The refused field is remembered so that BitBtnOKClick can send the focus back to it;
            // a passing check clears it.
            m_abgelehntesFeld = ok ? nullptr : feld;
            if (!ok)
                fokussieren(feld);
            return ok;
        },
        ausnahmen);
}

QWidget *Eingabedialog::feldFuer(const QString &name) const
{
    if (name.isEmpty())
        return nullptr;
    if (QWidget *w = m_formular.feld(name))
        return w;
    // If the form does not know the name, any child with that objectName is used, so inputs
    // outside the form can be named too.
    return findChild<QWidget *>(name);
}

void Eingabedialog::fehlerZeigen(const store::Result &r, QWidget *ersatzfeld)
{
    // A failure without a text is one the user chose in a question just
    // answered: only the focus goes back to the field.
    if (!r.message.isEmpty())
        m_ctx.dialogs.error(r.message);
    // If the result names no known field, the fallback field takes the focus; with neither,
    // fokussieren does nothing.
    QWidget *feld = feldFuer(r.field);
    fokussieren(feld ? feld : ersatzfeld);
}

void Eingabedialog::pruefenBeimVerlassen(QLineEdit *feld, std::function<store::Result()> pruefung,
                                         const QList<QWidget *> &ausnahmen)
{
    m_feldpruefung->beobachten(
        feld,
        [this, feld, pruefung = std::move(pruefung)] {
            // On success the mark of a refused field is cleared; on failure the field is marked
            // and the result is shown with the field itself as the fallback focus.
            const store::Result r = pruefung();
            if (r) {
                m_abgelehntesFeld = nullptr;
                return true;
            }
            m_abgelehntesFeld = feld;
            fehlerZeigen(r, feld);
            return false;
        },
        ausnahmen);
}

void Eingabedialog::BitBtnOKClick()
{
    // The click that left a refused field has already shown its message.
    if (m_feldpruefung->abgelehntZuruecknehmen()) {
        // Feldpruefung marked the last leave as refused, and the text has not changed since. The
        // mark is taken back and only the focus returns.
        fokussieren(m_abgelehntesFeld);
        return;
    }
    // The control-character check runs before the save; its failure is shown with no fallback
    // field.
    if (const store::Result s = Steuerzeichen_pruefen(*this); !s) {
        fehlerZeigen(s);
        return;
    }
    const store::Result r = speichern();
    if (!r) {
        // A failure that names no known field sends the focus to m_fehlerfeld, if setFehlerfeld
        // gave one.
        fehlerZeigen(r, m_fehlerfeld);
        return;
    }
    // Unless it is overridden, this accepts the dialog and closes it.
    gespeichert();
}

} // namespace zelo::frame
