/*
 * Builds the payment-account picker: a bold heading naming the payment way above a two-column grid
 * with the account number right-aligned and the name beside it. The constructor fills the model
 * before it preselects, so that waehle can find the current account. gewaehlt and waehle both work
 * through the model's rows and the grid's current row.
 */
#include "TFBuchStammKPlanZKontenWahl.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zelo::accounting {

TFBuchStammKPlanZKontenWahl::TFBuchStammKPlanZKontenWahl(frame::AppContext &ctx,
                                                         const std::vector<Zahlungskonto> &konten,
                                                         const QString &zahlungsweg, int aktuell, QWidget *parent)
    : Eingabedialog(ctx, QStringLiteral("TFBuchStammKPlanZKontenWahl"), QStringLiteral("Zahlungskonto auswählen"),
                    QString(), parent, QSize(440, 360))
{
    m_labelKonto = new QLabel(zahlungsweg, this);
    m_labelKonto->setObjectName(QStringLiteral("LabelKonto"));
    QFont fett = m_labelKonto->font();
    fett.setBold(true);
    m_labelKonto->setFont(fett);

    m_model = new frame::Listenmodell<Zahlungskonto>(
        {{QStringLiteral("Konto"), [](const Zahlungskonto &k) { return k.kNr; }, Qt::AlignRight, 70},
         {QStringLiteral("Bezeichnung"), [](const Zahlungskonto &k) { return k.bezeichnung; }}},
        this);
    m_model->setZeilen(konten);
    m_grid = new frame::Listenansicht(QStringLiteral("DBGridKonten"), this);
    m_grid->setListenmodell(m_model);
    m_grid->setAccessibleName(zahlungsweg);
    // The grid's default action on a row runs BitBtnOKClick, so choosing a row confirms the
    // dialog.
    m_grid->setStandardaktion([this](int) { BitBtnOKClick(); });
    // If aktuell is not among the offered accounts (for example 0, meaning none set), the first
    // row becomes current instead.
    if (!waehle(aktuell))
        m_grid->setAktuelleZeile(0);

    inhalt()->addWidget(m_labelKonto);
    inhalt()->addWidget(m_grid, 1);
}

int TFBuchStammKPlanZKontenWahl::gewaehlt() const
{
    // If no account comes back for the current row, the result is 0.
    const Zahlungskonto *k = m_model->zeile(m_grid->aktuelleZeile());
    return k ? k->kNr : 0;
}

bool TFBuchStammKPlanZKontenWahl::waehle(int kNr)
{
    const std::vector<Zahlungskonto> &konten = m_model->zeilen();
    // Linear search in model order: with duplicate numbers the first match wins, and on no match
    // the current row stays as it was.
    for (int i = 0; i < int(konten.size()); ++i) {
        if (konten[i].kNr == kNr) {
            m_grid->setAktuelleZeile(i);
            return true;
        }
    }
    return false;
}

} // namespace zelo::accounting
