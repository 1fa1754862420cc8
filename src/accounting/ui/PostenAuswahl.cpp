/*
 * Builds the two-list choice of a framework definition: the radio buttons pick balance-sheet or
 * result items, the upper list shows those items from Abschlussposten_lesen and the lower list the
 * definitions of the current item from Kontendefinitionen with the given Definitionsauswahl. A
 * change of radio button reloads the items, which then reloads the definitions. A move in the item
 * list also reloads the definitions. Each reload of the definitions and each move in the lower
 * list emits definitionGewechselt. The tax column reads its texts from m_steuerarten, which is
 * filled once from STEUER.
 */
#include "PostenAuswahl.h"

#include "frame/ui/Formular.h"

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
    // Only digits fit, so sucheGeaendert gets either a number or an empty text.
    m_editSuche->setValidator(new QIntValidator(0, 99999, m_editSuche));
    m_editSuche->setMaximumWidth(90);

    m_modelPosten = new frame::Listenmodell<Abschlussposten>(
        {{QStringLiteral("Nr"), [](const Abschlussposten &p) { return p.nr; }, Qt::AlignRight, 60},
         {QStringLiteral("Abschlußposten"), [](const Abschlussposten &p) { return p.bezeichnung; }}},
        this);
    m_gridPosten = new frame::Listenansicht(QStringLiteral("DBGridPosten"), this);
    m_gridPosten->setListenmodell(m_modelPosten);

    // With Bereich the list shows "von" and "bis" columns; otherwise it shows one "Konto" column.
    const bool bereich = auswahl == Definitionsauswahl::Bereich;
    using Spalte = frame::Listenmodell<Kontendefinition>::Spalte;
    auto steuer = [this](const Kontendefinition &d) {
        // A definition that carries no tax shows an empty cell, and a code missing from STEUER
        // shows the code itself as the default value.
        return d.traegtSteuer() ? m_steuerarten.value(d.steuerart, d.steuerart) : QString();
    };
    std::vector<Spalte> spalten{{bereich ? QStringLiteral("von") : QStringLiteral("Konto"),
                                 [](const Kontendefinition &d) { return d.anfangskonto; }, Qt::AlignRight, 60}};
    if (bereich)
        spalten.push_back(
            {QStringLiteral("bis"), [](const Kontendefinition &d) { return d.endkonto; }, Qt::AlignRight, 60});
    spalten.push_back({QStringLiteral("Bezeichnung"), [](const Kontendefinition &d) { return d.bezeichnung; },
                       Qt::AlignLeft, bereich ? 280 : 330});
    spalten.push_back({QStringLiteral("Steuer"), steuer});
    m_modelRahmen = new frame::Listenmodell<Kontendefinition>(std::move(spalten), this);
    m_gridRahmen = new frame::Listenansicht(QStringLiteral("DBGridKontenrahmen"), this);
    m_gridRahmen->setListenmodell(m_modelRahmen);
    m_gridPosten->setMinimumHeight(140);
    m_gridRahmen->setMinimumHeight(120);

    auto *suche = new QHBoxLayout;
    auto *sucheLabel = new QLabel(frame::mitKuerzel(this, QStringLiteral("Posten &suchen:")), this);
    sucheLabel->setBuddy(m_editSuche);
    m_editSuche->setAccessibleName(QStringLiteral("Posten suchen"));
    suche->addWidget(sucheLabel);
    suche->addWidget(m_editSuche);
    suche->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(art);
    layout->addLayout(suche);
    layout->addWidget(m_gridPosten, 2);
    auto *rahmenLabel = new QLabel(
        frame::mitKuerzel(this, bereich ? QStringLiteral("Kontenbereiche:") : QStringLiteral("Kontendefinitionen:")),
        this);
    rahmenLabel->setBuddy(m_gridRahmen);
    m_gridRahmen->setAccessibleName(frame::ohneKuerzel(rahmenLabel->text()));
    m_gridPosten->setAccessibleName(QStringLiteral("Abschlußposten"));
    layout->addWidget(rahmenLabel);
    layout->addWidget(m_gridRahmen, 3);

    // Filled before the first postenLaden at the end of the constructor, so the Steuer column has
    // its texts from the first load; a failed query leaves the map empty, and every cell then
    // shows the raw code.
    QSqlQuery q = db.prepare(QStringLiteral("SELECT Kennzeichen, Bezeichnung FROM STEUER"));
    if (q.exec())
        while (q.next())
            m_steuerarten.insert(q.value(0).toString(), q.value(1).toString());

    // Only m_bilanz is connected: with both buttons in one group, checking Erfolgskonten unchecks
    // Bilanzkonten, so each switch, in either direction, fires toggled once.
    connect(m_bilanz, &QRadioButton::toggled, this, &PostenAuswahl::postenLaden);
    connect(m_editSuche, &QLineEdit::textEdited, this, &PostenAuswahl::sucheGeaendert);
    connect(m_gridPosten, &frame::Listenansicht::aktuelleZeileGeaendert, this, &PostenAuswahl::definitionenLaden);
    connect(m_gridRahmen, &frame::Listenansicht::aktuelleZeileGeaendert, this, &PostenAuswahl::definitionGewechselt);
    // Initial fill: the balance-sheet items, then the definitions of the first item.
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
    {
        // One reload, one loading of the definitions below.
        const QSignalBlocker blocker(m_gridPosten);
        m_modelPosten->setZeilen(Abschlussposten_lesen(m_db, bilanz()).value);
        m_gridPosten->setAktuelleZeile(0);
    }
    definitionenLaden();
}

