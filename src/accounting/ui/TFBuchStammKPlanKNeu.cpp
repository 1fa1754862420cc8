#include "TFBuchStammKPlanKNeu.h"

#include "frame/ui/Feldpruefung.h"

#include "PostenAuswahl.h"
#include "SteuerAuswahl.h"
#include "accounting/Kontenplan.h"
#include "frame/AppContext.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelo::accounting {

TFBuchStammKPlanKNeu::TFBuchStammKPlanKNeu(frame::AppContext &ctx, int jahr, QWidget *parent)
    : QDialog(parent), m_ctx(ctx), m_jahr(jahr)
{
    setObjectName(QStringLiteral("TFBuchStammKPlanKNeu"));
    setWindowTitle(QStringLiteral("Neues Konto"));
    resize(660, 720);

    auto *labelJahr = new QLabel(QStringLiteral("Neues Konto für das Jahr ") + QString::number(jahr), this);
    labelJahr->setObjectName(QStringLiteral("LabelJahr"));
    QFont fett = labelJahr->font();
    fett.setBold(true);
    labelJahr->setFont(fett);

    m_auswahl = new PostenAuswahl(ctx.db, Definitionsauswahl::Bereich, this);

    auto *konto = new QGroupBox(QStringLiteral("Konto"), this);
    konto->setObjectName(QStringLiteral("PanelKonto"));
    m_labelBereich = new QLabel(konto);
    m_labelBereich->setObjectName(QStringLiteral("LabelBereich"));
    m_dbEditKNr = new QLineEdit(konto);
    m_dbEditKNr->setObjectName(QStringLiteral("DBEditKNr"));
    m_dbEditKNr->setValidator(new QIntValidator(0, 99999, m_dbEditKNr));
    m_dbEditKNr->setMaximumWidth(90);
    m_dbEditBezeichnung = new QLineEdit(konto);
    m_dbEditBezeichnung->setObjectName(QStringLiteral("DBEditBezeichnung"));
    m_dbEditBezeichnung->setMaxLength(80);
    auto *kontoLayout = new QFormLayout(konto);
    kontoLayout->addRow(QStringLiteral("Bereich:"), m_labelBereich);
    kontoLayout->addRow(QStringLiteral("Kontonummer:"), m_dbEditKNr);
    kontoLayout->addRow(QStringLiteral("Bezeichnung:"), m_dbEditBezeichnung);

    m_panelSteuer = new QGroupBox(QStringLiteral("Steuer"), this);
    m_panelSteuer->setObjectName(QStringLiteral("PanelSteuer"));
    m_steuer = new SteuerAuswahl(m_panelSteuer);
    auto *steuerLayout = new QVBoxLayout(m_panelSteuer);
    steuerLayout->addWidget(m_steuer);

    m_bitBtnUebernehmen = new QPushButton(QStringLiteral("Übernehmen"), this);
    m_bitBtnUebernehmen->setObjectName(QStringLiteral("BitBtnUebernehmen"));
    m_bitBtnUebernehmen->setDefault(true);
    m_bitBtnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    m_bitBtnAbbrechen->setObjectName(QStringLiteral("BitBtnAbbrechen"));

    connect(m_bitBtnUebernehmen, &QPushButton::clicked, this, &TFBuchStammKPlanKNeu::BitBtnUebernehmenClick);
    connect(m_bitBtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_auswahl, &PostenAuswahl::definitionGewechselt, this, &TFBuchStammKPlanKNeu::DefinitionWechsel);
    m_feldpruefung = new frame::Feldpruefung(this);
    m_feldpruefung->ausnehmen(m_bitBtnAbbrechen);
    m_feldpruefung->beobachten(m_dbEditKNr, [this] { return DBEditKNrExit(); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_bitBtnUebernehmen);
    buttons->addWidget(m_bitBtnAbbrechen);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(labelJahr);
    layout->addWidget(m_auswahl, 1);
    layout->addWidget(konto);
    layout->addWidget(m_panelSteuer);
    layout->addLayout(buttons);
    DefinitionWechsel();
}

void TFBuchStammKPlanKNeu::DefinitionWechsel()
{
    const std::optional<Kontendefinition> d = m_auswahl->definition();
    m_labelBereich->setText(d ? QString::number(d->anfangskonto) + QStringLiteral(" - ") +
                                    QString::number(d->endkonto) + QStringLiteral("  ") + d->bezeichnung
                              : QString());
    m_dbEditKNr->setText(d ? QString::number(d->anfangskonto) : QString());
    m_feldpruefung->zuruecksetzen();
    m_bitBtnUebernehmen->setEnabled(d.has_value());
    Steuer_Pruefen();
}

void TFBuchStammKPlanKNeu::Steuer_Pruefen()
{
    const std::optional<Kontendefinition> d = m_auswahl->definition();
    if (!d || !d->traegtSteuer()) {
        m_panelSteuer->setVisible(false);
        m_steuer->setSteuerart(m_ctx.db, QStringLiteral("-"));
        return;
    }
    m_steuer->setSteuerart(m_ctx.db, d->steuerart);
    m_panelSteuer->setVisible(true);
}

bool TFBuchStammKPlanKNeu::DBEditKNrExit()
{
    const std::optional<Kontendefinition> d = m_auswahl->definition();
    if (!d)
        return true;
    const Result r = KontoNeu_Nummer_pruefen(m_ctx.db, *d, m_dbEditKNr->text(), m_jahr);
    if (r)
        return true;
    m_ctx.dialogs.error(r.message);
    if (r.message == Meldung::NichtImBereich)
        m_dbEditKNr->setText(QString::number(d->anfangskonto));
    m_dbEditKNr->setFocus();
    return false;
}

void TFBuchStammKPlanKNeu::BitBtnUebernehmenClick()
{
    if (m_feldpruefung->abgelehntZuruecknehmen()) {
        m_dbEditKNr->setFocus();
        return;
    }
    const std::optional<Kontendefinition> d = m_auswahl->definition();
    if (!d)
        return;
    NeuesKonto konto{m_dbEditKNr->text(), m_dbEditBezeichnung->text(), m_steuer->steuerschluessel(),
                     m_steuer->automatisch()};
    const Result r = Konto_anlegen(m_ctx.db, d->kgr, m_jahr, konto);
    if (!r) {
        m_ctx.dialogs.error(r.message);
        if (r.message == Meldung::NichtImBereich)
            m_dbEditKNr->setText(QString::number(d->anfangskonto));
        (r.message == Meldung::BezeichnungFehlt ? m_dbEditBezeichnung : m_dbEditKNr)->setFocus();
        return;
    }
    m_ctx.dialogs.information(Meldung::Uebernommen);
    neueEingabe();
}

// After an account is stored the fields start over for the next one.
void TFBuchStammKPlanKNeu::neueEingabe()
{
    m_dbEditBezeichnung->clear();
    DefinitionWechsel();
    m_dbEditKNr->setFocus();
    m_dbEditKNr->selectAll();
}

} // namespace zelo::accounting
