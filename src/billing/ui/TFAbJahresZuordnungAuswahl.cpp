/*
 * Lists the entries Zuordnung_auswahl returns for one person and year, and assigns the chosen one
 * on Zuordnen or on the list's standard action. After each assignment neuLaden fetches the list
 * again, so the dialog stays open for the next choice. An optional Beitragswahl callback asks for
 * a tier or amount before assigning; without one, tier 0 and a default amount are passed.
 */
#include "TFAbJahresZuordnungAuswahl.h"

#include "frame/AppContext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelo::billing {

TFAbJahresZuordnungAuswahl::TFAbJahresZuordnungAuswahl(frame::AppContext &ctx, const Zuordnungsart &art,
                                                       const QString &name, const QString &caption, int jahr,
                                                       const Mitgliedzeile &person, Beitragswahl wahl, QWidget *parent)
    : Bildschirm(ctx, name, caption, parent, QSize(520, 380)), m_art(art), m_jahr(jahr), m_person(person),
      m_wahl(std::move(wahl))
{
    auto *kopf = new QHBoxLayout;
    auto *personText = new QLabel(person.name + QStringLiteral(", ") + person.vorname, this);
    personText->setObjectName(QStringLiteral("LabelPerson"));
    auto *jahrText = new QLabel(QStringLiteral("Jahresrechnung ") + QString::number(jahr), this);
    jahrText->setObjectName(QStringLiteral("LabelJahr"));
    kopf->addWidget(personText);
    kopf->addStretch();
    kopf->addWidget(jahrText);

    // The third column is headed Beitrag and left-aligned for kinds with amounts, and Betrag and
    // right-aligned otherwise; either way it shows artName.
    m_modell = new frame::Listenmodell<Zuordnungswahl>(
        {{QStringLiteral("Nr."), [](const Zuordnungswahl &w) { return w.nummer; }, Qt::AlignRight, 40},
         {QStringLiteral("Bezeichnung"), [](const Zuordnungswahl &w) { return w.bezeichnung; }},
         {art.mitBetrag ? QStringLiteral("Beitrag") : QStringLiteral("Betrag"),
          [](const Zuordnungswahl &w) { return w.artName; }, art.mitBetrag ? Qt::AlignLeft : Qt::AlignRight, 110}},
        this);
    m_liste = new frame::Listenansicht(QStringLiteral("DBGridAuswahl"), this);
    m_liste->setListenmodell(m_modell);
    m_liste->setStandardaktion([this](int) { BitBtnZuordnenClick(); });

    m_zuordnen = new QPushButton(QStringLiteral("&Zuordnen"), this);
    m_zuordnen->setObjectName(QStringLiteral("BitBtnZuordnen"));
    // Zuordnen is the default button, so Enter assigns; Schließen is kept from becoming the
    // default.
    m_zuordnen->setDefault(true);
    auto *schliessen = new QPushButton(QStringLiteral("S&chließen"), this);
    schliessen->setObjectName(QStringLiteral("BitBtnSchliessen"));
    schliessen->setAutoDefault(false);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(m_zuordnen);
    knoepfe->addWidget(schliessen);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(kopf);
    layout->addWidget(m_liste, 1);
    layout->addLayout(knoepfe);
    connect(m_zuordnen, &QPushButton::clicked, this, &TFAbJahresZuordnungAuswahl::BitBtnZuordnenClick);
    // Closing accepts the dialog rather than rejecting it.
    connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);
    neuLaden();
}

// Returns whether any choices remain. A failed read is shown, the list is still filled from the
// returned value, and Zuordnen is disabled when the list is empty.
bool TFAbJahresZuordnungAuswahl::neuLaden()
{
    Read<std::vector<Zuordnungswahl>> r = Zuordnung_auswahl(ctx().db, m_art, m_jahr, m_person.pnr);
    if (!r.ok())
        ctx().dialogs.error(r.result.message);
    m_modell->setZeilen(std::move(r.value));
    m_liste->setAktuelleZeile(m_modell->anzahl() > 0 ? 0 : -1);
    m_zuordnen->setEnabled(m_modell->anzahl() > 0);
    return m_modell->anzahl() > 0;
}

void TFAbJahresZuordnungAuswahl::FormShow()
{
    if (m_modell->anzahl() == 0)
        ctx().dialogs.information(m_art.alleZugeordnet);
}

void TFAbJahresZuordnungAuswahl::BitBtnZuordnenClick()
{
    const Zuordnungswahl *w = m_modell->zeile(m_liste->aktuelleZeile());
    if (!w)
        return;
    const Zuordnungswahl gewaehlt = *w;
    qint64 staffelNr = 0;
    Currency betrag;
    // Cancelling the tier or amount leaves the person without the insurance.
    if (m_wahl && !m_wahl(gewaehlt, &staffelNr, &betrag))
        return;
    // An error is shown, but the list is still reloaded; when no choices are left, the same notice
    // as on show appears.
    const store::Result r = Zuordnung_anlegen(ctx().db, m_art, m_jahr, m_person.pnr, gewaehlt.nr, staffelNr, betrag);
    if (!r)
        ctx().dialogs.error(r.message);
    if (!neuLaden())
        ctx().dialogs.information(m_art.alleZugeordnet);
}

} // namespace zelo::billing
