/*
 * Computes, writes, undoes and checks the yearly bills of one meter kind. Rechnung_berechnen turns
 * a Rechnungsgrundlage into amounts using integer fixed-point arithmetic. Abrechnungslauf loads
 * the settings, the billing period and the base share once and prepares its statements. Its
 * abrechnen then reads two yearly readings per meter, calls Rechnung_berechnen, stores the bill
 * and sets the meter's credit to the bill's advance. Abrechnung bills one meter and
 * Standardabrechnung bills all of them, committing every Portion bills; Zuruecksetzen deletes
 * standard bills and restores the credit stored on them. An "s" run reads the summed consumption
 * and shrinkage that Schwund_berechnen stores in the settings row, and Verbrauch_Pruefen writes a
 * plausibility protocol.
 */
#include "Zaehlerabrechnung.h"

#include "Einzelabrechnung.h"
#include "Rechenhilfen.h"
#include "frame/Allgemein.h"
#include "frame/Protokoll.h"

#include <QLocale>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace zelo::billing {

using store::Currency;
using store::Database;
using store::Read;
using store::Result;
using store::TransactionGuard;

namespace {

using namespace rechnen;

// Bills or deletions per committed portion. A cancel request is only checked right after such a
// commit, so finished work stays stored and a later run continues with the remaining meters.
constexpr int Portion = 30;

// cents × percent / 100, rounded to the cent.
Currency prozentVon(Currency betrag, double prozent)
{
    // The percentage applies to the amount rounded to cents, and __int128 keeps the product from
    // overflowing before the division.
    const qint64 cents = betrag.roundedCents();
    return Currency::fromCents(geteiltGerundet(__int128(cents) * prozentE4(prozent), 1000000));
}

QString abrechnungswort(const Zaehlerart &art)
{
    return art.wort + QStringLiteral("abrechnung");
}

} // namespace

Rechnungsbetraege Rechnung_berechnen(const Rechnungsgrundlage &g)
{
    Rechnungsbetraege b;
    // Only method "s" adds the meter's share of shrinkage to its consumption; with the other
    // methods the billed quantity is the measured one.
    const qint64 anteil = g.verfahren == QLatin1String("s") ? g.anteilSchwund : 0;
    // Example: price 2.5000 (stored 25 000) and 12.34 units (1 234 hundredths) give 25 000 × 1 234
    // / 10 000 = 3 085 cents, that is 30.85.
    b.verbrSumme = g.verbrauch + anteil;
    // price (ten-thousandths) × quantity (hundredths) is in millionths of the
    // currency; to the cent that is a division by 10 000.
    b.nVerbrBetrag = Currency::fromCents(geteiltGerundet(__int128(g.preis.stored()) * b.verbrSumme, 10000));
    b.nettoBetrag = b.nVerbrBetrag + g.grundanteil;
    b.anteilSteuer = prozentVon(b.nettoBetrag, g.steuersatz);
    b.bruttoBetrag = b.nettoBetrag + b.anteilSteuer;
    // A flat advance takes precedence over the percentage. The percentage is taken of the gross
    // amount including tax, so a gross of 100.00 at 25 % gives an advance of 25.00.
    if (!g.vorausPauschale.isZero())
        b.voraus = g.vorausPauschale.roundedToCents();
    else if (g.vorausProzent != 0)
        b.voraus = prozentVon(b.bruttoBetrag, g.vorausProzent);
    b.guthaben = g.guthaben;
    b.schwundpauschale = g.verfahren == QLatin1String("p") ? g.schwundPauschale : Currency();
    // The total adds the advance for the coming period and subtracts the stored credit. The flat
    // shrinkage charge counts only under method "p"; the two free amounts are added as stored.
    b.rBetrag = b.bruttoBetrag + b.voraus - b.guthaben + b.schwundpauschale + g.betragInd1 + g.betragInd2;
    return b;
}

