/*
 * Reads and changes the children of a person. KIND holds one row per child, BEZIEHUNG links a
 * person (PNr) to a child with a relationship text, and PERSON.Kinder mirrors whether the person
 * has any link. Each change that adds or removes a link runs in a transaction and recomputes that
 * flag through kinderKennzeichen. Child rows are created only together with a first link
 * (Kind_neu) and deleted only when their last link goes (Kind_aufheben), which Kind_aufheben_frage
 * checks in advance to word its question.
 */
#include "Kinder.h"

#include "Personpruefung.h"
#include "store/Rows.h"
#include "store/Schema.h"

#include <QSqlQuery>

namespace zelo::master {

namespace {

// The trailing space lets a WHERE clause be appended directly; the column order is what
// beziehung() reads by index, so both must change together.
const char *const BeziehungSpalten =
    "SELECT B.ENr, B.PNr, B.Bezeichnung, K.KindNr, K.Name, K.Vorname, K.GebDat, K.Geschlecht, K.Text "
    "FROM BEZIEHUNG B JOIN KIND K ON K.KindNr = B.KindNr ";

// Positions 0 to 2 are the link; 3 to 8 fill Kinddaten in its member order.
Kindbeziehung beziehung(const QSqlQuery &q)
{
    Kindbeziehung b;
    b.enr = q.value(0).toLongLong();
    b.pnr = q.value(1).toLongLong();
    b.bezeichnung = q.value(2).toString();
    b.kind = {q.value(3).toLongLong(), q.value(4).toString(), q.value(5).toString(),
              q.value(6).toString(),   q.value(7).toString(), q.value(8).toString()};
    return b;
}

// Checks name, first name and birth date in that order and stops at the first failure. Any gender
// other than exactly "m" (empty, "M", "x") becomes "w", so rows written through this check hold
// only these two values.
Result kindPruefen(Kinddaten &kind, const QDate &heute)
{
    ZELO_TRY(Name_pruefen(kind.name));
    ZELO_TRY(Vorname_pruefen(kind.vorname));
    ZELO_TRY(Geburtsdatum_pruefen(kind.gebDat, heute));
    if (kind.geschlecht != QLatin1String("m"))
        kind.geschlecht = QStringLiteral("w");
    return Result::success();
}

QString kindText(const char *feld, const QString &text)
{
    return store::fitToField(QStringLiteral("KIND"), QLatin1String(feld), text);
}

QString beziehungText(const QString &text)
{
    return store::fitToField(QStringLiteral("BEZIEHUNG"), QStringLiteral("Bezeichnung"), text);
}

// Sets the flag from whether any link of the person remains rather than toggling it, so it is
// right after adding, after removing and after repeated calls.
Result kinderKennzeichen(Database &db, qint64 pnr)
{
    return db.exec(QStringLiteral("UPDATE PERSON SET Kinder = EXISTS (SELECT 1 FROM BEZIEHUNG B "
                                  "WHERE B.PNr = PERSON.PNr) WHERE PNr = ?"),
                   {pnr});
}

} // namespace

// KindNr ends the ordering so children with the same name keep a fixed order between reads.
Read<std::vector<Kindbeziehung>> Kinder_lesen(Database &db, qint64 pnr)
{
    QSqlQuery q = db.prepare(QLatin1String(BeziehungSpalten) +
                             QStringLiteral("WHERE B.PNr = ? ORDER BY K.Name, K.Vorname, K.KindNr"));
    q.addBindValue(pnr);
    if (const Result r = db.exec(q); !r)
        return Read<std::vector<Kindbeziehung>>::failed(r);
    std::vector<Kindbeziehung> liste;
    while (q.next())
        liste.push_back(beziehung(q));
    return Read<std::vector<Kindbeziehung>>::of(std::move(liste));
}

Read<Kindbeziehung> Kindbeziehung_lesen(Database &db, qint64 enr)
{
    QSqlQuery q = db.prepare(QLatin1String(BeziehungSpalten) + QStringLiteral("WHERE B.ENr = ?"));
    q.addBindValue(enr);
    if (const Result r = db.exec(q); !r)
        return Read<Kindbeziehung>::failed(r);
    if (!q.next())
        return Read<Kindbeziehung>::none();
    return Read<Kindbeziehung>::of(beziehung(q));
}

// Children linked only to other persons are included. nachVorname sorts by first name first;
// KindNr again breaks ties.
Read<std::vector<Kinddaten>> Kinder_zur_Auswahl(Database &db, qint64 pnr, bool nachVorname)
{
    QSqlQuery q =
        db.prepare(QStringLiteral("SELECT KindNr, Name, Vorname, GebDat, Geschlecht, Text FROM KIND K "
                                  "WHERE NOT EXISTS (SELECT 1 FROM BEZIEHUNG B WHERE B.KindNr = K.KindNr "
                                  "AND B.PNr = ?) ORDER BY ") +
                   (nachVorname ? QStringLiteral("Vorname, Name, KindNr") : QStringLiteral("Name, Vorname, KindNr")));
    q.addBindValue(pnr);
    if (const Result r = db.exec(q); !r)
        return Read<std::vector<Kinddaten>>::failed(r);
    std::vector<Kinddaten> liste;
    while (q.next())
        liste.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                         q.value(4).toString(), q.value(5).toString()});
    return Read<std::vector<Kinddaten>>::of(std::move(liste));
}

