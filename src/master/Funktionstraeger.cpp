/*
 * Reads and writes the board offices (VORSTAND) and the catalogue of special functions
 * (SONDERFUNKTION), and lists the members an office can be given to. Each reader prepares a query,
 * runs it through Database::exec and turns a failed run into a failed Read before it walks the
 * rows. Each writer checks its input first, then does its statements under a TransactionGuard and
 * ends with commit, so an early return through ZELO_TRY leaves the transaction without a commit.
 * Deleting a special function repeats its check inside the delete's own transaction.
 */
#include "Funktionstraeger.h"

#include <QSqlQuery>

namespace zelo::master {

using store::Database;
using store::TransactionGuard;

Read<std::vector<Mitgliedswahl>> Mitgliederauswahl_lesen(Database &db)
{
    // A Geloescht of NULL counts as not deleted, so persons whose flag was never set still appear;
    // each entry is labelled "Name, Vorname", e.g. "Meier, Anna".
    QSqlQuery q = db.prepare(QStringLiteral("SELECT PNr, Name, Vorname FROM PERSON WHERE Mitglied = 1 AND "
                                            "(Geloescht = 0 OR Geloescht IS NULL) ORDER BY Name, Vorname"));
    const Result r = db.exec(q);
    if (!r)
        return Read<std::vector<Mitgliedswahl>>::failed(r);
    std::vector<Mitgliedswahl> liste;
    while (q.next())
        liste.push_back(
            {q.value(0).toLongLong(), q.value(1).toString() + QStringLiteral(", ") + q.value(2).toString()});
    return Read<std::vector<Mitgliedswahl>>::of(std::move(liste));
}

Read<std::vector<Vorstandsposten>> Vorstand_lesen(Database &db)
{
    // The LEFT JOIN keeps an office whose MNr matches no person; its mitglied then stays empty
    // because the name column is NULL. Offices with the same RangNr are ordered by ENr.
    QSqlQuery q =
        db.prepare(QStringLiteral("SELECT v.ENr, v.RangNr, v.Aufgabe, v.MNr, p.Name, p.Vorname FROM VORSTAND v "
                                  "LEFT JOIN PERSON p ON p.PNr = v.MNr ORDER BY v.RangNr, v.ENr"));
    const Result r = db.exec(q);
    if (!r)
        return Read<std::vector<Vorstandsposten>>::failed(r);
    std::vector<Vorstandsposten> liste;
    while (q.next()) {
        Vorstandsposten p{
            q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toLongLong(), {}};
        if (!q.value(4).isNull())
            p.mitglied = q.value(4).toString() + QStringLiteral(", ") + q.value(5).toString();
        liste.push_back(p);
    }
    return Read<std::vector<Vorstandsposten>>::of(std::move(liste));
}

Result Vorstand_speichern(Database &db, Vorstandsposten &p)
{
    // An mnr of 0 means no member was chosen; it is refused with the field MNr before any
    // transaction opens.
    if (p.mnr == 0)
        return Result::failure(QStringLiteral("Bitte ein Mitglied für das Amt auswählen!"), QStringLiteral("MNr"));
    // The rank must lie in -32768..32767, the range of a 16-bit signed integer; 40000, for
    // example, is refused with the field RangNr.
    if (p.rangNr < -32768 || p.rangNr > 32767)
        return Result::failure(QStringLiteral("Die Reihenfolge muss eine ganze Zahl sein."), QStringLiteral("RangNr"));
    TransactionGuard t(db);
    if (p.enr == 0) {
        // Only the first 50 characters of the office name are stored; the same cut applies on
        // update.
        ZELO_TRY(db.exec(QStringLiteral("INSERT INTO VORSTAND (RangNr, Aufgabe, MNr) VALUES (?, ?, ?)"),
                         {p.rangNr, p.aufgabe.left(50), p.mnr}));
        // The new key is read back as MAX(ENr) while the transaction is still open, and it is
        // written into p.enr so the caller's row holds its key.
        const Read<QVariant> id = db.read(QStringLiteral("SELECT MAX(ENr) FROM VORSTAND"));
        if (!id.ok())
            return id.result;
        p.enr = id.value.toLongLong();
    } else {
        ZELO_TRY(db.exec(QStringLiteral("UPDATE VORSTAND SET RangNr = ?, Aufgabe = ?, MNr = ? WHERE ENr = ?"),
                         {p.rangNr, p.aufgabe.left(50), p.mnr, p.enr}));
    }
    return t.commit();
}

Result Vorstand_loeschen(Database &db, qint64 enr)
{
    TransactionGuard t(db);
    ZELO_TRY(db.exec(QStringLiteral("DELETE FROM VORSTAND WHERE ENr = ?"), {enr}));
    return t.commit();
}

Read<std::vector<Sonderfunktion>> Sonderfunktionen_lesen(Database &db)
{
    QSqlQuery q = db.prepare(QStringLiteral("SELECT Nr, Bezeichnung FROM SONDERFUNKTION ORDER BY Nr"));
    const Result r = db.exec(q);
    if (!r)
        return Read<std::vector<Sonderfunktion>>::failed(r);
    std::vector<Sonderfunktion> liste;
    while (q.next())
        liste.push_back({q.value(0).toLongLong(), q.value(1).toString()});
    return Read<std::vector<Sonderfunktion>>::of(std::move(liste));
}

Result Sonderfunktion_anlegen(Database &db, const QString &bezeichnung, qint64 *nr)
{
    // Blanks around the name are removed, so a name of blanks only is refused as missing; at most
    // 50 characters are stored.
    const QString text = bezeichnung.trimmed();
    if (text.isEmpty())
        return Result::failure(SonderfunktionMeldung::BezeichnungFehlt, QStringLiteral("Bezeichnung"));
    TransactionGuard t(db);
    ZELO_TRY(db.exec(QStringLiteral("INSERT INTO SONDERFUNKTION (Bezeichnung) VALUES (?)"), {text.left(50)}));
    // nr is optional; when it is null, the key lookup is skipped.
    if (nr) {
        const Read<QVariant> id = db.read(QStringLiteral("SELECT MAX(Nr) FROM SONDERFUNKTION"));
        if (!id.ok())
            return id.result;
        *nr = id.value.toLongLong();
    }
    return t.commit();
}

Result Sonderfunktion_loeschen_pruefen(Database &db, qint64 nr)
{
    // Counts the FUNKTIONSTRAEGER rows whose Funktion is this number. A count above zero refuses
    // with NochZugeordnet, and a read error is passed on unchanged.
    const Read<qint64> n = db.readCount(QStringLiteral("FUNKTIONSTRAEGER"), QStringLiteral("Funktion = ?"), {nr});
    if (!n.ok())
        return n.result;
    if (n.value > 0)
        return Result::failure(SonderfunktionMeldung::NochZugeordnet);
    return Result::success();
}

Result Sonderfunktion_loeschen(Database &db, qint64 nr)
{
    TransactionGuard t(db);
    // Running the check again here means that a caller who skipped Sonderfunktion_loeschen_pruefen
    // still cannot delete a function that is in use.
    ZELO_TRY(Sonderfunktion_loeschen_pruefen(db, nr));
    ZELO_TRY(db.exec(QStringLiteral("DELETE FROM SONDERFUNKTION WHERE Nr = ?"), {nr}));
    return t.commit();
}

} // namespace zelo::master
