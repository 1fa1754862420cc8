/*
 * Handles the membership of a person: entering and leaving (MITGLIED row plus PERSON.Mitglied and
 * Beitragsschluessel), the joining date, member numbers, special functions (FUNKTIONSTRAEGER) and
 * awards (AUSZEICHNUNGSTRAEGER). MITGLIED.Sonderfunktion and Auszeichnung are flags derived from
 * those two tables; each added or removed function or award ends with
 * Mitgliedskennzeichen_abgleichen in the same transaction. Most writers first check membership
 * through istMitglied and refuse otherwise. Verlassen_pruefen can run before Verlassen to learn
 * whether functions would be deleted, so the caller can ask VerlassenSonderfunktionenFrage.
 */
#include "Mitgliedschaft.h"

#include "Partnerschaft.h"
#include "Personpruefung.h"
#include "store/Rows.h"

#include <QSqlQuery>
#include <algorithm>

namespace zelo::master {

namespace {

// Membership means having a MITGLIED row, not the PERSON.Mitglied flag; a failed count is passed
// on as failure.
Read<bool> istMitglied(Database &db, qint64 pnr)
{
    const Read<qint64> n = db.readCount(QStringLiteral("MITGLIED"), QStringLiteral("MNr = ?"), {pnr});
    if (!n.ok())
        return Read<bool>::failed(n.result);
    return Read<bool>::of(n.value > 0);
}

Result keinMitglied()
{
    return Result::failure(QStringLiteral("Die Person ist kein Mitglied."));
}

} // namespace

Read<std::vector<Beitragsstatus>> Beitragsstatus_lesen(Database &db)
{
    QSqlQuery q = db.prepare(QStringLiteral("SELECT Kennzeichen, Bezeichnung FROM BEITRAGSSTATUS ORDER BY Nummer, "
                                            "Kennzeichen"));
    if (const Result r = db.exec(q); !r)
        return Read<std::vector<Beitragsstatus>>::failed(r);
    std::vector<Beitragsstatus> liste;
    while (q.next())
        liste.push_back({q.value(0).toString(), q.value(1).toString()});
    return Read<std::vector<Beitragsstatus>>::of(std::move(liste));
}

// For a member, or a person entering (eintritt), every code except "b" is offered, "e" only when a
// partnership exists whose partner holds neither "e" nor "b"; a non-member gets only "b" and "-".
// A member whose partner holds "e" is thus not offered "e". Order follows BEITRAGSSTATUS.Nummer.
Read<QStringList> Beitragsschluessel_angeboten(Database &db, qint64 pnr, bool eintritt)
{
    const Read<std::vector<Beitragsstatus>> alle = Beitragsstatus_lesen(db);
    if (!alle.ok())
        return Read<QStringList>::failed(alle.result);
    const Read<bool> mitglied = istMitglied(db, pnr);
    if (!mitglied.ok())
        return Read<QStringList>::failed(mitglied.result);
    const bool alsMitglied = mitglied.value || eintritt;
    bool partnerbeitrag = false;
    if (alsMitglied) {
        const Read<Partnerschaft> p = Partnerschaft_lesen(db, pnr);
        if (!p.ok())
            return Read<QStringList>::failed(p.result);
        partnerbeitrag = p.found && p.value.partnerBeitragsschluessel != QLatin1String("e") &&
                         p.value.partnerBeitragsschluessel != QLatin1String("b");
    }
    QStringList codes;
    for (const Beitragsstatus &s : alle.value) {
        const QString &k = s.kennzeichen;
        const bool angeboten = alsMitglied ? k != QLatin1String("b") && (k != QLatin1String("e") || partnerbeitrag)
                                           : k == QLatin1String("b") || k == QLatin1String("-");
        if (angeboten)
            codes << k;
    }
    return Read<QStringList>::of(codes);
}

// The date is checked, and may be rewritten, before anything is read. Both flags start at 0 in the
// new row and are then set from existing function and award rows.
Result Eintreten(Database &db, qint64 pnr, QString &eintrittsdatum, const QDate &heute,
                 const QString &beitragsschluessel)
{
    ZELO_TRY(Eintrittsdatum_pruefen(eintrittsdatum, heute));
    const Read<bool> mitglied = istMitglied(db, pnr);
    ZELO_TRY(mitglied.result);
    if (mitglied.value)
        return Result::failure(QStringLiteral("Die Person ist bereits Mitglied."));
    if (beitragsschluessel == QLatin1String("b"))
        return Result::failure(QStringLiteral("Ein Mitglied kann nicht Bewerber sein."),
                               QStringLiteral("Beitragsschluessel"));
    store::TransactionGuard t(db);
    ZELO_TRY(store::insertRow(
        db, QStringLiteral("MITGLIED"),
        {{"MNr", pnr}, {"Eintrittsdatum", eintrittsdatum}, {"Auszeichnung", 0}, {"Sonderfunktion", 0}}));
    ZELO_TRY(db.exec(QStringLiteral("UPDATE PERSON SET Mitglied = 1, Beitragsschluessel = ? WHERE PNr = ?"),
                     {beitragsschluessel, pnr}));
    // A person who held awards before leaving gets them back with the flag.
    ZELO_TRY(Mitgliedskennzeichen_abgleichen(db, pnr));
    return t.commit();
}

QString Eintrittsdatum_vorschlagen(const QDate &heute)
{
    return heute.toString(QStringLiteral("dd.MM.yyyy"));
}

// Normally one above the highest number in use; no number yet (NULL reads as 0) gives 1. Once
// 99999 is in use, the lowest unused number from 1 up is searched: with 1, 2, 4 in use, 3 is
// proposed. none() when 1 to 99999 are all taken.
Read<int> Mitgliedsnummer_vorschlagen(Database &db)
{
    constexpr int Hoechste = 99999; // five digits, as the field holds
    const Read<QVariant> bisher = db.read(QStringLiteral("SELECT MAX(Mitgliedsnummer) FROM PERSON"));
    if (!bisher.ok())
        return Read<int>::failed(bisher.result);
    const int hoechste = bisher.value.toInt();
    if (hoechste < Hoechste)
        return Read<int>::of(std::max(hoechste, 0) + 1);
    QSqlQuery q = db.prepare(QStringLiteral("SELECT DISTINCT Mitgliedsnummer FROM PERSON WHERE Mitgliedsnummer > 0 "
                                            "ORDER BY Mitgliedsnummer"));
    if (const Result r = db.exec(q); !r)
        return Read<int>::failed(r);
    int frei = 1;
    // The sorted distinct numbers match frei as long as there is no gap; the first mismatch or the
    // end of the list leaves frei at the lowest free number.
    while (q.next() && q.value(0).toInt() == frei)
        ++frei;
    if (frei > Hoechste)
        return Read<int>::none();
    return Read<int>::of(frei);
}

Read<QString> Eintrittsdatum_lesen(Database &db, qint64 pnr)
{
    const Read<QVariant> v = db.read(QStringLiteral("SELECT Eintrittsdatum FROM MITGLIED WHERE MNr = ?"), {pnr});
    if (!v.ok())
        return Read<QString>::failed(v.result);
    if (!v.found)
        return Read<QString>::none();
    return Read<QString>::of(v.value.toString());
}

// Refused for non-members, so the date update cannot create a MITGLIED row.
Result Eintrittsdatum_speichern(Database &db, qint64 pnr, QString &eintrittsdatum, const QDate &heute)
{
    ZELO_TRY(Eintrittsdatum_pruefen(eintrittsdatum, heute));
    const Read<bool> mitglied = istMitglied(db, pnr);
    ZELO_TRY(mitglied.result);
    if (!mitglied.value)
        return keinMitglied();
    ZELO_TRY(db.exec(QStringLiteral("UPDATE MITGLIED SET Eintrittsdatum = ? WHERE MNr = ?"), {eintrittsdatum, pnr}));
    return Mitgliedskennzeichen_abgleichen(db, pnr);
}

// Refuses in this order: not a member, partner paying the partner contribution (partner code "e"),
// a PAECHTER row of the member. Functions do not refuse; their existence is reported through
// sonderfunktionen when given.
Result Verlassen_pruefen(Database &db, qint64 pnr, bool *sonderfunktionen)
{
    const Read<bool> mitglied = istMitglied(db, pnr);
    ZELO_TRY(mitglied.result);
    if (!mitglied.value)
        return keinMitglied();
    const Read<Partnerschaft> p = Partnerschaft_lesen(db, pnr);
    ZELO_TRY(p.result);
    if (p.found && p.value.partnerBeitragsschluessel == QLatin1String("e"))
        return Result::failure(QStringLiteral("Die Mitgliedschaft kann nicht beendet werden:\n\r"
                                              "Der Partner zahlt den Partnerbeitrag."));
    const Read<qint64> garten = db.readCount(QStringLiteral("PAECHTER"), QStringLiteral("MNr = ?"), {pnr});
    ZELO_TRY(garten.result);
    if (garten.value > 0)
        return Result::failure(
            QStringLiteral("Dem Mitglied ist noch ein Garten zugeordnet.\n\rKein Vereinsaustritt möglich!"));
    const Read<qint64> funktionen = db.readCount(QStringLiteral("FUNKTIONSTRAEGER"), QStringLiteral("PNr = ?"), {pnr});
    ZELO_TRY(funktionen.result);
    if (sonderfunktionen)
        *sonderfunktionen = funktionen.value > 0;
    return Result::success();
}

QString VerlassenSonderfunktionenFrage()
{
    return QStringLiteral("Dem Mitglied sind noch Sonderfunktionen zugeordnet.\n\rSoll es trotzdem gelöscht werden?");
}

// Runs the checks again, so a state changed since the question still refuses. Function rows go
// with the membership, award rows are kept, and the person gets code "-", which
// Beitragsschluessel_angeboten offers to non-members.
Result Verlassen(Database &db, qint64 pnr)
{
    ZELO_TRY(Verlassen_pruefen(db, pnr));
    store::TransactionGuard t(db);
    ZELO_TRY(db.exec(QStringLiteral("DELETE FROM FUNKTIONSTRAEGER WHERE PNr = ?"), {pnr}));
    ZELO_TRY(db.exec(QStringLiteral("DELETE FROM MITGLIED WHERE MNr = ?"), {pnr}));
    ZELO_TRY(db.exec(QStringLiteral("UPDATE PERSON SET Mitglied = 0, Beitragsschluessel = '-' WHERE PNr = ?"), {pnr}));
    return t.commit();
}

// Recomputes both flags from the presence of rows rather than adjusting them, so repeated calls
// give the same result; without a MITGLIED row nothing changes.
Result Mitgliedskennzeichen_abgleichen(Database &db, qint64 pnr)
{
    return db.exec(
        QStringLiteral("UPDATE MITGLIED SET "
                       "Sonderfunktion = EXISTS (SELECT 1 FROM FUNKTIONSTRAEGER F WHERE F.PNr = MITGLIED.MNr), "
                       "Auszeichnung = EXISTS (SELECT 1 FROM AUSZEICHNUNGSTRAEGER A "
                       "WHERE A.PNr = MITGLIED.MNr) WHERE MNr = ?"),
        {pnr});
}

// LEFT JOIN keeps a function whose number has no SONDERFUNKTION row; its Bezeichnung then reads
// empty.
Read<std::vector<Funktion>> Sonderfunktionen_lesen(Database &db, qint64 pnr)
{
    QSqlQuery q = db.prepare(QStringLiteral("SELECT F.ENr, F.Funktion, S.Bezeichnung FROM FUNKTIONSTRAEGER F "
                                            "LEFT JOIN SONDERFUNKTION S ON S.Nr = F.Funktion WHERE F.PNr = ? "
                                            "ORDER BY S.Bezeichnung, F.ENr"));
    q.addBindValue(pnr);
    if (const Result r = db.exec(q); !r)
        return Read<std::vector<Funktion>>::failed(r);
    std::vector<Funktion> liste;
    while (q.next())
        liste.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString()});
    return Read<std::vector<Funktion>>::of(std::move(liste));
}