// Refuses a second link between the same person and child, and a child deleted meanwhile; both
// checks run before the transaction. *enr is written only after the commit succeeded, so a failed
// call leaves it untouched.
Result Kind_zuordnen(Database &db, qint64 pnr, qint64 kindNr, const QString &bezeichnung, qint64 *enr)
{
    const Read<qint64> schon =
        db.readCount(QStringLiteral("BEZIEHUNG"), QStringLiteral("PNr = ? AND KindNr = ?"), {pnr, kindNr});
    ZELO_TRY(schon.result);
    if (schon.value > 0)
        return Result::failure(QStringLiteral("Das Kind ist der Person bereits zugeordnet."));
    const Read<qint64> kind = db.readCount(QStringLiteral("KIND"), QStringLiteral("KindNr = ?"), {kindNr});
    ZELO_TRY(kind.result);
    if (kind.value == 0)
        return Result::failure(QStringLiteral("Das gewählte Kind gibt es nicht mehr."));
    store::TransactionGuard t(db);
    qint64 neu = 0;
    ZELO_TRY(store::insertRow(db, QStringLiteral("BEZIEHUNG"),
                              {{"PNr", pnr}, {"KindNr", kindNr}, {"Bezeichnung", beziehungText(bezeichnung)}}, &neu));
    ZELO_TRY(kinderKennzeichen(db, pnr));
    ZELO_TRY(t.commit());
    if (enr)
        *enr = neu;
    return Result::success();
}

// kind.kindNr is set as soon as the KIND row (RNr 0) is inserted, before the link is made; a new
// child has no links, so the duplicate check in Kind_zuordnen passes.
Result Kind_neu(Database &db, qint64 pnr, Kinddaten &kind, const QString &bezeichnung, const QDate &heute, qint64 *enr)
{
    ZELO_TRY(kindPruefen(kind, heute));
    store::TransactionGuard t(db);
    qint64 kindNr = 0;
    ZELO_TRY(store::insertRow(db, QStringLiteral("KIND"),
                              {{"Name", kindText("Name", kind.name)},
                               {"Vorname", kindText("Vorname", kind.vorname)},
                               {"GebDat", kind.gebDat},
                               {"Geschlecht", kind.geschlecht},
                               {"Text", kindText("Text", kind.text)},
                               {"RNr", 0}},
                              &kindNr));
    kind.kindNr = kindNr;
    ZELO_TRY(Kind_zuordnen(db, pnr, kindNr, bezeichnung, enr));
    return t.commit();
}