void PostenAuswahl::definitionenLaden()
{
    // postenNr gives -1 when no item is current, and the lower list is then emptied.
    const int nr = postenNr();
    {
        const QSignalBlocker blocker(m_gridRahmen);
        m_modelRahmen->setZeilen(nr < 0 ? std::vector<Kontendefinition>{}
                                        : Kontendefinitionen(m_db, bilanz(), nr, m_auswahl).value);
        // The blocker keeps this move quiet; the single signal below stands for the whole reload.
        m_gridRahmen->setAktuelleZeile(0);
    }
    // Emitted after each reload, even when the same definitions come back.
    emit definitionGewechselt();
}

void PostenAuswahl::sucheGeaendert(const QString &text)
{
    // textEdited fires only on user input, so text set by code never moves the list; an empty
    // field fails toInt and leaves the current item where it is.
    bool isNumber = false;
    const int nr = text.toInt(&isNumber);
    if (isNumber)
        m_gridPosten->setAktuelleZeile(Abschlussposten_suchen(m_modelPosten->zeilen(), nr));
}

void PostenAuswahl::waehlePosten(int nr)
{
    m_gridPosten->setAktuelleZeile(Abschlussposten_suchen(m_modelPosten->zeilen(), nr));
}

int PostenAuswahl::postenNr() const
{
    const Abschlussposten *p = m_modelPosten->zeile(m_gridPosten->aktuelleZeile());
    // -1 marks the case where no row is current, e.g. when the item list is empty.
    return p ? p->nr : -1;
}

bool PostenAuswahl::waehleDefinition(int anfangskonto)
{
    const std::vector<Kontendefinition> &definitionen = m_modelRahmen->zeilen();
    // The first definition with a matching Anfangskonto wins; with no match the current row stays
    // unchanged and false is returned.
    for (int i = 0; i < int(definitionen.size()); ++i) {
        if (definitionen[i].anfangskonto == anfangskonto) {
            m_gridRahmen->setAktuelleZeile(i);
            return true;
        }
    }
    return false;
}

std::optional<Kontendefinition> PostenAuswahl::definition() const
{
    // Empty when the list has no current row; otherwise the definition is returned as a copy.
    const Kontendefinition *d = m_modelRahmen->zeile(m_gridRahmen->aktuelleZeile());
    if (!d)
        return std::nullopt;
    return *d;
}

} // namespace zelo::accounting