qint64 Schwundanteil(double schwund, qint64 verbrauch, double summenverbrauch)
{
    // No consumption or a zero total gives no share, which also keeps the division below from
    // dividing by zero.
    if (verbrauch == 0 || summenverbrauch == 0)
        return 0;
    // verbrauch is in hundredths, so /100 gives units, and the meter's fraction of the total is
    // applied to the shrinkage. Example: 12.34 of 123.4 units is a tenth, so a shrinkage of 50
    // gives 5 units, returned in the hundredths that Rechnung_berechnen adds to the consumption.
    return hundertstel(schwund * (verbrauch / 100.0 / summenverbrauch));
}

Currency Grundanteil(Currency grundpreis, qint64 anzahl, qint64 tage)
{
    // No meters gives no share and avoids a zero divisor. Example: base price 120.0000 (stored 1
    // 200 000) over 4 meters for 365 days gives 1 200 000 × 365 / (4 × 365 × 100) = 3 000 cents,
    // that is 30.00.
    if (anzahl <= 0)
        return {};
    // ten-thousandths × days / (meters × 365 days × 100) is in cents.
    return Currency::fromCents(geteiltGerundet(__int128(grundpreis.stored()) * tage, __int128(anzahl) * 365 * 100));
}

Result Schwund_berechnen(Database &db, const Zaehlerart &art, int jahr, Schwundergebnis *ergebnis)
{
    const Read<Einstellungen> e = Einstellungen_lesen(db, art);
    if (!e.ok())
        return e.result;
    TransactionGuard tx(db);
    const QString setzen = QStringLiteral("UPDATE VERBRAUCHSABRECHNUNG SET Summenverbrauch = ?, Schwund = ? "
                                          "WHERE Kennzeichen = ?");
    // Without a main consumption, the stored sum and shrinkage are reset to zero and committed
    // before the failure is returned, so the zeros stay although the call reports an error.
    if (e.value.hauptverbrauch == 0) {
        ZELO_TRY(db.exec(setzen, {0.0, 0.0, art.kennzeichen}));
        ZELO_TRY(tx.commit());
        return Result::failure(QStringLiteral("Bei Verbrauch = 0 keine Schwundberechnung!"),
                               QStringLiteral("Hauptverbrauch"));
    }
    const Read<Zeitraum> z = Zeitraum_lesen(db, art, jahr);
    if (!z.ok())
        return z.result;
    if (!z.found)
        return Result::failure(QStringLiteral("Bitte Abrechnungszeitraum festlegen!"));
    // Counts and sums the consumption rows of the period's second year for meters not deleted; a
    // meter without such a row adds nothing.
    QSqlQuery q = db.prepare(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(v.Verbrauch), 0) FROM %1 v JOIN %2 z "
                                            "ON z.IZNr = v.ZNr WHERE v.Jahr = ? AND COALESCE(z.Geloescht, 0) = 0")
                                 .arg(art.verbrauch, art.register_));
    ZELO_TRY(ausfuehren(db, q, {z.value.zaehler2}));
    Schwundergebnis s;
    if (q.next()) {
        s.eingegangen = q.value(0).toLongLong();
        s.summenverbrauch = q.value(1).toDouble();
    }
    q.finish();
    // The meter count is taken from the settings row, as last written by Anzahl_Zaehler_zaehlen,
    // while eingegangen is the number of consumption rows found.
    s.anzahlZaehler = e.value.anzahlZaehler;
    // The main meter's consumption minus everything the single meters reported; it is negative
    // when they report more.
    s.schwund = e.value.hauptverbrauch - s.summenverbrauch;
    ZELO_TRY(db.exec(setzen, {s.summenverbrauch, s.schwund, art.kennzeichen}));
    ZELO_TRY(tx.commit());
    if (ergebnis)
        *ergebnis = s;
    return Result::success();
}

