#include "Upgrade.h"

#include "Schema.h"

#include <QDate>
#include <QSet>
#include <QSqlQuery>

namespace zelo::store {

namespace {

// Adds the columns that the table's definition has and the file lacks. A new
// column stays empty in the existing rows (or gets the field's default).
Result addMissingColumns(Database &db, const QString &tableName)
{
    const Table *table = findTable(tableName);
    if (!table)
        return Result::failure(QStringLiteral("Unbekannte Tabelle %1.").arg(tableName));
    QSqlQuery q = db.prepare(QStringLiteral("PRAGMA table_info(%1)").arg(sqlName(table->name)));
    ZELO_TRY(db.exec(q));
    QSet<QString> vorhanden;
    while (q.next())
        vorhanden.insert(q.value(1).toString().toLower());
    for (const Field &f : table->fields) {
        if (vorhanden.contains(f.name.toLower()))
            continue;
        QString typ;
        switch (f.type) {
        case FieldType::Float:
            typ = QStringLiteral("REAL");
            break;
        case FieldType::Integer:
        case FieldType::SmallInt:
        case FieldType::Boolean:
        case FieldType::Currency:
            typ = QStringLiteral("INTEGER");
            break;
        default:
            typ = QStringLiteral("TEXT");
        }
        QString sql = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(sqlName(table->name), sqlName(f.name), typ);
        if (!f.defaultSql.isEmpty())
            sql += QStringLiteral(" DEFAULT ") + f.defaultSql;
        ZELO_TRY(db.exec(sql));
    }
    return Result::success();
}

struct Step
{
    int version;       // user_version after the step
    const char *stand; // VERSION.Stand recorded for it
    Result (*run)(Database &db);
};

// 2: the SEPA bank data of a person (IBAN, BIC, mandate reference and date).
Result sepaBankdaten(Database &db)
{
    return addMissingColumns(db, QStringLiteral("PERSON"));
}

// 3: the SEPA data of the association (IBAN, BIC, creditor identifier).
Result sepaVerein(Database &db)
{
    return addMissingColumns(db, QStringLiteral("VEREIN"));
}

const Step Steps[] = {
    {2, "3.01", sepaBankdaten},
    {3, "3.02", sepaVerein},
};

} // namespace

Result upgradeLayout(Database &db, int fromVersion)
{
    for (const Step &step : Steps) {
        if (step.version <= fromVersion)
            continue;
        TransactionGuard t(db);
        ZELO_TRY(step.run(db));
        ZELO_TRY(
            db.exec(QStringLiteral("INSERT INTO VERSION (Stand, Datum) VALUES (?, ?)"),
                    {QString::fromLatin1(step.stand), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))}));
        ZELO_TRY(db.exec(QStringLiteral("PRAGMA user_version=%1").arg(step.version)));
        ZELO_TRY(t.commit());
    }
    return Result::success();
}

} // namespace zelo::store
