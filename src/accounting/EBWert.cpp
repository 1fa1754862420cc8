/*
 * Sets and takes back the opening balances of a year's balance-sheet accounts. Both actions read
 * the account with kontoLesen and check their input. Then, inside one transaction, they insert a
 * posting against the year's carry-forward account, apply Kontobelasten to both accounts on
 * opposite sides, and update EBWert and EBWertKz on the account. EBWert_setzbar and
 * EBWert_ruecksetzbar repeat the balance check ahead of a dialog. The action functions run the
 * same check again on a fresh read.
 */
#include "EBWert.h"

#include "Belegregeln.h"
#include "Konten.h"
#include "frame/Allgemein.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace zelo::accounting {

using store::Currency;
using store::Database;
using store::Read;
using store::Result;
using store::TransactionGuard;

namespace {

// The account fields that the opening-balance actions need, filled by kontoLesen.
struct EBKonto
{
    qint64 ikNr = 0;
    int kNr = 0;
    int jahr = 0;
    Currency ebWert;
    QString ebWertKz;
    // Taken from the framework group's status through istSollKonto; on a reset it decides which
    // side EBWertKz returns to.
    bool sollKonto = false;
};

// The LEFT JOIN keeps an account whose group has no framework row; its status is then null and
// reaches istSollKonto as an empty string. Accounts at or above EBWertKontenBis are refused after
// k has been filled.
Result kontoLesen(Database &db, qint64 ikNr, EBKonto &k)
{
    QSqlQuery q = db.prepare(QStringLiteral("SELECT k.KNr, k.Jahr, k.EBWert, k.EBWertKz, r.Kontenstatus FROM KONTO k "
                                            "LEFT JOIN KONTENRAHMEN r ON r.Kgr = k.Kontengruppe WHERE k.IKNr = ?"));
    q.addBindValue(ikNr);
    if (!q.exec())
        return Result::failure(Database::errorText(q));
    if (!q.next())
        return Result::failure(QStringLiteral("Das Konto ist nicht mehr vorhanden."));
    k.ikNr = ikNr;
    k.kNr = q.value(0).toInt();
    k.jahr = q.value(1).toInt();
    k.ebWert = Currency::fromVariant(q.value(2));
    k.ebWertKz = q.value(3).toString();
    k.sollKonto = istSollKonto(q.value(4).toString());
    if (k.kNr >= EBWertKontenBis)
        return Result::failure(
            QStringLiteral("Eröffnungsbilanzwerte gibt es nur für Konten unter %1.").arg(EBWertKontenBis));
    return Result::success();
}

// Creates the year's carry-forward account if needed, then reads its internal number. When the
// read is not ok, its result is returned unchanged.
Result saldenvortragskonto(Database &db, int jahr, qint64 &ikNr)
{
    ZELO_TRY(VortragKontoAnlegen(db, jahr, KontoSaldenvortrag));
    const Read<QVariant> r =
        db.read(QStringLiteral("SELECT IKNr FROM KONTO WHERE Jahr = ? AND KNr = ?"), {jahr, KontoSaldenvortrag});
    if (!r.ok())
        return r.result;
    ikNr = r.value.toLongLong();
    return Result::success();
}

// Only "s" maps to "h"; every other value, empty included, maps to "s".
QString andereSeite(const QString &seite)
{
    return seite == QLatin1String("s") ? QStringLiteral("h") : QStringLiteral("s");
}

// The opening-balance posting and the balance rule on both of its accounts.
Result ebBuchen(Database &db, const EBKonto &k, Currency betrag, const QString &seite, const QString &datum,
                const QString &text, const QDateTime &erfasst)
{
    qint64 saldenvortrag = 0;
    ZELO_TRY(saldenvortragskonto(db, k.jahr, saldenvortrag));
    // Jahr stays NULL, so only the date ties the posting to its year. The account is Konto, the
    // carry-forward account is Gegenkonto, and seite is stored as Buchungstyp.
    ZELO_TRY(db.exec(QStringLiteral("INSERT INTO BUCHUNG (Jahr, Konto, Gegenkonto, Betrag, Buchungstyp, Belegnr, "
                                    "Datum, Text, Steuer, Steuerschluessel, Prozent, Gebucht, Gedruckt, Erfasst) "
                                    "VALUES (NULL, ?, ?, ?, ?, 'EB-Wert', ?, ?, 0, '0', 0, 1, 0, ?)"),
                     {k.ikNr, saldenvortrag, betrag.toVariant(), seite, datum, text,
                      erfasst.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))}));
    Kontenfuehrung konten(db);
    // The account takes the amount on seite and the carry-forward account takes it on the other
    // side.
    ZELO_TRY(konten.Kontobelasten(k.ikNr, seite, Buchungsmodus::Buchen, betrag));
    return konten.Kontobelasten(saldenvortrag, andereSeite(seite), Buchungsmodus::Buchen, betrag);
}

} // namespace

