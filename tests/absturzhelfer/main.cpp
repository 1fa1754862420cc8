// A start of the program without windows, for the crash tests: it runs the
// start-up sequence (a first start, or the year change) on a work folder and
// can stop at a chosen write to the database, so that the test kills it there.
//
//   zelo_absturzhelfer start  <arbeitsordner> <jahr> <halt>
//   zelo_absturzhelfer fuellen <arbeitsordner> <jahr>
//
// <halt> 0 runs to the end; n > 0 stops before the n-th write, sync,
// truncation or deletion of a database file, prints "halt" and waits for the
// test's SIGKILL. At the end it prints what the test compares: the number of
// such operations, the ending of start-up, the integrity check and a digest
// of every table.

#include "frame/AppContext.h"
#include "frame/Dialogs.h"
#include "frame/Progress.h"
#include "shell/Pfade.h"
#include "shell/Startup.h"
#include "store/Database.h"
#ifdef ZELO_MIT_BENCHDATEN
#include "gen/BenchData.h"
#endif

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

#include <cstdio>
#include <cstring>

using namespace zelo;

namespace {

long g_halt = 0;
long g_ops = 0;
sqlite3_vfs *g_echt = nullptr;
sqlite3_vfs g_vfs;
sqlite3_io_methods g_io;

void zaehlen()
{
    ++g_ops;
    if (g_halt > 0 && g_ops == g_halt) {
        std::fputs("halt\n", stdout);
        std::fflush(stdout);
        // Nothing below runs: the test kills this process now.
        for (;;)
            std::getchar();
    }
}

struct Datei
{
    sqlite3_file basis;
    sqlite3_file *echt;
};

sqlite3_file *echt(sqlite3_file *f)
{
    return reinterpret_cast<Datei *>(f)->echt;
}

int dClose(sqlite3_file *f)
{
    const int rc = echt(f)->pMethods->xClose(echt(f));
    return rc;
}
int dRead(sqlite3_file *f, void *p, int n, sqlite3_int64 o)
{
    return echt(f)->pMethods->xRead(echt(f), p, n, o);
}
int dWrite(sqlite3_file *f, const void *p, int n, sqlite3_int64 o)
{
    zaehlen();
    return echt(f)->pMethods->xWrite(echt(f), p, n, o);
}
int dTruncate(sqlite3_file *f, sqlite3_int64 n)
{
    zaehlen();
    return echt(f)->pMethods->xTruncate(echt(f), n);
}
int dSync(sqlite3_file *f, int flags)
{
    zaehlen();
    return echt(f)->pMethods->xSync(echt(f), flags);
}
int dFileSize(sqlite3_file *f, sqlite3_int64 *n)
{
    return echt(f)->pMethods->xFileSize(echt(f), n);
}
int dLock(sqlite3_file *f, int l)
{
    return echt(f)->pMethods->xLock(echt(f), l);
}
int dUnlock(sqlite3_file *f, int l)
{
    return echt(f)->pMethods->xUnlock(echt(f), l);
}
int dCheck(sqlite3_file *f, int *r)
{
    return echt(f)->pMethods->xCheckReservedLock(echt(f), r);
}
int dControl(sqlite3_file *f, int op, void *a)
{
    return echt(f)->pMethods->xFileControl(echt(f), op, a);
}
int dSector(sqlite3_file *f)
{
    return echt(f)->pMethods->xSectorSize(echt(f));
}
int dDevice(sqlite3_file *f)
{
    return echt(f)->pMethods->xDeviceCharacteristics(echt(f));
}

int vOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags)
{
    auto *d = reinterpret_cast<Datei *>(f);
    d->echt = reinterpret_cast<sqlite3_file *>(d + 1);
    const int rc = g_echt->xOpen(g_echt, name, d->echt, flags, outFlags);
    d->basis.pMethods = (rc == SQLITE_OK && d->echt->pMethods) ? &g_io : nullptr;
    return rc;
}
int vDelete(sqlite3_vfs *, const char *name, int syncDir)
{
    zaehlen();
    return g_echt->xDelete(g_echt, name, syncDir);
}

