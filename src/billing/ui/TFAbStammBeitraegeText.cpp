/*
 * A dialog for the names and charge-list short texts of the two free contributions. The
 * construction builds two identical groups, one per contribution, and fills them from the stored
 * texts. speichern writes all four values in one call.
 */
#include "TFAbStammBeitraegeText.h"

#include "billing/Beitraege.h"
#include "frame/AppContext.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zelo::billing {

TFAbStammBeitraegeText::TFAbStammBeitraegeText(frame::AppContext &ctx, QWidget *parent)
    : Stammdatendialog(ctx, QStringLiteral("TFAbStammBeitraegeText"),
                       QStringLiteral("Stammdaten Beiträge Bezeichnungen"), QStringLiteral("VEREIN"), parent,
                       QSize(420, 280))
{
    // Two groups of the same two fields, one per free contribution.
    auto gruppe = [this](int nr, QLineEdit *&text, QLineEdit *&kurz) {
        auto *box = new QGroupBox(QStringLiteral("Beitrag %1").arg(nr), this);
        frame::Formular f(box, QStringLiteral("VEREIN"));
        text = f.eingabe(QStringLiteral("TextBeitrag%1").arg(nr), QStringLiteral("Bezeichnung "));
        kurz = f.eingabe(QStringLiteral("KurztextBeitrag%1").arg(nr), QStringLiteral("Kurztext für Hebeliste"));
        box->setLayout(f.layout());
        inhalt()->addWidget(box);
    };
    gruppe(1, m_text1, m_kurz1);
    gruppe(2, m_text2, m_kurz2);
    // If the read fails, all four inputs start empty.
    const Beitragstexte t = Beitragstexte_lesen(ctx.db).valueOr({});
    m_text1->setText(t.text1);
    m_kurz1->setText(t.kurztext1);
    m_text2->setText(t.text2);
    m_kurz2->setText(t.kurztext2);
    aenderungenVerfolgen();
}

store::Result TFAbStammBeitraegeText::speichern()
{
    // The values are passed names first and short texts second, not in the group order of the
    // screen.
    ZELO_TRY(Beitragstexte_speichern(ctx().db, {m_text1->text(), m_text2->text(), m_kurz1->text(), m_kurz2->text()}));
    setGeaendert(false);
    return store::Result::success();
}

} // namespace zelo::billing
