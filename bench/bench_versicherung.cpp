/*
 * Compares the program's rate change for an insurance with the same row updates written directly
 * through QSqlDatabase. Versichert builds a temporary data folder with one insurance of
 * Beitragsart '1' and n member rows at 1200 cents. One benchmark calls billing::BeitraegeNeu on a
 * store::Database opened on that folder. The other runs one prepared UPDATE per row on a separate
 * QSQLITE connection named "blank". Each runs five iterations and skips with an error when it does
 * not report exactly n rows changed.
 */
#include "billing/Versicherung.h"
#include "frame/Progress.h"
#include "gen/BenchMain.h"
#include "store/Database.h"
#include "store/Rows.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <benchmark/benchmark.h>
#include <vector>

using namespace zelo;

namespace {

constexpr int Jahr = 2026;

// A data folder with one uniform insurance and n members insured at 12 €.
struct Versichert
{
    QTemporaryDir dir;
    QString daten;
    // vnr stays 0 when the folder cannot be created, and both benchmarks treat that as a failed
    // setup.
    qint64 vnr = 0;

    explicit Versichert(int n)
    {
        daten = dir.filePath(QStringLiteral("Daten"));
        store::Database db;
        if (!db.create(daten))
            return;
        if (!billing::Versicherung_anlegen(db, Jahr, QStringLiteral("Haftpflicht"), {}, &vnr))
            return;
        db.exec(QStringLiteral("UPDATE VERSICHERUNG SET Beitragsart = '1', Beitrag = ? WHERE VNr = ?"),
                {store::Currency::fromCents(1200).toVariant(), vnr});
        // All n member rows go in inside one transaction, with MNr running 1..n, StaffelNr 0 and
        // RNr 1.
        store::TransactionGuard guard(db);
        store::RowInserter ins(db, QStringLiteral("MITGLIED_VERSICHERUNG"),
                               {QStringLiteral("MNr"), QStringLiteral("VNr"), QStringLiteral("StaffelNr"),
                                QStringLiteral("Jahr"), QStringLiteral("Betrag"), QStringLiteral("RNr")});
        for (int i = 1; i <= n; ++i)
            ins.insert({i, vnr, 0, Jahr, store::Currency::fromCents(1200).toVariant(), 1});
        guard.commit();
    }
};

} // namespace

// The program's rate change: BeitraegeNeu for every member insured at the
// uniform rate, committing after every tenth of the rows.
static void BM_BeitraegeNeu(benchmark::State &state)
{
    const int n = int(state.range(0));
    Versichert v(n);
    store::Database db;
    if (v.vnr == 0 || !db.open(v.daten)) {
        state.SkipWithError("Datenordner nicht angelegt");
        return;
    }
    frame::NullProgress progress;
    // This is incremented each iteration (1500, 1501, ...), so every run sets a new rate and all n
    // rows really change.
    qint64 cent = 1500;
    for (auto _ : state) {
        int anzahl = 0;
        const store::Result r =
            billing::BeitraegeNeu(db, progress, v.vnr, 0, store::Currency::fromCents(cent++), &anzahl);
        if (!r || anzahl != n)
            state.SkipWithError("Beitragssätze nicht geändert");
    }
    state.SetLabel(std::to_string(n) + " Versicherte");
}
BENCHMARK(BM_BeitraegeNeu)->Arg(30000)->Iterations(5)->Unit(benchmark::kMillisecond);

// The same updates written directly against the driver with the same settings: read the rows'
// keys, one prepared UPDATE per row, COMMIT after every tenth.
static void BM_BeitraegeNeuBlankesSql(benchmark::State &state)
{
    const int n = int(state.range(0));
    Versichert v(n);
    {
        // The connection lives inside this block so that sql and every QSqlQuery are destroyed
        // before removeDatabase below; Qt warns if a connection is still in use at that point.
        QSqlDatabase sql = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("blank"));
        sql.setDatabaseName(v.daten + QStringLiteral("/zelo.db"));
        if (v.vnr == 0 || !sql.open()) {
            state.SkipWithError("Datenordner nicht angelegt");
            return;
        }
        // The settings the program's connection works with, so that only the
        // program's own overhead differs.
        QSqlQuery pragma(sql);
        for (const char *p : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA cache_size=-32000",
                              "PRAGMA temp_store=MEMORY"})
            pragma.exec(QString::fromLatin1(p));
        // This is a raw stored value, raised by 100 per run so that each iteration writes a value
        // different from the last.
        qint64 betrag = 150000;
        for (auto _ : state) {
            QSqlQuery lesen(sql);
            lesen.prepare(QStringLiteral("SELECT ZNr FROM MITGLIED_VERSICHERUNG WHERE VNr = ? AND StaffelNr = ? "
                                         "ORDER BY ZNr"));
            lesen.addBindValue(v.vnr);
            lesen.addBindValue(0);
            lesen.exec();
            std::vector<qint64> zeilen;
            while (lesen.next())
                zeilen.push_back(lesen.value(0).toLongLong());
            // portion is a tenth of the rows, at least 1. For 30000 rows it is 3000, so commits
            // fall after rows 3000, 6000, ... 30000; with fewer than 10 rows every row commits.
            const int portion = std::max<int>(int(zeilen.size()) / 10, 1);
            QSqlQuery setzen(sql);
            setzen.prepare(QStringLiteral("UPDATE MITGLIED_VERSICHERUNG SET Betrag = ? WHERE ZNr = ?"));
            sql.transaction();
            int erledigt = 0;
            for (qint64 znr : zeilen) {
                setzen.bindValue(0, betrag);
                setzen.bindValue(1, znr);
                setzen.exec();
                if (++erledigt % portion == 0) {
                    sql.commit();
                    sql.transaction();
                }
            }
            // This closes the transaction opened after the last full portion, together with any
            // remainder when the count is not a multiple of portion.
            sql.commit();
            betrag += 100;
            if (erledigt != n)
                state.SkipWithError("Beitragssätze nicht geändert");
        }
        sql.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("blank"));
    state.SetLabel(std::to_string(n) + " Versicherte");
}
BENCHMARK(BM_BeitraegeNeuBlankesSql)->Arg(30000)->Iterations(5)->Unit(benchmark::kMillisecond);

ZELO_BENCHMARK_MAIN()
