/*
 * Keeps account balances in step with postings, and creates the per-year accounts and posting
 * items that the annual invoices post to. Kontenfuehrung reads an account together with its
 * framework row into a Konto, applies the balance rule in memory through belasten, and writes
 * Soll, Haben, Stand, Saldo and SaldoText back in one update. The free functions build a fresh
 * Kontenfuehrung or Rechnungspostensuche for each call. Postenerzeugung walks the
 * RECHNUNGSSTEUERUNG rows, finds or opens the income and expense accounts through Kontoanlage, and
 * inserts one RECHNUNGSPOSTEN row per code and year. The carry-forward and framework-rename
 * helpers write single rows with their own statements.
 */
#include "Konten.h"

#include "KontoAnlegen.h"
#include "store/Schema.h"

#include <optional>
#include <vector>

namespace zelo::accounting {

using store::fitToField;
using store::TransactionGuard;

bool istVortragskonto(int kNr)
{
    // Matches only 9000, 9800 and 9801. beideSeiten leaves any posting that touches one of them
    // out of the balances.
    return kNr == KontoSaldenvortrag || kNr == KontoVortrag || kNr == KontoGruppensumme;
}

bool istSollKonto(const QString &kontenstatus)
{
    // Any other status counts as Haben-side, including the empty text a NULL column reads as.
    return kontenstatus == QLatin1String("va") || kontenstatus == QLatin1String("ea");
}

QString saldoTextFuer(bool sollKonto, Currency stand)
{
    const bool normaleSeite = !stand.isNegative();
    // Zero counts as the normal side. Example: a Soll account at Stand 50 shows "Soll" and at -20
    // "Haben"; a Haben account at 50 shows "Haben" and at -20 "Soll".
    return sollKonto == normaleSeite ? QStringLiteral("Soll") : QStringLiteral("Haben");
}

namespace {

bool istSeite(const QString &seite)
{
    // Only the lower-case letters are sides; pruefen rejects anything else before a row is
    // touched.
    return seite == QLatin1String("s") || seite == QLatin1String("h");
}

QString andereSeite(const QString &seite)
{
    // Anything that is not "s" maps to "s", so the side is checked with istSeite through pruefen
    // before this is used.
    return seite == QLatin1String("s") ? QStringLiteral("h") : QStringLiteral("s");
}

} // namespace

// ---------------------------------------------------------------- balance rule

Kontenfuehrung::Kontenfuehrung(Database &db)
    : m_db(db),
      m_konto(db.prepare(QStringLiteral("SELECT k.KNr, k.Soll, k.Haben, k.Stand, r.Kgr, r.Kontenstatus FROM KONTO k "
                                        "LEFT JOIN KONTENRAHMEN r ON r.Kgr = k.Kontengruppe WHERE k.IKNr = ?"))),
      m_aendern(db.prepare(
          QStringLiteral("UPDATE KONTO SET Soll = ?, Haben = ?, Stand = ?, Saldo = ?, SaldoText = ? WHERE IKNr = ?"))),
      m_buchung(db.prepare(QStringLiteral("SELECT Konto, Gegenkonto, Betrag, Buchungstyp FROM BUCHUNG WHERE BNr = ?")))
{
}

// Reads the totals, Stand and normal side of one account. The statement is finished on the found
// and not-found paths so the next call can reuse it.
Result Kontenfuehrung::lesen(qint64 ikNr, Konto &konto)
{
    m_konto.bindValue(0, ikNr);
    if (!m_konto.exec())
        return Result::failure(Database::errorText(m_konto));
    if (!m_konto.next()) {
        m_konto.finish();
        return Result::failure(QStringLiteral("Das Konto mit der internen Nummer %1 ist nicht vorhanden.").arg(ikNr));
    }
    // kNr is filled before the definition check so that the failure message can name the account.
    konto.ikNr = ikNr;
    konto.kNr = m_konto.value(0).toInt();
    konto.soll = Currency::fromVariant(m_konto.value(1));
    konto.haben = Currency::fromVariant(m_konto.value(2));
    konto.stand = Currency::fromVariant(m_konto.value(3));
    // The LEFT JOIN keeps accounts whose Kontengruppe has no framework row; r.Kgr then comes back
    // NULL.
    const bool definiert = !m_konto.value(4).isNull();
    konto.sollKonto = istSollKonto(m_konto.value(5).toString());
    m_konto.finish();
    // Without its framework row the account's normal side is unknown, and a
    // guessed side would turn its balance the wrong way.
    if (!definiert)
        return Result::failure(
            QStringLiteral("Für das Konto %1 fehlt die Kontendefinition im Kontenrahmen.").arg(konto.kNr));
    return Result::success();
}

// Saldo holds the amount without its sign and SaldoText its side, so together they carry what
// Stand carries as a signed value.
Result Kontenfuehrung::schreiben(const Konto &konto)
{
    m_aendern.bindValue(0, konto.soll.toVariant());
    m_aendern.bindValue(1, konto.haben.toVariant());
    m_aendern.bindValue(2, konto.stand.toVariant());
    m_aendern.bindValue(3, konto.stand.abs().toVariant());
    m_aendern.bindValue(4, saldoTextFuer(konto.sollKonto, konto.stand));
    m_aendern.bindValue(5, konto.ikNr);
    return m_db.exec(m_aendern);
}

namespace {

// The rule itself, on an account read into memory.
void belasten(Currency &soll, Currency &haben, Currency &stand, bool sollKonto, const QString &seite,
              Buchungsmodus modus, Currency betrag)
{
    const bool sollSeite = seite == QLatin1String("s");
    // Book adds to the total of the side given. Undo is called with the opposite side and
    // subtracts from the other total, which is the one the original posting added to. Example: a
    // Soll account booked "s" 100 gets Soll +100 and Stand +100; undoing with "h" gives Soll -100
    // and Stand -100.
    if (modus == Buchungsmodus::Buchen)
        (sollSeite ? soll : haben) += betrag;
    else
        (sollSeite ? haben : soll) -= betrag;
    // Stand grows on the account's normal side and shrinks on the other, in either mode.
    if (sollSeite == sollKonto)
        stand += betrag;
    else
        stand -= betrag;
}

Result pruefen(const QString &seite, Currency betrag)
{
    if (!istSeite(seite))
        return Result::failure(
            QStringLiteral("Ungültige Buchungsseite \"%1\" (erlaubt sind \"s\" und \"h\").").arg(seite));
    // Zero passes: it changes no amount but still rewrites the row.
    if (betrag.isNegative())
        return Result::failure(QStringLiteral("Ein Buchungsbetrag darf nicht negativ sein (%1).").arg(betrag.toText()));
    return Result::success();
}

} // namespace

Result Kontenfuehrung::Kontobelasten(qint64 ikNr, const QString &seite, Buchungsmodus modus, Currency betrag)
{
    // Validation and the read both run before any write, so a failure leaves the account as it
    // was.
    Result r = pruefen(seite, betrag);
    Konto konto;
    if (r)
        r = lesen(ikNr, konto);
    if (!r)
        return r;
    belasten(konto.soll, konto.haben, konto.stand, konto.sollKonto, seite, modus, betrag);
    return schreiben(konto);
}

Result Kontenfuehrung::Kontenbuchen(qint64 bNr)
{
    return beideSeiten(bNr, Buchungsmodus::Buchen);
}

Result Kontenfuehrung::Kontenentlasten(qint64 bNr)
{
    return beideSeiten(bNr, Buchungsmodus::Entlasten);
}

Result Kontenfuehrung::beideSeiten(qint64 bNr, Buchungsmodus modus)
{
    // The BUCHUNG statement is finished before the account reads, so it is free again for the next
    // posting.
    m_buchung.bindValue(0, bNr);
    if (!m_buchung.exec())
        return Result::failure(Database::errorText(m_buchung));
    if (!m_buchung.next()) {
        m_buchung.finish();
        // A missing posting is not an error; there is simply nothing to apply or take back.
        return Result::success();
    }
    // Konto and Gegenkonto hold IKNr values, the key that lesen looks accounts up by.
    const qint64 kontoNr = m_buchung.value(0).toLongLong();
    const qint64 gegenkontoNr = m_buchung.value(1).toLongLong();
    const Currency betrag = Currency::fromVariant(m_buchung.value(2));
    const QString typ = m_buchung.value(3).toString();
    m_buchung.finish();

    Result r = pruefen(typ, betrag);
    Konto konto;
    Konto gegenkonto;
    if (r)
        r = lesen(kontoNr, konto);
    if (r)
        r = lesen(gegenkontoNr, gegenkonto);
    // If either account fails to read, the failure is reported with the posting number in front
    // and nothing is written.
    if (!r)
        return Result::failure(QStringLiteral("Buchung %1: %2").arg(bNr).arg(r.message));
    // Carry-forward postings are checked and read but never change a balance.
    if (istVortragskonto(konto.kNr) || istVortragskonto(gegenkonto.kNr))
        return Result::success();

    // Book: T on Konto, T' on Gegenkonto. Undo: T' on Konto, T on Gegenkonto.
    const QString seiteKonto = modus == Buchungsmodus::Buchen ? typ : andereSeite(typ);
    const QString seiteGegenkonto = andereSeite(seiteKonto);
    belasten(konto.soll, konto.haben, konto.stand, konto.sollKonto, seiteKonto, modus, betrag);
    // When account and counter-account are the same, both copies were read before any change, so
    // writing them one after the other would let the second write overwrite the first. Both sides
    // therefore go onto one copy with one write. Booking "s" 100 there adds 100 to Soll and to
    // Haben and leaves Stand unchanged.
    if (gegenkontoNr == kontoNr) {
        belasten(konto.soll, konto.haben, konto.stand, konto.sollKonto, seiteGegenkonto, modus, betrag);
        return schreiben(konto);
    }
    belasten(gegenkonto.soll, gegenkonto.haben, gegenkonto.stand, gegenkonto.sollKonto, seiteGegenkonto, modus, betrag);

    // Both writes sit under one guard, and the commit is reached only when both succeed, so a
    // posting is never applied to just one of its accounts.
    TransactionGuard guard(m_db);
    r = schreiben(konto);
    if (r)
        r = schreiben(gegenkonto);
    if (r)
        r = guard.commit();
    return r;
}

// Each call prepares the three statements anew; runs over many postings keep one Kontenfuehrung
// instead.
Result Kontobelasten(Database &db, qint64 ikNr, const QString &seite, Buchungsmodus modus, Currency betrag)
{
    return Kontenfuehrung(db).Kontobelasten(ikNr, seite, modus, betrag);
}

Result Kontenbuchen(Database &db, qint64 bNr)
{
    return Kontenfuehrung(db).Kontenbuchen(bNr);
}

Result Kontenentlasten(Database &db, qint64 bNr)
{
    return Kontenfuehrung(db).Kontenentlasten(bNr);
}

// ------------------------------------------------------- posting-item lookups

Rechnungspostensuche::Rechnungspostensuche(Database &db)
    : m_suche(db.prepare(QStringLiteral("SELECT p.IPNr, p.Einnahmenkontonr FROM RECHNUNGSSTEUERUNG s "
                                        "JOIN RECHNUNGSPOSTEN p ON p.PostenNr = s.Postennr + ? AND p.Jahr = ? "
                                        "WHERE s.Kennzeichen = ?")))
{
}

// The item is found through its control row: PostenNr equals the control row's Postennr plus
// offset. Example: Postennr 300 with offset 2 (VRNr 3) finds item 302 of that year. spalte picks
// IPNr (0) or Einnahmenkontonr (1), and only the first row counts.
store::Read<qint64> Rechnungspostensuche::suchen(const QString &kennzeichen, int jahr, int offset, int spalte)
{
    m_suche.bindValue(0, offset);
    m_suche.bindValue(1, jahr);
    m_suche.bindValue(2, kennzeichen);
    if (!m_suche.exec())
        return store::Read<qint64>::failed(Result::failure(Database::errorText(m_suche)));
    const store::Read<qint64> r =
        m_suche.next() ? store::Read<qint64>::of(m_suche.value(spalte).toLongLong()) : store::Read<qint64>::none();
    m_suche.finish();
    return r;
}

store::Read<qint64> Rechnungspostensuche::GetIPNr(const QString &kennzeichen, int jahr, int offset)
{
    return suchen(kennzeichen, jahr, offset, 0);
}

store::Read<qint64> Rechnungspostensuche::GetEIKNr(const QString &kennzeichen, int jahr, int offset)
{
    return suchen(kennzeichen, jahr, offset, 1);
}

store::Read<qint64> GetIPNr(Database &db, const QString &kennzeichen, int jahr, int offset)
{
    return Rechnungspostensuche(db).GetIPNr(kennzeichen, jahr, offset);
}

store::Read<qint64> GetEIKNr(Database &db, const QString &kennzeichen, int jahr, int offset)
{
    return Rechnungspostensuche(db).GetEIKNr(kennzeichen, jahr, offset);
}

// --------------------------------------------------- posting items of a year

namespace {

// One RECHNUNGSSTEUERUNG row: the item's code, texts and number, plus the framework number and
// group of its income (e…) and expense (a…) accounts.
struct Steuerzeile
{
    QString kennzeichen;
    QString bezeichnung;
    QString kurztext;
    int postennr = 0;
    int eKontoNr = 0;
    qint64 eKgr = 0;
    int aKontoNr = 0;
    qint64 aKgr = 0;
};

// The control rows in key order, or only the row of one item code.
Result steuerzeilenLesen(Database &db, const std::optional<QString> &nurKennzeichen, std::vector<Steuerzeile> &zeilen)
{
    // The vector is appended to, not cleared; both callers pass an empty one.
    QString sql = QStringLiteral("SELECT Kennzeichen, Bezeichnung, Kurztext, Postennr, EKontoNr, EKgr, AKontoNr, AKgr "
                                 "FROM RECHNUNGSSTEUERUNG");
    if (nurKennzeichen)
        sql += QStringLiteral(" WHERE Kennzeichen = ?");
    sql += QStringLiteral(" ORDER BY Kennzeichen");
    QSqlQuery q = db.prepare(sql);
    // The bind follows the same condition as the WHERE clause, so the placeholder and the value
    // always come together.
    if (nurKennzeichen)
        q.addBindValue(*nurKennzeichen);
    if (!q.exec())
        return Result::failure(Database::errorText(q));
    while (q.next())
        zeilen.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt(),
                          q.value(4).toInt(), q.value(5).toLongLong(), q.value(6).toInt(), q.value(7).toLongLong()});
    return Result::success();
}

