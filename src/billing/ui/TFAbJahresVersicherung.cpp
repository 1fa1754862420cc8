/*
 * Two TFAbJahresZuordnung screens, one for insurances and one for levies. They differ in the
 * captions and labels they give the base and in the dialogs their factory methods create: one for
 * a single member's choice and one for assigning to many members. Only the insurance screen adds a
 * closure that asks for a tier or an individual amount per chosen insurance. It also handles
 * MenuBeitraegeClick, which recomputes the year's contributions.
 */
#include "TFAbJahresVersicherung.h"

#include "TFAbJahresVersicherungBeitragInd.h"
#include "TFAbJahresVersicherungBeitragStaffel.h"
#include "TFAbJahresZuordnungAuswahl.h"
#include "TFAbJahresZuordnungZuordnen.h"
#include "billing/Versicherung.h"
#include "frame/AppContext.h"

namespace zelo::billing {

TFAbJahresVersicherung::TFAbJahresVersicherung(frame::AppContext &ctx, QWidget *parent)
    : TFAbJahresZuordnung(ctx, Versicherungszuordnung, QStringLiteral("TFAbJahresVersicherung"),
                          QStringLiteral("Jahresrechnung: Versicherungen zuordnen"),
                          {QStringLiteral("Versicherung"), QStringLiteral("Versicherungsnehmer"),
                           QStringLiteral("Versicherungen pro Mitglied"), QStringLiteral("Zugeordnete Versicherungen"),
                           true},
                          parent)
{
}

std::unique_ptr<TFAbJahresZuordnungAuswahl> TFAbJahresVersicherung::auswahlDialog(const Mitgliedzeile &person)
{
    // The "surname, first name" text is captured by value, so the closure does not keep a
    // reference to person.
    const QString name = person.name + QStringLiteral(", ") + person.vorname;
    // Called per chosen assignment: a tiered one asks for a tier into *staffelNr, an individual
    // one asks for an amount into *betrag, and any other kind returns true and leaves both
    // untouched; cancelling either dialog returns false.
    auto wahl = [this, name](const Zuordnungswahl &w, qint64 *staffelNr, Currency *betrag) {
        if (w.beitragsart == Beitragsart::Gestaffelt) {
            TFAbJahresVersicherungBeitragStaffel dialog(ctx(), w.nr, w.bezeichnung, this);
            if (ctx().dialogs.exec(dialog) != QDialog::Accepted)
                return false;
            *staffelNr = dialog.staffelNr();
        } else if (w.beitragsart == Beitragsart::Individuell) {
            TFAbJahresVersicherungBeitragInd dialog(ctx(), w.bezeichnung, name, this);
            if (ctx().dialogs.exec(dialog) != QDialog::Accepted)
                return false;
            *betrag = dialog.betrag();
        }
        return true;
    };
    // The selection dialog gets the year, the member and the closure and is owned by the caller
    // through the unique_ptr.
    return std::make_unique<TFAbJahresVersicherungAuswahl>(ctx(), jahr(), person, wahl, this);
}

std::unique_ptr<frame::Bildschirm> TFAbJahresVersicherung::zuordnenDialog()
{
    return std::make_unique<TFAbJahresVersicherungZuordnen>(ctx(), jahr(), this);
}

void TFAbJahresVersicherung::MenuBeitraegeClick()
{
    // Refused in display mode or while gesperrt(); melden reports the outcome, and the assignments
    // are shown again whether or not it succeeded.
    if (nurLesen() || gesperrt())
        return;
    melden(Beitraege_aktualisieren(ctx().db, ctx().progress, jahr()));
    zuordnungenZeigen();
}

TFAbJahresUmlage::TFAbJahresUmlage(frame::AppContext &ctx, QWidget *parent)
    : TFAbJahresZuordnung(ctx, Umlagenzuordnung, QStringLiteral("TFAbJahresUmlage"),
                          QStringLiteral("Jahresrechnung: Umlagen zuordnen"),
                          {QStringLiteral("Umlage"), QStringLiteral("Teilnehmer pro Umlage"),
                           QStringLiteral("Umlagen pro Mitglied"), QStringLiteral("Zugeordnete Umlagen"), false},
                          parent)
{
}

std::unique_ptr<TFAbJahresZuordnungAuswahl> TFAbJahresUmlage::auswahlDialog(const Mitgliedzeile &person)
{
    // No closure: the levy selection never asks for a tier or an amount.
    return std::make_unique<TFAbJahresUmlageAuswahl>(ctx(), jahr(), person, this);
}

std::unique_ptr<frame::Bildschirm> TFAbJahresUmlage::zuordnenDialog()
{
    return std::make_unique<TFAbJahresUmlageZuordnen>(ctx(), jahr(), this);
}

} // namespace zelo::billing
