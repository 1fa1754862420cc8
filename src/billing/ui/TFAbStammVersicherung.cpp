/*
 * Runs the insurance master-data screen on the TFAbStammBlock frame, with a radio group for the
 * contribution kind, a rate button, a uniform-rate label and a tier list. detailZeigen loads the
 * stored kind into m_art and the assignment state into m_zugeordnet. artGeklickt refuses kind
 * changes for assigned insurances, and vorDemAendern asks before a changed kind is saved. aendern
 * keeps the earlier kind in m_artVorher, so that nachDemSpeichern can open
 * TFAbStammVersicherungBeitrag when the kind has changed. zustandAnzeigen enables and shows the
 * controls by state and kind.
 */
#include "TFAbStammVersicherung.h"

#include "TFAbStammVersicherungBeitrag.h"
#include "billing/Blockuebersicht.h"
#include "frame/AppContext.h"
#include "reports/ui/ReportPreview.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zelo::billing {

TFAbStammVersicherung::TFAbStammVersicherung(frame::AppContext &ctx, QWidget *parent)
    : TFAbStammBlock(ctx, Versicherungen, QStringLiteral("TFAbStammVersicherung"),
                     QStringLiteral("Stammdaten Versicherungen"), {}, parent)
{
    bezeichnung()->setToolTip(QStringLiteral("Versicherungsname für die Jahresrechnung"));

    auto *box = new QGroupBox(QStringLiteral("Beitragsart"), this);
    box->setObjectName(QStringLiteral("DBRadioGroupBeitragsart"));
    m_arten = new QButtonGroup(this);
    auto *artenZeile = new QHBoxLayout(box);
    const std::pair<QString, QString> arten[] = {{QStringLiteral("einh&eitlich"), QStringLiteral("RadioEinheitlich")},
                                                 {QStringLiteral("&gestaffelt"), QStringLiteral("RadioGestaffelt")},
                                                 {QStringLiteral("&individuell"), QStringLiteral("RadioIndividuell")}};
    // Button ids start at 1 so that an id turned into text matches a kind. For example, the
    // gestaffelt button gets id 2, and artSetzen turns "2" back into that button.
    int id = 1;
    for (const auto &[text, name] : arten) {
        auto *radio = new QRadioButton(text, box);
        radio->setObjectName(name);
        m_arten->addButton(radio, id++);
        artenZeile->addWidget(radio);
    }
    // idClicked is emitted for user clicks but not for setChecked, so artSetzen does not lead back
    // into artGeklickt.
    connect(m_arten, &QButtonGroup::idClicked, this, &TFAbStammVersicherung::artGeklickt);
    detailLayout()->addWidget(box);

    m_beitragssatz = new QPushButton(QStringLiteral("Beitrags&satz"), this);
    m_beitragssatz->setObjectName(QStringLiteral("BitBtnBeitragssatz"));
    m_beitragssatz->setAutoDefault(false);
    connect(m_beitragssatz, &QPushButton::clicked, this, &TFAbStammVersicherung::BitBtnBeitragssatzClick);
    detailLayout()->addWidget(m_beitragssatz, 0, Qt::AlignLeft);

    m_beitragZeile = new QWidget(this);
    auto *beitragLayout = new QHBoxLayout(m_beitragZeile);
    beitragLayout->setContentsMargins(0, 0, 0, 0);
    beitragLayout->addWidget(new QLabel(QStringLiteral("Beitragssatz"), m_beitragZeile));
    m_beitrag = new QLabel(m_beitragZeile);
    m_beitrag->setObjectName(QStringLiteral("DBTextBeitrag"));
    beitragLayout->addWidget(m_beitrag);
    beitragLayout->addStretch();
    detailLayout()->addWidget(m_beitragZeile);

    m_staffelModell = new frame::Listenmodell<Staffel>(
        {{QStringLiteral("Staffel"), [](const Staffel &s) { return s.snr; }, Qt::AlignRight, 50},
         {QStringLiteral("Bezeichnung"), [](const Staffel &s) { return s.bezeichnung; }},
         {QStringLiteral("Beitrag"), [](const Staffel &s) { return s.betrag.toText(true); }, Qt::AlignRight, 90}},
        this);
    m_staffeln = new frame::Listenansicht(QStringLiteral("DBGridStaffel"), this);
    m_staffeln->setListenmodell(m_staffelModell);
    detailLayout()->addWidget(m_staffeln, 1);
    // Without the tier list the panel's free space stays below the inputs.
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    detailLayout()->addStretch(0);
    // Tab goes from the names to the kind and the rates.
    setTabOrder(kurzbezeichnung(), m_arten->button(1));
    setTabOrder(m_arten->button(1), m_arten->button(2));
    setTabOrder(m_arten->button(2), m_arten->button(3));
    setTabOrder(m_arten->button(3), m_beitragssatz);
    setTabOrder(m_beitragssatz, m_staffeln);
    starten();
}

QString TFAbStammVersicherung::gewaehlteArt() const
{
    const int id = m_arten->checkedId();
    // When no button is checked, checkedId is -1 and the kind falls back to Individuell.
    return id > 0 ? QString::number(id) : Beitragsart::Individuell;
}

void TFAbStammVersicherung::artSetzen(const QString &art)
{
    // A kind text with no matching button, for example one that toInt turns into 0, checks nothing
    // and leaves the earlier check in place.
    if (QAbstractButton *b = m_arten->button(art.toInt()))
        b->setChecked(true);
    zustandAnzeigen();
}

std::vector<Blockzeile> TFAbStammVersicherung::zeilenLesen()
{
    std::vector<Blockzeile> zeilen;
    for (const Versicherung &v : Versicherungen_lesen(ctx().db, jahr()).valueOr({}))
        zeilen.push_back({v.eintrag, {}});
    return zeilen;
}