// RPEintrag for many rows, with its statements prepared once.
class Postenerzeugung
{
public:
    // Prepares the lookup and the insert of an item by year and PostenNr once, for all rows of a
    // run.
    Postenerzeugung(Database &db, RPAufrufer aufrufer)
        : m_db(db), m_aufrufer(aufrufer), m_konten(db),
          m_posten(db.prepare(QStringLiteral("SELECT IPNr FROM RECHNUNGSPOSTEN WHERE Jahr = ? AND PostenNr = ?"))),
          m_neuerPosten(db.prepare(QStringLiteral("INSERT INTO RECHNUNGSPOSTEN (PostenNr, Jahr, Bezeichnung, Kurztext, "
                                                  "Einnahmenkontonr, Ausgabenkontonr) VALUES (?, ?, ?, ?, ?, ?)")))
    {
    }

    // Creates the item for one code and year. "u" and "v" are skipped, and an item that already
    // exists for that year and number is left alone, so a second run creates nothing. Accounts and
    // item are written under one guard.
    Result eintragen(const Steuerzeile &z, int jahr)
    {
        if (z.kennzeichen == QLatin1String("u") || z.kennzeichen == QLatin1String("v"))
            return Result::success();
        const store::Read<bool> vorhanden = postenVorhanden(jahr, z.postennr);
        ZELO_TRY(vorhanden.result);
        if (vorhanden.value)
            return Result::success();
        TransactionGuard guard(m_db);
        qint64 einnahmen = 0;
        qint64 ausgaben = 0;
        // "e" and "l" reuse accounts that other codes opened. Every other code opens its own
        // income and expense accounts.
        Result r = z.kennzeichen == QLatin1String("e") || z.kennzeichen == QLatin1String("l")
                       ? vorhandeneKonten(z, jahr, einnahmen, ausgaben)
                       : kontenOeffnen(z, jahr, einnahmen, ausgaben);
        if (r)
            r = postenEinfuegen(z, jahr, einnahmen, ausgaben);
        if (r)
            r = guard.commit();
        return r;
    }

private:
    store::Read<bool> postenVorhanden(int jahr, int postenNr)
    {
        m_posten.bindValue(0, jahr);
        m_posten.bindValue(1, postenNr);
        if (!m_posten.exec())
            return store::Read<bool>::failed(Result::failure(Database::errorText(m_posten)));
        const bool vorhanden = m_posten.next();
        m_posten.finish();
        return store::Read<bool>::of(vorhanden);
    }

