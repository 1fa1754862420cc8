#pragma once

#include "accounting/Kontenplan.h"

#include <QHash>
#include <QWidget>
#include <optional>
#include <vector>

class QLineEdit;
class QRadioButton;
class QTableView;

namespace zelo::accounting {

class Tabellenmodell;

// The choice of a framework definition by statement item, shared by
// "Kontendefinition hinzufügen" and "Neues Konto": "Bilanzkonten" shows the
// VERMOEGENSPOSTEN, "Erfolgskonten" the ERGEBNISPOSTEN; the framework list
// follows the chosen item. A number typed in the search field moves to the
// item it belongs to.
class PostenAuswahl : public QWidget
{
    Q_OBJECT

public:
    PostenAuswahl(const Database &db, Definitionsauswahl auswahl, QWidget *parent = nullptr);

    void setBilanz(bool bilanz);
    bool bilanz() const;
    // Selects the item with this number (or the one the number belongs to).
    void waehlePosten(int nr);
    int postenNr() const;
    // Selects the definition with this Anfangskonto under the current item.
    bool waehleDefinition(int anfangskonto);
    std::optional<Kontendefinition> definition() const;

    QRadioButton *radioButtonBilanz() const { return m_bilanz; }
    QRadioButton *radioButtonErfolg() const { return m_erfolg; }
    QLineEdit *editSuche() const { return m_editSuche; }
    QTableView *dbGridPosten() const { return m_gridPosten; }
    QTableView *dbGridKontenrahmen() const { return m_gridRahmen; }

signals:
    void definitionGewechselt();

private:
    void postenLaden();
    void definitionenLaden();
    void sucheGeaendert(const QString &text);

    const Database &m_db;
    Definitionsauswahl m_auswahl;
    std::vector<Abschlussposten> m_posten;
    std::vector<Kontendefinition> m_definitionen;
    QHash<QString, QString> m_steuerarten; // STEUER: code to text
    QRadioButton *m_bilanz = nullptr;
    QRadioButton *m_erfolg = nullptr;
    QLineEdit *m_editSuche = nullptr;
    QTableView *m_gridPosten = nullptr;
    QTableView *m_gridRahmen = nullptr;
    Tabellenmodell *m_modelPosten = nullptr;
    Tabellenmodell *m_modelRahmen = nullptr;
};

} // namespace zelo::accounting
