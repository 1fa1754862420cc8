/*
 * Moves a year's pre-postings into BUCHUNG and applies every unapplied posting to its accounts.
 * Anwendung reads all rows with Gebucht 0 or null in BNr order and debits or credits both sides
 * through Kontenfuehrung. When an account's tax kind matches the key, it splits the tax off onto
 * the year's tax account, then marks the row as applied together with its tax data. The procedure,
 * the tax keys and the tax accounts are cached per year inside one Anwendung for a single run.
 * Belege_buchen and Buchungen_anwenden each run it inside one transaction.
 */
#include "Belegbuchung.h"

#include "Abschlusssteuerung.h"
#include "Belegregeln.h"
#include "Konten.h"
#include "Kontenpruefung.h"
#include "frame/Allgemein.h"

#include <QSqlQuery>
#include <map>
#include <set>
#include <vector>

namespace zelo::accounting {

using store::Currency;
using store::Read;
using store::Result;
using store::TransactionGuard;

namespace {

// One unapplied posting with both accounts' plan numbers and tax kinds joined in. The LEFT JOINs
// leave a number 0 and a kind empty when an account or its group is missing.
struct Offen
{
    qint64 bNr = 0;
    int jahr = 0;
    // Internal account numbers (IKNr); kontoKNr and gegenkontoKNr hold the plan numbers.
    qint64 konto = 0;
    qint64 gegenkonto = 0;
    int kontoKNr = 0;
    int gegenkontoKNr = 0;
    QString kontoSteuerart;
    QString gegenkontoSteuerart;
    Currency betrag;
    QString typ;
    QString schluessel;
    // Kept as a variant so that a null percentage can fall back to the key's rate.
    QVariant prozent;
    QString belegnr;
    QString datum;
};

// How a failed posting is named to the user: by its voucher, not by the
// posting number nobody has seen yet.
QString belegName(const Offen &b)
{
    // A Belegnr of " 17 " gives "Beleg 17"; with a date, " vom " and the date follow. Without
    // either, the text is just "Beleg".
    const QString nr = b.belegnr.trimmed().isEmpty() ? QString() : QStringLiteral(" ") + b.belegnr.trimmed();
    return b.datum.isEmpty() ? QStringLiteral("Beleg%1").arg(nr) : QStringLiteral("Beleg%1 vom %2").arg(nr, b.datum);
}

// What the tax split did to one posting.
struct Teilung
{
    // The internal number of the tax account. 0 means no split, and the marking then stores nulls
    // in all three tax columns.
    qint64 steuerkonto = 0;
    Currency steuerbetrag;
    QString steuertyp;
};

// Any type other than "s" yields "s", so "h" maps to "s" and "s" to "h".
QString andereSeite(const QString &seite)
{
    return seite == QLatin1String("s") ? QStringLiteral("h") : QStringLiteral("s");
}

// The application of postings, with its statements prepared once and the
// per-year facts (closing procedure, tax accounts) read once per run.
class Anwendung
{
public:
    // The marking statement is prepared once and bound afresh for each posting.
    explicit Anwendung(store::Database &db)
        : m_db(db), m_konten(db),
          m_markieren(db.prepare(
              QStringLiteral("UPDATE BUCHUNG SET Gebucht = 1, Steuerkonto = ?, Steuerbetrag = ?, Steuertyp = ? "
                             "WHERE BNr = ? AND (Gebucht = 0 OR Gebucht IS NULL)")))
    {
    }

