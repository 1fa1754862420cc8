/*
 * Assigns levies and insurances of a year to members, one at a time, by member class or to all
 * members, and removes, reprices and re-sorts such assignments. A Zuordnungsart picks the
 * definition and assignment tables, and whether an assignment carries an amount and tier. An
 * insurance's amount comes from beitragBestimmen according to its Beitragsart: the uniform rate, a
 * tier's amount, or an individual amount asked for each person. Bulk steps first read all keys
 * into memory. They then write through statements prepared once, inside one TransactionGuard,
 * committing a portion after every tenth of the rows and once more at the end.
 */
#include "Jahreszuordnung.h"

#include "Versicherung.h"
#include "master/Personen.h"
#include "store/Rows.h"

#include <QHash>
#include <QSqlQuery>

namespace zelo::billing {

using store::TransactionGuard;

// With mitBetrag set, assignments carry Betrag and StaffelNr, and the definition's Beitragsart and
// Beitrag are read.
const Zuordnungsart Versicherungszuordnung{
    Versicherungen,
    true,
    QStringLiteral("Es sind noch keine Versicherungsdaten definiert!"),
    QStringLiteral("Der Person wurden bereits alle möglichen Versicherungen zugeordnet"),
    QStringLiteral("Diese Versicherung ist der Person bereits zugeordnet."),
    QStringLiteral("Die Versicherung wurde %1 Personen zugeordnet."),
    QStringLiteral("Es wurde die Zuordnung zu %1 Personen aufgehoben."),
    QStringLiteral("Die Zuordnung der Versicherung wurde mit einem Fehler beendet!"),
    QStringLiteral("Das Aufheben der Versicherungszuordnung wurde mit einem Fehler beendet!"),
    QStringLiteral("Sollen a l l e Zuordnungen dieser Versicherung gelöscht werden?"),
    QStringLiteral("Die Versicherungen mit einheitlichem Beitrag\nwerden allen Mitgliedern zugeordnet."),
    QStringLiteral("ACHTUNG: A L L E Versicherungszuordnungen werden gelöscht!"),
    QStringLiteral("Versicherungen pro Mitglied für "),
};

// Without mitBetrag an assignment holds only its year and sort number, and the levy's amount is
// read from the definition's Betrag column.
const Zuordnungsart Umlagenzuordnung{
    Umlagen,
    false,
    QStringLiteral("Es sind noch keine Umlagendaten definiert!"),
    QStringLiteral("Der Person wurden bereits alle möglichen Umlagen zugeordnet"),
    QStringLiteral("Diese Umlage ist der Person bereits zugeordnet."),
    QStringLiteral("Die Umlage wurde %1 Personen zugeordnet."),
    QStringLiteral("Es wurde die Zuordnung zu %1 Personen aufgehoben."),
    QStringLiteral("Die Zuordnung der Umlage wurde mit einem Fehler beendet!"),
    QStringLiteral("Das Aufheben der Umlagenzuordnung wurde mit einem Fehler beendet!"),
    QStringLiteral("Sollen a l l e Zuordnungen dieser Umlage gelöscht werden?"),
    QStringLiteral("A L L E Umlagen werden allen Mitgliedern zugeordnet."),
    QStringLiteral("ACHTUNG: A L L E Umlagenzuordnungen werden gelöscht!"),
    QStringLiteral("Umlagen pro Mitglied für "),
};

const QString KeineMitgliederMeldung = QStringLiteral("Es sind noch keine Mitgliederdaten definiert!");
// Used when an individual amount is 0 or less.
const QString BeitragGroesserNullMeldung = QStringLiteral("Bitte einen Beitrag grösser Null eingeben!");
const QString BeitraegeAktualisierenFehler =
    QStringLiteral("Die Beitragsätze konnten nicht vollständig aktualisiert werden!");
const QString SortierungFehler = QStringLiteral("Die Sortierung konnte nicht vollständig aktualisiert werden!");

namespace {

// Wraps the query's error text in a failure, for the statements run here directly with exec().
Result lesefehler(const QSqlQuery &q)
{
    return Result::failure(Database::errorText(q));
}

// One tenth of n, and all of them when there are fewer than ten.
int portionVon(int n)
{
    // With 250 rows a portion is 25; with 7 rows it is all 7; with 0 rows it is 1, so a portion is
    // never 0.
    return n / 10 > 0 ? n / 10 : std::max(n, 1);
}

// The amount and tier an assignment of this definition gets.
struct Beitrag
{
    Currency betrag;
    // 0 means no tier; only a tiered insurance sets it.
    qint64 staffelNr = 0;
};

// A row of the definition table as definitionLesen reads it. Callers compare jahr with the year
// asked for, and nummer becomes the RNr of an assignment.
struct Definition
{
    qint64 nr = 0;
    int jahr = 0;
    int nummer = 0;
    QString bezeichnung;
    QString beitragsart;
    Currency beitrag;
};

Read<Definition> definitionLesen(Database &db, const Zuordnungsart &art, qint64 nr)
{
    // Levies have no kind, so an empty literal stands in for it, and their Betrag fills the
    // beitrag field.
    const QString spalten = art.mitBetrag ? QStringLiteral("Beitragsart, Beitrag") : QStringLiteral("'', Betrag");
    QSqlQuery q = db.prepare(QStringLiteral("SELECT %1, Jahr, Nummer, Bezeichnung, %2 FROM %3 WHERE %1 = ?")
                                 .arg(art.block.schluessel, spalten, art.block.tabelle));
    q.addBindValue(nr);
    if (!q.exec())
        return Read<Definition>::failed(lesefehler(q));
    // A missing row is reported as none, not as a failure; the callers report it the same way as a
    // definition of another year.
    if (!q.next())
        return Read<Definition>::none();
    return Read<Definition>::of({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString(),
                                 q.value(4).toString(), Currency::fromVariant(q.value(5))});
}

// What an insurance of kind 1 or 2 gives every member: the uniform rate, or
// the chosen tier's amount. Kind 3 takes the individual amount.
Result beitragBestimmen(Database &db, const Zuordnungsart &art, const Definition &d, qint64 staffelNr,
                        Currency individuell, Beitrag *b)
{
    *b = {};
    // Levies get the cleared Beitrag with tier 0.
    if (!art.mitBetrag)
        return Result::success();
    if (d.beitragsart == Beitragsart::Einheitlich) {
        b->betrag = d.beitrag;
        return Result::success();
    }
    if (d.beitragsart == Beitragsart::Gestaffelt) {
        // The tier must belong to this insurance: an ENr of another VNr finds no row and gives the
        // request to choose a tier, marked on the StaffelNr field.
        QSqlQuery q = db.prepare(QStringLiteral("SELECT Betrag FROM STAFFELBEITRAG WHERE ENr = ? AND VNr = ?"));
        q.addBindValue(staffelNr);
        q.addBindValue(d.nr);
        if (!q.exec())
            return lesefehler(q);
        if (!q.next())
            return Result::failure(QStringLiteral("Bitte einen Staffelbeitrag auswählen!"),
                                   QStringLiteral("StaffelNr"));
        b->betrag = Currency::fromVariant(q.value(0));
        b->staffelNr = staffelNr;
        return Result::success();
    }
    // Any other kind, including the individual one, takes the amount passed in, which has to be
    // above 0.
    if (individuell.stored() <= 0)
        return Result::failure(BeitragGroesserNullMeldung, QStringLiteral("Betrag"));
    b->betrag = individuell;
    return Result::success();
}

// Writes one member's assignment: the existing row takes this year's values,
// otherwise a row is inserted. Prepared once per run.
class Schreiber
{
public:
    // The column lists of the two statements depend on mitBetrag, and schreiben binds by position
    // in the same order, so both have to change together.
    Schreiber(Database &db, const Zuordnungsart &art) : m_db(db), m_art(art)
    {
        const QString tabelle = art.block.zuordnung;
        if (art.mitBetrag) {
            m_einfuegen = db.prepare(QStringLiteral("INSERT INTO %1 (MNr, %2, Jahr, RNr, Betrag, StaffelNr) "
                                                    "VALUES (?, ?, ?, ?, ?, ?)")
                                         .arg(tabelle, art.block.schluessel));
            m_aendern =
                db.prepare(QStringLiteral("UPDATE %1 SET Jahr = ?, RNr = ?, Betrag = ?, StaffelNr = ? WHERE ZNr = ?")
                               .arg(tabelle));
        } else {
            m_einfuegen = db.prepare(QStringLiteral("INSERT INTO %1 (MNr, %2, Jahr, RNr) VALUES (?, ?, ?, ?)")
                                         .arg(tabelle, art.block.schluessel));
            m_aendern = db.prepare(QStringLiteral("UPDATE %1 SET Jahr = ?, RNr = ? WHERE ZNr = ?").arg(tabelle));
        }
    }

