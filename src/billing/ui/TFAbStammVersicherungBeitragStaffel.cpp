/*
 * Edits one tier of an insurance's graded contribution: a name and an amount. The constructor
 * shows the insurance's name and fills both fields from the tier whose number matches the given
 * enr. It also attaches a check to each field that runs when the user leaves it. speichern parses
 * the amount again and then either creates a tier (when m_enr is 0) or changes the existing one.
 * After creating, the new number sits in m_enr, so enr() hands it to the caller.
 */
#include "TFAbStammVersicherungBeitragStaffel.h"

#include "billing/Pacht.h"
#include "billing/Versicherung.h"
#include "frame/AppContext.h"

#include <QLabel>
#include <QLineEdit>

namespace zelo::billing {

TFAbStammVersicherungBeitragStaffel::TFAbStammVersicherungBeitragStaffel(frame::AppContext &ctx, qint64 vnr, qint64 enr,
                                                                         QWidget *parent)
    : Eingabedialog(ctx, QStringLiteral("TFAbStammVersicherungBeitragStaffel"),
                    QStringLiteral("Beitragssatz gestaffelt"), QStringLiteral("STAFFELBEITRAG"), parent,
                    QSize(420, 200)),
      m_vnr(vnr), m_enr(enr)
{
    // If the read fails, a default-constructed Versicherung is used, so the dialog still opens
    // with whatever name that default carries.
    const Versicherung v = Versicherung_lesen(ctx.db, vnr).valueOr({});
    formular().anzeige(QStringLiteral("Versicherung"), QStringLiteral("Versicherung"))->setText(v.eintrag.bezeichnung);
    m_bezeichnung = formular().eingabe(QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung zusätzlich"));
    m_betrag = formular().eingabe(QStringLiteral("Betrag"), QStringLiteral("Beitrag"));
    // Scans every tier of the insurance and copies the one whose enr matches; when none matches,
    // both fields stay empty.
    for (const Staffel &s : Staffeln_lesen(ctx.db, vnr).valueOr({}))
        if (s.enr == enr) {
            m_bezeichnung->setText(s.bezeichnung);
            m_betrag->setText(s.betrag.toText());
        }
    m_bezeichnung->setFocus();
    // Both checks answer with information, and the cursor goes back.
    auto hinweis = [this](const store::Result &r) {
        if (!r)
            this->ctx().dialogs.information(r.message);
        return r.ok;
    };
    pruefenBeimVerlassen(m_bezeichnung,
                         [this, hinweis] {
                             return hinweis(
                                 m_bezeichnung->text().trimmed().isEmpty()
                                     ? store::Result::failure(QStringLiteral("Bitte eine Bezeichnung eingeben!"))
                                     : store::Result::success());
                         },
                         {});
    pruefenBeimVerlassen(m_betrag,
                         [this, hinweis] {
                             store::Currency betrag;
                             store::Result r = Betrag_aus_Text(m_betrag->text(), QStringLiteral("Betrag"), &betrag);
                             // The positive-amount rule applies only after parsing succeeded. For
                             // example, "0,00" parses but stored() is 0, so it is refused;
                             // unparsable text keeps Betrag_aus_Text's own message.
                             if (r && betrag.stored() <= 0)
                                 r = store::Result::failure(
                                     QStringLiteral("Bitte geben Sie einen Beitrag größer Null ein."));
                             return hinweis(r);
                         },
                         {});
}

store::Result TFAbStammVersicherungBeitragStaffel::speichern()
{
    store::Currency betrag;
    ZELO_TRY(Betrag_aus_Text(m_betrag->text(), QStringLiteral("Betrag"), &betrag));
    // enr 0 marks a new tier. Staffel_anlegen writes the new number into m_enr, so a later save
    // through this dialog changes that tier instead of creating another.
    if (m_enr == 0)
        return Staffel_anlegen(ctx().db, m_vnr, m_bezeichnung->text(), betrag, &m_enr);
    Aktualisiert n;
    ZELO_TRY(Staffel_aendern(ctx().db, ctx().progress, m_enr, m_bezeichnung->text(), betrag, &n));
    // The user is told only when Staffel_aendern reports updated contributions through n.
    if (n)
        ctx().dialogs.information(BeitraegeNeuMeldung(*n));
    return store::Result::success();
}

} // namespace zelo::billing
