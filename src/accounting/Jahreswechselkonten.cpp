// The accounting area's steps of the change to a new booking year.

#include "Jahreswechselkonten.h"

#include "Konten.h"
#include "frame/Jahreswechselhilfen.h"

#include <QSet>
#include <QSqlQuery>
#include <QStringList>
#include <vector>

namespace zelo::accounting {

using store::Database;
using store::Result;
using store::TransactionGuard;
using namespace frame::jahreswechsel;

namespace {

// Usage key of framework groups whose accounts are not copied into the new year.
const QString Kontonutzung_Jahresrechnung = QStringLiteral("j");

// The framework row the carry-forward accounts 9800 and 9801 are opened from,
// as at the first initialisation: the definition that starts at 9800. A
// framework whose carry-forward definition starts elsewhere is still found by
// its statement item 9800.
struct Rahmenzeile
{
    QVariant kgr;
    QString bezeichnung;
};

// Tries the two queries in order and takes the first row of the first query that returns one. A
// query error ends the search at once.
Result vortragsrahmenLesen(const Database &db, Rahmenzeile &zeile)
{
    const QStringList abfragen{
        QStringLiteral("SELECT Kgr, Bezeichnung FROM KONTENRAHMEN WHERE Anfangskonto = 9800 ORDER BY Kgr"),
        QStringLiteral("SELECT Kgr, Bezeichnung FROM KONTENRAHMEN WHERE \"Abschlußposten\" = 9800 "
                       "ORDER BY Anfangskonto, Kgr"),
    };
    for (const QString &sql : abfragen) {
        QSqlQuery q = db.prepare(sql);
        ZELO_TRY(db.exec(q));
        if (q.next()) {
            zeile = {q.value(0), q.value(1).toString()};
            return Result::success();
        }
    }
    return Result::failure(QStringLiteral("Im Kontenrahmen fehlt die Kontengruppe der Vortragskonten 9800 und 9801."));
}

// Reads the framework row before the transaction opens. It then creates 9800 and 9801 for the year
// where the number is missing, both in one transaction, with zero totals and SaldoText "Soll".
Result vortragskontenAnlegen(Database &db, int jahr)
{
    Rahmenzeile rahmen;
    ZELO_TRY(vortragsrahmenLesen(db, rahmen));
    TransactionGuard guard(db);
    QSqlQuery vorhanden = db.prepare(QStringLiteral("SELECT count(*) FROM KONTO WHERE Jahr = ? AND KNr = ?"));
    QSqlQuery anlegen = db.prepare(QStringLiteral(
        "INSERT INTO KONTO (KNr, Jahr, Kontengruppe, Bezeichnung, Steuerschluessel, Automatisch, Abgeschlossen, "
        "Saldo, Stand, Soll, Haben, EBWert, SaldoText) VALUES (?, ?, ?, ?, '0', 0, 0, 0, 0, 0, 0, 0, 'Soll')"));
    for (const int knr : {9800, 9801}) {
        ZELO_TRY(ausfuehren(db, vorhanden, {jahr, knr}));
        const bool gibtEs = vorhanden.next() && vorhanden.value(0).toLongLong() > 0;
        // Releases the result so the prepared count query can run again for the next number.
        vorhanden.finish();
        if (!gibtEs)
            ZELO_TRY(ausfuehren(db, anlegen, {knr, jahr, rahmen.kgr, rahmen.bezeichnung}));
    }
    return guard.commit();
}

struct Vorjahreskonto
{
    int knr = 0;
    QVariant kontengruppe;
    QString bezeichnung;
    QString steuerschluessel;
    bool automatisch = false;
    QString nutzungsschluessel; // of the account's framework group
    QString kontenstatus;       // of the account's framework group
};

// Appends to konten without clearing it. Accounts whose group has no framework row get an empty
// usage key and status.
Result vorjahreskontenLesen(const Database &db, int jahr, std::vector<Vorjahreskonto> &konten)
{
    QSqlQuery q = db.prepare(QStringLiteral(
        "SELECT k.KNr, k.Kontengruppe, k.Bezeichnung, k.Steuerschluessel, k.Automatisch, r.Nutzungsschluessel, "
        "r.Kontenstatus FROM KONTO k LEFT JOIN KONTENRAHMEN r ON r.Kgr = k.Kontengruppe "
        "WHERE k.Jahr = ? ORDER BY k.KNr"));
    ZELO_TRY(ausfuehren(db, q, {jahr}));
    while (q.next())
        konten.push_back({q.value(0).toInt(), q.value(1), q.value(2).toString(), q.value(3).toString(),
                          q.value(4).toBool(), q.value(5).toString(), q.value(6).toString()});
    return Result::success();
}

// Copies the accounts of the year before into a year, one committed
// transaction per account.
class Kontenuebernahme
{
public:
    // The insert is prepared once and reused for every account copied.
    Kontenuebernahme(Database &db, int jahr)
        : m_db(db), m_jahr(jahr),
          m_anlegen(db.prepare(QStringLiteral(
              "INSERT INTO KONTO (KNr, Jahr, Kontengruppe, Bezeichnung, Steuerschluessel, Automatisch, Abgeschlossen, "
              "Saldo, Stand, Soll, Haben, EBWert, SaldoText) VALUES (?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, ?)")))
    {
    }

