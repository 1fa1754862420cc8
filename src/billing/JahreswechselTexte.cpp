// The invoice texts and the meter billing periods of the new invoicing year.

#include "Jahreswechselschritte.h"
#include "frame/Jahreswechselhilfen.h"

#include <QStringList>
#include <array>

namespace zelo::billing {

using store::Database;
using store::Result;
using store::TransactionGuard;
using namespace frame::jahreswechsel;

namespace {

struct Textart
{
    const char *kennzeichen;
    const char *bezeichnung;
};

// The kinds of invoice text every year has, in the order they are created.
constexpr std::array<Textart, 4> Textarten{{
    {"a", "Anlagen"},
    {"l", "Lastschrift"},
    {"u", "Überweisung"},
    {"z", "Unterzeichner"},
}};

QString zeilenfelder(const QString &format)
{
    QStringList felder;
    for (int i = 1; i <= 10; ++i)
        felder << format.arg(i);
    return felder.join(QStringLiteral(", "));
}

Result zeitraumUebernehmen(Database &db, const QString &tabelle, int jahr)
{
    QSqlQuery alt =
        db.prepare(QStringLiteral("SELECT Zaehler1, Zaehler2 FROM %1 WHERE AbrJahr = ? ORDER BY ENr").arg(tabelle));
    ZELO_TRY(ausfuehren(db, alt, {jahr - 1}));
    // Without a period of the old year there is nothing to move on: the new
    // year keeps what it has, and meter billing asks for the period when it
    // has none.
    if (!alt.next())
        return Result::success();
    const int zaehler1 = alt.value(0).toInt();
    const int zaehler2 = alt.value(1).toInt();
    alt.finish();
    TransactionGuard guard(db);
    ZELO_TRY(db.exec(QStringLiteral("DELETE FROM %1 WHERE AbrJahr = ?").arg(tabelle), {jahr}));
    ZELO_TRY(db.exec(QStringLiteral("INSERT INTO %1 (AbrJahr, Zaehler1, Zaehler2) VALUES (?, ?, ?)").arg(tabelle),
                     {jahr, zaehler1 + 1, zaehler2 + 1}));
    return guard.commit();
}

} // namespace

Result Rechnungstexte_anlegen(Database &db, int jahr)
{
    TransactionGuard guard(db);
    const store::Read<qint64> vorhanden =
        db.readCount(QStringLiteral("RECHNUNGSTEXT"), QStringLiteral("Jahr = ?"), {jahr});
    ZELO_TRY(vorhanden.result);
    if (vorhanden.value == 0) {
        QSqlQuery anlegen = db.prepare(QStringLiteral("INSERT INTO RECHNUNGSTEXT (Jahr, Kennzeichen, Bezeichnung, %1) "
                                                      "VALUES (?, ?, ?, '', '', '', '', '', '', '', '', '', '')")
                                           .arg(zeilenfelder(QStringLiteral("Zeile%1"))));
        for (const Textart &art : Textarten)
            ZELO_TRY(ausfuehren(db, anlegen,
                                {jahr, QString::fromUtf8(art.kennzeichen), QString::fromUtf8(art.bezeichnung)}));
    }
    return guard.commit();
}

Result RechnungstexteFuellen(Database &db, int jahr)
{
    TransactionGuard guard(db);
    ZELO_TRY(Rechnungstexte_anlegen(db, jahr));
    // One statement carries the lines of every kind both years have.
    ZELO_TRY(db.exec(QStringLiteral("UPDATE RECHNUNGSTEXT SET (%1) = (SELECT %1 FROM RECHNUNGSTEXT a "
                                    "WHERE a.Jahr = ? AND a.Kennzeichen = RECHNUNGSTEXT.Kennzeichen) "
                                    "WHERE Jahr = ? AND Kennzeichen IN "
                                    "(SELECT Kennzeichen FROM RECHNUNGSTEXT WHERE Jahr = ?)")
                         .arg(zeilenfelder(QStringLiteral("Zeile%1"))),
                     {jahr - 1, jahr, jahr - 1}));
    return guard.commit();
}

Result Zaehlerzeitraeume_uebernehmen(Database &db, int jahr)
{
    ZELO_TRY(zeitraumUebernehmen(db, QStringLiteral("WZEITRAUM"), jahr));
    return zeitraumUebernehmen(db, QStringLiteral("SZEITRAUM"), jahr);
}

} // namespace zelo::billing