    // A nonzero znr updates that row: it moves to the definition's year and Nummer and, for
    // insurances, takes the new amount and tier, while MNr and the definition key stay. A znr of 0
    // inserts a new row for mnr.
    Result schreiben(qint64 znr, qint64 mnr, const Definition &d, const Beitrag &b)
    {
        if (znr != 0) {
            int i = 0;
            m_aendern.bindValue(i++, d.jahr);
            m_aendern.bindValue(i++, d.nummer);
            if (m_art.mitBetrag) {
                m_aendern.bindValue(i++, b.betrag.toVariant());
                m_aendern.bindValue(i++, b.staffelNr);
            }
            m_aendern.bindValue(i, znr);
            return m_db.exec(m_aendern);
        }
        int i = 0;
        m_einfuegen.bindValue(i++, mnr);
        m_einfuegen.bindValue(i++, d.nr);
        m_einfuegen.bindValue(i++, d.jahr);
        m_einfuegen.bindValue(i++, d.nummer);
        if (m_art.mitBetrag) {
            m_einfuegen.bindValue(i++, b.betrag.toVariant());
            m_einfuegen.bindValue(i++, b.staffelNr);
        }
        return m_db.exec(m_einfuegen);
    }

private:
    Database &m_db;
    const Zuordnungsart &m_art;
    QSqlQuery m_einfuegen;
    QSqlQuery m_aendern;
};

// The keys of a query of one column.
Result schluesselLesen(Database &db, const QString &sql, const QVariantList &binds, std::vector<qint64> &keys)
{
    // Appends to keys without clearing it; the query runs forward-only because each row is read
    // once.
    QSqlQuery q = db.prepare(sql);
    q.setForwardOnly(true);
    for (const QVariant &b : binds)
        q.addBindValue(b);
    if (!q.exec())
        return lesefehler(q);
    while (q.next())
        keys.push_back(q.value(0).toLongLong());
    return Result::success();
}

// Runs stmt for every key (bound after vorne), committing after every tenth.
Result portionenweise(Database &db, frame::Progress &progress, const std::vector<qint64> &keys, QSqlQuery &stmt,
                      const QVariantList &vorne, int *erledigt)
{
    *erledigt = 0;
    // vorne is bound from position 0 and the key after it, for example {nummer} with "SET RNr = ?
    // WHERE ZNr = ?". With 250 keys, a portion of 25 rows is committed after rows 25, 50 and so
    // on, and the rest at the end. erledigt counts the statements run, committed or not. The first
    // failure returns at once without finishing the bar. No keys start no bar.
    if (keys.empty())
        return Result::success();
    const int portion = portionVon(int(keys.size()));
    progress.startBar(int(keys.size()));
    TransactionGuard guard(db);
    for (qint64 key : keys) {
        int i = 0;
        for (const QVariant &v : vorne)
            stmt.bindValue(i++, v);
        stmt.bindValue(i, key);
        ZELO_TRY(db.exec(stmt));
        progress.row();
        if (++*erledigt % portion == 0)
            ZELO_TRY(guard.commitPortion());
    }
    ZELO_TRY(guard.commit());
    progress.finishBar();
    return Result::success();
}

QString mitgliederFilter(const QStringList &klassen, QVariantList &binds)
{
    // Only members that are not deleted; with no classes given, all of them.
    QString where = QStringLiteral("Geloescht = 0 AND Mitglied = 1");
    if (klassen.isEmpty())
        return where;
    QStringList teile;
    // Binds follow the order of Mitgliederklasse::Alle, which is also the order the placeholders
    // are written in.
    for (const QString &k : Mitgliederklasse::Alle)
        if (klassen.contains(k)) {
            teile << QStringLiteral("Beitragsschluessel = ?");
            binds << k;
        }
    return where + QStringLiteral(" AND (") + teile.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// zusatz is appended as SQL right after the year condition; the keys come in Nummer order.
Read<std::vector<qint64>> definitionenDesJahres(Database &db, const Zuordnungsart &art, int jahr,
                                                const QString &zusatz = {})
{
    std::vector<qint64> keys;
    const Result r = schluesselLesen(db,
                                     QStringLiteral("SELECT %1 FROM %2 WHERE Jahr = ?%3 ORDER BY Nummer")
                                         .arg(art.block.schluessel, art.block.tabelle, zusatz),
                                     {jahr}, keys);
    if (!r)
        return Read<std::vector<qint64>>::failed(r);
    return Read<std::vector<qint64>>::of(std::move(keys));
}

} // namespace

// A member's assignments of one year with their definitions, sorted by RNr, then Nummer, then ZNr.
// Insurances show the tier name (empty through the LEFT JOIN when there is no tier) and the
// assignment's own amount. Levies show an empty text and the definition's Betrag.
Read<std::vector<Zuordnung>> Zuordnungen_lesen(Database &db, const Zuordnungsart &art, int jahr, qint64 mnr)
{
    using Ergebnis = Read<std::vector<Zuordnung>>;
    const QString staffel = art.mitBetrag ? QStringLiteral("s.Bezeichnung, z.Betrag") : QStringLiteral("'', b.Betrag");
    const QString staffelJoin =
        art.mitBetrag ? QStringLiteral("LEFT JOIN STAFFELBEITRAG s ON s.ENr = z.StaffelNr AND z.StaffelNr <> 0 ")
                      : QString();
    QSqlQuery q =
        db.prepare(QStringLiteral("SELECT z.ZNr, b.%1, b.Nummer, b.Bezeichnung, %2 FROM %3 z "
                                  "JOIN %4 b ON b.%1 = z.%1 %5"
                                  "WHERE z.Jahr = ? AND z.MNr = ? ORDER BY z.RNr, b.Nummer, z.ZNr")
                       .arg(art.block.schluessel, staffel, art.block.zuordnung, art.block.tabelle, staffelJoin));
    q.addBindValue(jahr);
    q.addBindValue(mnr);
    if (!q.exec())
        return Ergebnis::failed(lesefehler(q));
    std::vector<Zuordnung> liste;
    while (q.next())
        liste.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toInt(), q.value(3).toString(),
                         q.value(4).toString(), Currency::fromVariant(q.value(5))});
    return Ergebnis::of(std::move(liste));
}

