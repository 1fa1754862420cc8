/*
 * Supplies a read-only table-model base and a list view. The model takes display, tooltip and
 * accessible text from wert, and alignment and header titles from kopf, for rows below anzahl and
 * columns below spalten. The view selects one whole row at a time, applies the model's column
 * widths and reports the current row through aktuelleZeileGeaendert, with -1 for none. Enter, or a
 * double click on a row, runs the optional standard action for that row.
 */
#include "Liste.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace zelo::frame {

QVariant ListenmodellBasis::data(const QModelIndex &index, int role) const
{
    // Rows at or beyond anzahl() answer no data for any role.
    if (!index.isValid() || index.row() >= anzahl())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return wert(index.row(), index.column());
    case Qt::TextAlignmentRole:
        // Every cell is centred vertically; the horizontal part comes from its column's kopf.
        return QVariant::fromValue(Qt::AlignVCenter | kopf(index.column()).ausrichtung);
    default:
        return {};
    }
}

QVariant ListenmodellBasis::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and out-of-range columns fall back to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= spalten())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return kopf(section).titel;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | kopf(section).ausrichtung);
    return {};
}

Listenansicht::Listenansicht(const QString &name, QWidget *parent) : QTableView(parent)
{
    setObjectName(name);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves the focus out of the table instead of from cell to cell.
    setTabKeyNavigation(false);
    setAlternatingRowColors(true);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
}

void Listenansicht::setListenmodell(ListenmodellBasis *model)
{
    m_model = model;
    setModel(model);
    breitenSetzen();
    // The connection uses the selection model that setModel has just created, so it must come
    // after setModel.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &aktuell) {
        emit aktuelleZeileGeaendert(aktuell.isValid() ? aktuell.row() : -1);
    });
    // A reload clears the current row without a currentRowChanged.
    connect(model, &QAbstractItemModel::modelReset, this, [this] { emit aktuelleZeileGeaendert(-1); });
}

void Listenansicht::breitenSetzen()
{
    // Columns whose breite is 0 or less keep their default width.
    for (int s = 0; s < m_model->spalten(); ++s)
        if (m_model->kopf(s).breite > 0)
            setColumnWidth(s, m_model->kopf(s).breite);
}

int Listenansicht::aktuelleZeile() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void Listenansicht::setAktuelleZeile(int zeile)
{
    if (!m_model || zeile < 0 || zeile >= m_model->anzahl()) {
        const bool warGesetzt = currentIndex().isValid();
        selectionModel()->clear();
        // If a row was current, clear() emits currentRowChanged, and -1 reaches listeners through
        // the connection. Otherwise -1 is emitted here, so it is reported once either way.
        if (!warGesetzt)
            emit aktuelleZeileGeaendert(-1);
        return;
    }
    const QModelIndex index = m_model->index(zeile, 0);
    // ClearAndSelect with Rows selects the whole row and makes it current, which emits
    // currentRowChanged.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void Listenansicht::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter runs the standard action on the current row and consumes the key; with no action or no
    // row, it passes on.
    if (enter && m_standardaktion && aktuelleZeile() >= 0) {
        m_standardaktion(aktuelleZeile());
        event->accept();
        return;
    }
    if (enter) {
        event->ignore(); // to the dialog's default button
        return;
    }
    QTableView::keyPressEvent(event);
}

void Listenansicht::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    // The table handles the double click first, so the clicked row is current. The action runs
    // only when the click hit a row.
    if (m_standardaktion && indexAt(event->position().toPoint()).isValid())
        m_standardaktion(aktuelleZeile());
}

} // namespace zelo::frame
