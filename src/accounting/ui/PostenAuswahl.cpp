#include "PostenAuswahl.h"

#include "Tabellenmodell.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

namespace zelo::accounting {

PostenAuswahl::PostenAuswahl(const Database &db, Definitionsauswahl auswahl, QWidget *parent)
    : QWidget(parent), m_db(db), m_auswahl(auswahl)
{
    auto *art = new QGroupBox(QStringLiteral("Kontenart"), this);
    art->setObjectName(QStringLiteral("RadioGroupKontenart"));
    m_bilanz = new QRadioButton(QStringLiteral("Bilanzkonten"), art);
    m_bilanz->setObjectName(QStringLiteral("RadioButtonBilanz"));
    m_erfolg = new QRadioButton(QStringLiteral("Erfolgskonten"), art);
    m_erfolg->setObjectName(QStringLiteral("RadioButtonErfolg"));
    m_bilanz->setChecked(true);
    auto *artLayout = new QHBoxLayout(art);
    artLayout->addWidget(m_bilanz);
    artLayout->addWidget(m_erfolg);
    artLayout->addStretch();

    m_editSuche = new QLineEdit(this);
    m_editSuche->setObjectName(QStringLiteral("EditSuche"));
    m_editSuche->setValidator(new QIntValidator(0, 99999, m_editSuche));
    m_editSuche->setMaximumWidth(90);

    m_modelPosten = new Tabellenmodell({QStringLiteral("Nr"), QStringLiteral("Abschlußposten")}, this);
    m_modelPosten->setRechtsbuendig(0);
    m_gridPosten = new QTableView(this);
    m_gridPosten->setObjectName(QStringLiteral("DBGridPosten"));
    Liste_einrichten(m_gridPosten, m_modelPosten);
    m_gridPosten->setColumnWidth(0, 60);

    const bool bereich = auswahl == Definitionsauswahl::Bereich;
    m_modelRahmen = new Tabellenmodell(
        bereich ? QStringList{QStringLiteral("von"), QStringLiteral("bis"), QStringLiteral("Bezeichnung"),
                              QStringLiteral("Steuer")}
                : QStringList{QStringLiteral("Konto"), QStringLiteral("Bezeichnung"), QStringLiteral("Steuer")},
        this);
    m_modelRahmen->setRechtsbuendig(0);
    if (bereich)
        m_modelRahmen->setRechtsbuendig(1);
    m_gridRahmen = new QTableView(this);
    m_gridRahmen->setObjectName(QStringLiteral("DBGridKontenrahmen"));
    Liste_einrichten(m_gridRahmen, m_modelRahmen);
    m_gridRahmen->setColumnWidth(0, 60);
    if (bereich)
        m_gridRahmen->setColumnWidth(1, 60);
    m_gridRahmen->setColumnWidth(bereich ? 2 : 1, bereich ? 280 : 330);
    m_gridPosten->setMinimumHeight(140);
    m_gridRahmen->setMinimumHeight(120);

    auto *suche = new QHBoxLayout;
    suche->addWidget(new QLabel(QStringLiteral("Posten suchen:"), this));
    suche->addWidget(m_editSuche);
    suche->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(art);
    layout->addLayout(suche);
    layout->addWidget(m_gridPosten, 2);
    layout->addWidget(
        new QLabel(bereich ? QStringLiteral("Kontenbereiche:") : QStringLiteral("Kontendefinitionen:"), this));
    layout->addWidget(m_gridRahmen, 3);

    QSqlQuery q = db.prepare(QStringLiteral("SELECT Kennzeichen, Bezeichnung FROM STEUER"));
    if (q.exec())
        while (q.next())
            m_steuerarten.insert(q.value(0).toString(), q.value(1).toString());

    connect(m_bilanz, &QRadioButton::toggled, this, &PostenAuswahl::postenLaden);
    connect(m_editSuche, &QLineEdit::textEdited, this, &PostenAuswahl::sucheGeaendert);
    connect(m_gridPosten->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &PostenAuswahl::definitionenLaden);
    connect(m_gridRahmen->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &PostenAuswahl::definitionGewechselt);
    postenLaden();
}

void PostenAuswahl::setBilanz(bool bilanz)
{
    (bilanz ? m_bilanz : m_erfolg)->setChecked(true);
}

bool PostenAuswahl::bilanz() const
{
    return m_bilanz->isChecked();
}

void PostenAuswahl::postenLaden()
{
    m_posten = Abschlussposten_lesen(m_db, bilanz()).value;
    std::vector<QStringList> zeilen;
    zeilen.reserve(m_posten.size());
    for (const Abschlussposten &p : m_posten)
        zeilen.push_back({QString::number(p.nr), p.bezeichnung});
    m_modelPosten->setZeilen(std::move(zeilen));
    Liste_zeigen(m_gridPosten, m_posten.empty() ? -1 : 0);
    definitionenLaden();
}

void PostenAuswahl::definitionenLaden()
{
    const int nr = postenNr();
    m_definitionen = nr < 0 ? std::vector<Kontendefinition>{} : Kontendefinitionen(m_db, bilanz(), nr, m_auswahl).value;
    std::vector<QStringList> zeilen;
    zeilen.reserve(m_definitionen.size());
    for (const Kontendefinition &d : m_definitionen) {
        const QString steuer = d.traegtSteuer() ? m_steuerarten.value(d.steuerart, d.steuerart) : QString();
        if (m_auswahl == Definitionsauswahl::Bereich)
            zeilen.push_back({QString::number(d.anfangskonto), QString::number(d.endkonto), d.bezeichnung, steuer});
        else
            zeilen.push_back({QString::number(d.anfangskonto), d.bezeichnung, steuer});
    }
    m_modelRahmen->setZeilen(std::move(zeilen));
    Liste_zeigen(m_gridRahmen, m_definitionen.empty() ? -1 : 0);
    emit definitionGewechselt();
}

void PostenAuswahl::sucheGeaendert(const QString &text)
{
    bool isNumber = false;
    const int nr = text.toInt(&isNumber);
    if (isNumber)
        Liste_zeigen(m_gridPosten, Abschlussposten_suchen(m_posten, nr));
}

void PostenAuswahl::waehlePosten(int nr)
{
    Liste_zeigen(m_gridPosten, Abschlussposten_suchen(m_posten, nr));
}

int PostenAuswahl::postenNr() const
{
    const int row = Liste_zeile(m_gridPosten);
    return row < 0 ? -1 : m_posten[row].nr;
}

bool PostenAuswahl::waehleDefinition(int anfangskonto)
{
    for (int i = 0; i < int(m_definitionen.size()); ++i)
        if (m_definitionen[i].anfangskonto == anfangskonto)
            return Liste_zeigen(m_gridRahmen, i);
    return false;
}

std::optional<Kontendefinition> PostenAuswahl::definition() const
{
    const int row = Liste_zeile(m_gridRahmen);
    if (row < 0)
        return std::nullopt;
    return m_definitionen[row];
}

} // namespace zelo::accounting
