#pragma once

#include "Database.h"
#include "Result.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

namespace zelo::store {

using Values = std::vector<std::pair<QString, QVariant>>;

// Inserts one row. Column names come from the program, never from user input,
// and are checked against the table's definition; values are bound. newId
// receives the new AutoInc key where the table has one.
Result insertRow(const Database &db, const QString &table, const Values &values, qint64 *newId = nullptr);

// Inserts many rows of the same columns with one prepared statement; each row
// holds its values in the order of the columns.
Result insertRows(const Database &db, const QString &table, const QStringList &columns,
                  const std::vector<QVariantList> &rows);

// An INSERT prepared once and run for many rows, e.g. by long runs and the
// generators of test and demo data.
class RowInserter
{
public:
    RowInserter(const Database &db, const QString &table, const QStringList &columns);
    bool isValid() const { return m_valid; }
    QString error() const { return m_error; }
    // Values in the order of the columns given to the constructor.
    Result insert(const QVariantList &values, qint64 *newId = nullptr);

private:
    QSqlQuery m_query;
    int m_columns = 0;
    bool m_valid = false;
    QString m_error;
};

} // namespace zelo::store
