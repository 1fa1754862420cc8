#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace zelo::store {

// Field types of the tables. Each maps to one SQLite column type:
// String/Memo/Date text -> TEXT, Integer/SmallInt/Boolean -> INTEGER,
// AutoInc -> INTEGER PRIMARY KEY AUTOINCREMENT, Float -> REAL,
// Currency -> INTEGER holding ten-thousandths.
enum class FieldType { String, Integer, SmallInt, AutoInc, Float, Currency, Boolean, Memo, Date };

struct Field
{
    QString name;
    FieldType type = FieldType::String;
    int size = 0;          // String/Memo: the most characters the field keeps
    bool required = false; // NOT NULL
    QString defaultSql;    // SQL literal a new row gets, empty for none
};

struct Index
{
    QString name;
    QStringList fields;
    bool unique = false;
};

struct Table
{
    QString name;
    std::vector<Field> fields;
    QStringList key;            // primary key fields, empty for none
    std::vector<Index> indexes; // the orderings screens rely on
    // The layout version (Upgrade.h) whose schema step brought the table;
    // data folders of an older layout lack it until they are upgraded.
    int seitSchemaversion = 0;

    const Field *field(const QString &fieldName) const;
};

// Shorthands that keep the table definitions one line per field.
Field str(const QString &name, int size = 20, bool required = false);
Field memo(const QString &name, int size);
Field integer(const QString &name, bool required = false);
Field smallint(const QString &name, bool required = false);
Field autoinc(const QString &name);
Field real(const QString &name, bool required = false);
Field currency(const QString &name, bool required = false);
Field boolean(const QString &name, bool required = false);
Field date(const QString &name);
Field withDefault(Field f, const QString &sqlLiteral);

// Every table of the data folder, in a fixed order.
const std::vector<Table> &allTables();
const Table *findTable(const QString &name);

// A table or field name as it is written in SQL: quoted only where it is no
// plain identifier (the bank-file record fields "1", "11a" ...).
QString sqlName(const QString &name);

// CREATE TABLE and CREATE INDEX statements of one table.
QStringList createStatements(const Table &table);

// The statement that adds a field a table has gained to a table of an older
// data folder; the existing rows get the field's default. A default computed
// per row (an expression in parentheses) cannot be given to existing rows, so
// those keep the field empty.
QString addColumnStatement(const Table &table, const Field &field);

// Cuts a text to the size of a String or Memo field, as the field would.
QString fitToField(const QString &table, const QString &field, const QString &text);

// The definitions of each area, collected by allTables().
void addCoreTables(std::vector<Table> &tables);       // program status, persons, gardens, protocol
void addMasterTables(std::vector<Table> &tables);     // children, relations, functions, awards, board
void addBillingTables(std::vector<Table> &tables);    // invoice texts, insurances, levies, work
void addMeterTables(std::vector<Table> &tables);      // meters, readings, periods, meter bills
void addInvoiceTables(std::vector<Table> &tables);    // annual invoices, print and bank-file tables
void addAccountingTables(std::vector<Table> &tables); // accounts, postings, payments, statements
void addListTables(std::vector<Table> &tables);       // list work tables, deletion file names

} // namespace zelo::store
