/*
 * Dialog that chooses between the list of all gardens and the list of free gardens only. On OK,
 * speichern first checks that free gardens exist when those are asked for. It then builds the
 * report through TFStammGartenListeDruck and shows it in a preview.
 */
#include "TFStammGartenListeAuswahl.h"

#include "frame/AppContext.h"
#include "frame/ui/Formular.h"
#include "master/Garten.h"
#include "master/TFStammGartenListeDruck.h"
#include "reports/ui/ReportPreview.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zelo::master {

TFStammGartenListeAuswahl::TFStammGartenListeAuswahl(frame::AppContext &ctx, QWidget *parent)
    : Eingabedialog(ctx, QStringLiteral("TFStammGartenListeAuswahl"), QStringLiteral("Übersicht "), {}, parent,
                    QSize(300, 180))
{
    auto *gruppe = new QGroupBox(QStringLiteral("Auswahl"), this);
    m_alle = new QRadioButton(frame::mitKuerzel(this, QStringLiteral("&alle Gärten")), gruppe);
    m_alle->setObjectName(QStringLiteral("RadioButtonAlle"));
    m_freie = new QRadioButton(frame::mitKuerzel(this, QStringLiteral("&freie Gärten")), gruppe);
    m_freie->setObjectName(QStringLiteral("RadioButtonFreie"));
    // All gardens is the preselected choice.
    m_alle->setChecked(true);
    auto *l = new QVBoxLayout(gruppe);
    l->addWidget(m_alle);
    l->addWidget(m_freie);
    inhalt()->addWidget(gruppe);
}

store::Result TFStammGartenListeAuswahl::speichern()
{
    const bool nurFreie = m_freie->isChecked();
    if (nurFreie) {
        const Read<bool> frei = Freie_Gaerten_vorhanden(ctx().db);
        if (!frei.ok())
            return frei.result;
        // With no free gardens only a notice is shown, and success is returned without building a
        // report.
        if (!frei.value) {
            ctx().dialogs.information(GartenMeldung::KeineFreienGaerten);
            return store::Result::success();
        }
    }
    reports::Report report;
    // A failed build returns its result before any preview opens.
    ZELO_TRY(TFStammGartenListeDruck::create(ctx(), nurFreie, report));
    reports::showReport(ctx(), report, this);
    return store::Result::success();
}

} // namespace zelo::master
