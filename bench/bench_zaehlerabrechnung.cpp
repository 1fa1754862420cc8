/*
 * Times the standard meter billing run for water and electricity against a bare-SQL floor that
 * writes the same rows. vorlage builds one prepared data folder per member count, switched to
 * procedure "o" with fixed prices, and caches the path of its database file. Kopie copies that
 * file into a fresh temporary folder and opens it, so each timed iteration starts from the same
 * state with no earlier bills. Copying and result checks run with timing paused, so only the
 * billing work is measured.
 */
#include "billing/Zaehler.h"
#include "billing/Zaehlerabrechnung.h"
#include "frame/Progress.h"
#include "gen/BenchData.h"
#include "gen/BenchMain.h"
#include "store/Database.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zelo;

namespace {

constexpr int Jahr = 2026;
constexpr int Portion = 30;

// One data folder per size with both kinds switched on, built once and
// copied for every run, so that every run starts without bills.
QString vorlage(int mitglieder)
{
    // Both statics live until the process exits, so a template built for one size is reused by
    // every later benchmark and iteration with that size.
    static QTemporaryDir dir;
    static QHash<int, QString> dateien;
    if (dateien.contains(mitglieder))
        return dateien.value(mitglieder);
    const QString daten = dir.filePath(QStringLiteral("Daten%1").arg(mitglieder));
    // A failure returns an empty string without caching it, and the callers skip the benchmark on
    // an empty path.
    if (!bench::createBenchDataFolder(daten, mitglieder, Jahr))
        return {};
    store::Database db;
    if (!db.open(daten))
        return {};
    // Both kinds get the same settings: a base price of 123456 cents, the vpreis[0] value, 19
    // percent VAT and 50 percent advance payment.
    for (const billing::Zaehlerart *art : {&billing::Zaehlerart::wasser(), &billing::Zaehlerart::strom()}) {
        billing::Abrechnungsverfahren_setzen(db, *art, Jahr, QStringLiteral("o"));
        billing::Einstellungen e = billing::Einstellungen_lesen(db, *art).value;
        e.grundpreis = store::Currency::fromCents(123456);
        e.vpreis[0] = store::Currency::fromStored(18765);
        e.mehrwertsteuersatz = 19;
        e.vorausProzent = 50;
        billing::Stammdaten_speichern(db, *art, e);
    }
    // The database is closed before any Kopie copies the file, so nothing written here is still
    // held by an open connection.
    db.close();
    const QString datei = QDir(daten).filePath(QString::fromLatin1(store::Database::FileName));
    dateien.insert(mitglieder, datei);
    return datei;
}

struct Kopie
{
    QTemporaryDir dir;
    // db is declared after dir, so it is destroyed first and the database is closed before the
    // temporary folder is removed.
    store::Database db;
    bool ok = false;

    explicit Kopie(const QString &quelle)
    {
        const QString daten = dir.filePath(QStringLiteral("Daten"));
        QDir().mkpath(daten);
        // ok is true only if both the copy and the open succeed.
        ok = QFile::copy(quelle, QDir(daten).filePath(QString::fromLatin1(store::Database::FileName))) &&
             db.open(daten).ok;
    }
};

} // namespace

// "Standardabrechnung (Rest)" for water and then electricity: one bill per
// meter (2 × members meters), the meter's credit and two protocol lines per
// bill, committed every 30 bills.
static void BM_Standardabrechnung(benchmark::State &state)
{
    const int mitglieder = int(state.range(0));
    const QString quelle = vorlage(mitglieder);
    if (quelle.isEmpty()) {
        state.SkipWithError("Datenordner nicht angelegt");
        return;
    }
    for (auto _ : state) {
        // Copying the template and creating the progress sink are left out of the measured time.
        state.PauseTiming();
        Kopie k(quelle);
        frame::NullProgress progress;
        state.ResumeTiming();
        billing::Laufergebnis w, s;
        const store::Result r1 =
            billing::Standardabrechnung(k.db, billing::Zaehlerart::wasser(), Jahr, "01.12.2026", progress, {}, &w);
        const store::Result r2 =
            billing::Standardabrechnung(k.db, billing::Zaehlerart::strom(), Jahr, "01.12.2026", progress, {}, &s);
        state.PauseTiming();
        if (!r1 || !r2)
            state.SkipWithError(qPrintable(!r1 ? r1.message : r2.message));
        else if (w.erstellt != mitglieder || s.erstellt != mitglieder)
            state.SkipWithError("Rechnungen fehlen");
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(2 * mitglieder) + " Zähler");
}
BENCHMARK(BM_Standardabrechnung)->Arg(3000)->Arg(30000)->Iterations(2)->Unit(benchmark::kMillisecond);

