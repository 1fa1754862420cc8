/*
 * Compares transferring entered posting lines into bookings through accounting::Belege_buchen with
 * a hand-written SQL version of the same work. vorlage builds one data folder per line count,
 * containing accounts, a row in ABSCHLUSSSTEUERUNG and the entered lines, and caches the path of
 * its database file. kopieOeffnen copies that file into a fresh folder, so every run starts from
 * the same state. bloss copies VORBUCHUNG into BUCHUNG, deletes the lines, then updates account
 * totals side by side, splitting tax where an account's tax kind matches the key. BM_Belegbuchung
 * times only the transfer, then checks that every line is marked booked.
 */
#include "accounting/Belegbuchung.h"
#include "gen/BenchMain.h"
#include "store/Currency.h"
#include "store/Database.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <map>

using namespace zelo;
using store::Currency;

namespace {

// Both the generated rows and every query filter on this one year.
constexpr int Jahr = 2026;

// Accounts a treasurer books on: cash, bank, donations, administration, income
// with output tax, goods with input tax, and the two tax accounts.
const int Konten[] = {1000, 1200, 2200, 2510, 8000, 8500, 1776, 1576};

// One data folder per number of lines, with the lines entered and nothing
// transferred; built once and copied for every run. Every third line carries
// a tax key, so that a third of the postings are split.
QString vorlage(int zeilen)
{
    // Both statics live for the whole program, so a template survives across benchmark cases and
    // is built once per line count. A failed build returns an empty string and is not cached, so
    // the next call tries again.
    static QTemporaryDir dir;
    static QHash<int, QString> dateien;
    if (dateien.contains(zeilen))
        return dateien.value(zeilen);
    const QString daten = dir.filePath(QStringLiteral("Daten%1").arg(zeilen));
    store::Database db;
    if (!db.create(daten))
        return {};
    store::TransactionGuard guard(db);
    std::map<int, qint64> ik;
    for (int kNr : Konten) {
        // When account ranges nest, ORDER BY width with LIMIT 1 picks the narrowest KONTENRAHMEN
        // range that contains the number. For example, if both 1000–1999 and 1200–1299 exist,
        // account 1200 takes its group from 1200–1299.
        db.exec(QStringLiteral("INSERT INTO KONTO (KNr, Jahr, Kontengruppe, Bezeichnung, Steuerschluessel, "
                               "Abgeschlossen, SaldoText) SELECT ?, ?, Kgr, Bezeichnung, '0', 0, 'Soll' "
                               "FROM KONTENRAHMEN WHERE Anfangskonto <= ? AND Endkonto >= ? "
                               "ORDER BY Endkonto - Anfangskonto LIMIT 1"),
                {kNr, Jahr, kNr, kNr});
        // The lines refer to accounts by their internal number IKNr, not by KNr, so IKNr is read
        // back after each insert.
        ik[kNr] = db.read(QStringLiteral("SELECT IKNr FROM KONTO WHERE Jahr = ? AND KNr = ?"), {Jahr, kNr})
                      .value.toLongLong();
    }
    db.exec(QStringLiteral("INSERT INTO ABSCHLUSSSTEUERUNG (Jahr, Abschlusstyp, Bestaetigt, Gebucht) "
                           "VALUES (?, 'b', 0, 0)"),
            {Jahr});
    QSqlQuery q = db.prepare(QStringLiteral(
        "INSERT INTO VORBUCHUNG (Zeile, Jahr, Konto, Betrag, Buchungstyp, Gegenkonto, Belegnr, Datum, Text, "
        "Steuer, Steuerschluessel, Prozent, Gebucht) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"));
    for (int i = 0; i < zeilen; ++i) {
        qint64 konto = ik[1200], gegen = ik[2200];
        QString seite = QStringLiteral("s"), schluessel = QStringLiteral("0");
        double prozent = 0;
        // The pattern repeats every six lines. Cases 2 and 5 carry a tax key at 19 percent, which
        // is one third of the lines. Cases 0 and 4 keep the default of bank debit against
        // donations.
        switch (i % 6) {
        case 1:
            konto = ik[1000];
            gegen = ik[2510];
            seite = QStringLiteral("h");
            break;
        case 2:
            konto = ik[8000];
            gegen = ik[1200];
            seite = QStringLiteral("h");
            schluessel = QStringLiteral("1");
            prozent = 19;
            break;
        case 3:
            konto = ik[1200];
            gegen = ik[2510];
            seite = QStringLiteral("h");
            break;
        case 5:
            konto = ik[1000];
            gegen = ik[8500];
            seite = QStringLiteral("h");
            schluessel = QStringLiteral("3");
            prozent = 19;
            break;
        default:
            break;
        }
        // Line numbers step by 100: 100, 200, 300 and so on.
        q.addBindValue((i + 1) * 100);
        q.addBindValue(Jahr);
        q.addBindValue(konto);
        // Amounts range from 100 to 50,099 cents. For example, i = 1 gives 100 + 7919 = 8019
        // cents. Even i * 7919 for i near 100,000 stays below the int limit.
        q.addBindValue(Currency::fromCents(100 + (i * 7919) % 50000).toVariant());
        q.addBindValue(seite);
        q.addBindValue(gegen);
        q.addBindValue(QStringLiteral("B%1").arg(i + 1));
        // The day runs from 1 to 28 and the month from 1 to 12, both zero-padded, so every date is
        // valid. For example, i = 13 gives day 14, month 02.
        q.addBindValue(QStringLiteral("%1.%2.2026")
                           .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                           .arg(1 + i % 12, 2, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("Beleg %1").arg(i + 1));
        // The Steuer flag is 1 exactly when the key is not "0".
        q.addBindValue(schluessel == QLatin1String("0") ? 0 : 1);
        q.addBindValue(schluessel);
        q.addBindValue(prozent);
        if (!q.exec())
            return {};
    }
    if (!guard.commit())
        return {};
    // The connection is closed before the path is handed out, so each copy taken later gets a
    // complete file.
    db.close();
    const QString datei = QDir(daten).filePath(QString::fromLatin1(store::Database::FileName));
    dateien.insert(zeilen, datei);
    return datei;
}

// The copy's result is not checked here. A missing or broken file shows up as a failed open
// instead.
bool kopieOeffnen(const QString &quelle, QTemporaryDir &dir, store::Database &db)
{
    const QString daten = dir.filePath(QStringLiteral("Daten"));
    QDir().mkpath(daten);
    QFile::copy(quelle, QDir(daten).filePath(QString::fromLatin1(store::Database::FileName)));
    return bool(db.open(daten));
}

// The same work written directly: the postings copied and the lines deleted
// with the same two statements, then per posting the tax split and one UPDATE
// per account side with the arithmetic in SQL, the mark on the posting, all in
// one transaction. No reads of accounts beyond one look at their normal side,
// no checks: the floor for these rows and this commit pattern.
store::Result bloss(store::Database &db)
{
    store::TransactionGuard guard(db);
    // ORDER BY Zeile makes BNr follow entry order. The fixed Erfasst text avoids reading the clock
    // during the timed work.
    ZELO_TRY(db.exec(
        QStringLiteral("INSERT INTO BUCHUNG (Jahr, Konto, Gegenkonto, Betrag, Buchungstyp, Belegnr, Datum, Text, "
                       "Steuer, Steuerschluessel, Prozent, Gebucht, Gedruckt, Erfasst) "
                       "SELECT Jahr, Konto, Gegenkonto, Betrag, Buchungstyp, Belegnr, Datum, Text, Steuer, "
                       "Steuerschluessel, Prozent, 0, 0, '01.01.2027 12:00:00' FROM VORBUCHUNG WHERE Jahr = ? "
                       "ORDER BY Zeile"),
        {Jahr}));
    ZELO_TRY(db.exec(QStringLiteral("DELETE FROM VORBUCHUNG WHERE Jahr = ?"), {Jahr}));

    // An account counts as debit-side when its Kontenstatus is "va" or "ea".
    std::map<qint64, std::pair<bool, QString>> konten; // IKNr -> debit-side, tax kind
    // A key is missing here if no account of the year has its Kontonr.
    std::map<QString, qint64> steuerkonto;             // key -> IKNr of its tax account
    {
        QSqlQuery k = db.prepare(QStringLiteral("SELECT k.IKNr, r.Kontenstatus, r.Steuerart FROM KONTO k "
                                                "JOIN KONTENRAHMEN r ON r.Kgr = k.Kontengruppe WHERE k.Jahr = ?"));
        k.addBindValue(Jahr);
        k.exec();
        while (k.next()) {
            const QString status = k.value(1).toString();
            konten[k.value(0).toLongLong()] = {status == QLatin1String("va") || status == QLatin1String("ea"),
                                               k.value(2).toString()};
        }
        QSqlQuery s = db.prepare(QStringLiteral("SELECT s.Kennzeichen, k.IKNr FROM STEUERSCHLUESSEL s "
                                                "JOIN KONTO k ON k.KNr = s.Kontonr AND k.Jahr = ?"));
        s.addBindValue(Jahr);
        s.exec();
        while (s.next())
            steuerkonto[s.value(0).toString()] = s.value(1).toLongLong();
    }
    // The statements are prepared once and rebound for every posting side.
    QSqlQuery soll =
        db.prepare(QStringLiteral("UPDATE KONTO SET Soll = Soll + ?, Stand = Stand + ?, Saldo = abs(Stand + ?), "
                                  "SaldoText = CASE WHEN (Stand + ?) >= 0 THEN ? ELSE ? END WHERE IKNr = ?"));
    QSqlQuery haben =
        db.prepare(QStringLiteral("UPDATE KONTO SET Haben = Haben + ?, Stand = Stand + ?, Saldo = abs(Stand + ?), "
                                  "SaldoText = CASE WHEN (Stand + ?) >= 0 THEN ? ELSE ? END WHERE IKNr = ?"));
    QSqlQuery markieren = db.prepare(QStringLiteral(
        "UPDATE BUCHUNG SET Gebucht = 1, Steuerkonto = ?, Steuerbetrag = ?, Steuertyp = ? WHERE BNr = ?"));
    // The delta is positive when the posting side matches the account's normal side. For example,
    // 100 cents on "h" to a debit-side account adds 100 to Haben and subtracts 100 from Stand.
    // SQLite evaluates every SET expression with the row's old values, so the new Stand is written
    // out as Stand + delta three times. operator[] treats an unknown IKNr as credit-side with no
    // tax kind.
    auto belasten = [&](qint64 ik, const QString &seite, Currency betrag) {
        const bool sollKonto = konten[ik].first;
        const bool sollSeite = seite == QLatin1String("s");
        const qint64 delta = sollSeite == sollKonto ? betrag.stored() : -betrag.stored();
        QSqlQuery &q = sollSeite ? soll : haben;
        q.bindValue(0, betrag.stored());
        q.bindValue(1, delta);
        q.bindValue(2, delta);
        q.bindValue(3, delta);
        q.bindValue(4, sollKonto ? QStringLiteral("Soll") : QStringLiteral("Haben"));
        q.bindValue(5, sollKonto ? QStringLiteral("Haben") : QStringLiteral("Soll"));
        q.bindValue(6, ik);
        return db.exec(q);
    };

    // All open postings are read into memory first, so no SELECT is still being stepped while
    // BUCHUNG is updated.
    struct Zeile
    {
        qint64 bNr, konto, gegen;
        Currency betrag;
        QString typ, schluessel;
        double prozent;
    };
    std::vector<Zeile> zeilen;
    QSqlQuery offen =
        db.prepare(QStringLiteral("SELECT BNr, Konto, Gegenkonto, Betrag, Buchungstyp, "
                                  "Steuerschluessel, Prozent FROM BUCHUNG WHERE Gebucht = 0 ORDER BY BNr"));
    offen.exec();
    while (offen.next())
        zeilen.push_back({offen.value(0).toLongLong(), offen.value(1).toLongLong(), offen.value(2).toLongLong(),
                          Currency::fromVariant(offen.value(3)), offen.value(4).toString(), offen.value(5).toString(),
                          offen.value(6).toDouble()});
    for (const Zeile &z : zeilen) {
        QVariant sk, sb, st;
        // Pass 0 books the account on the posting's own side. Pass 1 books the counter-account on
        // the opposite side.
        for (int i = 0; i < 2; ++i) {
            const qint64 ik = i == 0 ? z.konto : z.gegen;
            const QString seite =
                i == 0 ? z.typ : (z.typ == QLatin1String("s") ? QStringLiteral("h") : QStringLiteral("s"));
            const QString &art = konten[ik].second;
            // A side is split when the account's kind is "m" and the key is 1 or 2, or the kind is
            // "v" and the key is 3 or 4.
            const bool teilen = (art == QLatin1String("m") &&
                                 (z.schluessel == QLatin1String("1") || z.schluessel == QLatin1String("2"))) ||
                                (art == QLatin1String("v") &&
                                 (z.schluessel == QLatin1String("3") || z.schluessel == QLatin1String("4")));
            Currency betrag = z.betrag;
            if (teilen) {
                // The tax is taken out of a gross amount and rounded to the nearest cent. For
                // example, 119.00 at 19 percent gives 119 × 19 / 119 = 19.00 tax and 100.00 net.
                const Currency steuer =
                    Currency::fromCents(std::llround(z.betrag.toDouble() * z.prozent / (100 + z.prozent) * 100));
                betrag = z.betrag - steuer;
                sk = steuerkonto[z.schluessel];
                sb = steuer.toVariant();
                st = seite;
                ZELO_TRY(belasten(steuerkonto[z.schluessel], seite, steuer));
            }
            ZELO_TRY(belasten(ik, seite, betrag));
        }
        // If no side was split, these stay null variants, so the tax columns are written as NULL.
        markieren.bindValue(0, sk);
        markieren.bindValue(1, sb);
        markieren.bindValue(2, st);
        markieren.bindValue(3, z.bNr);
        ZELO_TRY(db.exec(markieren));
    }
    // All updates land in a single commit.
    return guard.commit();
}

// The transfer of state.range(0) entered lines by the program (range(1) = 0)
// or by the bare SQL above (1).
void BM_Belegbuchung(benchmark::State &state)
{
    const int zeilen = int(state.range(0));
    const bool blossesSql = state.range(1) != 0;
    const QString quelle = vorlage(zeilen);
    if (quelle.isEmpty()) {
        state.SkipWithError("Datenordner nicht angelegt");
        return;
    }
    for (auto _ : state) {
        // Copying and opening the template happen untimed, so only the transfer itself is
        // measured.
        state.PauseTiming();
        QTemporaryDir dir;
        store::Database db;
        if (!kopieOeffnen(quelle, dir, db)) {
            state.SkipWithError("Datenordner nicht geöffnet");
            return;
        }
        state.ResumeTiming();
        accounting::Buchungslauf lauf;
        const store::Result r =
            blossesSql ? bloss(db) : accounting::Belege_buchen(db, Jahr, QDateTime::currentDateTime(), &lauf);
        state.PauseTiming();
        // A result counts only when the transfer succeeded, every line is marked Gebucht = 1, and
        // the run produced no findings.
        if (!r)
            state.SkipWithError(qPrintable(r.message));
        else if (db.readCount(QStringLiteral("BUCHUNG"), QStringLiteral("Gebucht = 1")).value != zeilen)
            state.SkipWithError("Buchungen fehlen");
        else if (!lauf.befunde.isEmpty())
            state.SkipWithError(qPrintable(lauf.befunde.first()));
        db.close();
        state.ResumeTiming();
    }
    // Reporting the lines as items gives a lines-per-second rate next to the time.
    state.SetItemsProcessed(state.iterations() * zeilen);
    state.SetLabel(std::to_string(zeilen) + (blossesSql ? " Zeilen, bloßes SQL" : " Zeilen, Belege_buchen"));
}

} // namespace

// Each size runs once through the program and once through bare SQL, three iterations each,
// because every run copies and books a whole folder.
BENCHMARK(BM_Belegbuchung)
    ->Args({30000, 0})
    ->Args({30000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

ZELO_BENCHMARK_MAIN()
