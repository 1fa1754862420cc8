/*
 * Lets the user choose a partner for a person from candidates of one gender, or end with
 * NeuAnlegen to create a new one. setGeschlecht sets the radio buttons, reloads candidates from
 * Partnerkandidaten and passes them through m_liste, which orders them. The grid model is then
 * rebuilt in m_liste's order. suchen asks m_liste for the row of the typed text, which is valid
 * because the model and m_liste hold the same rows in the same order. speichern records the chosen
 * pnr for the caller.
 */
#include "TFStammMitgliedPartner.h"

#include "frame/AppContext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zelo::master {

TFStammMitgliedPartner::TFStammMitgliedPartner(frame::AppContext &ctx, qint64 pnr, const QString &personText,
                                               const QString &geschlecht, QWidget *parent)
    : Eingabedialog(ctx, QStringLiteral("TFStammMitgliedPartner"), QStringLiteral("Mitglieder: Partnerauswahl"), {},
                    parent, QSize(460, 480)),
      m_pnr(pnr)
{
    auto *person = new QLabel(personText, this);
    person->setObjectName(QStringLiteral("LabelPerson"));
    inhalt()->addWidget(person);
    auto *geschlechter = new QHBoxLayout;
    m_weiblich = new QRadioButton(frame::mitKuerzel(this, QStringLiteral("&weiblich")), this);
    m_weiblich->setObjectName(QStringLiteral("RadioButtonWeiblich"));
    m_maennlich = new QRadioButton(frame::mitKuerzel(this, QStringLiteral("&männlich")), this);
    m_maennlich->setObjectName(QStringLiteral("RadioButtonMaennlich"));
    geschlechter->addWidget(m_weiblich);
    geschlechter->addWidget(m_maennlich);
    geschlechter->addStretch();
    inhalt()->addLayout(geschlechter);
    auto *suche = formular().eingabe(QStringLiteral("EditName"), QStringLiteral("&Suche:"));
    suche->setObjectName(QStringLiteral("EditName"));
    m_modell = new frame::Listenmodell<Partnerkandidat>(
        {{QStringLiteral("Name"), [](const Partnerkandidat &k) { return k.anzeige(); }, Qt::AlignLeft, 260},
         {QStringLiteral("Geburtsdatum"), [](const Partnerkandidat &k) { return k.gebDat; }}},
        this);
    m_grid = new frame::Listenansicht(QStringLiteral("DBGridPartner"), this);
    m_grid->setListenmodell(m_modell);
    m_grid->setStandardaktion([this](int) { BitBtnOKClick(); });
    inhalt()->addWidget(m_grid, 1);
    auto *neu = new QPushButton(frame::mitKuerzel(this, QStringLiteral("&Neu anlegen")), this);
    neu->setObjectName(QStringLiteral("BitBtnNeu"));
    neu->setToolTip(QStringLiteral("Neuen Partnerdatensatz anlegen"));
    neu->setAutoDefault(false);
    inhalt()->addWidget(neu, 0, Qt::AlignLeft);

    // Ends with NeuAnlegen without running speichern, so m_gewaehlt stays unset.
    connect(neu, &QPushButton::clicked, this, [this] { done(NeuAnlegen); });
    connect(suche, &QLineEdit::textEdited, this, &TFStammMitgliedPartner::suchen);
    // clicked fires only on user action, not on setChecked, so setGeschlecht calling setChecked
    // does not trigger these again.
    connect(m_weiblich, &QRadioButton::clicked, this, [this] { setGeschlecht(QStringLiteral("w")); });
    connect(m_maennlich, &QRadioButton::clicked, this, [this] { setGeschlecht(QStringLiteral("m")); });
    setGeschlecht(geschlecht);
}

void TFStammMitgliedPartner::setGeschlecht(const QString &geschlecht)
{
    // Anything but "w" checks männlich, yet the given string itself, not "m", is passed to
    // Partnerkandidaten.
    const bool weiblich = geschlecht == QLatin1String("w");
    m_weiblich->setChecked(weiblich);
    m_maennlich->setChecked(!weiblich);
    const store::Read<std::vector<Partnerkandidat>> r = Partnerkandidaten(ctx().db, m_pnr, geschlecht);
    if (!r.ok())
        ctx().dialogs.error(r.result.message);
    // Ordered and searched like the person grid of the member screen.
    std::vector<Personzeile> zeilen;
    // Birth dates are kept by pnr because Personzeile holds only number and names, and they are
    // joined back after ordering; for a duplicate pnr the later date replaces the earlier one.
    QHash<qint64, QString> gebDat;
    for (const Partnerkandidat &k : r.value) {
        zeilen.push_back({k.pnr, k.name, k.vorname});
        gebDat.insert(k.pnr, k.gebDat);
    }
    m_liste.setzen(std::move(zeilen));
    std::vector<Partnerkandidat> kandidaten;
    for (const Personzeile &z : m_liste.zeilen())
        kandidaten.push_back({z.pnr, z.name, z.vorname, gebDat.value(z.pnr)});
    m_modell->setZeilen(std::move(kandidaten));
    m_grid->setAktuelleZeile(0);
    // OK is enabled only while there is at least one candidate.
    bitBtnOK()->setEnabled(m_modell->anzahl() > 0);
}

void TFStammMitgliedPartner::suchen(const QString &text)
{
    // A negative result leaves the current row as it is.
    const int zeile = m_liste.suchen(text);
    if (zeile >= 0)
        m_grid->setAktuelleZeile(zeile);
}

store::Result TFStammMitgliedPartner::speichern()
{
    const Partnerkandidat *k = m_modell->zeile(m_grid->aktuelleZeile());
    if (!k)
        return store::Result::failure(QStringLiteral("Bitte eine Person auswählen."));
    m_gewaehlt = k->pnr;
    return store::Result::success();
}

} // namespace zelo::master
