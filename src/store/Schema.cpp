/*
 * Turns the table definitions into SQLite statements and provides table and field lookup.
 * allTables builds the full list once, on its first call, from the area functions. findTable
 * indexes that list by upper-cased name and keeps pointers into the static vector, which is never
 * changed after it is built. Every field and index name in generated SQL passes through sqlName,
 * so only names that are not plain identifiers are quoted. createStatements and addColumnStatement
 * share columnType for the type mapping.
 */
#include "Schema.h"

#include <QHash>

namespace zelo::store {

const Field *Table::field(const QString &fieldName) const
{
    // A linear scan ignoring case, in which the first matching field wins; it returns null when
    // none matches.
    for (const Field &f : fields)
        if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

Field str(const QString &name, int size, bool required) { return {name, FieldType::String, size, required, {}}; }
Field memo(const QString &name, int size) { return {name, FieldType::Memo, size, false, {}}; }
Field integer(const QString &name, bool required) { return {name, FieldType::Integer, 0, required, {}}; }
Field smallint(const QString &name, bool required) { return {name, FieldType::SmallInt, 0, required, {}}; }
// Marked required, but createStatements adds no NOT NULL to AutoInc columns, because their PRIMARY
// KEY clause comes from columnType.
Field autoinc(const QString &name) { return {name, FieldType::AutoInc, 0, true, {}}; }
Field real(const QString &name, bool required) { return {name, FieldType::Float, 0, required, {}}; }
Field currency(const QString &name, bool required) { return {name, FieldType::Currency, 0, required, {}}; }
// A new row's flags are false unless the program sets them.
Field boolean(const QString &name, bool required) { return {name, FieldType::Boolean, 0, required, QStringLiteral("0")}; }
// Size 10 is the length fitToField cuts a date text to.
Field date(const QString &name) { return {name, FieldType::Date, 10, false, {}}; }
Field withDefault(Field f, const QString &sqlLiteral)
{
    f.defaultSql = sqlLiteral;
    return f;
}

const std::vector<Table> &allTables()
{
    // A function-local static, built once on first use, so later calls return the same vector.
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
    // Lookup ignores case, because both sides are upper-cased; an unknown name gives null.
    return byName.value(name.toUpper(), nullptr);
}

static QString columnType(const Field &f)
{
    // Integer, SmallInt, Boolean and Currency all fall to the default INTEGER.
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

// A field named like a record position of the bank file ("1", "11a") is no
// plain SQL identifier and has to be quoted; every other name stays unquoted so
// that the columns keep the case-insensitive names all queries use.
QString sqlName(const QString &name)
{
    // For "11a", the first character is a digit, so the name is quoted as "11a" in double quotes;
    // "GebDat" stays plain. isLetter also accepts non-ASCII letters such as "ü".
    bool plain = !name.isEmpty() && (name.front().isLetter() || name.front() == QLatin1Char('_'));
    for (const QChar c : name)
        plain = plain && (c.isLetterOrNumber() || c == QLatin1Char('_'));
    if (plain)
        return name;
    QString quoted = name;
    // Embedded double quotes are doubled so that the quoted name stays one identifier.
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

static QString sqlNames(const QStringList &names)
{
    QStringList quoted;
    for (const QString &n : names)
        quoted << sqlName(n);
    return quoted.join(QStringLiteral(", "));
}

QStringList createStatements(const Table &table)
{
    QStringList cols;
    bool hasAutoIncKey = false;
    for (const Field &f : table.fields) {
        QString c = sqlName(f.name) + QLatin1Char(' ') + columnType(f);
        // An AutoInc column already carries its key, so it neither takes NOT NULL nor triggers a
        // separate table key.
        if (f.type == FieldType::AutoInc)
            hasAutoIncKey = true;
        else if (f.required)
            c += QStringLiteral(" NOT NULL");
        if (!f.defaultSql.isEmpty())
            c += QStringLiteral(" DEFAULT ") + f.defaultSql;
        cols << c;
    }
    // The table-level key is written only when no AutoInc column is the key already.
    if (!table.key.isEmpty() && !hasAutoIncKey)
        cols << QStringLiteral("PRIMARY KEY (%1)").arg(sqlNames(table.key));
    QStringList out;
    out << QStringLiteral("CREATE TABLE %1 (%2)").arg(table.name, cols.join(QStringLiteral(", ")));
    for (const Index &ix : table.indexes) {
        // The index name is the table name, "_" and the index name, so indexes of different tables
        // cannot clash.
        out << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                   .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(),
                        sqlName(table.name + QLatin1Char('_') + ix.name), table.name, sqlNames(ix.fields));
    }
    return out;
}

QString addColumnStatement(const Table &table, const Field &field)
{
    QString c = sqlName(field.name) + QLatin1Char(' ') + columnType(field);
    // A default in parentheses counts as computed per row and is left off entirely.
    const bool computed = field.defaultSql.startsWith(QLatin1Char('('));
    // Without a usable default, the column is added without NOT NULL even when required, so
    // existing rows can stay empty.
    if (!field.defaultSql.isEmpty() && !computed)
        c += (field.required ? QStringLiteral(" NOT NULL DEFAULT ") : QStringLiteral(" DEFAULT ")) + field.defaultSql;
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table.name, c);
}

QString fitToField(const QString &table, const QString &field, const QString &text)
{
    const Table *t = findTable(table);
    const Field *f = t ? t->field(field) : nullptr;
    // Unknown tables or fields, and fields of size 0 (all non-text shorthands but date), return
    // the text unchanged.
    if (!f || f->size <= 0)
        return text;
    return text.left(f->size);
}

} // namespace zelo::store