    // Must run before Konto_kopieren, which relies on m_vorhanden to skip numbers that the year
    // already has.
    Result vorhandeneLesen()
    {
        QSqlQuery q = m_db.prepare(QStringLiteral("SELECT KNr FROM KONTO WHERE Jahr = ?"));
        ZELO_TRY(ausfuehren(m_db, q, {m_jahr}));
        while (q.next())
            m_vorhanden.insert(q.value(0).toInt());
        return Result::success();
    }

    Result Konto_kopieren(const Vorjahreskonto &k)
    {
        // Accounts already present and accounts of groups used only for the annual statement are
        // skipped, and both count as success.
        if (m_vorhanden.contains(k.knr) || k.nutzungsschluessel == Kontonutzung_Jahresrechnung)
            return Result::success();
        const bool sollseitig = istSollKonto(k.kontenstatus);
        TransactionGuard guard(m_db);
        ZELO_TRY(ausfuehren(m_db, m_anlegen,
                            {k.knr, m_jahr, k.kontengruppe, k.bezeichnung, k.steuerschluessel, k.automatisch ? 1 : 0,
                             sollseitig ? QStringLiteral("Soll") : QStringLiteral("Haben")}));
        // Each account commits on its own, so a later failure keeps the accounts already copied.
        // The number is recorded only after the commit, which keeps m_vorhanden in step with the
        // table.
        ZELO_TRY(guard.commit());
        m_vorhanden.insert(k.knr);
        return Result::success();
    }

private:
    Database &m_db;
    int m_jahr;
    QSqlQuery m_anlegen;
    QSet<int> m_vorhanden;
};

} // namespace

// Confirms the old year's row if it is unconfirmed and moves the closing year in PROGRAMMSTATUS
// from the old year to the new one. It then makes sure the new year has a row, with the old year's
// Abschlusstyp when that is not blank, else "b". The three writes commit separately.
Result AbschlusssteuerungFuellen(Database &db, int neuesJahr, int altesJahr)
{
    QString abschlusstyp = QStringLiteral("b");
    QSqlQuery alt =
        db.prepare(QStringLiteral("SELECT Abschlusstyp, Bestaetigt FROM ABSCHLUSSSTEUERUNG WHERE Jahr = ?"));
    ZELO_TRY(ausfuehren(db, alt, {altesJahr}));
    // Without a row of the old year there is nothing to confirm, and the
    // oldest open booking year stays where it is.
    const bool alteZeile = alt.next();
    const bool bestaetigen = alteZeile && !alt.value(1).toBool();
    if (alteZeile && !alt.value(0).toString().trimmed().isEmpty())
        abschlusstyp = alt.value(0).toString();
    // Releases the read's result before the writes that follow.
    alt.finish();

    if (bestaetigen) {
        {
            TransactionGuard guard(db);
            ZELO_TRY(
                db.exec(QStringLiteral("UPDATE ABSCHLUSSSTEUERUNG SET Bestaetigt = 1 WHERE Jahr = ?"), {altesJahr}));
            ZELO_TRY(guard.commit());
        }
        TransactionGuard guard(db);
        // Changes only rows that still point at the old year.
        ZELO_TRY(db.exec(QStringLiteral("UPDATE PROGRAMMSTATUS SET Jahresabschluss = ? WHERE Jahresabschluss = ?"),
                         {neuesJahr, altesJahr}));
        ZELO_TRY(guard.commit());
    }

    const store::Read<qint64> vorhanden =
        db.readCount(QStringLiteral("ABSCHLUSSSTEUERUNG"), QStringLiteral("Jahr = ?"), {neuesJahr});
    ZELO_TRY(vorhanden.result);
    // An existing row of the new year is left as it is, so a second run inserts nothing.
    if (vorhanden.value > 0)
        return Result::success();
    TransactionGuard guard(db);
    ZELO_TRY(db.exec(QStringLiteral("INSERT INTO ABSCHLUSSSTEUERUNG (Jahr, Abschlusstyp, Bestaetigt, Gebucht) "
                                    "VALUES (?, ?, 0, 0)"),
                     {neuesJahr, abschlusstyp}));
    return guard.commit();
}

Result Konten_uebernehmen(Database &db, int jahr)
{
    // The carry-forward accounts are created first, so vorhandeneLesen sees them and copies of
    // 9800 and 9801 from the year before are skipped.
    ZELO_TRY(vortragskontenAnlegen(db, jahr));
    std::vector<Vorjahreskonto> konten;
    // If the year before has no accounts, only 9800 and 9801 are created.
    ZELO_TRY(vorjahreskontenLesen(db, jahr - 1, konten));
    Kontenuebernahme uebernahme(db, jahr);
    ZELO_TRY(uebernahme.vorhandeneLesen());
    for (const Vorjahreskonto &k : konten)
        ZELO_TRY(uebernahme.Konto_kopieren(k));
    return Result::success();
}

// Pulls the closing year back to the earliest year that has pre-postings, from altesAbschlussjahr
// up to but not including the current closing year, and reports it in gehalten. 0 means nothing
// changed. Example: with old year J and closing year J+2, pre-postings only in J+1 set the closing
// year to J+1.
Result Belegjahr_offen_halten(Database &db, int altesAbschlussjahr, int &gehalten)
{
    gehalten = 0;
    const store::Read<QVariant> abschluss =
        db.read(QStringLiteral("SELECT Jahresabschluss FROM PROGRAMMSTATUS ORDER BY Nr LIMIT 1"));
    ZELO_TRY(abschluss.result);
    if (!abschluss.found)
        return Result::success();
    const store::Read<QVariant> offen =
        db.read(QStringLiteral("SELECT MIN(Jahr) FROM VORBUCHUNG WHERE Jahr >= ? AND Jahr < ?"),
                {altesAbschlussjahr, abschluss.value.toInt()});
    ZELO_TRY(offen.result);
    // MIN over no rows yields a single null value, so the null check is what catches the absence
    // of pre-postings.
    if (!offen.found || offen.value.isNull())
        return Result::success();
    TransactionGuard guard(db);
    // Sets the value on every row of PROGRAMMSTATUS.
    ZELO_TRY(db.exec(QStringLiteral("UPDATE PROGRAMMSTATUS SET Jahresabschluss = ?"), {offen.value.toInt()}));
    ZELO_TRY(guard.commit());
    gehalten = offen.value.toInt();
    return Result::success();
}

} // namespace zelo::accounting
