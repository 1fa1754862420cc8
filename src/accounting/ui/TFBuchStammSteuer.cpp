/*
 * Builds the tax-rate dialog: two integer fields, each prefilled with its stored rate. Saving
 * hands both texts unchanged to Steuersaetze_speichern.
 */
#include "TFBuchStammSteuer.h"

#include "accounting/Steuersaetze.h"
#include "frame/AppContext.h"

#include <QLineEdit>

namespace zelo::accounting {

TFBuchStammSteuer::TFBuchStammSteuer(frame::AppContext &ctx, QWidget *parent)
    : Eingabedialog(ctx, QStringLiteral("TFBuchStammSteuer"), QStringLiteral("Buchhaltung: Steuersätze"), QString(),
                    parent, QSize(300, 130))
{
    // Creates the form field Satz<nr>. The two-character limit keeps an entry to at most two
    // digits, and the narrow width suits that.
    auto satzfeld = [this](int nr) {
        QLineEdit *edit = formular().eingabe(QStringLiteral("Satz%1").arg(nr),
                                             QStringLiteral("Steuersatz %1 (%):").arg(nr), frame::Format::Ganzzahl);
        edit->setMaxLength(2);
        edit->setMaximumWidth(48);
        edit->setText(Steuersatz_lesen(m_ctx.db, nr).value);
        return edit;
    };
    m_dbEditSatz1 = satzfeld(1);
    m_dbEditSatz2 = satzfeld(2);
}

store::Result TFBuchStammSteuer::speichern()
{
    return Steuersaetze_speichern(m_ctx.db, m_dbEditSatz1->text(), m_dbEditSatz2->text());
}

} // namespace zelo::accounting