    Result vorhandeneKonten(const Steuerzeile &z, int jahr, qint64 &einnahmen, qint64 &ausgaben)
    {
        const store::Read<qint64> e = m_konten.ikNr(jahr, z.eKontoNr);
        ZELO_TRY(e.result);
        const store::Read<qint64> a = m_konten.ikNr(jahr, z.aKontoNr);
        ZELO_TRY(a.result);
        // A lookup that finds nothing yields 0, which the check below treats as missing.
        einnahmen = e.valueOr(0);
        ausgaben = a.valueOr(0);
        if (einnahmen != 0 && ausgaben != 0)
            return Result::success();
        // When both accounts are missing, the income account's number is the one named.
        return Result::failure(QStringLiteral("Für den Rechnungsposten \"%1\" fehlt im Jahr %2 das Konto %3.")
                                   .arg(z.bezeichnung)
                                   .arg(jahr)
                                   .arg(einnahmen == 0 ? z.eKontoNr : z.aKontoNr));
    }

    Result kontenOeffnen(const Steuerzeile &z, int jahr, qint64 &einnahmen, qint64 &ausgaben)
    {
        // For code "f" the income account is always named "Beitrag Landesv.". The expense account
        // gets that name too, except on the invoice screen, which names it after the control row.
        const bool landesverband = z.kennzeichen == QLatin1String("f");
        const QString landesv = QStringLiteral("Beitrag Landesv.");
        const QString einnahmenName = landesverband ? landesv : z.bezeichnung;
        const QString ausgabenName =
            landesverband && m_aufrufer != RPAufrufer::Jahresrechnung ? landesv : z.bezeichnung;
        Result r = m_konten.oeffnen(jahr, z.eKontoNr, z.eKgr, einnahmenName, QStringLiteral("Haben"), einnahmen);
        if (!r)
            return r;
        // Code "j" has a single account for both sides: the expense reference repeats the income
        // account's IKNr, and no second account is opened.
        if (z.kennzeichen == QLatin1String("j")) {
            ausgaben = einnahmen;
            return r;
        }
        return m_konten.oeffnen(jahr, z.aKontoNr, z.aKgr, ausgabenName, QStringLiteral("Soll"), ausgaben);
    }

