/*
 * Reads, checks and writes the association's VEREIN record. Verein_lesen fills Vereinsdaten from
 * the first row returned. Verein_speichern runs Verein_pruefen on its own copy, so the stored
 * forms of IBAN, BIC and creditor identifier are what gets written. It then updates the fields
 * inside a transaction, first inserting a row when the table is empty.
 */
#include "Verein.h"

#include "Bankdaten.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace zelo::master {

using store::Database;
using store::TransactionGuard;

Read<Vereinsdaten> Verein_lesen(Database &db)
{
    QSqlQuery q =
        db.prepare(QStringLiteral("SELECT Name, Kurzname, Strasse, PLZ, Ort, Bankname, BLZ, Kontonr, Absender, "
                                  "Jahresrechnungskopf, IBAN, BIC, GlaeubigerID FROM VEREIN LIMIT 1"));
    // A failed query yields a failed Read. An empty table is no error and yields the default
    // record, with jahresrechnungskopf false.
    const Result r = db.exec(q);
    if (!r)
        return Read<Vereinsdaten>::failed(r);
    Vereinsdaten v;
    if (!q.next())
        return Read<Vereinsdaten>::of(v);
    v.name = q.value(0).toString();
    v.kurzname = q.value(1).toString();
    v.strasse = q.value(2).toString();
    v.plz = q.value(3).toString();
    v.ort = q.value(4).toString();
    v.bankname = q.value(5).toString();
    v.blz = q.value(6).toString();
    v.kontonr = q.value(7).toString();
    v.absender = q.value(8).toString();
    v.jahresrechnungskopf = q.value(9).toBool();
    v.iban = q.value(10).toString();
    v.bic = q.value(11).toString();
    v.glaeubigerId = q.value(12).toString();
    return Read<Vereinsdaten>::of(v);
}

Result Verein_pruefen(Vereinsdaten &v)
{
    // An empty postcode passes; a non-empty one must be exactly five digits, so "1234" and
    // "12345a" both fail.
    static const QRegularExpression fuenfZiffern(QStringLiteral("^[0-9]{5}$"));
    if (!v.plz.isEmpty() && !fuenfZiffern.match(v.plz).hasMatch())
        return Result::failure(QStringLiteral("Die Postleitzahl muss aus fünf Ziffern bestehen."),
                               QStringLiteral("PLZ"));
    if (v.bankname.size() > 27)
        return Result::failure(QStringLiteral("Der Bankname darf höchstens 27 Zeichen lang sein."),
                               QStringLiteral("Bankname"));
    // Each ZELO_TRY returns the first failing check's result, so later fields stay unchecked and
    // keep their entered form.
    ZELO_TRY(BLZ_pruefen(v.blz));
    ZELO_TRY(Kontonr_pruefen(v.kontonr));
    if (v.kurzname.size() > 27)
        return Result::failure(QStringLiteral("Der Vereinsname für die Bank darf höchstens 27 Zeichen lang sein."),
                               QStringLiteral("Kurzname"));
    // These checks write their stored form back into v through the pointer.
    ZELO_TRY(IBAN_pruefen(v.iban, &v.iban));
    ZELO_TRY(BIC_pruefen(v.bic, &v.bic));
    ZELO_TRY(GlaeubigerID_pruefen(v.glaeubigerId, &v.glaeubigerId));
    return Result::success();
}

Result Verein_speichern(Database &db, Vereinsdaten v)
{
    // The checks run before the transaction opens, so an invalid record changes nothing in the
    // database.
    ZELO_TRY(Verein_pruefen(v));
    TransactionGuard t(db);
    const Read<qint64> n = db.readCount(QStringLiteral("VEREIN"));
    if (!n.ok())
        return n.result;
    // The UPDATE below has no WHERE clause, so with no row it would change nothing. An empty table
    // therefore gets one row first.
    if (n.value == 0)
        ZELO_TRY(db.exec(QStringLiteral("INSERT INTO VEREIN (Jahresrechnungskopf) VALUES (0)")));
    // Name, street, city and sender are cut to 80, 40, 40 and 100 characters. Short name and bank
    // name are not cut, since Verein_pruefen already limits them to 27.
    ZELO_TRY(db.exec(QStringLiteral("UPDATE VEREIN SET Name = ?, Kurzname = ?, Strasse = ?, PLZ = ?, Ort = ?, "
                                    "Bankname = ?, BLZ = ?, Kontonr = ?, Absender = ?, Jahresrechnungskopf = ?, "
                                    "IBAN = ?, BIC = ?, GlaeubigerID = ?"),
                     {v.name.left(80), v.kurzname, v.strasse.left(40), v.plz, v.ort.left(40), v.bankname, v.blz,
                      v.kontonr, v.absender.left(100), v.jahresrechnungskopf ? 1 : 0, v.iban, v.bic, v.glaeubigerId}));
    // Only this commit makes the insert and the update final; every earlier return skips it.
    return t.commit();
}

} // namespace zelo::master