// Lists the definitions of the year the member does not have yet. The mark is set and committed
// before the select: every definition of the year gets 1, then those whose key appears among the
// member's assignments get 0. The mark lives in the definition rows, so it holds whatever the last
// call left.
Read<std::vector<Zuordnungswahl>> Zuordnung_auswahl(Database &db, const Zuordnungsart &art, int jahr, qint64 mnr)
{
    using Ergebnis = Read<std::vector<Zuordnungswahl>>;
    const QString &t = art.block.tabelle;
    const QString &k = art.block.schluessel;
    {
        // The work mark ResInt: 1 on what the member may still get.
        TransactionGuard guard(db);
        Result r = db.exec(QStringLiteral("UPDATE %1 SET ResInt = 1 WHERE Jahr = ?").arg(t), {jahr});
        if (r)
            r = db.exec(QStringLiteral("UPDATE %1 SET ResInt = 0 WHERE Jahr = ? AND %2 IN "
                                       "(SELECT %2 FROM %3 WHERE MNr = ?)")
                            .arg(t, k, art.block.zuordnung),
                        {jahr, mnr});
        if (r)
            r = guard.commit();
        if (!r)
            return Ergebnis::failed(r);
    }
    const QString spalten =
        art.mitBetrag ? QStringLiteral("b.Beitragsart, a.Bezeichnung, b.Beitrag") : QStringLiteral("'', '', b.Betrag");
    const QString artJoin =
        art.mitBetrag ? QStringLiteral("LEFT JOIN VERSICHERUNGSART a ON a.Kennzeichen = b.Beitragsart ") : QString();
    QSqlQuery q = db.prepare(QStringLiteral("SELECT b.%1, b.Nummer, b.Bezeichnung, %2 FROM %3 b %4"
                                            "WHERE b.Jahr = ? AND b.ResInt = 1 ORDER BY b.Nummer")
                                 .arg(k, spalten, t, artJoin));
    q.addBindValue(jahr);
    if (!q.exec())
        return Ergebnis::failed(lesefehler(q));
    std::vector<Zuordnungswahl> liste;
    while (q.next()) {
        Zuordnungswahl w{q.value(0).toLongLong(), q.value(1).toInt(),    q.value(2).toString(),
                         q.value(3).toString(),   q.value(4).toString(), Currency::fromVariant(q.value(5))};
        // A levy has no kind, so its amount as text takes the place of the kind's name.
        if (!art.mitBetrag)
            w.artName = w.beitrag.toText(true);
        liste.push_back(std::move(w));
    }
    return Ergebnis::of(std::move(liste));
}