void TFAbStammVersicherung::detailZeigen(qint64 nr)
{
    // nr 0 stands for no row, so nothing is read.
    const Read<Versicherung> v = nr ? Versicherung_lesen(ctx().db, nr) : Read<Versicherung>::none();
    m_art = v.found ? v.value.beitragsart : QString();
    // A failed lookup counts as assigned, which locks the kind instead of allowing a change.
    m_zugeordnet = v.found && ZuordnungVorhanden(ctx().db, nr).valueOr(true);
    m_beitrag->setText(v.found ? v.value.beitrag.toText(true) + QLatin1Char(' ') + ctx().currencyFor(jahr())
                               : QString());
    m_staffelModell->setZeilen(v.found ? Staffeln_lesen(ctx().db, nr).valueOr({}) : std::vector<Staffel>{});
    if (v.found) {
        artSetzen(m_art);
    } else {
        // An exclusive group does not let every button be unchecked. Exclusivity is lifted for a
        // moment so an empty row can show no kind.
        m_arten->setExclusive(false);
        for (QAbstractButton *b : m_arten->buttons())
            b->setChecked(false);
        m_arten->setExclusive(true);
    }
}

void TFAbStammVersicherung::neuVorbelegen()
{
    m_art.clear();
    m_staffelModell->setZeilen({});
    // A new row starts as Individuell. Its buttons stay disabled while the state is Neu.
    artSetzen(Beitragsart::Individuell);
}

void TFAbStammVersicherung::artGeklickt()
{
    if (nurLesen())
        return;
    // For an insurance already assigned, any other kind is refused and the stored kind is checked
    // again.
    if (m_zugeordnet && gewaehlteArt() != m_art) {
        ctx().dialogs.information(ArtGesperrtMeldung);
        artSetzen(m_art);
        return;
    }
    bearbeitungBeginnen();
    zustandAnzeigen();
}

void TFAbStammVersicherung::zustandAnzeigen()
{
    const bool zeile = aktuelleNr() != 0;
    const bool blaettern = zustand() == Zustand::Blaettern;
    const QString art = gewaehlteArt();
    // A new insurance starts as individual; its kind is chosen once it exists.
    for (QAbstractButton *b : m_arten->buttons())
        b->setEnabled(!nurLesen() && zeile && zustand() != Zustand::Neu);
    // Rates are edited only for a saved row while browsing, and never for Individuell. For
    // example, a saved kind-2 row in browse state enables the button and shows the tier list,
    // while the uniform label stays hidden.
    m_beitragssatz->setEnabled(!nurLesen() && zeile && blaettern && art != Beitragsart::Individuell);
    const bool gespeichert = blaettern && zeile;
    m_beitragZeile->setVisible(gespeichert && art == Beitragsart::Einheitlich);
    m_staffeln->setVisible(gespeichert && art == Beitragsart::Gestaffelt);
}

store::Result TFAbStammVersicherung::anlegen(const QString &bezeichnung, const QString &kurz, qint64 *nr)
{
    return Versicherung_anlegen(ctx().db, jahr(), bezeichnung, kurz, nr);
}

bool TFAbStammVersicherung::vorDemAendern(qint64)
{
    if (gewaehlteArt() == m_art)
        return true;
    // An unchanged kind saves without asking. A changed kind needs the user's OK.
    return ctx().dialogs.askOkCancel(ArtWechselFrage);
}

store::Result TFAbStammVersicherung::aendern(qint64 nr, const QString &bezeichnung, const QString &kurz)
{
    // Holds the kind from before this save, so that nachDemSpeichern can compare it with m_art.
    m_artVorher = m_art;
    return Versicherung_aendern(ctx().db, nr, bezeichnung, kurz, gewaehlteArt());
}

void TFAbStammVersicherung::nachDemSpeichern(qint64 nr, bool neu)
{
    // A new kind with rates asks for them at once.
    if (!neu && m_art != m_artVorher && m_art != Beitragsart::Individuell)
        beitragssatzOeffnen(nr);
}

store::Result TFAbStammVersicherung::loeschen(qint64 nr)
{
    return Versicherung_loeschen(ctx().db, nr);
}

void TFAbStammVersicherung::BitBtnBeitragssatzClick()
{
    const qint64 nr = aktuelleNr();
    // The same conditions as the button's enabled rule, so a direct call does nothing when the
    // button would be disabled.
    if (nr == 0 || nurLesen() || zustand() != Zustand::Blaettern || m_art == Beitragsart::Individuell)
        return;
    beitragssatzOeffnen(nr);
}

void TFAbStammVersicherung::beitragssatzOeffnen(qint64 vnr)
{
    {
        TFAbStammVersicherungBeitrag dialog(ctx(), vnr, this);
        ctx().dialogs.exec(dialog);
    }
    QString meldung;
    // A failed check and a returned message are both shown as errors. The row is reloaded in
    // either case so the screen shows the current rates.
    const store::Result r = Beitragsart_nachpruefen(ctx().db, vnr, &meldung);
    if (!r)
        ctx().dialogs.error(r.message);
    else if (!meldung.isEmpty())
        ctx().dialogs.error(meldung);
    neuLaden(vnr);
}

void TFAbStammVersicherung::uebersicht()
{
    std::vector<reports::Row> rows;
    const store::Result r = Versicherungsuebersicht_zeilen(ctx().db, jahr(), rows);
    if (!r) {
        ctx().dialogs.error(r.message);
        return;
    }
    const QString verein = ctx().db.read(QStringLiteral("SELECT Name FROM VEREIN")).valueOr({}).toString();
    reports::showReport(ctx(), Versicherungsuebersicht(std::move(rows), jahr(), verein, ctx().now()), this);
}

} // namespace zelo::billing
