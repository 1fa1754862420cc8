/*
 * Community-work screen on top of Mitgliedbearbeitung. The constructor puts a status label, two
 * amount inputs and the assign button into the detail area, registers the inputs for edit tracking
 * and only then calls starten. zeigen loads a member's Arbeit row and contribution status name,
 * and sichern parses both inputs before saving. The assign button runs two modal dialogs one after
 * the other and then shows the current member again. When the screen closes outside display mode,
 * Arbeit_aufraeumen runs after the base done.
 */
#include "TFAbJahresArbeit.h"

#include "Mitgliedergitter.h"
#include "TFAbJahresArbeitAnteil.h"
#include "TFAbJahresArbeitViele.h"
#include "frame/AppContext.h"
#include "frame/ui/Formular.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelo::billing {

namespace {

// Falls back to "Gemeinschaftsarbeit" when the association's text cannot be read; the constructor
// calls it twice, for the caption and for m_text.
QString text(frame::AppContext &ctx)
{
    return Gemeinschaftsarbeit_text(ctx.db).valueOr(QStringLiteral("Gemeinschaftsarbeit"));
}

} // namespace

TFAbJahresArbeit::~TFAbJahresArbeit() = default;

TFAbJahresArbeit::TFAbJahresArbeit(frame::AppContext &ctx, QWidget *parent)
    : Mitgliedbearbeitung(ctx, QStringLiteral("TFAbJahresArbeit"), QStringLiteral("Jahresrechnung: ") + text(ctx),
                          parent),
      m_text(text(ctx))
{
    // The Formular works on table ARBEIT and is owned through the unique_ptr; only its layout is
    // handed to detail().
    m_form = std::make_unique<frame::Formular>(this, QStringLiteral("ARBEIT"));
    frame::Formular *form = m_form.get();
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("LabelStatus"));
    form->zeile(QStringLiteral("Status:"), m_status);
    m_anteil = form->eingabe(QStringLiteral("Anteil"), QStringLiteral("&Anteil "));
    m_geleistet = form->eingabe(QStringLiteral("Geleistet"), QStringLiteral("&Guthaben "));
    detail()->addLayout(form->layout());
    m_zuweisen = new QPushButton(QStringLiteral("Anteile &zuweisen"), this);
    m_zuweisen->setObjectName(QStringLiteral("BitBtnAnteileZuweisen"));
    m_zuweisen->setAutoDefault(false);
    detail()->addWidget(m_zuweisen, 0, Qt::AlignLeft);
    detail()->addStretch();
    beobachten(m_anteil);
    beobachten(m_geleistet);
    connect(m_zuweisen, &QPushButton::clicked, this, &TFAbJahresArbeit::BitBtnAnteileZuweisenClick);
    // Must come last: zeigen and zustandSetzen, which the base runs, use m_status, m_anteil,
    // m_geleistet and m_zuweisen.
    starten();
}

void TFAbJahresArbeit::zeigen(qint64 pnr)
{
    Arbeit a;
    QString status;
    if (pnr != 0) {
        const Read<Arbeit> r = Arbeit_lesen(ctx().db, jahr(), pnr);
        // A read error is shown, but the screen still displays r.value, whatever the failed read
        // left in it.
        if (!r.ok())
            ctx().dialogs.error(r.result.message);
        a = r.value;
        // The status is the Bezeichnung of the BEITRAGSSTATUS row whose Kennzeichen matches the
        // person's Beitragsschluessel; a failed or empty read leaves the label empty.
        status = ctx()
                     .db
                     .read(QStringLiteral("SELECT b.Bezeichnung FROM PERSON p JOIN BEITRAGSSTATUS b "
                                          "ON b.Kennzeichen = p.Beitragsschluessel WHERE p.PNr = ?"),
                           {pnr})
                     .valueOr({})
                     .toString();
    }
    m_status->setText(status);
    // For pnr 0 both inputs are cleared instead of showing the amounts of a default Arbeit.
    m_anteil->setText(pnr ? a.anteil.toText() : QString());
    m_geleistet->setText(pnr ? a.geleistet.toText() : QString());
}

store::Result TFAbJahresArbeit::sichern(qint64 pnr)
{
    Currency anteil, geleistet;
    // The first parse failure returns at once and carries the field name ("Anteil" or "Geleistet")
    // so that input can get the focus; nothing is saved unless both amounts parse.
    ZELO_TRY(Arbeitsbetrag_aus_Text(m_anteil->text(), QStringLiteral("Anteil"), &anteil));
    ZELO_TRY(Arbeitsbetrag_aus_Text(m_geleistet->text(), QStringLiteral("Geleistet"), &geleistet));
    return Arbeit_speichern(ctx().db, jahr(), pnr, anteil, geleistet);
}

void TFAbJahresArbeit::zustandSetzen()
{
    const bool person = personen()->aktuellePnr() != 0;
    m_anteil->setEnabled(person);
    m_geleistet->setEnabled(person);
    // Bulk assignment is off in display mode and while an edit is pending, so it cannot overwrite
    // the row whose input is still unsaved.
    m_zuweisen->setEnabled(!nurLesen() && !bearbeitet());
}

void TFAbJahresArbeit::BitBtnAnteileZuweisenClick()
{
    // Repeats the zustandSetzen rule because the method is public and can be called without the
    // button.
    if (nurLesen() || bearbeitet())
        return;
    Currency betrag;
    {
        // The block destroys the share dialog before the group dialog opens; the amount is taken
        // only after Accepted, and cancelling stops the whole action.
        TFAbJahresArbeitAnteil dialog(ctx(), this);
        if (ctx().dialogs.exec(dialog) != QDialog::Accepted)
            return;
        betrag = dialog.betrag();
    }
    {
        TFAbJahresArbeitViele dialog(ctx(), m_text, jahr(), betrag, this);
        // The group dialog's outcome is not checked; the current member is read again either way,
        // so an assigned share shows at once.
        ctx().dialogs.exec(dialog);
    }
    zeigen(personen()->aktuellePnr());
}

void TFAbJahresArbeit::done(int result)
{
    // Base closing runs first; a cleanup error is shown but does not stop the close.
    Mitgliedbearbeitung::done(result);
    if (!nurLesen()) {
        const store::Result r = Arbeit_aufraeumen(ctx().db);
        if (!r)
            ctx().dialogs.error(r.message);
    }
}

} // namespace zelo::billing
