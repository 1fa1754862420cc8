/*
 * Offers one checkbox for each year before the calendar year. Each box is labelled with that
 * year's count of open annual invoices and enabled only when the count is above zero. OK is not
 * the preset button. speichern closes the invoices of every box that is both enabled and checked,
 * going from the nearest year backwards, and reports the opening balance of account 1401 after
 * closing the year just before.
 */
#include "TFBuchStammKPlanZKJR.h"

#include "accounting/Zahlungskonten.h"
#include "frame/AppContext.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace zelo::accounting {

TFBuchStammKPlanZKJR::TFBuchStammKPlanZKJR(frame::AppContext &ctx, int kalenderjahr, QWidget *parent)
    : Eingabedialog(ctx, QStringLiteral("TFBuchStammKPlanZKJR"), QString(), QString(), parent, QSize(520, 360)),
      m_kalenderjahr(kalenderjahr)
{
    QLabel *labelJahr = formular().anzeige(QStringLiteral("Kalenderjahr"), QStringLiteral("Aktuelles Kalenderjahr"));
    labelJahr->setObjectName(QStringLiteral("LabelKalenderjahr"));
    labelJahr->setText(QString::number(kalenderjahr));
    QFont fett = labelJahr->font();
    fett.setBold(true);
    labelJahr->setFont(fett);

    auto *jahre =
        new QGroupBox(QStringLiteral("Veraltete, offene Jahresrechnungen aus folgenden Jahren abschließen:"), this);
    jahre->setObjectName(QStringLiteral("GroupBoxJahre"));
    auto *jahreLayout = new QVBoxLayout(jahre);
    // Index 0 is the year just before the calendar year, and jahr(i) counts back from there; a
    // calendar year K gives K-1 for the first box and K-5 for the fifth.
    for (int i = 0; i < int(m_checkBoxen.size()); ++i) {
        const int j = jahr(i);
        // A failed count is taken as 0, which leaves the box disabled.
        const int offen = Offene_Jahresrechnungen(ctx.db, j).valueOr(0);
        auto *box = new QCheckBox(frame::mitKuerzel(this, Offene_Jahresrechnungen_text(j, offen)), jahre);
        box->setObjectName(QStringLiteral("CheckBoxJahr%1").arg(i + 1));
        box->setEnabled(offen > 0);
        jahreLayout->addWidget(box);
        m_checkBoxen[i] = box;
    }

    auto *achtung = new QLabel(QStringLiteral("Achtung: Es solten nur offene Jahresrechnungen abgeschlossen\n"
                                              "werden, wenn deren Zahlung nicht mehr gebucht werden soll!\n"
                                              "Bitte führen Sie zunächst eine Datensicherung durch!"),
                               this);
    achtung->setObjectName(QStringLiteral("LabelAchtung"));
    achtung->setStyleSheet(QStringLiteral("color: #a00000;"));
    auto *hinweis = new QLabel(QStringLiteral("Nach Einrichtung der Zahlungskonten ist ein Abschluß\n"
                                              "veralteter Jahresrechnugnen ohne Buchung nicht mehr möglich!"),
                               this);
    hinweis->setObjectName(QStringLiteral("LabelHinweis"));
    inhalt()->addWidget(jahre);
    inhalt()->addWidget(achtung);
    inhalt()->addWidget(hinweis);
    // Closing invoices cannot be undone: a hasty Enter cancels.
    setAbbrechenVorbelegt();
}

store::Result TFBuchStammKPlanZKJR::speichern()
{
    for (int i = 0; i < int(m_checkBoxen.size()); ++i) {
        // A disabled box is skipped even if it is checked, so a year with nothing open is never
        // passed to Jahresrechnungen_schliessen.
        if (!m_checkBoxen[i]->isEnabled() || !m_checkBoxen[i]->isChecked())
            continue;
        ZELO_TRY(Jahresrechnungen_schliessen(m_ctx.db, jahr(i)));
        // The receivables of the year before are carried into the opening
        // balance of account 1401, which the closed invoices no longer match.
        if (i == 0)
            m_ctx.dialogs.information(Meldung::EBWert1401);
    }
    return store::Result::success();
}

} // namespace zelo::accounting