// The KIND row is shared, so changed child data show for every person linked to it, while the
// relationship text changes only on this link. The KindNr comes from the stored link, not from
// kind.kindNr, which is overwritten with it.
Result Kind_aendern(Database &db, qint64 enr, Kinddaten &kind, const QString &bezeichnung, const QDate &heute)
{
    ZELO_TRY(kindPruefen(kind, heute));
    const Read<Kindbeziehung> b = Kindbeziehung_lesen(db, enr);
    ZELO_TRY(b.result);
    if (!b.found)
        return Result::failure(QStringLiteral("Die Zuordnung des Kindes gibt es nicht mehr."));
    store::TransactionGuard t(db);
    ZELO_TRY(db.exec(QStringLiteral("UPDATE KIND SET Name = ?, Vorname = ?, GebDat = ?, Geschlecht = ?, Text = ? "
                                    "WHERE KindNr = ?"),
                     {kindText("Name", kind.name), kindText("Vorname", kind.vorname), kind.gebDat, kind.geschlecht,
                      kindText("Text", kind.text), b.value.kind.kindNr}));
    ZELO_TRY(db.exec(QStringLiteral("UPDATE BEZIEHUNG SET Bezeichnung = ? WHERE ENr = ?"),
                     {beziehungText(bezeichnung), enr}));
    kind.kindNr = b.value.kind.kindNr;
    return t.commit();
}

// A missing link fails with a message here, while Kind_aufheben treats it as done. A child linked
// to persons 5 and 8, asked from 5's link, counts one other link and gets the plain question; with
// none, the child row would go too.
Read<QString> Kind_aufheben_frage(Database &db, qint64 enr)
{
    const Read<Kindbeziehung> b = Kindbeziehung_lesen(db, enr);
    if (!b.ok() || !b.found)
        return Read<QString>::failed(
            b.ok() ? Result::failure(QStringLiteral("Die Zuordnung des Kindes gibt es nicht mehr.")) : b.result);
    const Read<qint64> andere = db.readCount(QStringLiteral("BEZIEHUNG"), QStringLiteral("KindNr = ? AND PNr <> ?"),
                                             {b.value.kind.kindNr, b.value.pnr});
    if (!andere.ok())
        return Read<QString>::failed(andere.result);
    return Read<QString>::of(andere.value == 0
                                 ? QStringLiteral("Achtung: Wollen Sie die Daten des Kindes wirklich löschen?")
                                 : QStringLiteral("Wollen Sie die Zuordnung wirklich löschen?"));
}

// The link is deleted first so the following DELETE finds no remaining link and removes the child;
// a child still linked to someone else is kept.
Result Kind_aufheben(Database &db, qint64 enr)
{
    const Read<Kindbeziehung> b = Kindbeziehung_lesen(db, enr);
    ZELO_TRY(b.result);
    if (!b.found)
        return Result::success();
    store::TransactionGuard t(db);
    ZELO_TRY(db.exec(QStringLiteral("DELETE FROM BEZIEHUNG WHERE ENr = ?"), {enr}));
    ZELO_TRY(db.exec(QStringLiteral("DELETE FROM KIND WHERE KindNr = ? AND NOT EXISTS "
                                    "(SELECT 1 FROM BEZIEHUNG B WHERE B.KindNr = KIND.KindNr)"),
                     {b.value.kind.kindNr}));
    ZELO_TRY(kinderKennzeichen(db, b.value.pnr));
    return t.commit();
}

// Leaving out ohnePnr lists only the other persons; PNr breaks ties between equal names.
Read<std::vector<WeitereBeziehung>> Weitere_Beziehungen(Database &db, qint64 kindNr, qint64 ohnePnr)
{
    QSqlQuery q = db.prepare(QStringLiteral("SELECT P.PNr, P.Name, P.Vorname, B.Bezeichnung FROM BEZIEHUNG B "
                                            "JOIN PERSON P ON P.PNr = B.PNr WHERE B.KindNr = ? AND B.PNr <> ? "
                                            "ORDER BY P.Name, P.Vorname, P.PNr"));
    q.addBindValue(kindNr);
    q.addBindValue(ohnePnr);
    if (const Result r = db.exec(q); !r)
        return Read<std::vector<WeitereBeziehung>>::failed(r);
    std::vector<WeitereBeziehung> liste;
    while (q.next())
        liste.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return Read<std::vector<WeitereBeziehung>>::of(std::move(liste));
}

} // namespace zelo::master
