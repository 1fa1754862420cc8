#include "TFBuchStammKPlanZKJR.h"

#include "accounting/Zahlungskonten.h"
#include "frame/AppContext.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelo::accounting {

TFBuchStammKPlanZKJR::TFBuchStammKPlanZKJR(frame::AppContext &ctx, int kalenderjahr, QWidget *parent)
    : QDialog(parent), m_ctx(ctx), m_kalenderjahr(kalenderjahr)
{
    setObjectName(QStringLiteral("TFBuchStammKPlanZKJR"));
    setWindowTitle(QString());

    auto *jahrZeile = new QHBoxLayout;
    jahrZeile->addWidget(new QLabel(QStringLiteral("Aktuelles Kalenderjahr"), this));
    auto *labelJahr = new QLabel(QString::number(kalenderjahr), this);
    labelJahr->setObjectName(QStringLiteral("LabelKalenderjahr"));
    QFont fett = labelJahr->font();
    fett.setBold(true);
    labelJahr->setFont(fett);
    jahrZeile->addWidget(labelJahr);
    jahrZeile->addStretch();

    auto *jahre =
        new QGroupBox(QStringLiteral("Veraltete, offene Jahresrechnungen aus folgenden Jahren abschließen:"), this);
    jahre->setObjectName(QStringLiteral("GroupBoxJahre"));
    auto *jahreLayout = new QVBoxLayout(jahre);
    for (int i = 0; i < int(m_checkBoxen.size()); ++i) {
        const int j = jahr(i);
        const int offen = Offene_Jahresrechnungen(ctx.db, j).valueOr(0);
        auto *box = new QCheckBox(Offene_Jahresrechnungen_text(j, offen), jahre);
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

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BitBtnOK"));
    auto *abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("BitBtnAbbrechen"));
    abbrechen->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TFBuchStammKPlanZKJR::BitBtnOKClick);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(abbrechen);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(jahrZeile);
    layout->addWidget(jahre);
    layout->addWidget(achtung);
    layout->addWidget(hinweis);
    layout->addLayout(buttons);
}

void TFBuchStammKPlanZKJR::BitBtnOKClick()
{
    for (int i = 0; i < int(m_checkBoxen.size()); ++i) {
        if (!m_checkBoxen[i]->isEnabled() || !m_checkBoxen[i]->isChecked())
            continue;
        const Result r = Jahresrechnungen_schliessen(m_ctx.db, jahr(i));
        if (!r) {
            m_ctx.dialogs.error(r.message);
            return;
        }
        // The receivables of the year before are carried into the opening
        // balance of account 1401, which the closed invoices no longer match.
        if (i == 0)
            m_ctx.dialogs.information(Meldung::EBWert1401);
    }
    accept();
}

} // namespace zelo::accounting