// ENr is 0 because no FUNKTIONSTRAEGER row exists yet for these functions.
Read<std::vector<Funktion>> Sonderfunktionen_frei(Database &db, qint64 pnr)
{
    QSqlQuery q = db.prepare(QStringLiteral("SELECT Nr, Bezeichnung FROM SONDERFUNKTION S WHERE NOT EXISTS "
                                            "(SELECT 1 FROM FUNKTIONSTRAEGER F WHERE F.PNr = ? AND F.Funktion = S.Nr) "
                                            "ORDER BY Bezeichnung, Nr"));
    q.addBindValue(pnr);
    if (const Result r = db.exec(q); !r)
        return Read<std::vector<Funktion>>::failed(r);
    std::vector<Funktion> liste;
    while (q.next())
        liste.push_back({0, q.value(0).toLongLong(), q.value(1).toString()});
    return Read<std::vector<Funktion>>::of(std::move(liste));
}

// Refuses non-members and a function already held; the new row gets RNr 0 and the flag is set in
// the same transaction.
Result Sonderfunktion_zuordnen(Database &db, qint64 pnr, qint64 funktion)
{
    const Read<bool> mitglied = istMitglied(db, pnr);
    ZELO_TRY(mitglied.result);
    if (!mitglied.value)
        return keinMitglied();
    const Read<qint64> schon =
        db.readCount(QStringLiteral("FUNKTIONSTRAEGER"), QStringLiteral("PNr = ? AND Funktion = ?"), {pnr, funktion});
    ZELO_TRY(schon.result);
    if (schon.value > 0)
        return Result::failure(QStringLiteral("Das Mitglied hat diese Sonderfunktion bereits."));
    store::TransactionGuard t(db);
    ZELO_TRY(
        store::insertRow(db, QStringLiteral("FUNKTIONSTRAEGER"), {{"PNr", pnr}, {"Funktion", funktion}, {"RNr", 0}}));
    ZELO_TRY(Mitgliedskennzeichen_abgleichen(db, pnr));
    return t.commit();
}

