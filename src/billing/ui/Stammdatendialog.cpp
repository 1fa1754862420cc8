/*
 * Shared behaviour of the billing master dialogs: the constructor reads the business year and the
 * display mode, FormShow locks the form and says why, and closing the window with unsaved typing
 * asks whether to save. m_fensterSchliessen is true only while closeEvent runs, so
 * schliessenErlaubt puts the question only then; any other call is allowed at once.
 */
#include "Stammdatendialog.h"

#include "billing/Blockdefinition.h"
#include "frame/AppContext.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

namespace zelo::billing {

Stammdatendialog::Stammdatendialog(frame::AppContext &ctx, const QString &name, const QString &caption,
                                   const QString &tabelle, QWidget *parent, QSize groesse)
    : Eingabedialog(ctx, name, caption, tabelle, parent, groesse)
{
    // A business year that cannot be read becomes 0.
    m_jahr = Geschaeftsjahr(ctx.db).valueOr(0);
    const Read<bool> anzeige = Anzeigemodus(ctx.db);
    // A status that cannot be read locks the screen rather than open it.
    m_nurLesen = !anzeige.ok() || anzeige.value;
}

void Stammdatendialog::aenderungenVerfolgen()
{
    // Only edits that already exist are connected, which is why this must run after a derived
    // screen has built its fields; setText does not count as a change.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        connect(edit, &QLineEdit::textEdited, this, [this] { m_geaendert = true; });
}

void Stammdatendialog::nurLesenSetzen()
{
    formular().setNurLesen(true);
    bitBtnOK()->setEnabled(false);
}

void Stammdatendialog::FormShow()
{
    if (!m_nurLesen)
        return;
    nurLesenSetzen();
    ctx().dialogs.information(AnzeigemodusMeldung);
}

void Stammdatendialog::closeEvent(QCloseEvent *event)
{
    m_fensterSchliessen = true;
    Eingabedialog::closeEvent(event);
    m_fensterSchliessen = false;
}

bool Stammdatendialog::schliessenErlaubt()
{
    if (!m_fensterSchliessen || !m_geaendert || m_nurLesen)
        return true;
    // "No" drops the changes and lets the window close; "Yes" saves, and a failed save shows the
    // error and keeps the window open.
    if (!ctx().dialogs.askYesNo(QStringLiteral("Wollen Sie die Änderungen speichern?"))) {
        m_geaendert = false;
        return true;
    }
    const store::Result r = speichern();
    if (!r) {
        fehlerZeigen(r);
        return false;
    }
    return true;
}

} // namespace zelo::billing