// Checks, in this order, that the definition exists in jahr, that the person exists and is not
// deleted, and that the member has no assignment of this definition. It then determines the amount
// and inserts the row in its own transaction. Each failed check returns before anything is
// written.
Result Zuordnung_anlegen(Database &db, const Zuordnungsart &art, int jahr, qint64 mnr, qint64 nr, qint64 staffelNr,
                         Currency betrag)
{
    const Read<Definition> d = definitionLesen(db, art, nr);
    if (!d.ok())
        return d.result;
    if (!d.found || d.value.jahr != jahr)
        return Result::failure(art.block.datenFehler);
    const Read<qint64> person =
        db.readCount(QStringLiteral("PERSON"), QStringLiteral("PNr = ? AND Geloescht = 0"), {mnr});
    if (!person.ok())
        return person.result;
    if (person.value == 0)
        return Result::failure(QStringLiteral("Die Person ist nicht (mehr) vorhanden."));
    const Read<qint64> vorhanden =
        db.readCount(art.block.zuordnung, QStringLiteral("MNr = ? AND %1 = ?").arg(art.block.schluessel), {mnr, nr});
    if (!vorhanden.ok())
        return vorhanden.result;
    if (vorhanden.value > 0)
        return Result::failure(art.bereitsZugeordnet);
    Beitrag b;
    ZELO_TRY(beitragBestimmen(db, art, d.value, staffelNr, betrag, &b));
    TransactionGuard guard(db);
    Schreiber schreiber(db, art);
    ZELO_TRY(schreiber.schreiben(0, mnr, d.value, b));
    return guard.commit();
}

