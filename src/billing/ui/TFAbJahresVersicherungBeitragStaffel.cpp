/*
 * Lets the user pick one tier of a tiered insurance and, once the dialog is confirmed, holds that
 * tier's entry number and amount for the caller. The constructor loads the insurance's tiers into
 * the list once, and speichern() reads whichever row is current.
 */
#include "TFAbJahresVersicherungBeitragStaffel.h"

#include "frame/AppContext.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zelo::billing {

TFAbJahresVersicherungBeitragStaffel::TFAbJahresVersicherungBeitragStaffel(frame::AppContext &ctx, qint64 vnr,
                                                                           const QString &versicherung, QWidget *parent)
    : Eingabedialog(ctx, QStringLiteral("TFAbJahresVersicherungBeitragStaffel"), QStringLiteral("Staffelbeitrag"), {},
                    parent, QSize(420, 320))
{
    auto *name = new QLabel(versicherung, this);
    name->setObjectName(QStringLiteral("LabelVersicherung"));
    inhalt()->addWidget(name);
    m_modell = new frame::Listenmodell<Staffel>(
        {{QStringLiteral("Nr."), [](const Staffel &s) { return s.snr; }, Qt::AlignRight, 40},
         {QStringLiteral("Bezeichnung"), [](const Staffel &s) { return s.bezeichnung; }},
         {QStringLiteral("Betrag"), [](const Staffel &s) { return s.betrag.toText(true); }, Qt::AlignRight, 90}},
        this);
    m_liste = new frame::Listenansicht(QStringLiteral("DBGridStaffel"), this);
    m_liste->setListenmodell(m_modell);
    m_liste->setStandardaktion([this](int) { BitBtnOKClick(); });
    inhalt()->addWidget(m_liste, 1);
    // A failed read is shown, but the list is still filled with whatever value came back, so the
    // dialog opens even with no tiers.
    const Read<std::vector<Staffel>> staffeln = Staffeln_lesen(ctx.db, vnr);
    if (!staffeln.ok())
        ctx.dialogs.error(staffeln.result.message);
    m_modell->setZeilen(staffeln.value);
    m_liste->setAktuelleZeile(m_modell->anzahl() > 0 ? 0 : -1);
    setFehlerfeld(m_liste);
}

store::Result TFAbJahresVersicherungBeitragStaffel::speichern()
{
    // With no current row, for example an empty list, saving fails with a message and nothing is
    // stored.
    const Staffel *s = m_modell->zeile(m_liste->aktuelleZeile());
    if (!s)
        return store::Result::failure(QStringLiteral("Bitte einen Staffelbeitrag auswählen!"));
    // Stores enr, not the snr shown in the Nr. column.
    m_staffelNr = s->enr;
    m_betrag = s->betrag;
    return store::Result::success();
}

} // namespace zelo::billing
