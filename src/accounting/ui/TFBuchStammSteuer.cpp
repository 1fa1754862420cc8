#include "TFBuchStammSteuer.h"

#include "accounting/Steuersaetze.h"
#include "frame/AppContext.h"
#include "frame/ui/Knopfleiste.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace zelo::accounting {

namespace {

QLineEdit *satzfeld(const QString &name, const QString &text, QWidget *parent)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setMaxLength(2);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), edit));
    edit->setMaximumWidth(48);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

} // namespace

TFBuchStammSteuer::TFBuchStammSteuer(frame::AppContext &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("TFBuchStammSteuer"));
    setWindowTitle(QStringLiteral("Buchhaltung: Steuersätze"));

    m_dbEditSatz1 = satzfeld(QStringLiteral("DBEditSatz1"), Steuersatz_lesen(ctx.db, 1).value, this);
    m_dbEditSatz2 = satzfeld(QStringLiteral("DBEditSatz2"), Steuersatz_lesen(ctx.db, 2).value, this);

    const frame::Knopfleiste leiste = frame::okAbbrechen(this);
    m_bitBtnOK = leiste.ok;
    m_bitBtnAbbrechen = leiste.abbrechen;
    connect(m_bitBtnOK, &QPushButton::clicked, this, &TFBuchStammSteuer::BitBtnOKClick);

    auto *form = new QFormLayout;
    auto satzZeile = [this](QLineEdit *edit) {
        auto *zeile = new QHBoxLayout;
        zeile->addWidget(edit);
        zeile->addWidget(new QLabel(QStringLiteral("%"), this));
        zeile->addStretch();
        return zeile;
    };
    form->addRow(QStringLiteral("Steuersatz 1:"), satzZeile(m_dbEditSatz1));
    form->addRow(QStringLiteral("Steuersatz 2: "), satzZeile(m_dbEditSatz2));
    auto *buttons = leiste.zeile;
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setMinimumWidth(280);
}

void TFBuchStammSteuer::BitBtnOKClick()
{
    const store::Result r = Steuersaetze_speichern(m_ctx.db, m_dbEditSatz1->text(), m_dbEditSatz2->text());
    if (!r) {
        m_ctx.dialogs.error(r.message);
        (Steuersatz_gueltig(m_dbEditSatz1->text()) ? m_dbEditSatz2 : m_dbEditSatz1)->setFocus();
        return;
    }
    accept();
}

} // namespace zelo::accounting
