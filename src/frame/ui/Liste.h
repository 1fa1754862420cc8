#pragma once

#include <QAbstractTableModel>
#include <QTableView>
#include <functional>
#include <vector>

namespace zelo::frame {

// The columns' captions, alignments and widths of a list.
struct Spaltenkopf
{
    QString titel;
    Qt::Alignment ausrichtung = Qt::AlignLeft;
    int breite = 0; // pixels; 0: as wide as the content, the last column takes the rest
};

// The untyped part of a list model; Listenmodell<Row> below is what screens use.
class ListenmodellBasis : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    virtual int anzahl() const = 0;
    virtual QVariant wert(int zeile, int spalte) const = 0;
    virtual const Spaltenkopf &kopf(int spalte) const = 0;
    virtual int spalten() const = 0;

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : anzahl(); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : spalten(); }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};

// A read-only list of rows of one type: each column is a caption, a value
// function, an alignment and a width. The rows are read once (no query per
// row), so moving in a list of 30,000 persons stays instant.
template <class Row> class Listenmodell : public ListenmodellBasis
{
public:
    struct Spalte
    {
        QString titel;
        std::function<QVariant(const Row &)> wert;
        Qt::Alignment ausrichtung = Qt::AlignLeft;
        int breite = 0;
    };

    explicit Listenmodell(std::vector<Spalte> spalten, QObject *parent = nullptr)
        : ListenmodellBasis(parent), m_spalten(std::move(spalten))
    {
        for (const Spalte &s : m_spalten)
            m_koepfe.push_back({s.titel, s.ausrichtung, s.breite});
    }

    void setZeilen(std::vector<Row> zeilen)
    {
        beginResetModel();
        m_zeilen = std::move(zeilen);
        endResetModel();
    }
    const std::vector<Row> &zeilen() const { return m_zeilen; }
    // The row at a position, nullptr outside the list.
    const Row *zeile(int i) const { return i >= 0 && i < int(m_zeilen.size()) ? &m_zeilen[i] : nullptr; }

    int anzahl() const override { return int(m_zeilen.size()); }
    QVariant wert(int z, int s) const override { return m_spalten[s].wert(m_zeilen[z]); }
    const Spaltenkopf &kopf(int s) const override { return m_koepfe[s]; }
    int spalten() const override { return int(m_spalten.size()); }

private:
    std::vector<Spalte> m_spalten;
    std::vector<Spaltenkopf> m_koepfe;
    std::vector<Row> m_zeilen;
};

// A list as every screen shows it: whole rows, one at a time, no editing.
// Its current row is the one thing that drives detail panels and button
// states: mouse, keyboard and the program move it alike, and every move
// (a reload included) reports aktuelleZeileGeaendert. Tab leaves the list;
// Enter and a double click run the row's default action when the screen
// gives one (otherwise Enter goes to the dialog's default button). Typing
// letters moves to the next row whose first column starts with them.
class Listenansicht : public QTableView
{
    Q_OBJECT

public:
    Listenansicht(const QString &name, QWidget *parent = nullptr);

    void setListenmodell(ListenmodellBasis *model);
    ListenmodellBasis *listenmodell() const { return m_model; }

    // The current row, -1 when the list is empty or none is chosen.
    int aktuelleZeile() const;
    // Makes a row current and shows it; -1 (or a row outside the list) clears.
    void setAktuelleZeile(int zeile);

    void setStandardaktion(std::function<void(int)> aktion) { m_standardaktion = std::move(aktion); }

signals:
    void aktuelleZeileGeaendert(int zeile);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void breitenSetzen();

    ListenmodellBasis *m_model = nullptr;
    std::function<void(int)> m_standardaktion;
};

} // namespace zelo::frame
