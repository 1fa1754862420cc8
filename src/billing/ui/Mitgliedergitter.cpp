/*
 * Builds the member picker: a search edit above a grid view whose model holds the Mitgliedzeile
 * rows read by Mitgliederliste. laden fills the list and the model from one read and selects the
 * first row. Every change of the current row, whether by click, search or waehlen, goes out as
 * personGewechselt with that row's person number, or 0 when no row is current. aktuell and waehlen
 * look in the model, while anzahl counts m_liste; laden keeps the two in step by filling both from
 * the same read.
 */
#include "Mitgliedergitter.h"

#include "frame/ui/Formular.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zelo::billing {

Mitgliedergitter::Mitgliedergitter(QWidget *parent) : QWidget(parent)
{
    m_suche = new QLineEdit(this);
    m_suche->setObjectName(QStringLiteral("EditSuche"));
    // The label's shortcut letter is chosen against the enclosing window when there is a parent,
    // otherwise against this widget; setBuddy makes that shortcut put the focus in the search
    // edit.
    auto *label = new QLabel(frame::mitKuerzel(parent ? parent->window() : this, QStringLiteral("Suchen:")), this);
    label->setBuddy(m_suche);
    m_suche->setAccessibleName(QStringLiteral("Suchen"));
    auto *oben = new QHBoxLayout;
    oben->setContentsMargins(0, 0, 0, 0);
    oben->addWidget(label);
    oben->addWidget(m_suche, 1);

    m_modell = new frame::Listenmodell<Mitgliedzeile>(
        {{QStringLiteral("Mitglied"), [](const Mitgliedzeile &z) { return z.name + QStringLiteral(", ") + z.vorname; }},
         {QStringLiteral("Garten"), [](const Mitgliedzeile &z) { return z.garten; }, Qt::AlignLeft, 80}},
        this);
    m_gitter = new frame::Listenansicht(QStringLiteral("DBGridPerson"), this);
    m_gitter->setListenmodell(m_modell);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(oben);
    layout->addWidget(m_gitter, 1);

    // The row index is dropped and only the person number is passed on, so receivers never see row
    // positions; an empty selection arrives as 0.
    connect(m_gitter, &frame::Listenansicht::aktuelleZeileGeaendert, this,
            [this](int) { emit personGewechselt(aktuellePnr()); });
    // Only user typing triggers a search (textEdited, not setText); when suchen finds nothing
    // (negative result) the current row stays where it was.
    connect(m_suche, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int zeile = m_liste.suchen(text);
        if (zeile >= 0)
            m_gitter->setAktuelleZeile(zeile);
    });
}

store::Result Mitgliedergitter::laden(store::Database &db, master::Personenauswahl auswahl)
{
    // The model is refilled even when the read fails, with whatever rows the list holds; the
    // result is returned only afterwards, for the caller to report.
    const store::Result r = m_liste.lesen(db, auswahl);
    m_modell->setZeilen(m_liste.zeilen());
    // Row 0, or -1 for an empty list; the explicit emit below tells the screen about the loaded
    // person even when the current row index stays the same.
    m_gitter->setAktuelleZeile(m_modell->anzahl() > 0 ? 0 : -1);
    emit personGewechselt(aktuellePnr());
    return r;
}

const Mitgliedzeile *Mitgliedergitter::aktuell() const
{
    return m_modell->zeile(m_gitter->aktuelleZeile());
}

qint64 Mitgliedergitter::aktuellePnr() const
{
    const Mitgliedzeile *z = aktuell();
    return z ? z->pnr : 0;
}

// Linear scan of the model rows; the first row with a matching pnr becomes current, and on a miss
// the current row is left unchanged.
bool Mitgliedergitter::waehlen(qint64 pnr)
{
    for (int i = 0; i < m_modell->anzahl(); ++i)
        if (m_modell->zeile(i)->pnr == pnr) {
            m_gitter->setAktuelleZeile(i);
            return true;
        }
    return false;
}

} // namespace zelo::billing
