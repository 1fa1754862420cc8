/*
 * Dialog that gives one fixed share to a whole member group for a year. The constructor shows the
 * amount with the year's currency and offers one radio button per Arbeitsgruppe. BitBtnOKClick
 * passes the checked group to Anteile_zuweisen and accepts only on success. m_zugewiesen is filled
 * by that call through its out-pointer and read afterwards through zugewiesen().
 */
#include "TFAbJahresArbeitViele.h"

#include "frame/AppContext.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zelo::billing {

TFAbJahresArbeitViele::TFAbJahresArbeitViele(frame::AppContext &ctx, const QString &text, int jahr, Currency betrag,
                                             QWidget *parent)
    : Bildschirm(ctx, QStringLiteral("TFAbJahresArbeitViele"), text + QStringLiteral(" zuweisen"), parent,
                 QSize(360, 300)),
      m_jahr(jahr), m_betrag(betrag)
{
    // The currency name depends on the year, so the label shows the amount as it applies to that
    // business year.
    auto *betragText = new QLabel(betrag.toText(true) + QLatin1Char(' ') + frame::AppContext::currencyFor(jahr), this);
    betragText->setObjectName(QStringLiteral("LabelBetrag"));
    auto *box = new QGroupBox(QStringLiteral("Mitglieder"), this);
    box->setObjectName(QStringLiteral("RadioGroupMitglieder"));
    auto *boxLayout = new QVBoxLayout(box);
    m_gruppe = new QButtonGroup(this);
    // Each button's id is its Arbeitsgruppe value as int, so checkedId converts straight back to
    // the group in BitBtnOKClick.
    const std::pair<const char *, Arbeitsgruppe> gruppen[] = {{"a&lle ", Arbeitsgruppe::Alle},
                                                              {"&aktiv", Arbeitsgruppe::Aktiv},
                                                              {"&fördernd", Arbeitsgruppe::Foerdernd},
                                                              {"&Partner", Arbeitsgruppe::Partner},
                                                              {"&beitragsfrei", Arbeitsgruppe::Beitragsfrei}};
    for (const auto &[t, g] : gruppen) {
        auto *radio = new QRadioButton(QString::fromUtf8(t), box);
        m_gruppe->addButton(radio, int(g));
        boxLayout->addWidget(radio);
    }
    auto *knoepfe = new QDialogButtonBox(this);
    QPushButton *ok = knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BitBtnOK"));
    ok->setDefault(true);
    QPushButton *abbrechen = knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    abbrechen->setObjectName(QStringLiteral("BitBtnAbbrechen"));
    // OK goes to BitBtnOKClick rather than straight to accept, so a failed assignment keeps the
    // dialog open; Abbrechen rejects directly.
    connect(ok, &QPushButton::clicked, this, &TFAbJahresArbeitViele::BitBtnOKClick);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(betragText);
    layout->addWidget(box, 1);
    layout->addWidget(knoepfe);
}

void TFAbJahresArbeitViele::BitBtnOKClick()
{
    const int id = m_gruppe->checkedId();
    // No button is checked at first, so checkedId is -1 until the user picks one; this shows the
    // same message as the empty-group failure below.
    if (id < 0) {
        ctx().dialogs.information(KeineMitgliederAusgewaehlt);
        return;
    }
    const store::Result r = Anteile_zuweisen(ctx().db, m_jahr, m_betrag, Arbeitsgruppe(id), &m_zugewiesen);
    if (!r) {
        // An empty group reported by Anteile_zuweisen is shown as information and other failures
        // as errors; in both cases the dialog stays open.
        if (r.message == KeineMitgliederAusgewaehlt)
            ctx().dialogs.information(r.message);
        else
            ctx().dialogs.error(r.message);
        return;
    }
    accept();
}

} // namespace zelo::billing