// zeilen is cleared only after the query succeeds, so a failure leaves the caller's rows
// untouched. Rows come in account-number order.
Result EBKonten_lesen(Database &db, int jahr, std::vector<EBKontozeile> &zeilen)
{
    QSqlQuery q = db.prepare(QStringLiteral("SELECT IKNr, KNr, Bezeichnung, Saldo, SaldoText, EBWert, EBWertKz "
                                            "FROM KONTO WHERE KNr < ? AND Jahr = ? ORDER BY KNr"));
    q.addBindValue(EBWertKontenBis);
    q.addBindValue(jahr);
    if (!q.exec())
        return Result::failure(Database::errorText(q));
    zeilen.clear();
    while (q.next())
        zeilen.push_back({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toString(),
                          Currency::fromVariant(q.value(3)), q.value(4).toString(), Currency::fromVariant(q.value(5)),
                          q.value(6).toString()});
    return Result::success();
}

Result EBKonten_oeffnen(Database &db, int jahresabschluss, int kalenderjahr)
{
    // Years at zero or below are skipped. Each year commits on its own, so the calendar year's
    // account stays even if the closing year's step fails.
    for (const int jahr : {kalenderjahr, jahresabschluss}) {
        if (jahr <= 0)
            continue;
        TransactionGuard guard(db);
        ZELO_TRY(VortragKontoAnlegen(db, jahr, KontoSaldenvortrag));
        ZELO_TRY(guard.commit());
    }
    return Result::success();
}

Result EBWert_setzbar(Database &db, qint64 ikNr)
{
    EBKonto k;
    ZELO_TRY(kontoLesen(db, ikNr, k));
    // Only a value above zero counts as already set.
    if (k.ebWert > Currency())
        return Result::failure(QStringLiteral("Der EB-Wert ist bereits gesetzt!"));
    return Result::success();
}

Result EBWert_ruecksetzbar(Database &db, qint64 ikNr)
{
    EBKonto k;
    ZELO_TRY(kontoLesen(db, ikNr, k));
    if (k.ebWert.isZero())
        return Result::failure(QStringLiteral("Der EB-Wert ist bereits 0!"));
    return Result::success();
}

