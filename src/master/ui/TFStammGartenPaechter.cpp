/*
 * Lets the user reach a garden through its tenant. The persons from Paechterauswahl_lesen fill a
 * two-column grid, and typing in the name field moves the current row. Each row change runs
 * zeigen, which shows that person's garden in the labels below and enables OK only when there is
 * one. On success speichern copies that garden's key into m_gewaehlt, which the caller reads
 * through gewaehlterGarten.
 */
#include "TFStammGartenPaechter.h"

#include "frame/AppContext.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace zelo::master {

TFStammGartenPaechter::TFStammGartenPaechter(frame::AppContext &ctx, QWidget *parent)
    : Eingabedialog(ctx, QStringLiteral("TFStammGartenPaechter"), QStringLiteral("Gartenauswahl über den Pächter"), {},
                    parent, QSize(560, 520))
{
    m_suche = formular().eingabe(QStringLiteral("EditName"), QStringLiteral("&Name:"), frame::Format::Text);
    m_modell = new frame::Listenmodell<PaechterWahl>(
        {{QStringLiteral("Name"), [](const PaechterWahl &p) { return p.name; }, Qt::AlignLeft, 180},
         {QStringLiteral("Vorname"), [](const PaechterWahl &p) { return p.vorname; }}},
        this);
    const Read<std::vector<PaechterWahl>> liste = Paechterauswahl_lesen(ctx.db);
    // A failed read is reported, but the dialog is still built with the rows in liste.value.
    if (!liste.ok())
        ctx.dialogs.error(liste.result.message);
    m_modell->setZeilen(liste.value);
    m_grid = new frame::Listenansicht(QStringLiteral("DBGridPerson"), this);
    m_grid->setListenmodell(m_modell);
    m_grid->setAccessibleName(QStringLiteral("Personen"));
    m_grid->setStandardaktion([this](int) { BitBtnOKClick(); });
    inhalt()->addWidget(m_grid, 1);

    auto *details = new QFormLayout;
    auto anzeige = [this, details](const QString &name, const QString &text) {
        auto *l = new QLabel(this);
        l->setObjectName(name);
        details->addRow(text, l);
        return l;
    };
    m_gbez = anzeige(QStringLiteral("DBTextGBez"), QStringLiteral("Garten Nr. :"));
    m_kolonie = anzeige(QStringLiteral("DBTextKolonie"), QStringLiteral("Kolonie Nr.:"));
    m_kolonieText = anzeige(QStringLiteral("DBTextKolonieText"), QString());
    m_flaeche = anzeige(QStringLiteral("DBTextFlaeche"), QStringLiteral("Fläche:"));
    m_wohnflaeche = anzeige(QStringLiteral("DBTextWohnflaeche"), QStringLiteral("Wohnfläche:"));
    inhalt()->addLayout(details);

    connect(m_grid, &frame::Listenansicht::aktuelleZeileGeaendert, this, &TFStammGartenPaechter::zeigen);
    connect(m_suche, &QLineEdit::textEdited, this, &TFStammGartenPaechter::EditNameChange);
    vonPruefungAusnehmen(m_grid);
    // Starts on the first person, or on none (-1) for an empty list; zeigen is then called
    // directly so the labels and the OK state match the start row in either case.
    m_grid->setAktuelleZeile(m_modell->anzahl() > 0 ? 0 : -1);
    zeigen(m_grid->aktuelleZeile());
}

void TFStammGartenPaechter::EditNameChange(const QString &text)
{
    // Linear scan in model order: the first match wins, and without a match the current row stays.
    // An empty text matches the first row, since every string starts with an empty one.
    const auto &zeilen = m_modell->zeilen();
    for (int i = 0; i < int(zeilen.size()); ++i)
        if (zeilen[i].name.startsWith(text, Qt::CaseInsensitive)) {
            m_grid->setAktuelleZeile(i);
            return;
        }
}

void TFStammGartenPaechter::zeigen(int zeile)
{
    const PaechterWahl *p = m_modell->zeile(zeile);
    // p is null when there is no current row; both that case and a person without a garden blank
    // every label.
    const bool garten = p && p->garten;
    // German formatting with two decimals, e.g. an area of 312.5 is shown as "312,50".
    const QLocale de(QLocale::German);
    m_gbez->setText(garten ? p->garten->gbez : QString());
    m_kolonie->setText(garten ? QString::number(p->garten->kolonie) : QString());
    m_kolonieText->setText(garten ? p->garten->kolonieText : QString());
    m_flaeche->setText(garten ? de.toString(p->garten->flaeche, 'f', 2) : QString());
    m_wohnflaeche->setText(garten ? de.toString(p->garten->wohnflaeche, 'f', 2) : QString());
    // Only a tenant leads to a garden.
    bitBtnOK()->setEnabled(garten);
}

store::Result TFStammGartenPaechter::speichern()
{
    const PaechterWahl *p = m_modell->zeile(m_grid->aktuelleZeile());
    // Checked again although OK is then disabled, because the grid's default action calls
    // BitBtnOKClick whether or not OK is enabled.
    if (!p || !p->garten)
        return store::Result::failure(QStringLiteral("Die gewählte Person hat keinen Garten gepachtet."));
    m_gewaehlt = p->garten->gnr;
    return store::Result::success();
}

} // namespace zelo::master