Result Zuordnung_entfernen(Database &db, const Zuordnungsart &art, qint64 znr)
{
    TransactionGuard guard(db);
    // A ZNr that matches no row deletes nothing and still commits.
    ZELO_TRY(db.exec(QStringLiteral("DELETE FROM %1 WHERE ZNr = ?").arg(art.block.zuordnung), {znr}));
    return guard.commit();
}

Read<qint64> Mitglieder_zaehlen(Database &db, const QString &klasse)
{
    return db.readCount(QStringLiteral("PERSON"),
                        QStringLiteral("Beitragsschluessel = ? AND Geloescht = 0 AND Mitglied = 1"), {klasse});
}

// A second run for the same definition updates the rows members already have instead of adding
// rows. On failure, anzahl is the number of rows committed so far; on success, it is every row
// written.
Result Mitgliedern_zuordnen(Database &db, frame::Progress &progress, const Zuordnungsart &art, int jahr, qint64 nr,
                            const QStringList &klassen, qint64 staffelNr, const Individualfrage &frage, int *anzahl)
{
    *anzahl = 0;
    const auto fehler = [&art](const Result &r) {
        return Result::failure(art.zuordnenFehler + QLatin1Char('\n') + r.message);
    };
    const Read<Definition> d = definitionLesen(db, art, nr);
    if (!d.ok())
        return fehler(d.result);
    if (!d.found || d.value.jahr != jahr)
        return Result::failure(art.block.datenFehler);
    // Only an insurance of the individual kind asks for an amount per person; every other
    // definition gives all persons the same Beitrag, determined once before anything is written.
    const bool individuell = art.mitBetrag && d.value.beitragsart == Beitragsart::Individuell;
    Beitrag einheitlich;
    if (!individuell)
        ZELO_TRY(beitragBestimmen(db, art, d.value, staffelNr, {}, &einheitlich));

    // The persons in name order, and the assignments of this definition they
    // already have, so that a second run edits them instead of adding rows.
    QVariantList binds;
    const QString where = mitgliederFilter(klassen, binds);
    std::vector<Massenperson> personen;
    {
        QSqlQuery q = db.prepare(QStringLiteral("SELECT PNr, Name, Vorname FROM PERSON WHERE ") + where);
        q.setForwardOnly(true);
        for (const QVariant &b : binds)
            q.addBindValue(b);
        if (!q.exec())
            return fehler(lesefehler(q));
        std::vector<master::Personzeile> zeilen;
        while (q.next())
            zeilen.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
        master::Personenliste liste;
        liste.setzen(std::move(zeilen));
        personen.reserve(liste.zeilen().size());
        for (const master::Personzeile &p : liste.zeilen())
            personen.push_back({p.pnr, p.name, p.vorname});
    }
    // Covers every assignment row of this definition. value() gives 0 for a person without one,
    // which makes schreiben insert a row.
    QHash<qint64, qint64> vorhanden; // MNr -> ZNr
    {
        QSqlQuery q = db.prepare(
            QStringLiteral("SELECT MNr, ZNr FROM %1 WHERE %2 = ?").arg(art.block.zuordnung, art.block.schluessel));
        q.setForwardOnly(true);
        q.addBindValue(nr);
        if (!q.exec())
            return fehler(lesefehler(q));
        while (q.next())
            vorhanden.insert(q.value(0).toLongLong(), q.value(1).toLongLong());
    }

    const int n = int(personen.size());
    const int portion = portionVon(n);
    progress.startBar(n);
    Schreiber schreiber(db, art);
    TransactionGuard guard(db);
    int inPortion = 0;
    int zugeordnet = 0;
    int bestaetigt = 0;
    for (const Massenperson &p : personen) {
        Beitrag b = einheitlich;
        if (individuell) {
            // Without a callback the loop ends at the first person. Ending early still commits
            // what was written before.
            const Individualantwort antwort = frage ? frage(p, &b.betrag) : Individualantwort::Abbrechen;
            if (antwort == Individualantwort::Abbrechen)
                break;
            // A skipped person and an amount of 0 or less leave no row, but the bar still moves.
            if (antwort == Individualantwort::Auslassen || b.betrag.stored() <= 0) {
                progress.row();
                continue;
            }
        }
        const Result r = schreiber.schreiben(vorhanden.value(p.pnr), p.pnr, d.value, b);
        if (!r) {
            // After a failed write the guard is rolled back, and anzahl is bestaetigt, the count
            // reached at the last committed portion.
            guard.rollback();
            progress.finishBar();
            *anzahl = bestaetigt;
            return fehler(r);
        }
        ++zugeordnet;
        progress.row();
        // With 45 persons a portion is 4, so rows are committed after every fourth one written;
        // bestaetigt follows each committed portion.
        if (++inPortion == portion) {
            inPortion = 0;
            const Result c = guard.commitPortion();
            if (!c) {
                progress.finishBar();
                *anzahl = bestaetigt;
                return fehler(c);
            }
            bestaetigt = zugeordnet;
        }
    }
    // The last, partial portion is committed here.
    const Result c = guard.commit();
    progress.finishBar();
    if (!c) {
        *anzahl = bestaetigt;
        return fehler(c);
    }
    *anzahl = zugeordnet;
    return Result::success();
}