QString SonderfunktionAufhebenFrage()
{
    return QStringLiteral("Wollen Sie den Eintrag wirklich löschen?");
}

// An ENr already gone counts as done. The PNr is read before the delete because the flag sync
// needs it afterwards.
Result Sonderfunktion_aufheben(Database &db, qint64 enr)
{
    const Read<QVariant> pnr = db.read(QStringLiteral("SELECT PNr FROM FUNKTIONSTRAEGER WHERE ENr = ?"), {enr});
    ZELO_TRY(pnr.result);
    if (!pnr.found)
        return Result::success();
    store::TransactionGuard t(db);
    ZELO_TRY(db.exec(QStringLiteral("DELETE FROM FUNKTIONSTRAEGER WHERE ENr = ?"), {enr}));
    ZELO_TRY(Mitgliedskennzeichen_abgleichen(db, pnr.value.toLongLong()));
    return t.commit();
}

Read<std::vector<Auszeichnung>> Auszeichnungen_lesen(Database &db)
{
    QSqlQuery q = db.prepare(QStringLiteral("SELECT Nr, Bezeichnung FROM AUSZEICHNUNG ORDER BY Nr"));
    if (const Result r = db.exec(q); !r)
        return Read<std::vector<Auszeichnung>>::failed(r);
    std::vector<Auszeichnung> liste;
    while (q.next())
        liste.push_back({q.value(0).toLongLong(), q.value(1).toString()});
    return Read<std::vector<Auszeichnung>>::of(std::move(liste));
}

