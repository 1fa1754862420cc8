#pragma once

#include "accounting/Zahlungskonten.h"

#include <QDialog>
#include <vector>

class QLabel;
class QPushButton;
class QTableView;

namespace zelo::accounting {

class Tabellenmodell;

// "Zahlungskonto auswählen": picks one of the offered payment accounts for
// one payment way ("Bank 1" ... "Kasse 2").
class TFBuchStammKPlanZKontenWahl : public QDialog
{
    Q_OBJECT

public:
    TFBuchStammKPlanZKontenWahl(const std::vector<Zahlungskonto> &konten, const QString &zahlungsweg, int aktuell,
                                QWidget *parent = nullptr);

    QTableView *dbGridKonten() const { return m_grid; }
    QLabel *labelKonto() const { return m_labelKonto; }
    // The chosen account number, 0 if none.
    int gewaehlt() const;
    bool waehle(int kNr);

private:
    std::vector<Zahlungskonto> m_konten;
    QLabel *m_labelKonto = nullptr;
    QTableView *m_grid = nullptr;
    Tabellenmodell *m_model = nullptr;
};

} // namespace zelo::accounting