    // Reads all open postings first, then applies them one by one. The first failure stops the run
    // and is prefixed with the voucher's name; anzahl is set only on success.
    Result alle(int &anzahl)
    {
        std::vector<Offen> offen;
        ZELO_TRY(lesen(offen));
        for (const Offen &b : offen) {
            const Result r = anwenden(b);
            if (!r)
                return Result::failure(QStringLiteral("%1: %2").arg(belegName(b), r.message));
        }
        anzahl = int(offen.size());
        return Result::success();
    }

private:
    Result lesen(std::vector<Offen> &offen)
    {
        // Ordering by BNr applies the postings in the order they were entered.
        QSqlQuery q = m_db.prepare(QStringLiteral(
            "SELECT b.BNr, k.Jahr, b.Konto, b.Gegenkonto, k.KNr, g.KNr, rk.Steuerart, rg.Steuerart, b.Betrag, "
            "b.Buchungstyp, b.Steuerschluessel, b.Prozent, b.Belegnr, b.Datum FROM BUCHUNG b "
            "LEFT JOIN KONTO k ON k.IKNr = b.Konto LEFT JOIN KONTENRAHMEN rk ON rk.Kgr = k.Kontengruppe "
            "LEFT JOIN KONTO g ON g.IKNr = b.Gegenkonto LEFT JOIN KONTENRAHMEN rg ON rg.Kgr = g.Kontengruppe "
            "WHERE b.Gebucht = 0 OR b.Gebucht IS NULL ORDER BY b.BNr"));
        if (!q.exec())
            return Result::failure(store::Database::errorText(q));
        while (q.next()) {
            Offen b;
            b.bNr = q.value(0).toLongLong();
            b.jahr = q.value(1).toInt();
            b.konto = q.value(2).toLongLong();
            b.gegenkonto = q.value(3).toLongLong();
            b.kontoKNr = q.value(4).toInt();
            b.gegenkontoKNr = q.value(5).toInt();
            b.kontoSteuerart = q.value(6).toString();
            b.gegenkontoSteuerart = q.value(7).toString();
            b.betrag = Currency::fromVariant(q.value(8));
            b.typ = q.value(9).toString();
            b.schluessel = q.value(10).toString();
            b.prozent = q.value(11);
            b.belegnr = q.value(12).toString();
            b.datum = q.value(13).toString();
            offen.push_back(std::move(b));
        }
        return Result::success();
    }

    // Postings with a carry-forward account on either side skip the split and the account updates;
    // they are only marked.
    Result anwenden(const Offen &b)
    {
        Teilung teilung;
        if (!istVortragskonto(b.kontoKNr) && !istVortragskonto(b.gegenkontoKNr)) {
            ZELO_TRY(seite(b, b.konto, b.kontoSteuerart, b.typ, teilung));
            // The counter account takes the opposite side. If both sides split tax, teilung keeps
            // the second side's split.
            ZELO_TRY(seite(b, b.gegenkonto, b.gegenkontoSteuerart, andereSeite(b.typ), teilung));
        }
        m_markieren.bindValue(0, teilung.steuerkonto ? QVariant(teilung.steuerkonto) : QVariant());
        m_markieren.bindValue(1, teilung.steuerkonto ? teilung.steuerbetrag.toVariant() : QVariant());
        m_markieren.bindValue(2, teilung.steuerkonto ? QVariant(teilung.steuertyp) : QVariant());
        m_markieren.bindValue(3, b.bNr);
        ZELO_TRY(m_db.exec(m_markieren));
        // The WHERE clause matches only unapplied rows, so a row applied in the meantime changes
        // no row and fails the run.
        if (m_markieren.numRowsAffected() != 1)
            return Result::failure(QStringLiteral("Die Buchung ist bereits gebucht."));
        return Result::success();
    }

