/*
 * Opens the accounts and the posting item of an insurance or levy slot for a year. Kontoanlage
 * holds two prepared statements. One finds an account by (Jahr, KNr) and the other inserts one,
 * and oeffnen combines them into find-or-insert. BlockpostenAnlegen first reads the slot's control
 * row and its two framework ranges and checks the slot against them. Then, inside one transaction,
 * it finds or opens the income and expense accounts and finally updates or inserts the posting
 * item, which needs the IKNr of both accounts.
 */
#include "KontoAnlegen.h"

#include "store/Schema.h"

namespace zelo::accounting {

using store::fitToField;
using store::TransactionGuard;

// Both statements are prepared once here and rebound on each call, so one Kontoanlage can serve
// many oeffnen calls on the same Database.
Kontoanlage::Kontoanlage(Database &db)
    : m_db(db), m_suchen(db.prepare(QStringLiteral("SELECT IKNr FROM KONTO WHERE Jahr = ? AND KNr = ?"))),
      m_einfuegen(db.prepare(QStringLiteral(
          "INSERT INTO KONTO (KNr, Jahr, Kontengruppe, Bezeichnung, Steuerschluessel, Abgeschlossen, Stand, Saldo, "
          "SaldoText) VALUES (?, ?, ?, ?, '0', 0, 0, 0, ?)")))
{
}

store::Read<qint64> Kontoanlage::ikNr(int jahr, int kNr)
{
    m_suchen.bindValue(0, jahr);
    m_suchen.bindValue(1, kNr);
    if (!m_suchen.exec())
        return store::Read<qint64>::failed(Result::failure(Database::errorText(m_suchen)));
    const store::Read<qint64> r =
        m_suchen.next() ? store::Read<qint64>::of(m_suchen.value(0).toLongLong()) : store::Read<qint64>::none();
    // finish releases the result set so the same prepared query can run again on the next call;
    // the found value has already been copied into r.
    m_suchen.finish();
    return r;
}

Result Kontoanlage::oeffnen(int jahr, int kNr, qint64 kgr, const QString &bezeichnung, const QString &saldoText,
                            qint64 &ikNr, bool *neu)
{
    // neu is cleared first so that every early return, whether the account was found or a step
    // failed, leaves it false.
    if (neu)
        *neu = false;
    const store::Read<qint64> vorhanden = this->ikNr(jahr, kNr);
    ZELO_TRY(vorhanden.result);
    // When nothing is found, ikNr holds 0 until the insert below is read back.
    ikNr = vorhanden.valueOr(0);
    if (vorhanden.found)
        return Result::success();
    m_einfuegen.bindValue(0, kNr);
    m_einfuegen.bindValue(1, jahr);
    m_einfuegen.bindValue(2, kgr);
    m_einfuegen.bindValue(3, fitToField(QStringLiteral("KONTO"), QStringLiteral("Bezeichnung"), bezeichnung));
    m_einfuegen.bindValue(4, saldoText);
    ZELO_TRY(m_db.exec(m_einfuegen));
    // Read back by its unique (Jahr, KNr) rather than by a driver's last-id.
    const store::Read<qint64> neuesKonto = this->ikNr(jahr, kNr);
    ZELO_TRY(neuesKonto.result);
    ikNr = neuesKonto.valueOr(0);
    // The insert reported success but (Jahr, KNr) still finds no row; this becomes a failure
    // rather than handing back IKNr 0.
    if (!neuesKonto.found)
        return Result::failure(
            QStringLiteral("Das Konto %1 des Jahres %2 konnte nicht angelegt werden.").arg(kNr).arg(jahr));
    if (neu)
        *neu = true;
    return Result::success();
}

namespace {

struct Blocksteuerung
{
    int postennr = 0;
    int eKontoNr = 0;
    int aKontoNr = 0;
};

struct Bereich
{
    qint64 kgr = 0;
    int endkonto = 0;
};

// Reads the control row of the Kennzeichen: Postennr, EKontoNr and AKontoNr, from which the
// block's posting item and account numbers are counted; a missing row is a failure.
Result steuerungLesen(Database &db, const QString &kennzeichen, Blocksteuerung &s)
{
    QSqlQuery q =
        db.prepare(QStringLiteral("SELECT Postennr, EKontoNr, AKontoNr FROM RECHNUNGSSTEUERUNG WHERE Kennzeichen = ?"));
    q.addBindValue(kennzeichen);
    if (!q.exec())
        return Result::failure(Database::errorText(q));
    if (!q.next())
        return Result::failure(
            QStringLiteral("In der Rechnungssteuerung fehlt die Zeile mit dem Kennzeichen \"%1\".").arg(kennzeichen));
    s.postennr = q.value(0).toInt();
    s.eKontoNr = q.value(1).toInt();
    s.aKontoNr = q.value(2).toInt();
    return Result::success();
}

// Because of ORDER BY Kgr, when several framework rows start at the same account number, the one
// with the lowest Kgr is used.
Result bereichLesen(Database &db, int anfangskonto, Bereich &b)
{
    QSqlQuery q =
        db.prepare(QStringLiteral("SELECT Kgr, Endkonto FROM KONTENRAHMEN WHERE Anfangskonto = ? ORDER BY Kgr"));
    q.addBindValue(anfangskonto);
    if (!q.exec())
        return Result::failure(Database::errorText(q));
    if (!q.next())
        return Result::failure(
            QStringLiteral("Im Kontenrahmen fehlt die Kontendefinition mit dem Anfangskonto %1.").arg(anfangskonto));
    b.kgr = q.value(0).toLongLong();
    b.endkonto = q.value(1).toInt();
    return Result::success();
}

// Opens the slot's account, or takes over and renames the one the year has.
Result blockkonto(Database &db, Kontoanlage &anlage, int jahr, int kNr, const Bereich &bereich,
                  const QString &bezeichnung, const QString &saldoText, qint64 &ikNr)
{
    bool neu = false;
    Result r = anlage.oeffnen(jahr, kNr, bereich.kgr, bezeichnung, saldoText, ikNr, &neu);
    // Only the name of an existing account is updated; its Kontengruppe and SaldoText stay as they
    // are, since oeffnen uses kgr and saldoText only for a new row.
    if (r && !neu)
        r = db.exec(QStringLiteral("UPDATE KONTO SET Bezeichnung = ? WHERE IKNr = ?"),
                    {fitToField(QStringLiteral("KONTO"), QStringLiteral("Bezeichnung"), bezeichnung), ikNr});
    return r;
}

// Needs b.einnahmenkonto and b.ausgabenkonto already set, because they are written as the item's
// Einnahmenkontonr and Ausgabenkontonr. The item is found by (Jahr, PostenNr) and updated, or else
// inserted, and b.ipNr receives its IPNr.
Result blockposten(Database &db, int jahr, int postenNr, const QString &bezeichnung, const QString &kurztext,
                   Blockposten &b)
{
    const QString name = fitToField(QStringLiteral("RECHNUNGSPOSTEN"), QStringLiteral("Bezeichnung"), bezeichnung);
    const QString kurz = fitToField(QStringLiteral("RECHNUNGSPOSTEN"), QStringLiteral("Kurztext"), kurztext);
    const QString suchen = QStringLiteral("SELECT IPNr FROM RECHNUNGSPOSTEN WHERE Jahr = ? AND PostenNr = ?");
    const store::Read<QVariant> vorhanden = db.read(suchen, {jahr, postenNr});
    ZELO_TRY(vorhanden.result);
    if (vorhanden.found) {
        b.ipNr = vorhanden.value.toLongLong();
        return db.exec(QStringLiteral("UPDATE RECHNUNGSPOSTEN SET Bezeichnung = ?, Kurztext = ?, "
                                      "Einnahmenkontonr = ?, Ausgabenkontonr = ? WHERE IPNr = ?"),
                       {name, kurz, b.einnahmenkonto, b.ausgabenkonto, b.ipNr});
    }
    ZELO_TRY(db.exec(QStringLiteral("INSERT INTO RECHNUNGSPOSTEN (PostenNr, Jahr, Bezeichnung, Kurztext, "
                                    "Einnahmenkontonr, Ausgabenkontonr) VALUES (?, ?, ?, ?, ?, ?)"),
                     {postenNr, jahr, name, kurz, b.einnahmenkonto, b.ausgabenkonto}));
    // Read back by (Jahr, PostenNr), as with the accounts, to learn the IPNr of the new row.
    const store::Read<QVariant> neu = db.read(suchen, {jahr, postenNr});
    ZELO_TRY(neu.result);
    b.ipNr = neu.value.toLongLong();
    return Result::success();
}

} // namespace

Result BlockpostenAnlegen(Database &db, const QString &kennzeichen, int jahr, int nr, const QString &bezeichnung,
                          const QString &kurztext, Blockposten *angelegt)
{
    // Only the two block kinds are accepted; the checks and reads before the transaction write
    // nothing.
    if (kennzeichen != QLatin1String("v") && kennzeichen != QLatin1String("u"))
        return Result::failure(
            QStringLiteral("Konten werden nur für Versicherungen und Umlagen angelegt, nicht für \"%1\".")
                .arg(kennzeichen));
    if (nr < 1)
        return Result::failure(QStringLiteral("Ungültige laufende Nummer %1.").arg(nr));
    Blocksteuerung s;
    Result r = steuerungLesen(db, kennzeichen, s);
    Bereich einnahmen;
    Bereich ausgaben;
    if (r)
        r = bereichLesen(db, s.eKontoNr, einnahmen);
    if (r)
        r = bereichLesen(db, s.aKontoNr, ausgaben);
    if (!r)
        return r;
    // Slot nr maps to the nr-th number of each block: with EKontoNr 500 and nr 3 the income
    // account is 502, and with an Endkonto of 509 slots 1 to 10 fit.
    const int eKNr = s.eKontoNr + nr - 1;
    const int aKNr = s.aKontoNr + nr - 1;
    if (eKNr > einnahmen.endkonto || aKNr > ausgaben.endkonto)
        return Result::failure(QStringLiteral("Für die laufende Nummer %1 sieht der Kontenrahmen keine Konten vor "
                                              "(Einnahmen %2 bis %3, Ausgaben %4 bis %5).")
                                   .arg(nr)
                                   .arg(s.eKontoNr)
                                   .arg(einnahmen.endkonto)
                                   .arg(s.aKontoNr)
                                   .arg(ausgaben.endkonto));

    // All writes happen after the guard; commit is reached only when every step succeeded, and
    // angelegt is filled only after a successful commit.
    TransactionGuard guard(db);
    Kontoanlage anlage(db);
    Blockposten b;
    r = blockkonto(db, anlage, jahr, eKNr, einnahmen, bezeichnung, QStringLiteral("Haben"), b.einnahmenkonto);
    if (r)
        r = blockkonto(db, anlage, jahr, aKNr, ausgaben, bezeichnung, QStringLiteral("Soll"), b.ausgabenkonto);
    if (r)
        r = blockposten(db, jahr, s.postennr + nr - 1, bezeichnung, kurztext, b);
    if (r)
        r = guard.commit();
    if (r && angelegt)
        *angelegt = b;
    return r;
}

} // namespace zelo::accounting
