/*
 * Assigns a person (PAECHTER.MNr) to a garden, moves or removes that assignment, and lists the
 * gardens still open to the person. Garten_zuordnen turns the typed input into a key.
 * Garten_zuordnen_schluessel checks membership, existence and other tenants before it opens a
 * transaction for the write. Each write refreshes GARTEN.Paechter from the PAECHTER rows through
 * flaggen, and Paechterkennzeichen_abgleichen brings the flag back in step across all gardens.
 */
#include "Gartenzuordnung.h"

#include "Gartennummer.h"
#include "store/Rows.h"

#include <QSqlQuery>

namespace zelo::master {

namespace {

// The Paechter flag of the given gardens follows the PAECHTER rows.
Result flaggen(Database &db, const QString &a, const QString &b = {})
{
    // IN (?, ?) always receives two binds; with only one garden, both carry a. For example, moving
    // from 000000012 to 000000013 reflags both: the old garden gets 0 unless another row remains,
    // and the new one gets 1.
    return db.exec(QStringLiteral("UPDATE GARTEN SET Paechter = EXISTS (SELECT 1 FROM PAECHTER P "
                                  "WHERE P.GNr = GARTEN.GNr) WHERE GNr IN (?, ?)"),
                   {a, b.isEmpty() ? a : b});
}

Read<QString> gartenschluesselDerPerson(Database &db, qint64 pnr)
{
    // ORDER BY GNr picks the lowest key when the person has several rows, the same row that
    // Garten_der_Person shows.
    const Read<QVariant> v = db.read(QStringLiteral("SELECT GNr FROM PAECHTER WHERE MNr = ? ORDER BY GNr"), {pnr});
    if (!v.ok())
        return Read<QString>::failed(v.result);
    if (!v.found)
        return Read<QString>::none();
    return Read<QString>::of(v.value.toString());
}

} // namespace

QString KeineGaertenMeldung()
{
    return QStringLiteral("Es sind noch keine Gärten eingerichtet!");
}

QString GartenzuordnungLoeschenFrage()
{
    return QStringLiteral("Soll die Gartenzuordnung wirklich gelöscht werden?");
}

Read<Gartendaten> Garten_der_Person(Database &db, qint64 pnr)
{
    // The person joined through KOLONIE.MNr is the colony's person, read into the obmann fields.
    // The inner join to GARTEN gives none when the PAECHTER row names a missing garden.
    QSqlQuery q = db.prepare(QStringLiteral(
        "SELECT G.GNr, G.GBez, G.Kolonie, K.Text, O.Name, O.Vorname, G.Flaeche, G.Wohnflaeche, G.Grundflaeche, "
        "G.Text FROM PAECHTER T JOIN GARTEN G ON G.GNr = T.GNr LEFT JOIN KOLONIE K ON K.KolonieNr = G.Kolonie "
        "LEFT JOIN PERSON O ON O.PNr = K.MNr WHERE T.MNr = ? ORDER BY T.GNr"));
    q.addBindValue(pnr);
    if (const Result r = db.exec(q); !r)
        return Read<Gartendaten>::failed(r);
    if (!q.next())
        return Read<Gartendaten>::none();
    Gartendaten g;
    g.gnr = q.value(0).toString();
    g.gbez = q.value(1).toString();
    g.kolonie = q.value(2).toInt();
    g.kolonieText = q.value(3).toString();
    g.obmannName = q.value(4).toString();
    g.obmannVorname = q.value(5).toString();
    g.flaeche = q.value(6).toDouble();
    g.wohnflaeche = q.value(7).toDouble();
    g.grundflaeche = q.value(8).toDouble();
    g.text = q.value(9).toString();
    return Read<Gartendaten>::of(g);
}

Read<bool> Gaerten_vorhanden(Database &db)
{
    const Read<QVariant> v = db.read(QStringLiteral("SELECT 1 FROM GARTEN LIMIT 1"));
    if (!v.ok())
        return Read<bool>::failed(v.result);
    return Read<bool>::of(v.found);
}

Result Garten_zuordnung_erlaubt(Database &db, qint64 pnr)
{
    // A person without a MITGLIED row, or with a blank Eintrittsdatum, is refused for field GNr.
    const Read<QVariant> datum = db.read(QStringLiteral("SELECT Eintrittsdatum FROM MITGLIED WHERE MNr = ?"), {pnr});
    ZELO_TRY(datum.result);
    if (!datum.found || datum.value.toString().trimmed().isEmpty())
        return Result::failure(
            QStringLiteral("Keine Änderungen möglich!\n\rKein Mitglied oder Jahresrechnung bereits erstellt."),
            QStringLiteral("GNr"));
    return Result::success();
}

Result Garten_zuordnen(Database &db, qint64 pnr, const QString &eingabe)
{
    // On the member screen, blank input means removing the assignment rather than an error.
    const Gartenschluessel s = GNr_normieren(eingabe, GNrVariante::Mitglied);
    if (s.leer())
        return Gartenzuordnung_entfernen(db, pnr);
    return Garten_zuordnen_schluessel(db, pnr, s.gnr);
}

Result Garten_zuordnen_schluessel(Database &db, qint64 pnr, const QString &gnr)
{
    ZELO_TRY(Garten_zuordnung_erlaubt(db, pnr));
    const Read<QString> bisher = gartenschluesselDerPerson(db, pnr);
    ZELO_TRY(bisher.result);
    // Choosing the same garden again succeeds without any write.
    if (bisher.found && bisher.value == gnr)
        return Result::success();
    const Read<bool> vorhanden = Gaerten_vorhanden(db);
    ZELO_TRY(vorhanden.result);
    // With no gardens at all, the user gets that message instead of "number does not exist".
    if (!vorhanden.value)
        return Result::failure(KeineGaertenMeldung(), QStringLiteral("GNr"));
    const Read<qint64> garten = db.readCount(QStringLiteral("GARTEN"), QStringLiteral("GNr = ?"), {gnr});
    ZELO_TRY(garten.result);
    if (garten.value == 0)
        return Result::failure(QStringLiteral("Gartennummer existiert nicht!"), QStringLiteral("GNr"));
    // Any row for this garden held by another person refuses; the LEFT JOIN lets the refusal
    // through even when that person's row is missing, with an empty name.
    const Read<QVariant> anderer =
        db.read(QStringLiteral("SELECT P.Name FROM PAECHTER T LEFT JOIN PERSON P ON P.PNr = T.MNr WHERE T.GNr = ? "
                               "AND T.MNr <> ?"),
                {gnr, pnr});
    ZELO_TRY(anderer.result);
    if (anderer.found)
        return Result::failure(QStringLiteral("Garten bereits an Paechter ") + anderer.value.toString() +
                                   QStringLiteral(" vergeben!"),
                               QStringLiteral("GNr"));
    store::TransactionGuard t(db);
    // An existing assignment is moved by rewriting the person's PAECHTER rows; otherwise one row
    // is inserted.
    if (bisher.found)
        ZELO_TRY(db.exec(QStringLiteral("UPDATE PAECHTER SET GNr = ? WHERE MNr = ?"), {gnr, pnr}));
    else
        ZELO_TRY(store::insertRow(db, QStringLiteral("PAECHTER"), {{"MNr", pnr}, {"GNr", gnr}}));
    // The new garden is reflagged, and so is the previous one when the person had one.
    ZELO_TRY(flaggen(db, gnr, bisher.value));
    return t.commit();
}

Result Gartenzuordnung_entfernen(Database &db, qint64 pnr)
{
    const Read<QString> bisher = gartenschluesselDerPerson(db, pnr);
    ZELO_TRY(bisher.result);
    if (!bisher.found)
        return Result::success();
    store::TransactionGuard t(db);
    // All rows of the person are deleted, but only the garden read first is reflagged.
    ZELO_TRY(db.exec(QStringLiteral("DELETE FROM PAECHTER WHERE MNr = ?"), {pnr}));
    ZELO_TRY(flaggen(db, bisher.value));
    return t.commit();
}

Read<std::vector<FreierGarten>> Freie_Gaerten(Database &db, qint64 pnr)
{
    using Liste = std::vector<FreierGarten>;
    const Read<bool> vorhanden = Gaerten_vorhanden(db);
    if (!vorhanden.ok())
        return Read<Liste>::failed(vorhanden.result);
    if (!vorhanden.value)
        return Read<Liste>::failed(Result::failure(KeineGaertenMeldung(), QStringLiteral("GNr")));
    // A garden counts as free when no other person leases it, so the person's own garden stays in
    // the list.
    QSqlQuery q = db.prepare(QStringLiteral("SELECT GNr, GBez, Kolonie FROM GARTEN G WHERE NOT EXISTS "
                                            "(SELECT 1 FROM PAECHTER T WHERE T.GNr = G.GNr AND T.MNr <> ?) "
                                            "ORDER BY GNr"));
    q.addBindValue(pnr);
    if (const Result r = db.exec(q); !r)
        return Read<Liste>::failed(r);
    Liste liste;
    while (q.next())
        liste.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toInt()});
    // An empty list comes back as a failure with a message, not as an empty success.
    if (liste.empty())
        return Read<Liste>::failed(
            Result::failure(QStringLiteral("Es ist kein Garten mehr frei!"), QStringLiteral("GNr")));
    return Read<Liste>::of(std::move(liste));
}

Result Paechterkennzeichen_abgleichen(Database &db)
{
    // Only gardens whose flag differs from the PAECHTER rows, or is NULL, are written.
    return db.exec(
        QStringLiteral("UPDATE GARTEN SET Paechter = EXISTS (SELECT 1 FROM PAECHTER P WHERE P.GNr = GARTEN.GNr) "
                       "WHERE Paechter <> EXISTS (SELECT 1 FROM PAECHTER P WHERE P.GNr = GARTEN.GNr) "
                       "OR Paechter IS NULL"));
}

} // namespace zelo::master