    Result postenEinfuegen(const Steuerzeile &z, int jahr, qint64 einnahmen, qint64 ausgaben)
    {
        m_neuerPosten.bindValue(0, z.postennr);
        m_neuerPosten.bindValue(1, jahr);
        // Bezeichnung is cut to the column's size; Kurztext is bound as read.
        m_neuerPosten.bindValue(
            2, fitToField(QStringLiteral("RECHNUNGSPOSTEN"), QStringLiteral("Bezeichnung"), z.bezeichnung));
        m_neuerPosten.bindValue(3, z.kurztext);
        m_neuerPosten.bindValue(4, einnahmen);
        m_neuerPosten.bindValue(5, ausgaben);
        return m_db.exec(m_neuerPosten);
    }

    Database &m_db;
    RPAufrufer m_aufrufer;
    Kontoanlage m_konten;
    QSqlQuery m_posten;
    QSqlQuery m_neuerPosten;
};

} // namespace

// A failed read leaves r false, so the loop breaks before the first item. Otherwise the loop stops
// at the first item that fails, and items before it keep what their own guards did.
Result RechnungspostenFuellen(Database &db, int jahr, RPAufrufer aufrufer)
{
    std::vector<Steuerzeile> zeilen;
    Result r = steuerzeilenLesen(db, std::nullopt, zeilen);
    Postenerzeugung erzeugung(db, aufrufer);
    for (const Steuerzeile &z : zeilen) {
        if (!r)
            break;
        r = erzeugung.eintragen(z, jahr);
    }
    return r;
}

