/*
 * Runs the hub's checks. Each one works inside a transaction: it empties the protocol, writes a
 * heading and a dashed rule, queries the findings, writes one line per finding and then a count,
 * and commits. A failing step returns through ZELO_TRY before the commit. The findings are first
 * collected into a list and the select is finished, and only then are the protocol lines written,
 * so the writes never run while the select is still open on the same connection.
 */
#include "Zaehlerpruefung.h"

#include "Zaehlerabrechnung.h"
#include "frame/Protokoll.h"

#include <QSqlQuery>

namespace zelo::billing {

using store::Result;
using store::TransactionGuard;

namespace {

// Protocol headings show the date as two-digit day and month and a four-digit year, separated by
// dots.
QString datum(const QDate &d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// Caption row laid out to match the prefix that Zeilenanfang builds for each meter line below it.
QString spaltenkopf()
{
    return QStringLiteral("  Zählernr. /  Kolonie /  GNr       : Meldung");
}

} // namespace

Result Zaehlerstaende_Pruefen(store::Database &db, const Zaehlerart &art, int jahr, const QDate &heute)
{
    frame::Protokoll p(db);
    TransactionGuard tx(db);
    ZELO_TRY(p.loeschen());
    ZELO_TRY(p.schreiben(
        QStringLiteral("Prüfprotokoll Zählerstände jährliche Ablesung %1 erstellt am %2").arg(jahr).arg(datum(heute))));
    ZELO_TRY(p.schreiben(QString(71, QLatin1Char('-'))));
    ZELO_TRY(p.schreiben(spaltenkopf()));
    // NOT EXISTS keeps the meters not deleted that lack a reading of type 'j' in the year; an
    // intermediate reading of type 'z' does not count as present.
    QSqlQuery q = db.prepare(QStringLiteral("SELECT z.ZBez, COALESCE(g.Kolonie, 0), COALESCE(g.GBez, '') FROM %1 z "
                                            "LEFT JOIN GARTEN g ON g.GNr = z.GNr WHERE COALESCE(z.Geloescht, 0) = 0 "
                                            "AND NOT EXISTS (SELECT 1 FROM %2 s WHERE s.ZNr = z.IZNr AND s.Jahr = ? "
                                            "AND s.Art = 'j') ORDER BY z.ZNr")
                                 .arg(art.register_, art.staende));
    q.bindValue(0, jahr);
    ZELO_TRY(db.exec(q));
    QStringList zeilen;
    while (q.next())
        zeilen << Zeilenanfang(q.value(0).toString(), q.value(1).toInt(), q.value(2).toString()) +
                      QStringLiteral(" : Zählerstand nicht vorhanden");
    // Releases the select before the protocol writes, which use the same connection.
    q.finish();
    for (const QString &z : zeilen)
        ZELO_TRY(p.schreiben(z));
    // The count equals the lines written, so a check without findings still ends with a count of
    // 0.
    ZELO_TRY(p.schreiben(QStringLiteral("Fehlende Zählerstände: %1").arg(zeilen.size())));
    return tx.commit();
}

Result Gartenzuordnung_Pruefen(store::Database &db, const Zaehlerart &art, const QDate &heute)
{
    frame::Protokoll p(db);
    TransactionGuard tx(db);
    // Set-based: the flag is true exactly for the gardens of meters not deleted.
    ZELO_TRY(db.exec(QStringLiteral("UPDATE GARTEN SET %1 = CASE WHEN EXISTS (SELECT 1 FROM %2 z WHERE z.GNr = "
                                    "GARTEN.GNr AND COALESCE(z.Geloescht, 0) = 0) THEN 1 ELSE 0 END")
                         .arg(art.gartenfeld, art.register_)));
    // The protocol is emptied only after the flag update has succeeded, so a failing update
    // returns before the protocol is touched.
    ZELO_TRY(p.loeschen());
    ZELO_TRY(p.schreiben(
        QStringLiteral("Prüfprotokoll Zuordnung: Garten -> %1 erstellt am %2").arg(art.zaehlerwort, datum(heute))));
    ZELO_TRY(p.schreiben(QString(70, QLatin1Char('-'))));
    QSqlQuery q = db.prepare(
        QStringLiteral("SELECT GBez FROM GARTEN WHERE COALESCE(%1, 0) = 0 ORDER BY GNr").arg(art.gartenfeld));
    ZELO_TRY(db.exec(q));
    QStringList zeilen;
    while (q.next())
        zeilen << QStringLiteral("Garten Nr. %1: Kein %2 zugeordnet.").arg(q.value(0).toString(), art.zaehlerwort);
    q.finish();
    for (const QString &z : zeilen)
        ZELO_TRY(p.schreiben(z));
    ZELO_TRY(p.schreiben(QStringLiteral("Gärten ohne Zaehlerzuordnung: %1").arg(zeilen.size())));
    return tx.commit();
}

Result Paechterzuordnung_Pruefen(store::Database &db, const Zaehlerart &art, const QDate &heute)
{
    frame::Protokoll p(db);
    TransactionGuard tx(db);
    ZELO_TRY(p.loeschen());
    ZELO_TRY(p.schreiben(QStringLiteral("Prüfprotokoll Pächterzuordnung  erstellt am %1").arg(datum(heute))));
    ZELO_TRY(p.schreiben(QString(53, QLatin1Char('-'))));
    // The inner join leaves out meters whose garden row is missing; a NULL tenant flag counts as
    // no tenant.
    QSqlQuery q = db.prepare(QStringLiteral("SELECT z.ZNr, g.GBez FROM %1 z JOIN GARTEN g ON g.GNr = z.GNr "
                                            "WHERE COALESCE(z.Geloescht, 0) = 0 AND COALESCE(g.Paechter, 0) = 0 "
                                            "ORDER BY z.ZNr")
                                 .arg(art.register_));
    ZELO_TRY(db.exec(q));
    QStringList zeilen;
    while (q.next())
        zeilen << q.value(0).toString() + QLatin1Char('/') + q.value(1).toString() +
                      QStringLiteral("   : Kein Pächter zugeordnet");
    q.finish();
    for (const QString &z : zeilen)
        ZELO_TRY(p.schreiben(z));
    // A blank line separates the findings from the count.
    ZELO_TRY(p.schreiben(QString()));
    ZELO_TRY(p.schreiben(QStringLiteral("Fehlende Pächterzuordnungen: %1").arg(zeilen.size())));
    return tx.commit();
}

Result Abrechnungen_Pruefen(store::Database &db, const Zaehlerart &art, int jahr, const QDate &heute, int *fehlend)
{
    frame::Protokoll protokoll(db);
    TransactionGuard tx(db);
    ZELO_TRY(protokoll.loeschen());
    ZELO_TRY(protokoll.schreiben(QStringLiteral("Prüfprotokoll %1abrechnung %2 erstellt am %3")
                                     .arg(art.wort)
                                     .arg(jahr)
                                     .arg(heute.toString(QStringLiteral("dd.MM.yyyy")))));
    ZELO_TRY(protokoll.schreiben(QString(57, QLatin1Char('-'))));
    // Per meter the type of its first bill of the year and whether the
    // successor's first bills exist.
    QSqlQuery q = db.prepare(
        QStringLiteral("SELECT z.ZNr, (SELECT a.RTyp FROM %2 a WHERE a.ZNr = z.IZNr AND a.Jahr = ? ORDER BY a.RNr "
                       "LIMIT 1), EXISTS (SELECT 1 FROM %2 a WHERE a.ZNr = z.IZNr AND a.Jahr = ? AND a.RTyp = 'EoZ'), "
                       "EXISTS (SELECT 1 FROM %2 a WHERE a.ZNr = z.IZNr AND a.Jahr = ? AND a.RTyp = 'EmZ') "
                       "FROM %1 z WHERE COALESCE(z.Geloescht, 0) = 0 ORDER BY z.ZNr")
            .arg(art.register_, art.abrechnung));
    // All three placeholders take the year and are bound by position; the first bill is the one
    // with the lowest RNr.
    for (int i = 0; i < 3; ++i)
        q.bindValue(i, jahr);
    ZELO_TRY(db.exec(q));
    QStringList zeilen;
    while (q.next()) {
        const QString znr = q.value(0).toString();
        const QString erste = q.value(1).toString();
        // The raw value is tested for NULL because toString of NULL also gives "". A first bill
        // 'End' is fine when an 'EoZ' exists, and a 'ZwV' is fine when an 'EmZ' exists; any other
        // first type gives no line.
        if (q.value(1).isNull())
            zeilen << znr + QStringLiteral("   : Keine Abrechnung vorhanden");
        else if (erste == QLatin1String("End") && q.value(2).toInt() == 0)
            zeilen << znr + QStringLiteral("   : Endabrechnung, aber keine Erstabrechnung vorhanden");
        else if (erste == QLatin1String("ZwV") && q.value(3).toInt() == 0)
            zeilen << znr + QStringLiteral("   : Zwischenabrechnung, aber keine Erstabrechnung (m.Z.) vorhanden");
    }
    q.finish();
    for (const QString &zeile : zeilen)
        ZELO_TRY(protokoll.schreiben(zeile));
    ZELO_TRY(protokoll.schreiben(QStringLiteral("Fehlende %1abrechnungen: %2").arg(art.wort).arg(zeilen.size())));
    // Optional output; a failing step before this point leaves it unset.
    if (fehlend)
        *fehlend = int(zeilen.size());
    return tx.commit();
}

} // namespace zelo::billing