    // One side of a posting: the tax split when the account's tax kind matches
    // the key, then the balance rule.
    Result seite(const Offen &b, qint64 konto, const QString &steuerart, const QString &typ, Teilung &teilung)
    {
        // An empty key counts as "0", that is, no tax.
        const QString schluessel = b.schluessel.isEmpty() ? QStringLiteral("0") : b.schluessel;
        if (schluessel == QLatin1String("0") || steuerart.isEmpty() || steuerart == QLatin1String("-"))
            return m_konten.Kontobelasten(konto, typ, Buchungsmodus::Buchen, b.betrag);
        const Steuersatz *satz = nullptr;
        ZELO_TRY(steuersatz(schluessel, satz));
        // A key of the other kind than the account's, say an input-tax key on an output-tax
        // account, leaves this side untaxed.
        if (satz->steuerart != steuerart)
            return m_konten.Kontobelasten(konto, typ, Buchungsmodus::Buchen, b.betrag);

        // Marks the year as having posted tax before the split; Abschlussverfahren_festlegen then
        // refuses a change of procedure.
        ZELO_TRY(steuerkontenBebucht(b.jahr));
        // The posting's own percentage wins over the key's.
        const double prozent = b.prozent.isNull() ? satz->prozent : b.prozent.toDouble();
        const Currency steuer = Steueranteil(b.betrag, prozent);
        QString abschlusstyp;
        ZELO_TRY(abschlussverfahren(b.jahr, abschlusstyp));
        // With amount A and tax T, the account receives A under "e", the tax being posted in
        // addition, and A − T under any other procedure.
        const Currency kontoanteil = abschlusstyp == QLatin1String("e") ? b.betrag : b.betrag - steuer;
        qint64 steuerkonto = 0;
        ZELO_TRY(steuerkontoSuchen(b.jahr, *satz, steuerkonto));
        teilung = {steuerkonto, steuer, typ};
        ZELO_TRY(m_konten.Kontobelasten(steuerkonto, typ, Buchungsmodus::Buchen, steuer));
        return m_konten.Kontobelasten(konto, typ, Buchungsmodus::Buchen, kontoanteil);
    }

    // Cached per key code; the pointer stays valid because std::map does not move its elements
    // when inserting.
    Result steuersatz(const QString &schluessel, const Steuersatz *&satz)
    {
        auto it = m_saetze.find(schluessel);
        if (it == m_saetze.end()) {
            Steuersatz s;
            ZELO_TRY(Steuerschluessel_lesen(m_db, schluessel, s));
            it = m_saetze.emplace(schluessel, s).first;
        }
        satz = &it->second;
        return Result::success();
    }

    // A year without a row reads as "b", as in Abschlussstand_lesen.
    Result abschlussverfahren(int jahr, QString &typ)
    {
        auto it = m_verfahren.find(jahr);
        if (it == m_verfahren.end()) {
            const Read<QVariant> r =
                m_db.read(QStringLiteral("SELECT Abschlusstyp FROM ABSCHLUSSSTEUERUNG WHERE Jahr = ?"), {jahr});
            if (!r.ok())
                return r.result;
            it = m_verfahren.emplace(jahr, r.found ? r.value.toString() : QStringLiteral("b")).first;
        }
        typ = it->second;
        return Result::success();
    }

    // Once tax accounts have received postings the closing procedure of the
    // year must stay as it is; a year without its control row gets one.
    Result steuerkontenBebucht(int jahr)
    {
        // Writes at most once per year within a run.
        if (m_markierteJahre.count(jahr))
            return Result::success();
        const Read<qint64> vorhanden =
            m_db.readCount(QStringLiteral("ABSCHLUSSSTEUERUNG"), QStringLiteral("Jahr = ?"), {jahr});
        if (!vorhanden.ok())
            return vorhanden.result;
        // A new row gets procedure "b", unconfirmed and already posted.
        ZELO_TRY(vorhanden.value > 0
                     ? m_db.exec(QStringLiteral("UPDATE ABSCHLUSSSTEUERUNG SET Gebucht = 1 WHERE Jahr = ?"), {jahr})
                     : m_db.exec(QStringLiteral("INSERT INTO ABSCHLUSSSTEUERUNG (Jahr, Abschlusstyp, Bestaetigt, "
                                                "Gebucht) VALUES (?, 'b', 0, 1)"),
                                 {jahr}));
        m_markierteJahre.insert(jahr);
        return Result::success();
    }

