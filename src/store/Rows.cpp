/*
 * Builds and runs parameterised INSERT statements for the tables of the schema. RowInserter's
 * constructor checks the table and each column against the schema definition. It then prepares one
 * statement with a "?" per column, or keeps the error text if either step fails. insert binds
 * values by position and executes the statement. insertRow and insertRows each build one
 * RowInserter per call, and insertRows puts the table name in front of any error message.
 */
#include "Rows.h"

#include "Schema.h"

#include <QSqlError>

namespace zelo::store {

namespace {

// Returns an empty string when the table and all columns are known; otherwise it returns a German
// message naming the first unknown one. Field names match without regard to case.
QString checkColumns(const QString &table, const QStringList &columns)
{
    const Table *t = findTable(table);
    if (!t)
        return QStringLiteral("Unbekannte Tabelle %1").arg(table);
    for (const QString &c : columns)
        if (!t->field(c))
            return QStringLiteral("Unbekanntes Feld %1.%2").arg(table, c);
    return {};
}

QString insertSql(const QString &table, const QStringList &columns)
{
    QStringList names;
    QStringList marks;
    for (const QString &c : columns) {
        names << sqlName(c);
        marks << QStringLiteral("?");
    }
    // For example, AUSZEICHNUNG with {"Nr", "Bezeichnung"} gives "INSERT INTO AUSZEICHNUNG (Nr,
    // Bezeichnung) VALUES (?, ?)". The table name is inserted as given.
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

} // namespace

Result insertRow(const Database &db, const QString &table, const Values &values, qint64 *newId)
{
    QStringList columns;
    QVariantList binds;
    // The order of the pairs sets the column order and the bind order.
    for (const auto &[name, value] : values) {
        columns << name;
        binds << value;
    }
    RowInserter ins(db, table, columns);
    if (!ins.isValid())
        return Result::failure(ins.error());
    return ins.insert(binds, newId);
}

Result insertRows(const Database &db, const QString &table, const QStringList &columns,
                  const std::vector<QVariantList> &rows)
{
    RowInserter ins(db, table, columns);
    if (!ins.isValid())
        return Result::failure(QStringLiteral("Tabelle %1: %2").arg(table, ins.error()));
    for (const QVariantList &row : rows) {
        Q_ASSERT(row.size() == columns.size());
        const Result r = ins.insert(row);
        if (!r)
            return Result::failure(QStringLiteral("Tabelle %1: %2").arg(table, r.message));
    }
    return Result::success();
}

RowInserter::RowInserter(const Database &db, const QString &table, const QStringList &columns)
    : m_query(db.handle()), m_columns(int(columns.size()))
{
    m_error = checkColumns(table, columns);
    if (!m_error.isEmpty())
        return;
    if (!m_query.prepare(insertSql(table, columns))) {
        m_error = Database::errorText(m_query);
        return;
    }
    m_valid = true;
}

Result RowInserter::insert(const QVariantList &values, qint64 *newId)
{
    if (!m_valid)
        return Result::failure(m_error);
    // Positions past the end of values are bound as null, and extra values are ignored.
    for (int i = 0; i < m_columns; ++i)
        m_query.bindValue(i, i < values.size() ? values.at(i) : QVariant());
    if (!m_query.exec())
        return Result::failure(Database::errorText(m_query));
    // Only filled when the caller asks for the new key.
    if (newId)
        *newId = m_query.lastInsertId().toLongLong();
    return Result::success();
}

} // namespace zelo::store