namespace {

struct Zaehlerzeile : Zaehlerdaten
{
    bool abgerechnet = false;
};

// Reads the meters not deleted (or the one meter izNr) with garden, tenant and
// whether they have a bill of the year.
Read<std::vector<Zaehlerzeile>> zaehlerLesen(const Database &db, const Zaehlerart &art, int jahr, qint64 izNr = 0)
{
    // izNr 0 selects every meter not deleted, any other value only that meter. The EXISTS flag
    // marks meters that already have a bill of any type for the year.
    QSqlQuery q = db.prepare(zaehlerdatenAbfrage(
        art, QStringLiteral("EXISTS (SELECT 1 FROM %1 a WHERE a.ZNr = z.IZNr AND a.Jahr = ?)").arg(art.abrechnung),
        QStringLiteral("WHERE COALESCE(z.Geloescht, 0) = 0 AND (? = 0 OR z.IZNr = ?) ORDER BY z.IZNr")));
    // The parameter order follows the placeholders: the year for EXISTS, then izNr twice for the
    // filter.
    const Result r = ausfuehren(db, q, {jahr, izNr, izNr});
    if (!r)
        return Read<std::vector<Zaehlerzeile>>::failed(r);
    std::vector<Zaehlerzeile> zeilen;
    while (q.next()) {
        Zaehlerzeile z;
        static_cast<Zaehlerdaten &>(z) = zaehlerdatenAus(q);
        z.abgerechnet = q.value(14).toInt() != 0;
        zeilen.push_back(std::move(z));
    }
    return Read<std::vector<Zaehlerzeile>>::of(std::move(zeilen));
}

// Everything a run needs once: settings, period, the base share, and its
// prepared statements.
class Abrechnungslauf
{
public:
    // Keeps references to db, art and the protocol, so these must outlive the run. vorbereiten
    // must succeed before abrechnen, because it fills the settings, the period and the prepared
    // statements.
    Abrechnungslauf(Database &db, const Zaehlerart &art, int jahr, const QString &rdatum, frame::Protokoll &protokoll)
        : m_db(db), m_art(art), m_jahr(jahr), m_rdatum(rdatum), m_protokoll(protokoll)
    {
    }

    Result vorbereiten()
    {
        const Read<Einstellungen> e = Einstellungen_lesen(m_db, m_art);
        if (!e.ok())
            return e.result;
        m_e = e.value;
        const Read<Zeitraum> z = Zeitraum_lesen(m_db, m_art, m_jahr);
        if (!z.ok())
            return z.result;
        if (!z.found)
            return Result::failure(QStringLiteral("Bitte Abrechnungszeitraum festlegen."));
        m_zeitraum = z.value;

        // Every meter pays the same share of the base amount.
        const Read<qint64> anzahl = m_db.readCount(m_art.register_, QStringLiteral("COALESCE(Geloescht, 0) = 0"));
        if (!anzahl.ok())
            return anzahl.result;
        // The base price is divided among the meters not deleted, counted now rather than taken
        // from the settings' anzahlZaehler; the day count is the default of Grundanteil.
        m_grundanteil = Grundanteil(m_e.grundpreis, anzahl.value);

        // Takes the first yearly reading (lowest ENr) of a meter in a year; intermediate readings
        // at a change of tenant are ignored.
        m_stand = m_db.prepare(QStringLiteral("SELECT ENr, Stand FROM %1 WHERE ZNr = ? AND Jahr = ? AND Art = 'j' "
                                              "ORDER BY ENr LIMIT 1")
                                   .arg(m_art.staende));
        m_rechnung = m_db.prepare(rechnungszeileEinfuegen(m_art));
        m_guthaben = m_db.prepare(QStringLiteral("UPDATE %1 SET Guthaben = ? WHERE IZNr = ?").arg(m_art.register_));
        return Result::success();
    }

