/*
 * Lists the schema objects of a SQLite file that the program's schema does not account for. It
 * reads sqlite_master once in type and name order and classifies each row. Triggers and views
 * always count, and so do virtual tables. Ordinary tables count only when the caller asks to
 * compare them against findTable. Indexes and SQLite's own bookkeeping tables are passed over.
 */
#include "Schemapruefung.h"

#include "Database.h"
#include "Schema.h"

#include <QSqlQuery>

namespace zelo::store {

namespace {

// Tables SQLite keeps by itself: the AUTOINCREMENT counters and the
// statistics of ANALYZE.
bool eigeneTabelleVonSqlite(const QString &name)
{
    const QString n = name.toLower();
    return n == QStringLiteral("sqlite_sequence") || n == QStringLiteral("sqlite_stat1") ||
           n == QStringLiteral("sqlite_stat4");
}

QString benannt(const QString &art, const QString &name)
{
    return art + QStringLiteral(" „") + name + QStringLiteral("“");
}

} // namespace

Read<QStringList> Fremde_Schemaobjekte(const QSqlDatabase &db, bool tabellenVergleichen)
{
    QSqlQuery q(db);
    // One pass over the rows is all the loop needs.
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name")))
        return Read<QStringList>::failed(Result::failure(Database::errorText(q)));
    QStringList fremd;
    while (q.next()) {
        const QString typ = q.value(0).toString().toLower();
        const QString name = q.value(1).toString();
        // simplified collapses runs of whitespace, so a statement written with extra spaces or a
        // line break between VIRTUAL and TABLE still passes the prefix test.
        const QString sql = q.value(2).toString().simplified();
        if (typ == QStringLiteral("trigger"))
            fremd << benannt(QStringLiteral("Trigger"), name);
        else if (typ == QStringLiteral("view"))
            fremd << benannt(QStringLiteral("Sicht"), name);
        else if (typ != QStringLiteral("table") || eigeneTabelleVonSqlite(name))
            continue;
        else if (sql.startsWith(QStringLiteral("CREATE VIRTUAL TABLE"), Qt::CaseInsensitive))
            fremd << benannt(QStringLiteral("virtuelle Tabelle"), name);
        else if (tabellenVergleichen && !findTable(name))
            fremd << benannt(QStringLiteral("Tabelle"), name);
    }
    // An error while stepping ends next() just like the end of the rows; lastError tells the two
    // apart.
    if (q.lastError().isValid())
        return Read<QStringList>::failed(Result::failure(Database::errorText(q)));
    return Read<QStringList>::of(fremd);
}

} // namespace zelo::store
