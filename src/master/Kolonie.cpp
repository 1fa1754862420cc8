/*
 * Reads, calculates and stores the colonies in KOLONIE, whose gardens are the GARTEN rows with the
 * same Kolonie number, and sets their wardens. QMSumme, Gaerten, Differenz and BerDatum are
 * figures taken from GARTEN: Kolonie_berechnen computes them for one colony without writing,
 * Kolonie_speichern stores them with name and target area, and Kolonien_neu_berechnen recomputes
 * all colonies in committed portions. The updates change only existing rows, which
 * Kolonien_anlegen adds for the colony numbers GARTEN uses.
 */
#include "Kolonie.h"

#include <QSqlQuery>

namespace zelo::master {

using store::Database;
using store::TransactionGuard;

namespace {

// LEFT JOIN keeps colonies whose MNr matches no person, such as 0 for no warden; their name
// columns then read as empty strings.
const QString KolonieSpalten = QStringLiteral(
    "SELECT k.KolonieNr, k.Text, k.MNr, p.Name, p.Vorname, k.QMSoll, k.QMSumme, k.Differenz, k.Gaerten, k.BerDatum "
    "FROM KOLONIE k LEFT JOIN PERSON p ON p.PNr = k.MNr ");

Kolonie kolonieAus(const QSqlQuery &q)
{
    Kolonie k;
    k.kolonieNr = q.value(0).toInt();
    k.text = q.value(1).toString();
    k.obmann = q.value(2).toLongLong();
    k.obmannName = q.value(3).toString();
    k.obmannVorname = q.value(4).toString();
    k.qmSoll = q.value(5).toDouble();
    k.qmSumme = q.value(6).toDouble();
    k.differenz = q.value(7).toDouble();
    k.gaerten = q.value(8).toInt();
    k.berDatum = q.value(9).toString();
    return k;
}

QString kurzesDatum(const QDate &d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

// Also empty when MNr points to no person, so no lone comma is shown.
QString Kolonie::obmannText() const
{
    if (obmann == 0 || (obmannName.isEmpty() && obmannVorname.isEmpty()))
        return {};
    return obmannName + QStringLiteral(", ") + obmannVorname;
}

// DISTINCT inserts each missing number once with warden 0 and zero figures; existing and NULL
// numbers are skipped, so repeated calls add nothing.
Result Kolonien_anlegen(Database &db)
{
    TransactionGuard t(db);
    ZELO_TRY(db.exec(QStringLiteral("INSERT INTO KOLONIE (KolonieNr, MNr, QMSoll, QMSumme, Differenz, Gaerten) "
                                    "SELECT DISTINCT Kolonie, 0, 0, 0, 0, 0 FROM GARTEN WHERE Kolonie IS NOT NULL AND "
                                    "Kolonie NOT IN (SELECT KolonieNr FROM KOLONIE)")));
    return t.commit();
}

Read<std::vector<Kolonie>> Kolonien_lesen(Database &db, bool nurMitGaerten)
{
    QSqlQuery q =
        db.prepare(KolonieSpalten +
                   (nurMitGaerten ? QStringLiteral("WHERE k.KolonieNr IN (SELECT Kolonie FROM GARTEN) ") : QString()) +
                   QStringLiteral("ORDER BY k.KolonieNr"));
    const Result r = db.exec(q);
    if (!r)
        return Read<std::vector<Kolonie>>::failed(r);
    std::vector<Kolonie> liste;
    while (q.next())
        liste.push_back(kolonieAus(q));
    return Read<std::vector<Kolonie>>::of(std::move(liste));
}

Read<Kolonie> Kolonie_lesen(Database &db, int kolonieNr)
{
    QSqlQuery q = db.prepare(KolonieSpalten + QStringLiteral("WHERE k.KolonieNr = ?"));
    q.addBindValue(kolonieNr);
    const Result r = db.exec(q);
    if (!r)
        return Read<Kolonie>::failed(r);
    if (!q.next())
        return Read<Kolonie>::none();
    return Read<Kolonie>::of(kolonieAus(q));
}

// Only reads. An empty colony gives sum 0 through COALESCE and count 0. Target 5000 with gardens
// of 3000 and 1200 gives sum 4200 and difference 800; it turns negative when gardens exceed the
// target.
Read<Kolonieberechnung> Kolonie_berechnen(Database &db, int kolonieNr, double qmSoll, const QDate &heute)
{
    QSqlQuery q =
        db.prepare(QStringLiteral("SELECT COALESCE(SUM(Flaeche), 0), COUNT(*) FROM GARTEN WHERE Kolonie = ?"));
    q.addBindValue(kolonieNr);
    const Result r = db.exec(q);
    if (!r || !q.next())
        return Read<Kolonieberechnung>::failed(
            r ? Result::failure(QStringLiteral("Die Gärten der Kolonie sind nicht lesbar.")) : r);
    Kolonieberechnung b;
    b.qmSumme = q.value(0).toDouble();
    b.gaerten = q.value(1).toInt();
    b.differenz = qmSoll - b.qmSumme;
    b.berDatum = kurzesDatum(heute);
    return Read<Kolonieberechnung>::of(b);
}

// Differenz is recomputed from the qmSoll being stored, not taken from berechnung, so a target
// changed after calculating still fits: calculated with sum 4200, saved with target 4000,
// Differenz becomes -200.
Result Kolonie_speichern(Database &db, int kolonieNr, const QString &text, double qmSoll,
                         const std::optional<Kolonieberechnung> &berechnung)
{
    if (text.size() > 20)
        return Result::failure(QStringLiteral("Der Name der Kolonie darf höchstens 20 Zeichen lang sein."),
                               QStringLiteral("Text"));
    if (qmSoll < 0)
        return Result::failure(QStringLiteral("Die Sollfläche darf nicht negativ sein."), QStringLiteral("QMSoll"));
    TransactionGuard t(db);
    if (berechnung) {
        ZELO_TRY(db.exec(QStringLiteral("UPDATE KOLONIE SET Text = ?, QMSoll = ?, QMSumme = ?, Gaerten = ?, "
                                        "Differenz = ?, BerDatum = ? WHERE KolonieNr = ?"),
                         {text, qmSoll, berechnung->qmSumme, berechnung->gaerten, qmSoll - berechnung->qmSumme,
                          berechnung->berDatum, kolonieNr}));
    } else {
        ZELO_TRY(db.exec(QStringLiteral("UPDATE KOLONIE SET Text = ?, QMSoll = ? WHERE KolonieNr = ?"),
                         {text, qmSoll, kolonieNr}));
    }
    return t.commit();
}

// The colony list is read whole and its query finished before any update. With 45 colonies,
// portions commit after 20 and 40 with nachCommit(20) and nachCommit(40), then the final commit
// brings nachCommit(45); with exactly 40, no call follows the final commit.
Result Kolonien_neu_berechnen(Database &db, const QDate &heute, const std::function<void(int)> &nachCommit)
{
    if (db.InTransaction())
        ZELO_TRY(db.Commit());
    TransactionGuard t(db);
    QSqlQuery kolonien = db.prepare(QStringLiteral(
        "SELECT KolonieNr, COALESCE(QMSoll, 0), (SELECT COUNT(*) FROM GARTEN WHERE Kolonie = KOLONIE.KolonieNr) "
        "FROM KOLONIE ORDER BY KolonieNr"));
    ZELO_TRY(db.exec(kolonien));
    std::vector<std::tuple<int, double, bool>> liste;
    while (kolonien.next())
        liste.emplace_back(kolonien.value(0).toInt(), kolonien.value(1).toDouble(), kolonien.value(2).toLongLong() > 0);
    kolonien.finish();

    QSqlQuery summe =
        db.prepare(QStringLiteral("SELECT COALESCE(SUM(Flaeche), 0), COUNT(*) FROM GARTEN WHERE Kolonie = ?"));
    QSqlQuery schreiben = db.prepare(
        QStringLiteral("UPDATE KOLONIE SET QMSumme = ?, Gaerten = ?, Differenz = ?, BerDatum = ? WHERE KolonieNr = ?"));
    const QString datum = kurzesDatum(heute);
    int gelaufen = 0;
    for (const auto &[nr, soll, hatGaerten] : liste) {
        if (hatGaerten) {
            summe.addBindValue(nr);
            ZELO_TRY(db.exec(summe));
            // The aggregate yields one row even for no gardens, so a missing row is reported as
            // unreadable.
            if (!summe.next())
                return Result::failure(QStringLiteral("Die Gärten der Kolonie %1 sind nicht lesbar.").arg(nr));
            const double qm = summe.value(0).toDouble();
            const int anzahl = summe.value(1).toInt();
            // Frees the result so the same prepared query can run for the next colony.
            summe.finish();
            for (const QVariant &v : QVariantList{qm, anzahl, soll - qm, datum, nr})
                schreiben.addBindValue(v);
            ZELO_TRY(db.exec(schreiben));
        }
        // The portions of 20 rows are those of the program's earlier
        // versions; a run broken off keeps every portion committed before.
        if (++gelaufen % KolonienJePortion == 0) {
            ZELO_TRY(t.commitPortion());
            if (nachCommit)
                nachCommit(gelaufen);
        }
    }
    ZELO_TRY(t.commit());
    if (nachCommit && gelaufen % KolonienJePortion != 0)
        nachCommit(gelaufen);
    return Result::success();
}

Result Obmann_setzen(Database &db, int kolonieNr, qint64 pnr)
{
    TransactionGuard t(db);
    ZELO_TRY(db.exec(QStringLiteral("UPDATE KOLONIE SET MNr = ? WHERE KolonieNr = ?"), {pnr, kolonieNr}));
    return t.commit();
}

Result Obmann_loeschen(Database &db, int kolonieNr)
{
    return Obmann_setzen(db, kolonieNr, 0);
}

} // namespace zelo::master
