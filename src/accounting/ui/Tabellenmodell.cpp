/*
 * Serves precomputed row texts to read-only table views and sets those views up the same way. Rows
 * are replaced as a whole through setZeilen, which resets the model so attached views reload. data
 * gives the same text for display and tooltip and aligns the columns registered as right-aligned.
 * The free functions set a QTableView to single whole-row selection and translate between its
 * selection and a row number.
 */
#include "Tabellenmodell.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

namespace zelo::accounting {

Tabellenmodell::Tabellenmodell(const QStringList &spalten, QObject *parent)
    : QAbstractTableModel(parent), m_spalten(spalten)
{
}

void Tabellenmodell::setZeilen(std::vector<QStringList> zeilen)
{
    // A full reset rather than row inserts: the reset also clears the view's selection, so a row
    // has to be selected again afterwards, for example with Liste_zeigen.
    beginResetModel();
    m_zeilen = std::move(zeilen);
    endResetModel();
}

QString Tabellenmodell::text(int zeile, int spalte) const
{
    // A row out of range gives an empty string. QStringList::value also gives an empty string for
    // a column beyond a row's end, so rows may be shorter than the header.
    if (zeile < 0 || zeile >= int(m_zeilen.size()))
        return {};
    return m_zeilen[zeile].value(spalte);
}

int Tabellenmodell::rowCount(const QModelIndex &parent) const
{
    // Flat table: a valid parent has no rows or columns beneath it.
    return parent.isValid() ? 0 : int(m_zeilen.size());
}

int Tabellenmodell::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_spalten.size());
}

QVariant Tabellenmodell::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (m_rechts.contains(index.column()) ? Qt::AlignRight : Qt::AlignLeft));
    return {};
}

QVariant Tabellenmodell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_spalten.value(section);
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | (m_rechts.contains(section) ? Qt::AlignRight : Qt::AlignLeft));
    return QAbstractTableModel::headerData(section, orientation, role);
}

void Liste_einrichten(QTableView *view, Tabellenmodell *model)
{
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setAlternatingRowColors(true);
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    // Row height is the font height plus 6 pixels, so a 14-pixel font gives 20-pixel rows.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setStretchLastSection(true);
    view->horizontalHeader()->setHighlightSections(false);
}

bool Liste_zeigen(QTableView *view, int zeile)
{
    // An invalid row such as -1 clears any selection and returns false.
    if (zeile < 0 || zeile >= view->model()->rowCount()) {
        view->clearSelection();
        return false;
    }
    const QModelIndex index = view->model()->index(zeile, 0);
    // Makes the row current and selects the whole row, replacing any earlier selection, then
    // scrolls it into view.
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(index);
    return true;
}

int Liste_zeile(const QTableView *view)
{
    // A view without a selection model counts as having no selection; single selection allows at
    // most one selected row.
    const QModelIndexList rows = view->selectionModel() ? view->selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.first().row();
}

} // namespace zelo::accounting
