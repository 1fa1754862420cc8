/*
 * Reads, creates, edits and dissolves the partnership of two persons. A partnership is one
 * PARTNERSCHAFT row naming them as PNr1 and PNr2, and each PERSON row has a Partner flag that
 * should match whether such a row exists. Partnerschaft_lesen is the shared reader:
 * Partner_aufheben_pruefen uses it for the partner's contribution class, and Partner_aufheben runs
 * that check, then reads again for the row number and the partner. Creating and dissolving write
 * the row and the flags inside one TransactionGuard. Partnerkandidaten trusts the flags, so they
 * must stay in step for the choice list to be right.
 */
#include "Partnerschaft.h"

#include "Personpruefung.h"
#include "store/Rows.h"

#include <QSqlQuery>

namespace zelo::master {

// The CASE in the join picks whichever side is not pnr, so the PERSON columns describe the
// partner. The LEFT JOIN keeps the partnership even when no PERSON row matches, and the partner
// texts then come back empty.
Read<Partnerschaft> Partnerschaft_lesen(Database &db, qint64 pnr)
{
    // PNr1 first: a person named on both sides of two rows (old data) shows
    // the partnership created on its own record.
    QSqlQuery q = db.prepare(QStringLiteral(
        "SELECT S.ENr, S.PNr1, S.PNr2, S.Ehe, S.Datum, P.PNr, P.Name, P.Vorname, P.GebDat, P.Geschlecht, "
        "P.Beitragsschluessel, P.Mitglied FROM PARTNERSCHAFT S "
        "LEFT JOIN PERSON P ON P.PNr = CASE WHEN S.PNr1 = ? THEN S.PNr2 ELSE S.PNr1 END "
        "WHERE S.PNr1 = ? OR S.PNr2 = ? ORDER BY CASE WHEN S.PNr1 = ? THEN 0 ELSE 1 END, S.ENr"));
    // The statement has four placeholders, all pnr: the join's CASE, both WHERE sides and the
    // ORDER BY.
    for (int i = 0; i < 4; ++i)
        q.addBindValue(pnr);
    if (const Result r = db.exec(q); !r)
        return Read<Partnerschaft>::failed(r);
    // Only the first row is used, which the ordering makes the one where pnr is PNr1, then the
    // lowest ENr.
    if (!q.next())
        return Read<Partnerschaft>::none();
    Partnerschaft p;
    p.enr = q.value(0).toLongLong();
    p.pnr1 = q.value(1).toLongLong();
    p.pnr2 = q.value(2).toLongLong();
    p.ehe = q.value(3).toBool();
    p.datum = q.value(4).toString();
    // Taken from the two ids rather than from the joined P.PNr, so it is set even when the
    // partner's PERSON row is missing.
    p.partner = p.pnr1 == pnr ? p.pnr2 : p.pnr1;
    p.partnerName = q.value(6).toString();
    p.partnerVorname = q.value(7).toString();
    p.partnerGebDat = q.value(8).toString();
    p.partnerGeschlecht = q.value(9).toString();
    p.partnerBeitragsschluessel = q.value(10).toString();
    p.partnerMitglied = q.value(11).toBool();
    return Read<Partnerschaft>::of(p);
}

// Only an exact match on Geschlecht is offered. Persons are left out by their Partner flag, not by
// looking at PARTNERSCHAFT, and deleted persons and pnr itself are excluded.
Read<std::vector<Partnerkandidat>> Partnerkandidaten(Database &db, qint64 pnr, const QString &geschlecht)
{
    QSqlQuery q = db.prepare(QStringLiteral("SELECT PNr, Name, Vorname, GebDat FROM PERSON WHERE Geloescht = 0 AND "
                                            "Geschlecht = ? AND Partner = 0 AND PNr <> ? ORDER BY Name, Vorname, PNr"));
    q.addBindValue(geschlecht);
    q.addBindValue(pnr);
    if (const Result r = db.exec(q); !r)
        return Read<std::vector<Partnerkandidat>>::failed(r);
    std::vector<Partnerkandidat> liste;
    while (q.next())
        liste.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return Read<std::vector<Partnerkandidat>>::of(std::move(liste));
}

QString Partnerwahl_Startgeschlecht(const QString &geschlechtDerPerson)
{
    // Any text other than "m", an empty one included, gives "m".
    return geschlechtDerPerson == QLatin1String("m") ? QStringLiteral("w") : QStringLiteral("m");
}

Result Partner_zuordnen(Database &db, qint64 pnr, qint64 partner, qint64 *enr)
{
    if (pnr == partner)
        return Result::failure(QStringLiteral("Eine Person kann nicht ihr eigener Partner sein."));
    // One count covers both persons on both sides, so a row naming either of them anywhere refuses
    // the new pairing.
    const Read<qint64> vergeben =
        db.readCount(QStringLiteral("PARTNERSCHAFT"), QStringLiteral("PNr1 IN (?, ?) OR PNr2 IN (?, ?)"),
                     {pnr, partner, pnr, partner});
    ZELO_TRY(vergeben.result);
    if (vergeben.value > 0)
        return Result::failure(QStringLiteral("Einer der beiden Personen ist bereits ein Partner zugeordnet."));
    const Read<qint64> personen =
        db.readCount(QStringLiteral("PERSON"), QStringLiteral("PNr IN (?, ?) AND Geloescht = 0"), {pnr, partner});
    ZELO_TRY(personen.result);
    // Both persons must exist and not be deleted. Since equal ids were refused above, a count
    // below 2 means one of them is gone.
    if (personen.value != 2)
        return Result::failure(QStringLiteral("Die gewählte Person gibt es nicht mehr."));
    // The new row and both flags are committed together, and only after both writes succeed.
    store::TransactionGuard t(db);
    qint64 neu = 0;
    ZELO_TRY(store::insertRow(db, QStringLiteral("PARTNERSCHAFT"),
                              {{"PNr1", pnr}, {"PNr2", partner}, {"Ehe", 0}, {"Datum", QString()}}, &neu));
    ZELO_TRY(db.exec(QStringLiteral("UPDATE PERSON SET Partner = 1 WHERE PNr IN (?, ?)"), {pnr, partner}));
    ZELO_TRY(t.commit());
    // The caller's ENr is written only after a successful commit.
    if (enr)
        *enr = neu;
    return Result::success();
}

Result Partnerschaft_speichern(Database &db, qint64 enr, bool ehe, QString &datum, const QDate &heute)
{
    // Nothing is stored when the date check fails, and the update takes the text left in datum
    // after the check. An ENr that matches no row updates nothing.
    ZELO_TRY(Partnerschaftsdatum_pruefen(datum, heute));
    return db.exec(QStringLiteral("UPDATE PARTNERSCHAFT SET Ehe = ?, Datum = ? WHERE ENr = ?"),
                   {ehe ? 1 : 0, datum, enr});
}

Result Partner_aufheben_pruefen(Database &db, qint64 pnr)
{
    const Read<Partnerschaft> p = Partnerschaft_lesen(db, pnr);
    ZELO_TRY(p.result);
    if (!p.found)
        return Result::failure(QStringLiteral("Der Person ist kein Partner zugeordnet."));
    // The person's own class is read separately because Partnerschaft carries only the partner's
    // side.
    const Read<QVariant> eigener =
        db.read(QStringLiteral("SELECT Beitragsschluessel FROM PERSON WHERE PNr = ?"), {pnr});
    ZELO_TRY(eigener.result);
    if (eigener.value.toString() == QLatin1String("e"))
        return Result::failure(QStringLiteral("Die Beziehung kann nicht aufgehoben werden:\n\r"
                                              "Das Mitglied zahlt den Beitrag für Partner."));
    if (p.value.partnerBeitragsschluessel == QLatin1String("e"))
        return Result::failure(QStringLiteral("Die Beziehung kann nicht aufgehoben werden:\n\r"
                                              "Der Partner zahlt den Mitgliedsbeitrag für Partner."));
    return Result::success();
}

QString PartnerAufhebenWarnung()
{
    return QStringLiteral("Die Informationen zur Beziehung werden gelöscht!");
}

Result Partner_aufheben(Database &db, qint64 pnr)
{
    ZELO_TRY(Partner_aufheben_pruefen(db, pnr));
    // Read again because the check returns only success or failure, and the row number and partner
    // are needed for the writes.
    const Read<Partnerschaft> p = Partnerschaft_lesen(db, pnr);
    ZELO_TRY(p.result);
    store::TransactionGuard t(db);
    // Only the row found by Partnerschaft_lesen is removed, so with old duplicate rows the other
    // rows remain.
    ZELO_TRY(db.exec(QStringLiteral("DELETE FROM PARTNERSCHAFT WHERE ENr = ?"), {p.value.enr}));
    // A flag stays only where another partnership row still names the person.
    ZELO_TRY(db.exec(QStringLiteral("UPDATE PERSON SET Partner = EXISTS (SELECT 1 FROM PARTNERSCHAFT S "
                                    "WHERE S.PNr1 = PERSON.PNr OR S.PNr2 = PERSON.PNr) WHERE PNr IN (?, ?)"),
                     {pnr, p.value.partner}));
    return t.commit();
}

} // namespace zelo::master