    // Writes the bill of one meter with a tenant; false in *erstellt when the
    // protocol names why there is none.
    Result abrechnen(const Zaehlerzeile &z, bool *erstellt)
    {
        *erstellt = false;
        ZELO_TRY(m_protokoll.schreiben(QStringLiteral("Protokoll Standardabrechnung: %1/%2/%3/%4, %5")
                                           .arg(z.zbez, z.gbez, QString::number(m_jahr), z.name, z.vorname)));
        qint64 enrAlt = 0, enrNeu = 0;
        double alt = 0, neu = 0;
        // Both years of the period use the same prepared statement, which is finished after each
        // lookup so it can be bound again.
        for (const auto &[jahr, enr, stand] :
             {std::tuple{m_zeitraum.zaehler1, &enrAlt, &alt}, std::tuple{m_zeitraum.zaehler2, &enrNeu, &neu}}) {
            ZELO_TRY(ausfuehren(m_db, m_stand, {z.izNr, jahr}));
            if (!m_stand.next()) {
                m_stand.finish();
                // A missing reading does not stop the run. The reason goes to the protocol,
                // *erstellt stays false and the protocol write's result is returned, so
                // Standardabrechnung counts the meter as skipped.
                return m_protokoll.schreiben(QStringLiteral("FEHLER: Zählerstand %1 nicht gefunden!").arg(jahr));
            }
            *enr = m_stand.value(0).toLongLong();
            *stand = m_stand.value(1).toDouble();
            m_stand.finish();
        }
        Rechnungsgrundlage g;
        g.verfahren = m_e.verfahren;
        // New minus old reading in hundredths; for example, readings 100.00 and 112.34 give 1 234.
        g.verbrauch = hundertstel(neu - alt);
        if (m_e.verfahren == QLatin1String("s")) {
            // With method "s" a zero total would make every share zero, so the meter gets no bill
            // and the protocol says why.
            if (m_e.summenverbrauch == 0)
                return m_protokoll.schreiben(QStringLiteral("FEHLER: Summenverbrauch aller Zähler gleich Null!"));
            g.anteilSchwund = Schwundanteil(m_e.schwund, g.verbrauch, m_e.summenverbrauch);
        }
        // A price category outside 1 … 5 yields a zero price through Einstellungen::preis.
        g.preis = m_e.preis(z.vpreis);
        g.grundanteil = m_grundanteil;
        g.steuersatz = m_e.mehrwertsteuersatz;
        g.vorausProzent = m_e.vorausProzent;
        g.vorausPauschale = m_e.vorausPauschale;
        g.guthaben = z.guthaben;
        g.schwundPauschale = m_e.schwundPauschale;
        g.betragInd1 = z.betrag1;
        g.betragInd2 = z.betrag2;
        const Rechnungsbetraege b = Rechnung_berechnen(g);

        Rechnungszeile r;
        r.izNr = z.izNr;
        r.znrSort = z.znr;
        r.pnr = z.pnr;
        r.jahr = m_jahr;
        r.rtyp = QStringLiteral("Std");
        r.rdatum = m_rdatum;
        r.bezeichnung =
            QStringLiteral("%1 %2/%3/%4").arg(abrechnungswort(m_art), QString::number(m_jahr), z.zbez, z.gbez);
        // Only "w" gives "Frau"; any other or empty value gives "Herrn".
        r.anrede = z.geschlecht == QLatin1String("w") ? QStringLiteral("Frau") : QStringLiteral("Herrn");
        // The bill refers to the readings by their ENr, not by their values.
        r.standAlt = enrAlt;
        r.standNeu = enrNeu;
        r.verbrauch = g.verbrauch;
        r.schwund = m_e.verfahren == QLatin1String("s") ? m_e.schwund : 0.0;
        r.anteil = m_e.verfahren == QLatin1String("s") ? g.anteilSchwund : 0;
        r.verbrSumme = b.verbrSumme;
        r.preis = g.preis;
        r.nVerbr = b.nVerbrBetrag;
        r.grund = g.grundanteil;
        r.netto = b.nettoBetrag;
        r.prozentS = g.steuersatz;
        r.steuer = b.anteilSteuer;
        r.brutto = b.bruttoBetrag;
        r.voraus = b.voraus;
        r.guthaben = b.guthaben;
        r.schwundpauschale = b.schwundpauschale;
        r.text1 = z.text1;
        r.text2 = z.text2;
        r.betrag1 = z.betrag1;
        r.betrag2 = z.betrag2;
        r.rBetrag = b.rBetrag;
        ZELO_TRY(ausfuehren(m_db, m_rechnung, rechnungszeileWerte(r)));
        // The meter's credit is overwritten with this bill's advance, so the next bill subtracts
        // what is charged in advance now; Zuruecksetzen puts back the credit stored on the bill.
        ZELO_TRY(ausfuehren(m_db, m_guthaben, {b.voraus.toVariant(), z.izNr}));
        ZELO_TRY(m_protokoll.schreiben(QStringLiteral("Abrechnung wurde erstellt.")));
        *erstellt = true;
        return Result::success();
    }

private:
    Database &m_db;
    const Zaehlerart &m_art;
    int m_jahr;
    QString m_rdatum;
    frame::Protokoll &m_protokoll;
    Einstellungen m_e;
    Zeitraum m_zeitraum;
    Currency m_grundanteil;
    QSqlQuery m_stand, m_rechnung, m_guthaben;
};

} // namespace

