// The demo association must hold only what the program's own screens accept,
// so that a treasurer trying it out can open and save every person.
#ifdef ZELO_MIT_BENCHDATEN

#include "gen/BenchData.h"
#include "master/Personen.h"
#include "shell/Pfade.h"
#include "store/Database.h"

#include <QDate>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zelo;

// Builds demo data, connects to it, and runs every PERSON row through Person_lesen and
// Person_pruefen.
TEST(Demodaten, EveryPersonPassesTheMemberScreensChecks)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString daten = ordner.filePath(QStringLiteral("Daten"));
    const int jahr = 2026;
    ASSERT_TRUE(bench::createBenchDataFolder(daten, 300, jahr));
    store::Database db;
    ASSERT_TRUE(frame::Datenordner_verbinden(db, daten));

    QSqlQuery q = db.prepare(QStringLiteral("SELECT PNr FROM PERSON ORDER BY PNr"));
    ASSERT_TRUE(db.exec(q));
    int personen = 0;
    QStringList abgelehnt;
    while (q.next()) {
        ++personen;
        const auto p = master::Person_lesen(db, q.value(0).toLongLong());
        ASSERT_TRUE(p.ok());
        master::Persondaten d = p.value;
        // Refusals are collected rather than stopping at the first, so one run reports them all,
        // with the count and one example.
        if (const store::Result r = master::Person_pruefen(db, d, QDate(jahr, 3, 15)); !r)
            abgelehnt << QStringLiteral("%1 %2: %3").arg(d.pnr).arg(r.field, r.message);
    }
    // More than 300 rows are expected, so the 300 passed to createBenchDataFolder does not cap the
    // number of persons.
    EXPECT_GT(personen, 300);
    EXPECT_TRUE(abgelehnt.isEmpty()) << abgelehnt.size() << " abgelehnt, z. B. " << abgelehnt.value(0).toStdString();
}

#endif
