#include "Schema.h"

#include <QHash>

namespace zelo::store {

const Field *Table::field(const QString &fieldName) const
{
    for (const Field &f : fields)
        if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

Field str(const QString &name, int size, bool required) { return {name, FieldType::String, size, required, {}}; }
Field memo(const QString &name, int size) { return {name, FieldType::Memo, size, false, {}}; }
Field integer(const QString &name, bool required) { return {name, FieldType::Integer, 0, required, {}}; }
Field smallint(const QString &name, bool required) { return {name, FieldType::SmallInt, 0, required, {}}; }
Field autoinc(const QString &name) { return {name, FieldType::AutoInc, 0, true, {}}; }
Field real(const QString &name, bool required) { return {name, FieldType::Float, 0, required, {}}; }
Field currency(const QString &name, bool required) { return {name, FieldType::Currency, 0, required, {}}; }
// A new row's flags are false unless the program sets them.
Field boolean(const QString &name, bool required) { return {name, FieldType::Boolean, 0, required, QStringLiteral("0")}; }
Field date(const QString &name) { return {name, FieldType::Date, 10, false, {}}; }
Field withDefault(Field f, const QString &sqlLiteral)
{
    f.defaultSql = sqlLiteral;
    return f;
}

const std::vector<Table> &allTables()
{
    static const std::vector<Table> tables = [] {
        std::vector<Table> t;
        addCoreTables(t);
        addMasterTables(t);
        addBillingTables(t);
        addMeterTables(t);
        addInvoiceTables(t);
        addAccountingTables(t);
        addListTables(t);
        return t;
    }();
    return tables;
}

const Table *findTable(const QString &name)
{
    static const QHash<QString, const Table *> byName = [] {
        QHash<QString, const Table *> h;
        for (const Table &t : allTables())
            h.insert(t.name.toUpper(), &t);
        return h;
    }();
    return byName.value(name.toUpper(), nullptr);
}

static QString columnType(const Field &f)
{
    switch (f.type) {
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Date:
        return QStringLiteral("TEXT");
    case FieldType::Float:
        return QStringLiteral("REAL");
    case FieldType::AutoInc:
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    default:
        return QStringLiteral("INTEGER");
    }
}

QStringList createStatements(const Table &table)
{
    QStringList cols;
    bool hasAutoIncKey = false;
    for (const Field &f : table.fields) {
        QString c = f.name + QLatin1Char(' ') + columnType(f);
        if (f.type == FieldType::AutoInc)
            hasAutoIncKey = true;
        else if (f.required)
            c += QStringLiteral(" NOT NULL");
        if (!f.defaultSql.isEmpty())
            c += QStringLiteral(" DEFAULT ") + f.defaultSql;
        cols << c;
    }
    if (!table.key.isEmpty() && !hasAutoIncKey)
        cols << QStringLiteral("PRIMARY KEY (%1)").arg(table.key.join(QStringLiteral(", ")));
    QStringList out;
    out << QStringLiteral("CREATE TABLE %1 (%2)").arg(table.name, cols.join(QStringLiteral(", ")));
    for (const Index &ix : table.indexes) {
        out << QStringLiteral("CREATE %1INDEX %2_%3 ON %2 (%4)")
                   .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), table.name, ix.name,
                        ix.fields.join(QStringLiteral(", ")));
    }
    return out;
}

QString fitToField(const QString &table, const QString &field, const QString &text)
{
    const Table *t = findTable(table);
    const Field *f = t ? t->field(field) : nullptr;
    if (!f || f->size <= 0)
        return text;
    return text.left(f->size);
}

} // namespace zelo::store