Result Abrechnung(Database &db, const Zaehlerart &art, qint64 izNr, int jahr, const QString &rdatum,
                  frame::Protokoll &protokoll)
{
    // Unlike the standard run, this does not skip a meter that already has a bill of the year, and
    // a deleted meter is reported as missing.
    const Read<std::vector<Zaehlerzeile>> z = zaehlerLesen(db, art, jahr, izNr);
    if (!z.ok())
        return z.result;
    if (z.value.empty())
        return Result::failure(QStringLiteral("Der Zähler ist nicht vorhanden."));
    // A meter without a tenant is refused before any transaction or protocol entry.
    if (z.value.front().pnr == 0)
        return Result::failure(QStringLiteral("%1: Kein Pächter zugeordnet.").arg(z.value.front().znr));
    TransactionGuard tx(db);
    Abrechnungslauf lauf(db, art, jahr, rdatum, protokoll);
    ZELO_TRY(lauf.vorbereiten());
    bool erstellt = false;
    ZELO_TRY(lauf.abrechnen(z.value.front(), &erstellt));
    return tx.commit();
}

Result Standardabrechnung(Database &db, const Zaehlerart &art, int jahr, const QString &rdatum,
                          frame::Progress &progress, const std::function<bool()> &abbrechen, Laufergebnis *ergebnis)
{
    // The year's invoices carry the standard bills; they stay as they are.
    ZELO_TRY(Anzeigemodus_pruefen(db, jahr));
    Laufergebnis e;
    frame::Protokoll protokoll(db);
    // The meter count is refreshed in its own step, before the run's transaction starts.
    ZELO_TRY(Anzahl_Zaehler_zaehlen(db, art));
    TransactionGuard tx(db);
    ZELO_TRY(protokoll.loeschen());
    Abrechnungslauf lauf(db, art, jahr, rdatum, protokoll);
    ZELO_TRY(lauf.vorbereiten());
    const Read<std::vector<Zaehlerzeile>> zaehler = zaehlerLesen(db, art, jahr);
    if (!zaehler.ok())
        return zaehler.result;

    progress.show(art.wort + QStringLiteral("abrechnungen erstellen "), QStringLiteral("Bitte warten ..."));
    progress.startBar(int(zaehler.value.size()));
    int inPortion = 0;
    for (const Zaehlerzeile &z : zaehler.value) {
        progress.row();
        // Skipping meters that already have a bill of the year lets a run after a cancel continue
        // where the last one stopped.
        if (z.abgerechnet) {
            ++e.uebersprungen;
            continue;
        }
        if (z.pnr == 0) {
            ZELO_TRY(protokoll.schreiben(z.znr + QStringLiteral(": Kein Pächter zugeordnet.")));
            ++e.uebersprungen;
            continue;
        }
        bool erstellt = false;
        // Any error ends the whole run; portions committed earlier keep their bills.
        const Result r = lauf.abrechnen(z, &erstellt);
        if (!r) {
            progress.close();
            return r;
        }
        if (!erstellt) {
            ++e.uebersprungen;
            continue;
        }
        ++e.erstellt;
        if (++inPortion == Portion) {
            inPortion = 0;
            // Every 30 bills the portion is committed, and only then is a cancel request checked.
            const Result c = tx.commitPortion();
            if (!c) {
                progress.close();
                return c;
            }
            if (abbrechen && abbrechen()) {
                e.abgebrochen = true;
                const Result w = protokoll.schreiben(
                    QStringLiteral("Abgebrochen nach %1 Abrechnungen; ein neuer Lauf rechnet die übrigen Zähler ab.")
                        .arg(e.erstellt));
                if (!w) {
                    progress.close();
                    return w;
                }
                break;
            }
        }
    }
    progress.finishBar();
    const Result c = tx.commit();
    progress.close();
    if (ergebnis)
        *ergebnis = e;
    return c;
}