// The floor: the same rows written by bare SQL with the same commit pattern
// (a bill, the meter's credit and two protocol lines per meter, a commit
// every 30 bills), from values read in one query, with nothing computed.
static void BM_Standardabrechnung_reinesSQL(benchmark::State &state)
{
    const int mitglieder = int(state.range(0));
    const QString quelle = vorlage(mitglieder);
    if (quelle.isEmpty()) {
        state.SkipWithError("Datenordner nicht angelegt");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        Kopie k(quelle);
        state.ResumeTiming();
        QSqlDatabase h = k.db.handle();
        for (const QString p : {QStringLiteral("W"), QStringLiteral("S")}) {
            const QString reg =
                p == QLatin1String("W") ? QStringLiteral("WASSERZAEHLER") : QStringLiteral("STROMZAEHLER");
            QSqlQuery(h).exec(QStringLiteral("DELETE FROM PROTOKOLL"));
            QSqlQuery zaehler(h);
            // All meters are read into memory in IZNr order before any write, so the reading query
            // is not still open while the inserts and updates run.
            zaehler.exec(QStringLiteral("SELECT IZNr, ZNr, Guthaben FROM %1 ORDER BY IZNr").arg(reg));
            std::vector<std::tuple<qint64, QString, qint64>> zeilen;
            while (zaehler.next())
                zeilen.emplace_back(zaehler.value(0).toLongLong(), zaehler.value(1).toString(),
                                    zaehler.value(2).toLongLong());
            QSqlQuery rechnung(h), guthaben(h), protokoll(h);
            rechnung.prepare(
                QStringLiteral("INSERT INTO %1ABRECHNUNG (ZNr, ZNrSort, PNr, Jahr, RTyp, RDatum, "
                               "Bezeichnung, Anrede, Stand_Alt, Stand_Neu, VerbrTage, Verbrauch, Schwund, "
                               "Anteil_Sch, VerbrSumme, NVerbrBetrag, NettoBetrag, ProzentS, AnteilSteuer, "
                               "BruttoBetrag, Voraus, Guthaben, Schwundpauschale, TextInd1, TextInd2, "
                               "BetragInd1, BetragInd2, RBetrag, RFNr) VALUES (?, ?, ?, ?, 'Std', ?, ?, ?, "
                               "?, ?, 365, ?, 0, 0, ?, ?, ?, 19, ?, ?, ?, ?, 0, '', '', 0, 0, ?, 0)")
                    .arg(p));
            guthaben.prepare(QStringLiteral("UPDATE %1 SET Guthaben = ? WHERE IZNr = ?").arg(reg));
            protokoll.prepare(QStringLiteral("INSERT INTO PROTOKOLL (Text) VALUES (?)"));
            h.transaction();
            int n = 0;
            for (const auto &[iz, znr, alt] : zeilen) {
                // Eighteen values fill the eighteen placeholders, bound by position. BruttoBetrag
                // 1145900 plus Voraus 572950 gives 1718850, so RBetrag is that sum minus the
                // meter's old credit alt. Voraus is half the gross, matching the 50 percent
                // advance set in vorlage.
                const QVariantList werte{iz,      znr,    iz,      Jahr,   "01.12.2026", "Wasserabrechnung 2026/x/y",
                                         "Herrn", 1,      2,       50.0,   50.0,         938250,
                                         962940,  182960, 1145900, 572950, alt,          1718850 - alt};
                for (int i = 0; i < werte.size(); ++i)
                    rechnung.bindValue(i, werte.at(i));
                rechnung.exec();
                // The meter's credit becomes the advance amount of this bill.
                guthaben.bindValue(0, 572950);
                guthaben.bindValue(1, iz);
                guthaben.exec();
                protokoll.bindValue(0, QStringLiteral("Protokoll Standardabrechnung: ") + znr);
                protokoll.exec();
                protokoll.bindValue(0, QStringLiteral("Abrechnung wurde erstellt."));
                protokoll.exec();
                // There is one commit every Portion (30) meters: 30000 meters give 1000 commits
                // per kind, and the commit after the loop ends the last transaction.
                if (++n % Portion == 0) {
                    h.commit();
                    h.transaction();
                }
            }
            h.commit();
        }
    }
    state.SetLabel(std::to_string(2 * mitglieder) + " Zähler");
}
BENCHMARK(BM_Standardabrechnung_reinesSQL)->Arg(3000)->Arg(30000)->Iterations(2)->Unit(benchmark::kMillisecond);

ZELO_BENCHMARK_MAIN()
