#include "frame/AppContext.h"
#include "frame/Dialogs.h"
#include "frame/Progress.h"
#include "gen/BenchData.h"
#include "gen/BenchMain.h"
#include "shell/JahreswechselRechnung.h"
#include "store/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zelo;

namespace {

constexpr int Jahr = 2026;

// The year change asks nothing; a message would be a fault of the run.
class KeineDialoge : public frame::Dialogs
{
public:
    Answer message(Kind, const QString &text, Buttons) override
    {
        qFatal("Unerwartete Meldung: %s", qPrintable(text));
        return Answer::Cancel;
    }
    int exec(QDialog &) override { return 0; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString existingFolder(const QString &, const QString &) override { return {}; }
};

// One filled data folder per size, built once and copied for every run, so
// that each run starts from the business year Jahr with nothing copied yet.
QString vorlage(int mitglieder)
{
    static QTemporaryDir dir;
    static QHash<int, QString> dateien;
    if (dateien.contains(mitglieder))
        return dateien.value(mitglieder);
    const QString daten = dir.filePath(QStringLiteral("Daten%1").arg(mitglieder));
    if (!bench::createBenchDataFolder(daten, mitglieder, Jahr))
        return {};
    store::Database db;
    if (!db.open(daten))
        return {};
    if (db.readCount(QStringLiteral("PROGRAMMSTATUS")).value == 0)
        db.exec(
            QStringLiteral("INSERT INTO PROGRAMMSTATUS (Jahresrechnung, Jahresabschluss, Kalenderjahr, JErstellung) "
                           "VALUES (?, ?, ?, ?)"),
            {Jahr, Jahr, Jahr, Jahr});
    db.close();
    const QString datei = QDir(daten).filePath(QString::fromLatin1(store::Database::FileName));
    dateien.insert(mitglieder, datei);
    return datei;
}

} // namespace

// JahreswechselRechnung(Jahr + 1) over an association of state.range(0)
// members, each with a levy and one or two insurances; every copied row in
// its own transaction (state.range(1) = 0, closing the invoice year) or all in
// the caller's (1, as at start-up).
static void BM_JahreswechselRechnung(benchmark::State &state)
{
    const int mitglieder = int(state.range(0));
    const bool imAufrufer = state.range(1) != 0;
    const QString quelle = vorlage(mitglieder);
    if (quelle.isEmpty()) {
        state.SkipWithError("Datenordner nicht angelegt");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString daten = dir.filePath(QStringLiteral("Daten"));
        QDir().mkpath(daten);
        QFile::copy(quelle, QDir(daten).filePath(QString::fromLatin1(store::Database::FileName)));
        store::Database db;
        KeineDialoge dialoge;
        frame::NullProgress fortschritt;
        frame::AppContext ctx(db, dialoge, fortschritt);
        if (!db.open(daten)) {
            state.SkipWithError("Datenordner nicht geöffnet");
            return;
        }
        state.ResumeTiming();

        store::TransactionGuard aufrufer(db);
        if (!imAufrufer)
            aufrufer.commit();
        const store::Result r = frame::JahreswechselRechnung(ctx, Jahr + 1);
        if (r && imAufrufer)
            aufrufer.commit();

        state.PauseTiming();
        if (!r)
            state.SkipWithError(qPrintable(r.message));
        else if (db.readCount(QStringLiteral("MITGLIED_UMLAGE"), QStringLiteral("Jahr = ?"), {Jahr + 1}).value !=
                 mitglieder)
            state.SkipWithError("Zuordnungen fehlen");
        db.close();
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(mitglieder) + " Mitglieder" +
                   (imAufrufer ? ", eine Transaktion" : ", je Zeile eine Transaktion"));
}
BENCHMARK(BM_JahreswechselRechnung)
    ->Args({3000, 0})
    ->Args({3000, 1})
    ->Args({30000, 0})
    ->Args({30000, 1})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

ZELO_BENCHMARK_MAIN()
