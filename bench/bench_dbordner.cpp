#include "gen/BenchMain.h"
#include "frame/AppContext.h"
#include "frame/Dialogs.h"
#include "frame/Progress.h"
#include "gen/BenchData.h"
#include "maintenance/DBOrdnerFkt.h"
#include "maintenance/DBOrdnerLauf.h"
#include "store/Database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zelo;

namespace {

constexpr int Jahr = 2026;

// The import asks before it replaces a data folder with data; every question
// is answered with OK, any error is a fault of the run.
class OkDialoge : public frame::Dialogs
{
public:
    Answer message(Kind kind, const QString &text, Buttons) override
    {
        if (kind == Kind::Error)
            qFatal("Unerwarteter Fehler: %s", qPrintable(text));
        return Answer::Ok;
    }
    int exec(QDialog &) override { return 0; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString existingFolder(const QString &, const QString &) override { return {}; }
};

// One filled, closed data folder per size, built once.
QString vorlage(int mitglieder)
{
    static QTemporaryDir dir;
    static QHash<int, QString> dateien;
    if (dateien.contains(mitglieder))
        return dateien.value(mitglieder);
    const QString daten = dir.filePath(QStringLiteral("Daten%1").arg(mitglieder));
    if (!bench::createBenchDataFolder(daten, mitglieder, Jahr))
        return {};
    const QString datei = QDir(daten).filePath(QString::fromLatin1(store::Database::FileName));
    dateien.insert(mitglieder, datei);
    return datei;
}

// A work folder whose Daten holds a copy of the template.
bool arbeitsordner(const QString &work, const QString &vorlageDatei, const QString &ordner = QStringLiteral("Daten"))
{
    const QString daten = QDir(work).filePath(ordner);
    return QDir().mkpath(daten)
           && QFile::copy(vorlageDatei, QDir(daten).filePath(QString::fromLatin1(store::Database::FileName)));
}

double sekunden(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e9;
}

} // namespace

// The database copy alone (VACUUM INTO a temporary name, full check, rename),
// set against a plain file copy of the same closed database in every
// iteration: the counter "Verhaeltnis" is copy time / file copy time.
static void BM_Datenbank_kopieren(benchmark::State &state)
{
    const int mitglieder = int(state.range(0));
    const QString quelle = vorlage(mitglieder);
    if (quelle.isEmpty()) {
        state.SkipWithError("Datenordner nicht angelegt");
        return;
    }
    double kopie = 0, datei = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        QElapsedTimer t;
        t.start();
        if (!QFile::copy(quelle, dir.filePath(QStringLiteral("datei.db"))))
            state.SkipWithError("Dateikopie fehlgeschlagen");
        datei += sekunden(t);
        state.ResumeTiming();

        t.restart();
        const store::Result r = maintenance::Datenbank_kopieren(quelle, dir.filePath(QStringLiteral("zelo.db")));
        kopie += sekunden(t);
        if (!r)
            state.SkipWithError(qPrintable(r.message));
    }
    state.counters["Dateikopie_s"] = benchmark::Counter(datei / double(state.iterations()));
    state.counters["Kopie_s"] = benchmark::Counter(kopie / double(state.iterations()));
    state.counters["Verhaeltnis"] = benchmark::Counter(datei > 0 ? kopie / datei : 0);
    state.counters["MB"] = benchmark::Counter(double(QFileInfo(quelle).size()) / 1e6);
    state.SetLabel(std::to_string(mitglieder) + " Mitglieder");
}
BENCHMARK(BM_Datenbank_kopieren)->Arg(3000)->Arg(30000)->Iterations(3)->Unit(benchmark::kMillisecond);

// "Datenordner kopieren" as the screen runs it: check of the data folder,
// copy, check of the copy, protocol.
static void BM_Datenordner_kopieren(benchmark::State &state)
{
    const int mitglieder = int(state.range(0));
    const QString quelle = vorlage(mitglieder);
    if (quelle.isEmpty()) {
        state.SkipWithError("Datenordner nicht angelegt");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir work;
        arbeitsordner(work.path(), quelle);
        store::Database db;
        OkDialoge dialoge;
        frame::NullProgress fortschritt;
        frame::AppContext ctx(db, dialoge, fortschritt);
        ctx.folders.work = work.path();
        ctx.folders.data = QDir(work.path()).filePath(QStringLiteral("Daten"));
        db.open(ctx.folders.data);
        maintenance::DBOrdnerKopie lauf(ctx);
        lauf.vorbereiten();
        const QString ziel = lauf.kopieordner();
        state.ResumeTiming();

        if (lauf.ausfuehren(ziel) != maintenance::Ausgang::Erfolg)
            state.SkipWithError("Kopie fehlgeschlagen");
    }
    state.SetLabel(std::to_string(mitglieder) + " Mitglieder");
}
BENCHMARK(BM_Datenordner_kopieren)->Arg(3000)->Arg(30000)->Iterations(3)->Unit(benchmark::kMillisecond);

// "Datenordner 4.0 einspielen" over a data folder of the same size: check of
// the source, backup, copy with check, opening and version test.
static void BM_Datenordner_einspielen(benchmark::State &state)
{
    const int mitglieder = int(state.range(0));
    const QString quelle = vorlage(mitglieder);
    if (quelle.isEmpty()) {
        state.SkipWithError("Datenordner nicht angelegt");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir work;
        arbeitsordner(work.path(), quelle);
        arbeitsordner(work.path(), quelle, QStringLiteral("Quelle"));
        store::Database db;
        OkDialoge dialoge;
        frame::NullProgress fortschritt;
        frame::AppContext ctx(db, dialoge, fortschritt);
        ctx.folders.work = work.path();
        ctx.folders.data = QDir(work.path()).filePath(QStringLiteral("Daten"));
        db.open(ctx.folders.data);
        maintenance::DBOrdnerEinspielen lauf(ctx);
        lauf.vorbereiten();
        state.ResumeTiming();

        if (lauf.ausfuehren(QDir(work.path()).filePath(QStringLiteral("Quelle"))) != maintenance::Ausgang::Erfolg)
            state.SkipWithError("Einspielen fehlgeschlagen");
    }
    state.SetLabel(std::to_string(mitglieder) + " Mitglieder");
}
BENCHMARK(BM_Datenordner_einspielen)->Arg(3000)->Arg(30000)->Iterations(3)->Unit(benchmark::kMillisecond);

ZELO_BENCHMARK_MAIN()