Result EBWert_setzen(Database &db, qint64 ikNr, EBWerteingabe &e, const QDate &heute, const QDateTime &erfasst)
{
    EBKonto k;
    ZELO_TRY(kontoLesen(db, ikNr, k));
    if (k.ebWert > Currency())
        return Result::failure(QStringLiteral("Der EB-Wert ist bereits gesetzt!"));
    if (e.betrag.trimmed().isEmpty())
        return Result::failure(QStringLiteral("Bitte Betrag eingeben!"), QStringLiteral("EBWert"));
    Currency betrag;
    // Keeps the message of Buchungsbetrag_pruefen but names the field EBWert instead of Betrag.
    Result r = Buchungsbetrag_pruefen(e.betrag, betrag);
    if (!r)
        return Result::failure(r.message, QStringLiteral("EBWert"));
    if (e.datum.trimmed().isEmpty())
        return Result::failure(QStringLiteral("Bitte Datum eingeben!"), QStringLiteral("Datum"));
    ZELO_TRY(Datum_normalisieren(e.datum, heute));
    // Only the year is compared and there is no check against heute, so the date may be any day of
    // the account's year.
    if (frame::Datum_Jahr(e.datum) != k.jahr)
        return Result::failure(QStringLiteral("Falsches Buchungsjahr"), QStringLiteral("Datum"));
    if (e.seite != QLatin1String("s") && e.seite != QLatin1String("h"))
        return Result::failure(QStringLiteral("Bitte Soll oder Haben auswählen!"), QStringLiteral("EBWertKz"));

    // Returning before guard.commit() leaves the posting, the balances and the account update
    // uncommitted together.
    TransactionGuard guard(db);
    ZELO_TRY(ebBuchen(db, k, betrag, e.seite, e.datum, QStringLiteral("EB-Wert"), erfasst));
    ZELO_TRY(db.exec(QStringLiteral("UPDATE KONTO SET EBWert = ?, EBWertKz = ? WHERE IKNr = ?"),
                     {betrag.toVariant(), e.seite.toUpper(), ikNr}));
    return guard.commit();
}

Result EBDatum_pruefen(QString &datum, int jahr, const QDate &heute)
{
    // Only a date with a two-digit year is rewritten. For example, "5.3.95" becomes "5.3.1995" and
    // "5.3.24" becomes "5.3.2024"; Datum_normalisieren then handles the result like any other
    // date.
    static const QRegularExpression kurz(QStringLiteral("^ *([0-9]{1,2}) *\\. *([0-9]{1,2}) *\\. *([0-9]{2}) *$"));
    const QRegularExpressionMatch m = kurz.match(datum);
    if (m.hasMatch()) {
        const int jj = m.captured(3).toInt();
        datum = QStringLiteral("%1.%2.%3").arg(m.captured(1), m.captured(2)).arg(jj > 89 ? 1900 + jj : 2000 + jj);
    }
    if (datum.trimmed().isEmpty())
        return Result::failure(QStringLiteral("Bitte Datum eingeben!"), QStringLiteral("Datum"));
    ZELO_TRY(Datum_normalisieren(datum, heute));
    const QDate d(frame::Datum_Jahr(datum), frame::Datum_Monat(datum), frame::Datum_Tag(datum));
    // Unlike Buchungsdatum_pruefen, there is no comparison with heute; only the bounds of the year
    // apply.
    if (d < QDate(jahr, 1, 1))
        return Result::failure(QStringLiteral("Es muß mindestens der 01.01.%1 eingegeben werden.").arg(jahr),
                               QStringLiteral("Datum"));
    if (d > QDate(jahr, 12, 31))
        return Result::failure(QStringLiteral("Es darf höchstens der 31.12.%1 eingegeben werden.").arg(jahr),
                               QStringLiteral("Datum"));
    return Result::success();
}

Result EBWert_zuruecksetzen(Database &db, qint64 ikNr, QString &datum, const QDate &heute, const QDateTime &erfasst)
{
    EBKonto k;
    ZELO_TRY(kontoLesen(db, ikNr, k));
    if (k.ebWert.isZero())
        return Result::failure(QStringLiteral("Der EB-Wert ist bereits 0!"));
    ZELO_TRY(EBDatum_pruefen(datum, k.jahr, heute));
    // The reversing side is the opposite of the side the balance was set on.
    const QString seite = k.ebWertKz == QLatin1String("H") ? QStringLiteral("s") : QStringLiteral("h");

    TransactionGuard guard(db);
    // Reverses the stored amount, not a typed one.
    ZELO_TRY(ebBuchen(db, k, k.ebWert, seite, datum, QStringLiteral("EB-Wert zurücksetzen"), erfasst));
    // EBWertKz returns to the account's normal side, not to the side that had been set.
    ZELO_TRY(db.exec(QStringLiteral("UPDATE KONTO SET EBWert = 0, EBWertKz = ? WHERE IKNr = ?"),
                     {k.sollKonto ? QStringLiteral("S") : QStringLiteral("H"), ikNr}));
    return guard.commit();
}

} // namespace zelo::accounting