Result Zuordnung_aufheben(Database &db, frame::Progress &progress, const Zuordnungsart &art, qint64 nr, int *anzahl)
{
    *anzahl = 0;
    // Every assignment row of the definition is deleted, whatever year it carries, one statement
    // per ZNr; anzahl counts the deletes run.
    std::vector<qint64> zeilen;
    Result r = schluesselLesen(
        db,
        QStringLiteral("SELECT ZNr FROM %1 WHERE %2 = ? ORDER BY ZNr").arg(art.block.zuordnung, art.block.schluessel),
        {nr}, zeilen);
    if (r) {
        QSqlQuery loeschen = db.prepare(QStringLiteral("DELETE FROM %1 WHERE ZNr = ?").arg(art.block.zuordnung));
        r = portionenweise(db, progress, zeilen, loeschen, {}, anzahl);
    }
    if (!r)
        return Result::failure(art.aufhebenFehler + QLatin1Char('\n') + r.message);
    return Result::success();
}

Result Gesamt_zuordnen(Database &db, frame::Progress &progress, const Zuordnungsart &art, int jahr)
{
    // Insurances take part only with kind "1", the uniform rate, while all levies take part. Each
    // one goes to every member with no tier and no callback. The first failing definition stops
    // the run, and what earlier definitions wrote is kept.
    const Read<std::vector<qint64>> liste =
        definitionenDesJahres(db, art, jahr, art.mitBetrag ? QStringLiteral(" AND Beitragsart = '1'") : QString());
    if (!liste.ok())
        return Result::failure(art.zuordnenFehler + QLatin1Char('\n') + liste.result.message);
    for (qint64 nr : liste.value) {
        int n = 0;
        ZELO_TRY(Mitgliedern_zuordnen(db, progress, art, jahr, nr, {}, 0, {}, &n));
    }
    return Result::success();
}

