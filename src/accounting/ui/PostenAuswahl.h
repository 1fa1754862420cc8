#pragma once

#include "accounting/Kontenplan.h"

#include <QHash>
#include <QWidget>
#include <optional>
#include <vector>

#include "frame/ui/Liste.h"

class QLineEdit;
class QRadioButton;

namespace zelo::accounting {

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
    frame::Listenansicht *dbGridPosten() const { return m_gridPosten; }
    frame::Listenansicht *dbGridKontenrahmen() const { return m_gridRahmen; }

signals:
    void definitionGewechselt();

private:
    void postenLaden();
    void definitionenLaden();
    void sucheGeaendert(const QString &text);

    const Database &m_db;
    Definitionsauswahl m_auswahl;
    QHash<QString, QString> m_steuerarten; // STEUER: code to text
    QRadioButton *m_bilanz = nullptr;
    QRadioButton *m_erfolg = nullptr;
    QLineEdit *m_editSuche = nullptr;
    frame::Listenansicht *m_gridPosten = nullptr;
    frame::Listenansicht *m_gridRahmen = nullptr;
    frame::Listenmodell<Abschlussposten> *m_modelPosten = nullptr;
    frame::Listenmodell<Kontendefinition> *m_modelRahmen = nullptr;
};

} // namespace zelo::accounting