Result Zuruecksetzen(Database &db, const Zaehlerart &art, int jahr, frame::Progress &progress, int *geloescht,
                     const std::function<bool()> &abbrechen)
{
    ZELO_TRY(Anzeigemodus_pruefen(db, jahr));
    frame::Protokoll protokoll(db);
    TransactionGuard tx(db);
    ZELO_TRY(protokoll.loeschen());
    // For each meter not deleted, joins its bill with the lowest RNr of the year. That bill is
    // deleted only if it is a "Std" bill, so a meter whose first bill of the year has another type
    // keeps all its bills.
    QSqlQuery erste =
        db.prepare(QStringLiteral("SELECT z.IZNr, z.ZNr, a.RNr, a.RTyp, a.Guthaben FROM %1 z JOIN %2 a ON a.RNr = "
                                  "(SELECT MIN(b.RNr) FROM %2 b WHERE b.ZNr = z.IZNr AND b.Jahr = ?) "
                                  "WHERE COALESCE(z.Geloescht, 0) = 0 ORDER BY z.IZNr")
                       .arg(art.register_, art.abrechnung));
    ZELO_TRY(ausfuehren(db, erste, {jahr}));
    struct Erste
    {
        qint64 izNr;
        QString znr;
        qint64 rnr;
        QVariant guthaben;
    };
    std::vector<Erste> loeschen;
    while (erste.next())
        if (erste.value(3).toString() == QLatin1String("Std"))
            loeschen.push_back(
                {erste.value(0).toLongLong(), erste.value(1).toString(), erste.value(2).toLongLong(), erste.value(4)});
    erste.finish();

    progress.show(art.wort + QStringLiteral("abrechnungen löschen "), QStringLiteral("Bitte warten ..."));
    progress.startBar(int(loeschen.size()));
    QSqlQuery guthaben = db.prepare(QStringLiteral("UPDATE %1 SET Guthaben = ? WHERE IZNr = ?").arg(art.register_));
    QSqlQuery rechnung = db.prepare(QStringLiteral("DELETE FROM %1 WHERE RNr = ?").arg(art.abrechnung));
    int n = 0;
    for (const Erste &e : loeschen) {
        progress.row();
        // Puts back the credit stored on the bill, that is the credit the meter had when billed,
        // undoing the overwrite done by abrechnen.
        ZELO_TRY(ausfuehren(db, guthaben, {Currency::fromVariant(e.guthaben).toVariant(), e.izNr}));
        ZELO_TRY(ausfuehren(db, rechnung, {e.rnr}));
        ZELO_TRY(protokoll.schreiben(e.znr + QStringLiteral(": Abrechnung gelöscht.")));
        // Same portion and cancel rule as the standard run; the bills deleted before a cancel stay
        // deleted.
        if (++n % Portion == 0) {
            const Result c = tx.commitPortion();
            if (!c) {
                progress.close();
                return c;
            }
            if (abbrechen && abbrechen()) {
                const Result w = protokoll.schreiben(
                    QStringLiteral("Abgebrochen nach %1 gelöschten Abrechnungen; ein neuer Lauf löscht die übrigen.")
                        .arg(n));
                if (!w) {
                    progress.close();
                    return w;
                }
                break;
            }
        }
    }
    progress.finishBar();
    progress.close();
    ZELO_TRY(tx.commit());
    // Also receives the count after a cancel, so it tells how many were actually removed.
    if (geloescht)
        *geloescht = n;
    return Result::success();
}

// Builds fixed columns for the header of Verbrauch_Pruefen: gbez is filled to 11, "kolonie/" plus
// that to 22 and "zbez/" plus that to 35 by frame::Auffuellen_links; for example kolonie 3 gives
// "3/" followed by the 11-wide gbez, then filled to 22.
QString Zeilenanfang(const QString &zbez, int kolonie, const QString &gbez)
{
    QString s = gbez;
    frame::Auffuellen_links(s, 11);
    s = QString::number(kolonie) + QLatin1Char('/') + s;
    frame::Auffuellen_links(s, 22);
    s = zbez + QLatin1Char('/') + s;
    frame::Auffuellen_links(s, 35);
    return s;
}

