#pragma once

#include <QAbstractTableModel>
#include <QSet>
#include <QStringList>
#include <vector>

class QTableView;

namespace zelo::accounting {

// The read-only lists of the chart-of-accounts screens: texts filled once
// per change of year or selection, so that moving in a list of thousands of
// accounts costs no query per row.
class Tabellenmodell : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit Tabellenmodell(const QStringList &spalten, QObject *parent = nullptr);

    void setZeilen(std::vector<QStringList> zeilen);
    void setRechtsbuendig(int spalte) { m_rechts.insert(spalte); }
    QString text(int zeile, int spalte) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_spalten;
    std::vector<QStringList> m_zeilen;
    QSet<int> m_rechts;
};

// A list as the screens show it: whole rows selected one at a time, no
// editing, compact rows, the last column taking the remaining width.
void Liste_einrichten(QTableView *view, Tabellenmodell *model);
// Selects and shows a row (nothing for -1); returns whether it exists.
bool Liste_zeigen(QTableView *view, int zeile);
// The selected row, -1 if none.
int Liste_zeile(const QTableView *view);

} // namespace zelo::accounting