Result RPEintrag(Database &db, const QString &kennzeichen, int jahr, RPAufrufer aufrufer)
{
    std::vector<Steuerzeile> zeilen;
    Result r = steuerzeilenLesen(db, kennzeichen, zeilen);
    if (!r)
        return r;
    if (zeilen.empty())
        return Result::failure(
            QStringLiteral("In der Rechnungssteuerung fehlt die Zeile mit dem Kennzeichen \"%1\".").arg(kennzeichen));
    // If several rows match, the first in key order is used.
    return Postenerzeugung(db, aufrufer).eintragen(zeilen.front(), jahr);
}

// ------------------------------------------------------ carry-forward accounts

Result VortragKontoAnlegen(Database &db, int jahr, int kontoNr)
{
    // Only 9000, 9800 and 9801 are accepted.
    if (!istVortragskonto(kontoNr))
        return Result::failure(QStringLiteral("Das Konto %1 ist kein Vortragskonto.").arg(kontoNr));
    const store::Read<qint64> vorhanden =
        db.readCount(QStringLiteral("KONTO"), QStringLiteral("Jahr = ? AND KNr = ?"), {jahr, kontoNr});
    ZELO_TRY(vorhanden.result);
    // An account the year already has is kept as it is, so a second call adds nothing.
    if (vorhanden.value > 0)
        return Result::success();
    // 9801 is opened from the framework row of 9800, so the two share a group and a name.
    const int rahmen = kontoNr == KontoSaldenvortrag ? KontoSaldenvortrag : KontoVortrag;
    QSqlQuery q =
        db.prepare(QStringLiteral("SELECT Kgr, Bezeichnung FROM KONTENRAHMEN WHERE Anfangskonto = ? ORDER BY Kgr"));
    q.addBindValue(rahmen);
    if (!q.exec())
        return Result::failure(Database::errorText(q));
    if (!q.next())
        return Result::failure(
            QStringLiteral("Im Kontenrahmen fehlt die Kontendefinition mit dem Anfangskonto %1.").arg(rahmen));
    const QVariant kgr = q.value(0);
    const QString bezeichnung = q.value(1).toString();
    q.finish();
    // The new account starts not closed, with tax key "0". Soll, Haben and Stand are not set here.
    return db.exec(QStringLiteral("INSERT INTO KONTO (KNr, Jahr, Kontengruppe, Bezeichnung, Steuerschluessel, "
                                  "Abgeschlossen, SaldoText) VALUES (?, ?, ?, ?, '0', 0, 'VORTR')"),
                   {kontoNr, jahr, kgr, bezeichnung});
}

