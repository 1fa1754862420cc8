// Kills a start of the program at many points while it writes the database,
// during a first start and during the year change, and checks that the next
// start finds a sound data folder that ends up exactly as after a start that
// was never interrupted.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <iostream>

#ifdef ZELO_ABSTURZHELFER

namespace {

struct Lauf
{
    bool gehalten = false; // stopped at the kill point and killed there
    int exitCode = -1;
    QMap<QString, QString> werte;
    QString fehler;
};

Lauf laufen(const QString &modus, const QString &arbeit, int jahr, long halt)
{
    Lauf l;
    QProcess p;
    p.setProgram(QStringLiteral(ZELO_ABSTURZHELFER));
    p.setArguments({modus, arbeit, QString::number(jahr), QString::number(halt)});
    p.start();
    if (!p.waitForStarted(10000)) {
        l.fehler = QStringLiteral("Hilfsprogramm startet nicht");
        return l;
    }
    QByteArray ausgabe;
    while (p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(100);
        ausgabe += p.readAllStandardOutput();
        if (ausgabe.contains("halt\n")) {
            ::kill(pid_t(p.processId()), SIGKILL);
            p.waitForFinished(10000);
            l.gehalten = true;
            return l;
        }
    }
    ausgabe += p.readAllStandardOutput();
    l.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    for (const QByteArray &zeile : ausgabe.split('\n')) {
        const int gleich = zeile.indexOf('=');
        if (gleich > 0)
            l.werte.insert(QString::fromUtf8(zeile.left(gleich)), QString::fromUtf8(zeile.mid(gleich + 1)));
    }
    l.fehler = QString::fromUtf8(p.readAllStandardError()).right(600);
    return l;
}

bool kopieren(const QString &von, const QString &nach)
{
    QDirIterator it(von, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString datei = it.next();
        const QString ziel = nach + datei.mid(von.size());
        if (!QDir().mkpath(QFileInfo(ziel).path()) || !QFile::copy(datei, ziel))
            return false;
    }
    return true;
}

// Kill points: every operation when there are few, else evenly spread ones
// including the first and the last. ZELO_ABSTURZPUNKTE sets how many (0: all).
QList<long> haltepunkte(long gesamt)
{
    bool gesetzt = false;
    const int wunsch = qEnvironmentVariableIntValue("ZELO_ABSTURZPUNKTE", &gesetzt);
    const long anzahl = gesetzt ? (wunsch <= 0 ? gesamt : wunsch) : 32;
    QList<long> punkte;
    if (gesamt <= anzahl) {
        for (long n = 1; n <= gesamt; ++n)
            punkte << n;
        return punkte;
    }
    for (long i = 0; i < anzahl; ++i)
        punkte << 1 + i * (gesamt - 1) / (anzahl - 1);
    return punkte;
}

struct Bilanz
{
    int punkte = 0;
    int heil = 0;
};

// Runs the start at every kill point on a fresh copy of the work folder that
// vorbereiten() makes, then starts again and compares with the uninterrupted
// start.
template <typename Vorbereiten> Bilanz pruefen(const char *was, int jahr, Vorbereiten vorbereiten)
{
    Bilanz b;
    QTemporaryDir ref;
    if (!vorbereiten(ref.path())) {
        ADD_FAILURE() << was << ": keine Vorlage";
        return b;
    }
    const Lauf referenz = laufen(QStringLiteral("start"), ref.path(), jahr, 0);
    EXPECT_EQ(referenz.exitCode, 0) << referenz.fehler.toStdString();
    const long gesamt = referenz.werte.value(QStringLiteral("ops")).toLong();
    EXPECT_GT(gesamt, 10) << was;
    const QString abdruck = referenz.werte.value(QStringLiteral("abdruck"));
    EXPECT_EQ(referenz.werte.value(QStringLiteral("integritaet")), QStringLiteral("ok"));

    for (const long halt : haltepunkte(gesamt)) {
        QTemporaryDir arbeit;
        if (!vorbereiten(arbeit.path())) {
            ADD_FAILURE() << was << ": keine Vorlage";
            return b;
        }
        const Lauf abgebrochen = laufen(QStringLiteral("start"), arbeit.path(), jahr, halt);
        if (!abgebrochen.gehalten) {
            // A start that ran to its end took another path and wrote less:
            // no kill point. One that did not run at all is a fault.
            EXPECT_EQ(abgebrochen.exitCode, 0) << was << ", Halt " << halt << ": " << abgebrochen.fehler.toStdString();
            std::cout << was << ": Halt " << halt << " nicht erreicht ("
                      << abgebrochen.werte.value(QStringLiteral("ops")).toStdString() << " Schreibvorgänge)\n";
            continue;
        }
        ++b.punkte;
        const Lauf danach = laufen(QStringLiteral("start"), arbeit.path(), jahr, 0);
        const bool heil = danach.exitCode == 0 &&
                          danach.werte.value(QStringLiteral("integritaet")) == QStringLiteral("ok") &&
                          danach.werte.value(QStringLiteral("programmstatus")) == QStringLiteral("1") &&
                          danach.werte.value(QStringLiteral("kalenderjahr")) == QString::number(jahr) &&
                          danach.werte.value(QStringLiteral("abdruck")) == abdruck;
        EXPECT_TRUE(heil) << was << ", Halt vor Schreibvorgang " << halt << " von " << gesamt << ": "
                          << danach.fehler.toStdString();
        b.heil += heil ? 1 : 0;
    }
    std::cout << was << ": " << gesamt << " Schreibvorgänge, " << b.punkte << " Abbruchstellen, " << b.heil
              << " davon sauber wiederhergestellt\n";
    return b;
}

} // namespace

TEST(Absturz, KilledFirstStartIsCompletedByTheNextStart)
{
    const Bilanz b = pruefen("Erster Start", 2026, [](const QString &) { return true; });
    EXPECT_GT(b.punkte, 10);
    EXPECT_EQ(b.heil, b.punkte);
}

TEST(Absturz, KilledYearChangeIsDoneAgainByTheNextStart)
{
    static QTemporaryDir vorlage;
    static const bool bereit = [] {
        const Lauf l = laufen(QStringLiteral("fuellen"), vorlage.path(), 2025, 0);
        if (l.exitCode != 0)
            std::cerr << l.fehler.toStdString();
        return l.exitCode == 0;
    }();
    ASSERT_TRUE(bereit);
    const Bilanz b = pruefen("Jahreswechsel", 2026, [](const QString &ziel) { return kopieren(vorlage.path(), ziel); });
    EXPECT_GT(b.punkte, 10);
    EXPECT_EQ(b.heil, b.punkte);
}

#endif