void vfsEinsetzen()
{
    g_echt = sqlite3_vfs_find(nullptr);
    g_vfs = *g_echt;
    g_vfs.zName = "zelo_absturz";
    g_vfs.szOsFile = int(sizeof(Datei)) + g_echt->szOsFile;
    g_vfs.xOpen = vOpen;
    g_vfs.xDelete = vDelete;
    // Version 1: no shared memory and no memory mapping, which the program's
    // rollback journal does not use.
    std::memset(&g_io, 0, sizeof g_io);
    g_io.iVersion = 1;
    g_io.xClose = dClose;
    g_io.xRead = dRead;
    g_io.xWrite = dWrite;
    g_io.xTruncate = dTruncate;
    g_io.xSync = dSync;
    g_io.xFileSize = dFileSize;
    g_io.xLock = dLock;
    g_io.xUnlock = dUnlock;
    g_io.xCheckReservedLock = dCheck;
    g_io.xFileControl = dControl;
    g_io.xSectorSize = dSector;
    g_io.xDeviceCharacteristics = dDevice;
    sqlite3_vfs_register(&g_vfs, 1);
}

// Says yes to every question.
class JaDialoge : public frame::Dialogs
{
public:
    Answer message(Kind, const QString &text, Buttons buttons) override
    {
        std::fprintf(stderr, "Meldung: %s\n", text.toUtf8().constData());
        return buttons == Buttons::OkCancel ? Answer::Ok : buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
    }
    int exec(QDialog &) override { return 0; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString existingFolder(const QString &, const QString &) override { return {}; }
};

QByteArray tabellenabdruck(store::Database &db)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QStringList tabellen;
    QSqlQuery namen = db.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    if (!namen.exec())
        return "lesefehler";
    while (namen.next())
        tabellen << namen.value(0).toString();
    for (const QString &t : tabellen) {
        // Names from the file's own catalogue, not from input.
        QSqlQuery q = db.prepare(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t));
        if (!q.exec())
            return "lesefehler";
        hash.addData(t.toUtf8());
        while (q.next()) {
            for (int i = 0; i < q.record().count(); ++i)
                hash.addData(q.value(i).toString().toUtf8() + '\x1f');
            hash.addData("\n");
        }
    }
    return hash.result().toHex();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4)
        return 2;
    const QString modus = a.at(1);
    const frame::Folders ordner = [&] {
        frame::Folders f;
        f.work = QDir::cleanPath(a.at(2));
        f.data = f.work + QStringLiteral("/Daten");
        f.shared = f.work;
        return f;
    }();
    const int jahr = a.at(3).toInt();
    g_halt = a.size() > 4 ? a.at(4).toLong() : 0;
    vfsEinsetzen();

    store::Database db;
    JaDialoge dialoge;
    frame::NullProgress fortschritt;
    frame::AppContext ctx(db, dialoge, fortschritt);
    ctx.folders = ordner;
    ctx.clock = [jahr] { return QDateTime(QDate(jahr, 3, 15), QTime(9, 0)); };

    if (modus == QStringLiteral("fuellen")) {
#ifdef ZELO_MIT_BENCHDATEN
        const store::Result r = bench::createBenchDataFolder(ordner.data, 300, jahr);
#else
        const store::Result r = frame::Datenordner_verbinden(db, ordner.data);
#endif
        if (!r) {
            std::fprintf(stderr, "%s\n", r.message.toUtf8().constData());
            return 1;
        }
        db.close();
        if (frame::Startsequenz(ctx).ende != frame::Startende::Abgeschlossen)
            return 1;
        return db.close() ? 0 : 1;
    }

    const frame::Startergebnis e = frame::Startsequenz(ctx);
    std::printf("ops=%ld\nende=%d\n", g_ops, int(e.ende));
    if (db.isOpen()) {
        const store::Result pruefung = db.integrityCheck();
        std::printf("integritaet=%s\n", pruefung ? "ok" : "fehler");
        std::printf("programmstatus=%lld\n", db.readCount(QStringLiteral("PROGRAMMSTATUS")).valueOr(-1));
        std::printf("kalenderjahr=%d\n",
                    db.read(QStringLiteral("SELECT Kalenderjahr FROM PROGRAMMSTATUS")).value.toInt());
        std::printf("abdruck=%s\n", tabellenabdruck(db).constData());
    }
    const store::Result zu = db.close();
    std::printf("geschlossen=%s\n", zu ? "ok" : "fehler");
    std::fflush(stdout);
    return e.ende == frame::Startende::Abgeschlossen && zu ? 0 : 1;
}