// ------------------------------------------------------------ framework names

Result Kontenrahmen_akt(Database &db, int anfangskonto, const QString &bezeichnung)
{
    // The subquery picks the lowest Kgr with that Anfangskonto. If there is none it yields NULL
    // and no row is updated. The name is cut to the column's size.
    return db.exec(
        QStringLiteral("UPDATE KONTENRAHMEN SET Bezeichnung = ? WHERE Kgr = "
                       "(SELECT MIN(Kgr) FROM KONTENRAHMEN WHERE Anfangskonto = ?)"),
        {fitToField(QStringLiteral("KONTENRAHMEN"), QStringLiteral("Bezeichnung"), bezeichnung), anfangskonto});
}

Result Kontenrahmen_aktualisieren(Database &db)
{
    static const struct
    {
        int anfangskonto;
        const char *bezeichnung;
    } neueNamen[] = {
        {480, "Geringwertige Wirtschaftsgüter bis 410 Euro"},
        {543, "Ablösezahlungen für unbezahlten Sportler bis 2556 Euro"},
        {544, "Ablösezahlungen für unbezahlten Sportler über 2556 Euro"},
        {2110, "Echte Mitgliedsbeiträge bis 256 Euro"},
        {2120, "Echte Mitgliedsbeiträge 256 bis 1023 Euro"},
        {2150, "Aufnahmegebühren bis 256 Euro"},
        {2160, "Aufnahmegebühren 256 bis 1534 Euro"},
        {2501, "Geringwertige Anlagegüter bis 410 Euro"},
        {3652, "Geschenke nicht abzugsfähig"},
        {3862, "Geschenke nicht abzugsfähig"},
        {8606, "Geschenke abzugsfähig"},
        {8611, "Reisekosten Arbeitnehmer Verpflegungsmehraufwand"},
        {8612, "Reisekosten Arbeitnehmer"},
        {8613, "Km-Geld-Erstattung"},
        {8622, "Geringwertige Wirtschaftsgüter bis 410 Euro"},
    };
    // All renames share one guard. The first failure returns before the commit, so no rename is
    // kept on its own.
    TransactionGuard guard(db);
    Result r;
    for (const auto &n : neueNamen) {
        r = Kontenrahmen_akt(db, n.anfangskonto, QString::fromUtf8(n.bezeichnung));
        if (!r)
            return r;
    }
    return guard.commit();
}

} // namespace zelo::accounting
