#pragma once

#include "support/Fixtures.h"
#include "support/QtPrint.h"
#include "support/TestDatabase.h"

#include "store/Currency.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>
#include <ostream>

namespace zelo::test {

using store::Currency;

inline Currency euro(double betrag)
{
    return Currency::fromDouble(betrag);
}

// Opens account kNr of a year in the framework row whose range holds it, with a
// zero balance; its IKNr.
inline qint64 kontoAnlegen(store::Database &db, int jahr, int kNr)
{
    return Fixtures(db).account(jahr, kNr, QStringLiteral("Konto %1").arg(kNr));
}

inline qint64 ikNr(store::Database &db, int jahr, int kNr)
{
    return test::wert(db, "SELECT IKNr FROM KONTO WHERE Jahr = ? AND KNr = ?", {jahr, kNr}).toLongLong();
}

// Stores a posting (not yet applied to the accounts); its BNr.
inline qint64 buchungAnlegen(store::Database &db, int jahr, qint64 konto, qint64 gegenkonto, Currency betrag,
                             const QString &typ)
{
    const store::Result r =
        db.exec("INSERT INTO BUCHUNG (Jahr, Konto, Gegenkonto, Betrag, Buchungstyp, Belegnr, Datum, Text, "
                "Steuerschluessel, Gebucht) VALUES (?, ?, ?, ?, ?, 'B1', '15.03.2024', 'Test', '0', 1)",
                {jahr, konto, gegenkonto, betrag.toVariant(), typ});
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    return test::wert(db, "SELECT max(BNr) FROM BUCHUNG").toLongLong();
}

// The six values the balance rule writes, as one comparable value.
struct Kontowerte
{
    Currency soll;
    Currency haben;
    Currency stand;
    Currency saldo;
    QString saldoText;
    bool operator==(const Kontowerte &) const = default;
};

inline void PrintTo(const Kontowerte &k, std::ostream *os)
{
    *os << "{Soll " << k.soll.toText().toStdString() << ", Haben " << k.haben.toText().toStdString() << ", Stand "
        << k.stand.toText().toStdString() << ", Saldo " << k.saldo.toText().toStdString() << ", "
        << k.saldoText.toStdString() << '}';
}

inline Kontowerte kontowerte(store::Database &db, qint64 ikNr)
{
    QSqlQuery q = db.prepare("SELECT Soll, Haben, Stand, Saldo, SaldoText FROM KONTO WHERE IKNr = ?");
    q.addBindValue(ikNr);
    EXPECT_TRUE(q.exec() && q.next()) << "Konto " << ikNr;
    return {Currency::fromVariant(q.value(0)), Currency::fromVariant(q.value(1)), Currency::fromVariant(q.value(2)),
            Currency::fromVariant(q.value(3)), q.value(4).toString()};
}

// Every row of a table as text, to show that an operation left it untouched.
inline QStringList tabelleninhalt(store::Database &db, const QString &table, const QString &order)
{
    QSqlQuery q = db.prepare(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, order));
    EXPECT_TRUE(q.exec());
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << q.value(i).toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace zelo::test