Result Verbrauch_Pruefen(Database &db, const Zaehlerart &art, int jahr, const QDate &heute, bool *ohneZeitraum)
{
    const Read<Zeitraum> z = Zeitraum_lesen(db, art, jahr);
    if (!z.ok())
        return z.result;
    if (ohneZeitraum)
        *ohneZeitraum = !z.found;
    // Without a period, the given year is checked and *ohneZeitraum tells the caller so.
    const int y = z.found ? z.value.zaehler2 : jahr;
    frame::Protokoll protokoll(db);
    TransactionGuard tx(db);
    ZELO_TRY(protokoll.loeschen());
    ZELO_TRY(protokoll.schreiben(QStringLiteral("Prüfprotokoll Verbrauch %1 erstellt am %2")
                                     .arg(y)
                                     .arg(heute.toString(QStringLiteral("dd.MM.yyyy")))));
    ZELO_TRY(protokoll.schreiben(QString(50, QLatin1Char('-'))));
    ZELO_TRY(protokoll.schreiben(QStringLiteral("  Zählernr. /  Kolonie /  GNr       : Meldung")));
    // The latest consumption row (highest ENr) of a meter in a year; it is used twice and bound
    // with y and y − 1.
    const QString verbrauch =
        QStringLiteral("(SELECT v.Verbrauch FROM %1 v WHERE v.ZNr = z.IZNr AND v.Jahr = ? ORDER BY v.ENr DESC LIMIT 1)")
            .arg(art.verbrauch);
    QSqlQuery q = db.prepare(QStringLiteral("SELECT z.ZBez, COALESCE(g.Kolonie, 0), COALESCE(g.GBez, ''), %1, %2 "
                                            "FROM %3 z LEFT JOIN GARTEN g ON g.GNr = z.GNr "
                                            "WHERE COALESCE(z.Geloescht, 0) = 0 ORDER BY z.ZNr")
                                 .arg(verbrauch, verbrauch, art.register_));
    ZELO_TRY(ausfuehren(db, q, {y, y - 1}));
    // The German locale writes the percentage with a decimal comma, for example 130,00.
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    int meldungen = 0;
    QStringList zeilen;
    while (q.next()) {
        const QString anfang = Zeilenanfang(q.value(0).toString(), q.value(1).toInt(), q.value(2).toString());
        // A missing current year is reported first, and each meter gets at most one message.
        if (q.value(3).isNull()) {
            zeilen << anfang + QStringLiteral(" : Kein Verbrauch für %1 vorhanden").arg(y);
            ++meldungen;
        } else if (q.value(4).isNull()) {
            zeilen << anfang + QStringLiteral(" : Kein Verbrauch für %1 vorhanden").arg(y - 1);
            ++meldungen;
        } else {
            const double aktuell = q.value(3).toDouble();
            const double vorjahr = q.value(4).toDouble();
            // Current consumption as a percentage of the previous year; 50 then 65 gives 130,
            // outside 80 … 120, so a warning is written. A previous year of zero gives 0 and thus
            // a warning. Warnings are not counted in meldungen, only missing rows are.
            const double r = vorjahr > 0 ? 100.0 / vorjahr * aktuell : 0.0;
            if (r < 80 || r > 120)
                zeilen << anfang + QStringLiteral(" :WARNUNG: Verbrauch %1 % des Vorjahres")
                                       .arg(deutsch.toString(r, 'f', 2));
        }
    }
    q.finish();
    for (const QString &zeile : zeilen)
        ZELO_TRY(protokoll.schreiben(zeile));
    ZELO_TRY(protokoll.schreiben(QString()));
    ZELO_TRY(protokoll.schreiben(QStringLiteral("Meldungen: %1").arg(meldungen)));
    return tx.commit();
}

} // namespace zelo::billing