Result Gesamt_aufheben(Database &db, frame::Progress &progress, const Zuordnungsart &art, int jahr)
{
    // Removes the assignments of every definition of the year, one definition after another; the
    // first failure stops the run.
    const Read<std::vector<qint64>> liste = definitionenDesJahres(db, art, jahr);
    if (!liste.ok())
        return Result::failure(art.aufhebenFehler + QLatin1Char('\n') + liste.result.message);
    for (qint64 nr : liste.value) {
        int n = 0;
        ZELO_TRY(Zuordnung_aufheben(db, progress, art, nr, &n));
    }
    return Result::success();
}

// Sets the amounts of existing assignments to the current rates. A uniform insurance with any
// assignment gets its Beitrag with tier 0; a tiered one gets each tier's amount for the
// assignments of that tier. Other kinds are left alone. A failed read ends the run.
Result Beitraege_aktualisieren(Database &db, frame::Progress &progress, int jahr)
{
    const auto fehler = [](const Result &r) {
        return Result::failure(BeitraegeAktualisierenFehler + QLatin1Char('\n') + r.message);
    };
    const Read<std::vector<Versicherung>> liste = Versicherungen_lesen(db, jahr);
    if (!liste.ok())
        return fehler(liste.result);
    for (const Versicherung &v : liste.value) {
        const qint64 vnr = v.eintrag.nr;
        int n = 0;
        if (v.beitragsart == Beitragsart::Einheitlich) {
            const Read<qint64> zahl =
                db.readCount(QStringLiteral("MITGLIED_VERSICHERUNG"), QStringLiteral("VNr = ?"), {vnr});
            if (!zahl.ok())
                return fehler(zahl.result);
            // A failed insurance keeps its old amounts; the others go on.
            if (zahl.value > 0)
                BeitraegeNeu(db, progress, vnr, 0, v.beitrag, &n);
        } else if (v.beitragsart == Beitragsart::Gestaffelt) {
            const Read<std::vector<Staffel>> staffeln = Staffeln_lesen(db, vnr);
            if (!staffeln.ok())
                return fehler(staffeln.result);
            for (const Staffel &s : staffeln.value) {
                const Read<qint64> zahl =
                    db.readCount(QStringLiteral("MITGLIED_VERSICHERUNG"), QStringLiteral("StaffelNr = ?"), {s.enr});
                if (!zahl.ok())
                    return fehler(zahl.result);
                if (zahl.value > 0)
                    BeitraegeNeu(db, progress, vnr, s.enr, s.betrag, &n);
            }
        }
    }
    return Result::success();
}

