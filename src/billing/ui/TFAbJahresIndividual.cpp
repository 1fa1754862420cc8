/*
 * Screen for five text and amount pairs per member. The constructor builds a grid with one row per
 * pair, watches all ten edits for typing and then calls starten. zeigen fills the rows from
 * Individualbetraege_lesen. sichern parses all five amounts before one save. zustandSetzen enables
 * the edits only while a member is current.
 */
#include "TFAbJahresIndividual.h"

#include "Mitgliedergitter.h"
#include "billing/Gemeinschaftsarbeit.h"
#include "frame/AppContext.h"
#include "frame/ui/Formular.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zelo::billing {

TFAbJahresIndividual::TFAbJahresIndividual(frame::AppContext &ctx, QWidget *parent)
    : Mitgliedbearbeitung(ctx, QStringLiteral("TFAbJahresIndividual"),
                          QStringLiteral("Jahresrechnung: Individualbeträge"), parent)
{
    auto *raster = new QGridLayout;
    raster->addWidget(new QLabel(QStringLiteral("Text"), this), 0, 1);
    raster->addWidget(new QLabel(QStringLiteral("Betrag"), this), 0, 2);
    // Row i uses i+1 in names; for example i = 0 gives DBEditTextInd1, DBEditBetragInd1 and the
    // label "&1.", whose shortcut puts the focus in the text edit.
    for (int i = 0; i < 5; ++i) {
        const QString n = QString::number(i + 1);
        m_texte[i] = new QLineEdit(this);
        m_texte[i]->setObjectName(QStringLiteral("DBEditTextInd") + n);
        m_texte[i]->setMaxLength(50);
        m_texte[i]->setAccessibleName(QStringLiteral("Text ") + n);
        m_betraege[i] = new QLineEdit(this);
        m_betraege[i]->setObjectName(QStringLiteral("DBEditBetragInd") + n);
        m_betraege[i]->setAccessibleName(QStringLiteral("Betrag ") + n);
        m_betraege[i]->setAlignment(Qt::AlignRight);
        // Amount edits get the frame's amount format and right alignment; the text edits only get
        // a 50-character limit.
        frame::formatSetzen(m_betraege[i], frame::Format::Betrag);
        auto *label = new QLabel(QLatin1Char('&') + n + QLatin1Char('.'), this);
        label->setBuddy(m_texte[i]);
        raster->addWidget(label, i + 1, 0);
        raster->addWidget(m_texte[i], i + 1, 1);
        raster->addWidget(m_betraege[i], i + 1, 2);
        beobachten(m_texte[i]);
        beobachten(m_betraege[i]);
    }
    raster->setColumnStretch(1, 3);
    raster->setColumnStretch(2, 1);
    detail()->addLayout(raster);
    detail()->addStretch();
    starten();
}

void TFAbJahresIndividual::zeigen(qint64 pnr)
{
    Individualbetraege w;
    if (pnr != 0) {
        const Read<Individualbetraege> r = Individualbetraege_lesen(ctx().db, pnr);
        // A read error is shown, and the rows are still filled from r.value.
        if (!r.ok())
            ctx().dialogs.error(r.result.message);
        w = r.value;
    }
    for (int i = 0; i < 5; ++i) {
        m_texte[i]->setText(w.text[i]);
        // A zero amount shows as empty, so 0 and "no amount" look the same; for pnr 0 every amount
        // is empty and the texts come from a default Individualbetraege.
        m_betraege[i]->setText(pnr && !w.betrag[i].isZero() ? w.betrag[i].toText() : QString());
    }
}

store::Result TFAbJahresIndividual::sichern(qint64 pnr)
{
    Individualbetraege w;
    for (int i = 0; i < 5; ++i) {
        w.text[i] = m_texte[i]->text();
        // The first amount that fails to parse returns with its field name, e.g. i = 2 gives
        // "BetragInd3"; nothing is saved unless all five parse.
        ZELO_TRY(
            Individualbetrag_aus_Text(m_betraege[i]->text(), QStringLiteral("BetragInd%1").arg(i + 1), &w.betrag[i]));
    }
    return Individualbetraege_speichern(ctx().db, pnr, w);
}

void TFAbJahresIndividual::zustandSetzen()
{
    // With no current member all ten edits are disabled; unlike the community-work screen, display
    // mode is not checked here.
    const bool person = personen()->aktuellePnr() != 0;
    for (int i = 0; i < 5; ++i) {
        m_texte[i]->setEnabled(person);
        m_betraege[i]->setEnabled(person);
    }
}

} // namespace zelo::billing