Read<qint64> Auszeichnung_lesen(Database &db, qint64 pnr)
{
    // The screen shows one award per person: the first one given.
    const Read<QVariant> v =
        db.read(QStringLiteral("SELECT Auszeichnung FROM AUSZEICHNUNGSTRAEGER WHERE PNr = ? ORDER BY ENr"), {pnr});
    if (!v.ok())
        return Read<qint64>::failed(v.result);
    if (!v.found)
        return Read<qint64>::none();
    return Read<qint64>::of(v.value.toLongLong());
}

// The lowest-ENr row, the one Auszeichnung_lesen shows, is changed when there is one; otherwise a
// row is inserted. Unknown award numbers are refused naming the field.
Result Auszeichnung_setzen(Database &db, qint64 pnr, qint64 auszeichnung)
{
    const Read<bool> mitglied = istMitglied(db, pnr);
    ZELO_TRY(mitglied.result);
    if (!mitglied.value)
        return keinMitglied();
    const Read<qint64> bekannt = db.readCount(QStringLiteral("AUSZEICHNUNG"), QStringLiteral("Nr = ?"), {auszeichnung});
    ZELO_TRY(bekannt.result);
    if (bekannt.value == 0)
        return Result::failure(QStringLiteral("Diese Auszeichnung gibt es nicht."), QStringLiteral("Auszeichnung"));
    const Read<QVariant> aktuell =
        db.read(QStringLiteral("SELECT ENr FROM AUSZEICHNUNGSTRAEGER WHERE PNr = ? ORDER BY ENr"), {pnr});
    ZELO_TRY(aktuell.result);
    store::TransactionGuard t(db);
    if (aktuell.found)
        ZELO_TRY(db.exec(QStringLiteral("UPDATE AUSZEICHNUNGSTRAEGER SET Auszeichnung = ? WHERE ENr = ?"),
                         {auszeichnung, aktuell.value}));
    else
        ZELO_TRY(store::insertRow(db, QStringLiteral("AUSZEICHNUNGSTRAEGER"),
                                  {{"PNr", pnr}, {"Auszeichnung", auszeichnung}}));
    ZELO_TRY(Mitgliedskennzeichen_abgleichen(db, pnr));
    return t.commit();
}

// Deletes only the lowest-ENr row; any further rows of the person remain and keep the flag set.
Result Auszeichnung_loeschen(Database &db, qint64 pnr)
{
    const Read<QVariant> aktuell =
        db.read(QStringLiteral("SELECT ENr FROM AUSZEICHNUNGSTRAEGER WHERE PNr = ? ORDER BY ENr"), {pnr});
    ZELO_TRY(aktuell.result);
    if (!aktuell.found)
        return Result::failure(QStringLiteral("Dem Mitglied ist keine Auszeichnung zugeordnet."),
                               QStringLiteral("Auszeichnung"));
    store::TransactionGuard t(db);
    ZELO_TRY(db.exec(QStringLiteral("DELETE FROM AUSZEICHNUNGSTRAEGER WHERE ENr = ?"), {aktuell.value}));
    ZELO_TRY(Mitgliedskennzeichen_abgleichen(db, pnr));
    return t.commit();
}

} // namespace zelo::master
