#include "TFBuchStammKPlanTextAendern.h"

#include "accounting/Kontenplan.h"
#include "frame/AppContext.h"
#include "frame/ui/Knopfleiste.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelo::accounting {

TFBuchStammKPlanTextAendern::TFBuchStammKPlanTextAendern(frame::AppContext &ctx, qint64 ikNr, QWidget *parent)
    : QDialog(parent), m_ctx(ctx), m_ikNr(ikNr)
{
    setObjectName(QStringLiteral("TFBuchStammKPlanTextAendern"));
    setWindowTitle(QStringLiteral("Kontenplan: Kontenbeschriftung ändern"));

    const Konto konto = Konto_lesen(ctx.db, ikNr).valueOr(Konto{});
    m_dbTextKNr = new QLabel(QString::number(konto.kNr), this);
    m_dbTextKNr->setObjectName(QStringLiteral("DBTextKNr"));
    m_dbEditBezeichnung = new QLineEdit(konto.bezeichnung, this);
    m_dbEditBezeichnung->setObjectName(QStringLiteral("DBEditBezeichnung"));
    m_dbEditBezeichnung->setMaxLength(80);
    m_dbEditBezeichnung->setMinimumWidth(380);

    const frame::Knopfleiste leiste = frame::okAbbrechen(this);
    m_bitBtnOK = leiste.ok;
    m_bitBtnAbbrechen = leiste.abbrechen;
    connect(m_bitBtnOK, &QPushButton::clicked, this, &TFBuchStammKPlanTextAendern::BitBtnOKClick);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Kontonummer:"), m_dbTextKNr);
    form->addRow(QStringLiteral("Bezeichnung:"), m_dbEditBezeichnung);
    auto *buttons = leiste.zeile;
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

void TFBuchStammKPlanTextAendern::BitBtnOKClick()
{
    const Result r = Kontenbeschriftung_aendern(m_ctx.db, m_ikNr, m_dbEditBezeichnung->text());
    if (!r) {
        m_ctx.dialogs.error(r.message);
        m_dbEditBezeichnung->setFocus();
        return;
    }
    accept();
}

} // namespace zelo::accounting