// Sets the RNr of each assignment to the Nummer of its definition, so that Zuordnungen_lesen lists
// them in definition order. Only rows whose RNr is NULL or differs are written, so a second run
// touches nothing that is already right.
Result Sortierung_aktualisieren(Database &db, frame::Progress &progress, const Zuordnungsart &art, int jahr)
{
    const auto fehler = [](const Result &r) {
        return Result::failure(SortierungFehler + QLatin1Char('\n') + r.message);
    };
    const QString &k = art.block.schluessel;
    QSqlQuery q = db.prepare(QStringLiteral("SELECT %1, Nummer, Bezeichnung FROM %2 WHERE Jahr = ? ORDER BY Nummer")
                                 .arg(k, art.block.tabelle));
    q.addBindValue(jahr);
    if (!q.exec())
        return fehler(lesefehler(q));
    std::vector<std::tuple<qint64, int, QString>> liste;
    while (q.next())
        liste.emplace_back(q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toString());
    // finish() releases the read before the updates run.
    q.finish();
    QSqlQuery setzen = db.prepare(QStringLiteral("UPDATE %1 SET RNr = ? WHERE ZNr = ?").arg(art.block.zuordnung));
    progress.show(QStringLiteral("Sortierung aktualisieren"), {});
    for (const auto &[nr, nummer, bezeichnung] : liste) {
        progress.setText(bezeichnung);
        std::vector<qint64> zeilen;
        const Result r = schluesselLesen(db,
                                         QStringLiteral("SELECT ZNr FROM %1 WHERE %2 = ? AND (RNr IS NULL OR RNr <> ?) "
                                                        "ORDER BY ZNr")
                                             .arg(art.block.zuordnung, k),
                                         {nr, nummer}, zeilen);
        // A failed read closes the progress display and ends the run.
        if (!r) {
            progress.close();
            return fehler(r);
        }
        int n = 0;
        // A failed definition keeps its old order; the others go on.
        portionenweise(db, progress, zeilen, setzen, {nummer}, &n);
    }
    progress.close();
    return Result::success();
}

} // namespace zelo::billing