    // Cached by year and key code.
    Result steuerkontoSuchen(int jahr, const Steuersatz &satz, qint64 &ikNr)
    {
        const auto schluessel = std::make_pair(jahr, satz.kennzeichen);
        auto it = m_steuerkonten.find(schluessel);
        if (it == m_steuerkonten.end()) {
            // The tax account follows the closing procedure of the year.
            const Read<int> kNr = Steuerkontonummer(m_db, jahr, satz.kennzeichen);
            if (!kNr.ok())
                return kNr.result;
            // When Steuerkontonummer finds no number, the key's own Kontonr is used.
            const Read<QVariant> r = m_db.read(QStringLiteral("SELECT IKNr FROM KONTO WHERE Jahr = ? AND KNr = ?"),
                                               {jahr, kNr.valueOr(satz.kontonr)});
            if (!r.ok())
                return r.result;
            if (!r.found) {
                // If the check explains the missing account, its message is returned; if it finds
                // nothing wrong, a general message is used instead.
                const Result fehlt = Steuerkonto_pruefen(m_db, jahr, satz.kennzeichen);
                return fehlt ? Result::failure(QStringLiteral("Das Steuerkonto ist nicht vorhanden.")) : fehlt;
            }
            it = m_steuerkonten.emplace(schluessel, r.value.toLongLong()).first;
        }
        ikNr = it->second;
        return Result::success();
    }

    store::Database &m_db;
    Kontenfuehrung m_konten;
    QSqlQuery m_markieren;
    std::map<QString, Steuersatz> m_saetze;
    std::map<int, QString> m_verfahren;
    std::set<int> m_markierteJahre;
    std::map<std::pair<int, QString>, qint64> m_steuerkonten;
};

} // namespace

// angewendet may be null; it is written only after the commit succeeded.
Result Buchungen_anwenden(store::Database &db, int *angewendet)
{
    TransactionGuard guard(db);
    int anzahl = 0;
    ZELO_TRY(Anwendung(db).alle(anzahl));
    ZELO_TRY(guard.commit());
    if (angewendet)
        *angewendet = anzahl;
    return Result::success();
}

// The count and the collection of years happen before the transaction, and the books check runs
// after the commit.
Result Belege_buchen(store::Database &db, int jahr, const QDateTime &erfasst, Buchungslauf *lauf)
{
    Buchungslauf ergebnis;
    std::set<int> jahre{jahr};
    {
        // uebernommen is the number of the year's pre-posting rows, counted before they are
        // copied.
        const Read<qint64> zeilen = db.readCount(QStringLiteral("VORBUCHUNG"), QStringLiteral("Jahr = ?"), {jahr});
        if (!zeilen.ok())
            return zeilen.result;
        ergebnis.uebernommen = int(zeilen.value);

        // Years of postings still waiting from elsewhere, so that the books
        // check covers them too.
        QSqlQuery q = db.prepare(QStringLiteral("SELECT DISTINCT k.Jahr FROM BUCHUNG b JOIN KONTO k ON k.IKNr = "
                                                "b.Konto WHERE b.Gebucht = 0 OR b.Gebucht IS NULL"));
        if (!q.exec())
            return Result::failure(store::Database::errorText(q));
        while (q.next())
            jahre.insert(q.value(0).toInt());
    }

    TransactionGuard guard(db);
    // Copies in Zeile order, so BNr follows that order. Gebucht 0 makes the rows candidates for
    // the application below, together with any postings left open earlier.
    ZELO_TRY(db.exec(
        QStringLiteral("INSERT INTO BUCHUNG (Jahr, Konto, Gegenkonto, Betrag, Buchungstyp, Belegnr, Datum, Text, "
                       "Steuer, Steuerschluessel, Prozent, Gebucht, Gedruckt, Erfasst) "
                       "SELECT Jahr, Konto, Gegenkonto, Betrag, Buchungstyp, Belegnr, Datum, Text, Steuer, "
                       "Steuerschluessel, Prozent, 0, 0, ? FROM VORBUCHUNG WHERE Jahr = ? ORDER BY Zeile"),
        {erfasst.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")), jahr}));
    // The pre-postings are deleted in the same transaction as the copy, so both happen or neither.
    ZELO_TRY(db.exec(QStringLiteral("DELETE FROM VORBUCHUNG WHERE Jahr = ?"), {jahr}));
    ZELO_TRY(Anwendung(db).alle(ergebnis.angewendet));
    ZELO_TRY(guard.commit());

    // Runs once for jahr and once for each year that had open postings before the run.
    for (const int j : jahre)
        ergebnis.befunde << Kontenpruefung(db, j);
    // lauf may be null.
    if (lauf)
        *lauf = ergebnis;
    return Result::success();
}

} // namespace zelo::accounting
