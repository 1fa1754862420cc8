/*
 * Creates, changes and deletes the single bills of one meter in one year, for whichever meter kind
 * the Zaehlerart names the tables of. Abrechnung_erstellen reads the meter and the settings,
 * checks against the bills already there which bill type may still be made, computes a Zeile from
 * the readings through jahresZeile or zwischenZeile and Rechnung_berechnen, and writes it with
 * zeileSchreiben, logging each step to the protocol. Writing a bill sets the meter's Guthaben to
 * the bill's advance, and Abrechnung_aendern and Abrechnung_loeschen keep that credit in step.
 * Refusals found by the checks are committed with their protocol lines and returned as success
 * with a message.
 */
#include "Einzelabrechnung.h"

#include "Rechenhilfen.h"
#include "Zaehlerabrechnung.h"
#include "frame/Allgemein.h"
#include "frame/Programmstatus.h"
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

// The amount × tage / 365, to the cent: the share of a year's amount.
Currency tageweise(Currency betrag, qint64 tage)
{
    // The cents are multiplied by the days in __int128 and divided once with geteiltGerundet:
    // 100.00 (10000 cents) over 73 days gives 10000 × 73 / 365 = 2000 cents, i.e. 20.00.
    return Currency::fromCents(geteiltGerundet(__int128(betrag.roundedCents()) * tage, 365));
}

QDate alsDatum(const QString &text)
{
    // Only the form dd.MM.yyyy parses; any other text gives an invalid date.
    return QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
}

qint64 tageZwischen(const QString &von, const QString &bis)
{
    const QDate a = alsDatum(von), b = alsDatum(bis);
    // Zero when either text is not a valid date, negative when bis lies before von.
    return a.isValid() && b.isValid() ? a.daysTo(b) : 0;
}

QString betragText(Currency c)
{
    // German format with grouping, e.g. 1234.5 gives "1.234,50".
    return QLocale(QLocale::German, QLocale::Germany).toString(c.toDouble(), 'f', 2);
}

struct Stand
{
    // Key of the reading row; it bounds the next lookup and is stored as Stand_Alt or Stand_Neu of
    // a bill.
    qint64 enr = 0;
    QString datum;
    double stand = 0;
};

// The reading of the meter of year and kind after the reading nach and before
// the reading vor (ENr, 0: no bound); an intermediate reading taken before
// the period's opening reading belongs to an earlier change of tenant.
Read<std::optional<Stand>> standLesen(const Database &db, const Zaehlerart &art, qint64 izNr, int jahr,
                                      const QString &artDerAblesung, qint64 nach = 0, qint64 vor = 0)
{
    // The lowest ENr above nach wins; vor is bound twice so that 0 switches the upper bound off.
    // With nach 0 and vor 0 this is simply the first reading of that kind in that year.
    QSqlQuery q = db.prepare(QStringLiteral("SELECT ENr, Ablesedatum, Stand FROM %1 WHERE ZNr = ? AND Jahr = ? AND "
                                            "Art = ? AND ENr > ? AND (? = 0 OR ENr < ?) ORDER BY ENr LIMIT 1")
                                 .arg(art.staende));
    const Result r = ausfuehren(db, q, {izNr, jahr, artDerAblesung, nach, vor, vor});
    if (!r)
        return Read<std::optional<Stand>>::failed(r);
    if (!q.next())
        return Read<std::optional<Stand>>::of(std::nullopt);
    return Read<std::optional<Stand>>::of(Stand{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toDouble()});
}

Read<Zaehlerdaten> zaehlerdatenLesen(const Database &db, const Zaehlerart &art, qint64 izNr)
{
    QSqlQuery q = db.prepare(zaehlerdatenAbfrage(art, {}, QStringLiteral("WHERE z.IZNr = ?")));
    const Result r = ausfuehren(db, q, {izNr});
    if (!r)
        return Read<Zaehlerdaten>::failed(r);
    // A missing meter is a failure, not an empty result.
    if (!q.next())
        return Read<Zaehlerdaten>::failed(Result::failure(QStringLiteral("Der Zähler ist nicht vorhanden.")));
    return Read<Zaehlerdaten>::of(zaehlerdatenAus(q));
}

// The meter's share of the base amount over tage of the year, as every meter
// gets it: the meters not deleted share the base amount equally.
Read<Currency> grundanteilLesen(const Database &db, const Zaehlerart &art, const Einstellungen &e, qint64 tage)
{
    // Counts every register row with Geloescht null or 0, whatever its year, and gives that count
    // and the days to Grundanteil.
    const Read<qint64> anzahl = db.readCount(art.register_, QStringLiteral("COALESCE(Geloescht, 0) = 0"));
    if (!anzahl.ok())
        return Read<Currency>::failed(anzahl.result);
    return Read<Currency>::of(Grundanteil(e.grundpreis, anzahl.value, tage));
}

// One bill row before it is written.
struct Zeile
{
    // jahresZeile and zwischenZeile branch on this type; verbrTage starts at a full year and the
    // amounts at zero.
    Rechnungstyp typ = Rechnungstyp::Std;
    qint64 standAlt = 0, standNeu = 0;
    qint64 verbrTage = 365;
    qint64 verbrauch = 0, anteil = 0, verbrSumme = 0; // hundredths
    double schwund = 0, prozentS = 0;
    Currency preis, nVerbr, grund, netto, steuer, brutto, voraus, guthaben, schwundpauschale, betrag1, betrag2, rBetrag;
};

// The guard lines of "Erstellen"; an empty text lets the creation go on.
struct Pruefung
{
    // Written to the protocol when not empty, whether or not the creation is refused; a non-empty
    // fehlerbox turns the refusal into a failure result carrying that text.
    QString protokollzeile;
    QString fehlerbox;
    bool abgelehnt = false;
};

QString nrText(qint64 rnr)
{
    return QString::number(rnr);
}

// The checks run in this order and the first refusal wins. An existing Std bill blocks every
// annual mode, an existing End bill every mode but EoZ; EoZ without an End bill needs
// confirmation, and without a callback or with a no it is refused without a line. Existing EoZ or
// EmZ bills refuse; ZwV and ZwN bills block every mode but EmZ, which in turn needs both. Mode End
// with only a ZwV bill present is refused with that bill's number.
Pruefung jahresPruefung(const Vorhandene &v, Rechnungstyp m, const Bestaetigung &bestaetigen)
{
    using T = Rechnungstyp;
    const auto nein = [](const QString &zeile, const QString &box = {}) { return Pruefung{zeile, box, true}; };
    if (v.nr(T::Std))
        return nein(QStringLiteral("Standardabrechnung Nr. %1 bereits vorhanden!").arg(nrText(v.nr(T::Std))));
    if (v.nr(T::End) && m != T::EoZ)
        return nein(QStringLiteral("Endabrechnung Nr. %1 bereits vorhanden!").arg(nrText(v.nr(T::End))));
    // Not refused; carries the warning line when an EoZ bill is confirmed without an End bill.
    Pruefung weiter;
    if (!v.nr(T::End) && m == T::EoZ) {
        if (!bestaetigen || !bestaetigen(QStringLiteral("Es existiert keine Endabrechnung, trotzdem "
                                                        "Erstabrechnung erstellen?")))
            return nein({});
        weiter.protokollzeile = QStringLiteral("Warnung: Endabrechnung noch nicht vorhanden!");
    }
    if (v.nr(T::EoZ))
        return nein(QStringLiteral("Erstabrechnung o. Z. Nr. %1 bereits vorhanden!").arg(nrText(v.nr(T::EoZ))));
    if (v.nr(T::EmZ))
        return nein(QStringLiteral("Erstabrechnung m. Z. Nr. %1 bereits vorhanden!").arg(nrText(v.nr(T::EmZ))));
    if (v.nr(T::ZwV) && m != T::EmZ)
        return nein(QStringLiteral("Zwischenabrechnung Vorgänger Nr. %1 bereits vorhanden!").arg(nrText(v.nr(T::ZwV))));
    if (!v.nr(T::ZwV) && m == T::EmZ)
        return nein(QStringLiteral("Fehler: Zwischenabrechnung (Vorg.) noch nicht vorhanden!"),
                    QStringLiteral("Keine Zwischenabrechnung (Vorgänger) vorhanden!"));
    if (v.nr(T::ZwN) && m != T::EmZ)
        return nein(QStringLiteral("Zwischenabrechnung Nachf. Nr. %1 bereits vorhanden!").arg(nrText(v.nr(T::ZwN))));
    if (!v.nr(T::ZwN) && m == T::EmZ)
        return nein(QStringLiteral("Fehler: Zwischenabrechnung (Nachf.) noch nicht vorhanden!"),
                    QStringLiteral("Keine Zwischenabrechnung (Nachfolger) vorhanden!"));
    return weiter;
}

// ZwV may be made once; ZwN needs an existing ZwV and may be made once. The empty Pruefung at the
// end lets the creation go on.
Pruefung zwischenPruefung(const Vorhandene &v, Rechnungstyp m)
{
    using T = Rechnungstyp;
    if (v.nr(T::ZwV) && m == T::ZwV)
        return {QStringLiteral("Zwischenabrg. Vorg. Nr. %1 bereits vorhanden!").arg(nrText(v.nr(T::ZwV))), {}, true};
    if (!v.nr(T::ZwV) && m == T::ZwN)
        return {QStringLiteral("Zwischenabrechnung Vorgänger noch nicht vorhanden"), {}, true};
    if (v.nr(T::ZwN) && m == T::ZwN)
        return {QStringLiteral("Zwischenabrg. Nachf. Nr. %1 bereits vorhanden!").arg(nrText(v.nr(T::ZwN))), {}, true};
    return {};
}

// The type of the bill rnr among the meter's bills of the year, if it is one.
std::optional<Rechnungstyp> typDerRechnung(const Vorhandene &v, qint64 rnr)
{
    // 0 stands for no bill. The position in v.rnr is the type, as Abrechnungen_suchen stores each
    // number at the index of its Rechnungstyp; a number of another meter or year is not found.
    if (rnr == 0)
        return std::nullopt;
    const auto it = std::find(v.rnr.begin(), v.rnr.end(), rnr);
    if (it == v.rnr.end())
        return std::nullopt;
    return Rechnungstyp(it - v.rnr.begin());
}

// The refusal of a further "Erstellen" after a dialog made the bill rnr: the
// annual dialog names it a standard bill whatever its type, the intermediate
// dialog names the intermediate bill it made.
QString schonErstellt(Rechnungstyp typ, qint64 rnr)
{
    switch (typ) {
    case Rechnungstyp::ZwV:
        return QStringLiteral("Zwischenabrg. Vorg. Nr. %1 bereits vorhanden!").arg(nrText(rnr));
    case Rechnungstyp::ZwN:
        return QStringLiteral("Zwischenabrg. Nachf. Nr. %1 bereits vorhanden!").arg(nrText(rnr));
    default:
        return QStringLiteral("Standardabrechnung Nr. %1 bereits vorhanden!").arg(nrText(rnr));
    }
}

// Finds the readings and computes the bill of an annual mode; an empty text
// in *fehler when the bill can be made, else the protocol line why not.
Result jahresZeile(const Database &db, const Zaehlerart &art, const Einstellungen &e, const Zeitraum &zr,
                   const Zaehlerdaten &z, Zeile &b, QString *fehler)
{
    using T = Rechnungstyp;
    // j1 is the first annual reading "j" of the year zaehler1; j2 the first annual reading of
    // zaehler2 with a larger ENr than j1, or any when j1 is missing.
    const Read<std::optional<Stand>> j1 = standLesen(db, art, z.izNr, zr.zaehler1, QStringLiteral("j"));
    if (!j1.ok())
        return j1.result;
    const Read<std::optional<Stand>> j2 =
        standLesen(db, art, z.izNr, zr.zaehler2, QStringLiteral("j"), j1.value ? j1.value->enr : 0);
    if (!j2.ok())
        return j2.result;
    std::optional<Stand> alt = j1.value, neu = j2.value;
    // The year named in the error: zaehler1 when the old reading is missing, else zaehler2.
    int fehlendesJahr = !alt ? zr.zaehler1 : zr.zaehler2;
    if (b.typ == T::EmZ) {
        // From the change of tenant to the year's end.
        std::optional<Stand> zw;
        // The intermediate reading "z" between the two annual readings is looked for in zaehler2
        // first, then zaehler1, and replaces the old reading, so consumption and days run from the
        // change of tenant.
        for (int jahr : {zr.zaehler2, zr.zaehler1}) {
            const Read<std::optional<Stand>> s =
                standLesen(db, art, z.izNr, jahr, QStringLiteral("z"), alt ? alt->enr : 0, neu ? neu->enr : 0);
            if (!s.ok())
                return s.result;
            if (s.value) {
                zw = s.value;
                break;
            }
        }
        fehlendesJahr = zr.zaehler2;
        alt = zw;
    }
    const bool vollstaendig = alt && neu;
    // Only EoZ goes on without both readings; it then gets zero consumption.
    if (!vollstaendig && b.typ != T::EoZ) {
        *fehler = QStringLiteral("FEHLER: Zählerstand %1 nicht gefunden!").arg(fehlendesJahr);
        return Result::success();
    }
    b.standAlt = alt ? alt->enr : 0;
    b.standNeu = neu ? neu->enr : 0;
    b.verbrauch = vollstaendig ? hundertstel(neu->stand - alt->stand) : 0;
    if (e.verfahren == QLatin1String("s")) {
        // Method "s" needs a nonzero summed consumption of all meters, so zero refuses every
        // annual bill of this method, whatever this meter's own consumption.
        if (e.summenverbrauch == 0) {
            *fehler = QStringLiteral("FEHLER: Summenverbrauch aller Zähler gleich Null!");
            return Result::success();
        }
        b.schwund = e.schwund;
        // A negative shrinkage is not distributed over single bills.
        if (e.schwund > 0)
            b.anteil = Schwundanteil(e.schwund, b.verbrauch, e.summenverbrauch);
    }
    // alt is set here for EmZ, because an EmZ without both readings returned above.
    b.verbrTage = b.typ == T::EmZ ? tageZwischen(alt->datum, neu->datum) : 365;
    const Read<Currency> grund = grundanteilLesen(db, art, e, b.verbrTage);
    if (!grund.ok())
        return grund.result;

    Rechnungsgrundlage g;
    g.verfahren = e.verfahren;
    g.verbrauch = b.verbrauch;
    g.anteilSchwund = b.anteil;
    g.preis = e.preis(z.vpreis);
    g.grundanteil = grund.value;
    g.steuersatz = e.mehrwertsteuersatz;
    g.vorausProzent = e.vorausProzent;
    g.vorausPauschale = e.vorausPauschale;
    g.guthaben = z.guthaben;
    // The flat shrinkage amount is charged only when both readings exist.
    g.schwundPauschale = vollstaendig ? e.schwundPauschale : Currency();
    g.betragInd1 = z.betrag1;
    g.betragInd2 = z.betrag2;
    const Rechnungsbetraege r = Rechnung_berechnen(g);
    b.verbrSumme = r.verbrSumme;
    b.preis = g.preis;
    b.nVerbr = r.nVerbrBetrag;
    b.grund = g.grundanteil;
    b.netto = r.nettoBetrag;
    b.prozentS = g.steuersatz;
    b.steuer = r.anteilSteuer;
    b.brutto = r.bruttoBetrag;
    b.voraus = r.voraus;
    // The first bill after a change charges the advance of a whole year from
    // the days it covers.
    if (b.typ == T::EmZ && e.vorausPauschale.isZero() && e.vorausProzent != 0 && b.verbrTage > 0)
        b.voraus = Currency::fromCents(
            geteiltGerundet(__int128(r.bruttoBetrag.roundedCents()) * 365 * prozentE4(e.vorausProzent),
                            __int128(b.verbrTage) * 1000000));
    // A final bill charges no advance.
    if (b.typ == T::End)
        b.voraus = Currency();
    b.guthaben = z.guthaben;
    b.schwundpauschale = r.schwundpauschale;
    b.betrag1 = z.betrag1;
    b.betrag2 = z.betrag2;
    // Gross 120.00, advance 30.00 and credit 25.00 with no other amounts give 125.00.
    b.rBetrag = b.brutto + b.voraus - b.guthaben + b.schwundpauschale + b.betrag1 + b.betrag2;
    if (b.typ == T::EoZ) {
        // The successor without an intermediate reading pays the advance only.
        b.verbrauch = b.anteil = b.verbrSumme = 0;
        b.schwund = b.prozentS = 0;
        b.preis = b.nVerbr = b.grund = b.netto = b.steuer = b.brutto = b.guthaben = b.schwundpauschale = Currency();
        b.rBetrag = b.voraus + b.betrag1 + b.betrag2;
    }
    return Result::success();
}

Result zwischenZeile(const Database &db, const Zaehlerart &art, const Einstellungen &e, const Zeitraum &zr,
                     const Zaehlerdaten &z, qint64 rnrVorgaenger, Zeile &b, QString *fehler)
{
    using T = Rechnungstyp;
    // The first annual reading of zaehler1 opens the period; the first intermediate reading after
    // it, in zaehler2 first and then zaehler1, closes it.
    const Read<std::optional<Stand>> j1 = standLesen(db, art, z.izNr, zr.zaehler1, QStringLiteral("j"));
    if (!j1.ok())
        return j1.result;
    std::optional<Stand> zw;
    for (int jahr : {zr.zaehler2, zr.zaehler1}) {
        const Read<std::optional<Stand>> s =
            standLesen(db, art, z.izNr, jahr, QStringLiteral("z"), j1.value ? j1.value->enr : 0);
        if (!s.ok())
            return s.result;
        if (s.value) {
            zw = s.value;
            break;
        }
    }
    const bool vollstaendig = j1.value && zw;
    // Only ZwV needs both readings; ZwN goes on with zero consumption and zero days d.
    if (!vollstaendig && b.typ == T::ZwV) {
        *fehler = QStringLiteral("FEHLER: Zählerstand %1 nicht gefunden!").arg(!j1.value ? zr.zaehler1 : zr.zaehler2);
        return Result::success();
    }
    b.standAlt = j1.value ? j1.value->enr : 0;
    b.standNeu = zw ? zw->enr : 0;
    b.verbrauch = vollstaendig ? hundertstel(zw->stand - j1.value->stand) : 0;
    const qint64 d = vollstaendig ? tageZwischen(j1.value->datum, zw->datum) : 0;
    b.verbrTage = d;
    const Read<Currency> grund = grundanteilLesen(db, art, e, d);
    if (!grund.ok())
        return grund.result;

    // No share of the shrinkage before the year's main meter reading.
    Rechnungsgrundlage g;
    // Method "o" with the shrinkage, advance and credit fields of g left unset, so the amounts
    // cover consumption, base share and tax.
    g.verfahren = QStringLiteral("o");
    g.verbrauch = b.verbrauch;
    g.preis = e.preis(z.vpreis);
    g.grundanteil = grund.value;
    g.steuersatz = e.mehrwertsteuersatz;
    const Rechnungsbetraege r = Rechnung_berechnen(g);
    b.verbrSumme = r.verbrSumme;
    b.preis = g.preis;
    b.nVerbr = r.nVerbrBetrag;
    b.grund = g.grundanteil;
    b.netto = r.nettoBetrag;
    b.prozentS = g.steuersatz;
    b.steuer = r.anteilSteuer;
    b.brutto = r.bruttoBetrag;
    // With method "p" the flat shrinkage amount is prorated to the d days, and only when something
    // was consumed.
    if (e.verfahren == QLatin1String("p") && b.verbrauch > 0)
        b.schwundpauschale = tageweise(e.schwundPauschale, d);

    if (b.typ == T::ZwN) {
        // The successor's remaining days of the year.
        const Read<QVariant> tage =
            db.read(QStringLiteral("SELECT VerbrTage FROM %1 WHERE RNr = ?").arg(art.abrechnung), {rnrVorgaenger});
        if (!tage.ok())
            return tage.result;
        // A predecessor bill of 146 days leaves 219 days.
        b.verbrTage = 365 - tage.value.toLongLong();
        // A flat advance of 365.00 over 219 days gives 36500 × 219 / 365 = 21900 cents, i.e.
        // 219.00; otherwise the gross of the d days up to the change is scaled to the successor's
        // days before the percentage.
        if (!e.vorausPauschale.isZero())
            b.voraus = tageweise(e.vorausPauschale, b.verbrTage); // a flat amount is one of a year
        else if (e.vorausProzent != 0 && d > 0)
            b.voraus = Currency::fromCents(geteiltGerundet(
                __int128(b.brutto.roundedCents()) * b.verbrTage * prozentE4(e.vorausProzent), __int128(d) * 1000000));
    }
    b.guthaben = z.guthaben;
    b.betrag1 = z.betrag1;
    b.betrag2 = z.betrag2;
    b.rBetrag = b.brutto + b.voraus - b.guthaben + b.schwundpauschale + b.betrag1 + b.betrag2;
    // As with EoZ, the successor bill keeps only the advance and the individual amounts.
    if (b.typ == T::ZwN) {
        b.verbrauch = b.verbrSumme = 0;
        b.prozentS = 0;
        b.preis = b.nVerbr = b.grund = b.netto = b.steuer = b.brutto = b.guthaben = b.schwundpauschale = Currency();
        b.rBetrag = b.voraus + b.betrag1 + b.betrag2;
    }
    return Result::success();
}

Result zeileSchreiben(const Database &db, const Zaehlerart &art, const Zaehlerdaten &z, int jahr, const QString &rdatum,
                      const Zeile &b, qint64 *rnr)
{
    using T = Rechnungstyp;
    // End and ZwV bills are named with "endabrechnung", all others with "abrechnung", between
    // art.wort and the year, zbez and gbez.
    const bool ende = b.typ == T::End || b.typ == T::ZwV;
    const QString bezeichnung =
        QStringLiteral("%1%2 %3/%4/%5")
            .arg(art.wort, ende ? QStringLiteral("endabrechnung") : QStringLiteral("abrechnung"), QString::number(jahr),
                 z.zbez, z.gbez);
    Rechnungszeile r;
    r.izNr = z.izNr;
    r.znrSort = z.znr;
    r.pnr = z.pnr;
    r.jahr = jahr;
    r.rtyp = RTyp_text(b.typ);
    r.rdatum = rdatum;
    r.bezeichnung = bezeichnung;
    // "w" gets Frau, any other value Herrn.
    r.anrede = z.geschlecht == QLatin1String("w") ? QStringLiteral("Frau") : QStringLiteral("Herrn");
    r.standAlt = b.standAlt;
    r.standNeu = b.standNeu;
    r.verbrTage = b.verbrTage;
    r.verbrauch = b.verbrauch;
    r.schwund = b.schwund;
    r.anteil = b.anteil;
    r.verbrSumme = b.verbrSumme;
    r.preis = b.preis;
    r.nVerbr = b.nVerbr;
    r.grund = b.grund;
    r.netto = b.netto;
    r.prozentS = b.prozentS;
    r.steuer = b.steuer;
    r.brutto = b.brutto;
    r.voraus = b.voraus;
    r.guthaben = b.guthaben;
    r.schwundpauschale = b.schwundpauschale;
    r.text1 = z.text1;
    r.text2 = z.text2;
    r.betrag1 = b.betrag1;
    r.betrag2 = b.betrag2;
    r.rBetrag = b.rBetrag;
    QSqlQuery q = db.prepare(rechnungszeileEinfuegen(art));
    ZELO_TRY(ausfuehren(db, q, rechnungszeileWerte(r)));
    *rnr = q.lastInsertId().toLongLong();
    q.finish();
    // The bill's advance becomes the meter's credit, which the next bill subtracts as guthaben;
    // this runs inside the caller's transaction together with the insert.
    return db.exec(QStringLiteral("UPDATE %1 SET Guthaben = ? WHERE IZNr = ?").arg(art.register_),
                   {b.voraus.toVariant(), z.izNr});
}

struct Rechnungskopf
{
    // Only the columns that changing and deleting a bill need.
    qint64 izNr = 0;
    int jahr = 0;
    Rechnungstyp typ = Rechnungstyp::Std;
    Currency voraus, guthaben, schwundpauschale;
};

Read<Rechnungskopf> kopfLesen(const Database &db, const Zaehlerart &art, qint64 rnr)
{
    QSqlQuery q =
        db.prepare(QStringLiteral("SELECT ZNr, Jahr, RTyp, Voraus, Guthaben, Schwundpauschale FROM %1 WHERE RNr = ?")
                       .arg(art.abrechnung));
    const Result r = ausfuehren(db, q, {rnr});
    if (!r)
        return Read<Rechnungskopf>::failed(r);
    if (!q.next())
        return Read<Rechnungskopf>::failed(
            Result::failure(QStringLiteral("Keine Abrechnung vorhanden, Löschen nicht möglich")));
    Rechnungskopf k;
    k.izNr = q.value(0).toLongLong();
    k.jahr = q.value(1).toInt();
    // An unknown RTyp is read as Std, so such a bill gets the display-mode check.
    k.typ = RTyp_aus(q.value(2).toString()).value_or(Rechnungstyp::Std);
    k.voraus = Currency::fromVariant(q.value(3));
    k.guthaben = Currency::fromVariant(q.value(4));
    k.schwundpauschale = Currency::fromVariant(q.value(5));
    return Read<Rechnungskopf>::of(k);
}

} // namespace

QString RTyp_text(Rechnungstyp t)
{
    // Indexed by the enum value, so the order must match Rechnungstyp; RTyp_aus searches this same
    // table.
    static const char *const texte[] = {"Std", "End", "EoZ", "EmZ", "ZwV", "ZwN"};
    return QString::fromLatin1(texte[int(t)]);
}

std::optional<Rechnungstyp> RTyp_aus(const QString &t)
{
    // Unknown text gives nullopt; Abrechnungen_suchen skips such rows.
    for (int i = 0; i < AnzahlRechnungstypen; ++i)
        if (RTyp_text(Rechnungstyp(i)) == t)
            return Rechnungstyp(i);
    return std::nullopt;
}

QString Modustext(Rechnungstyp t)
{
    switch (t) {
    case Rechnungstyp::Std:
        return QStringLiteral("Standardabrechnung");
    case Rechnungstyp::End:
        return QStringLiteral("Endabrechnung");
    case Rechnungstyp::EoZ:
        return QStringLiteral("Erstabrechnung o. Z.");
    case Rechnungstyp::EmZ:
        return QStringLiteral("Erstabrechnung m. Z.");
    case Rechnungstyp::ZwV:
        return QStringLiteral("Zwischenabrg. Vorgänger");
    case Rechnungstyp::ZwN:
        return QStringLiteral("Zwischenabrg. Nachfolger");
    }
    // For a value outside the enum the text is empty.
    return {};
}

bool istZwischenabrechnung(Rechnungstyp t)
{
    // Intermediate types skip the display-mode check in creation, change and deletion.
    return t == Rechnungstyp::ZwV || t == Rechnungstyp::ZwN;
}

Read<Vorhandene> Abrechnungen_suchen(const Database &db, const Zaehlerart &art, qint64 izNr, int jahr)
{
    QSqlQuery q =
        db.prepare(QStringLiteral("SELECT RTyp, RNr, PNr FROM %1 WHERE ZNr = ? AND Jahr = ? ORDER BY RNr DESC")
                       .arg(art.abrechnung));
    const Result r = ausfuehren(db, q, {izNr, jahr});
    if (!r)
        return Read<Vorhandene>::failed(r);
    Vorhandene v;
    // The first bill of each type counts, as there is at most one.
    while (q.next())
        if (const auto t = RTyp_aus(q.value(0).toString())) {
            // Rows come newest first and each overwrites, so a type occurring twice would keep its
            // lowest RNr.
            v.rnr[std::size_t(*t)] = q.value(1).toLongLong();
            v.pnr[std::size_t(*t)] = q.value(2).toLongLong();
        }
    return Read<Vorhandene>::of(v);
}

Read<qint64> Paechter_des_Gartens(const Database &db, const QString &gnr)
{
    // MIN over no rows is NULL, which gives 0.
    const Read<QVariant> r = db.read(QStringLiteral("SELECT MIN(MNr) FROM PAECHTER WHERE GNr = ?"), {gnr});
    if (!r.ok())
        return Read<qint64>::failed(r.result);
    return Read<qint64>::of(r.value.isNull() ? 0 : r.value.toLongLong());
}

Read<Zaehlerrechnung> Zaehlerrechnung_lesen(const Database &db, const Zaehlerart &art, qint64 rnr)
{
    // The LEFT JOINs keep the bill when person or readings are missing; the names are then empty
    // and the reading columns null. %2 and %3 are art.preisfeld and art.grundfeld.
    QSqlQuery q = db.prepare(
        QStringLiteral("SELECT a.RNr, a.ZNr, a.PNr, a.Jahr, a.RTyp, a.RDatum, a.Bezeichnung, COALESCE(p.Name, ''), "
                       "COALESCE(p.Vorname, ''), sa.Ablesedatum, sa.Stand, sn.Ablesedatum, sn.Stand, a.VerbrTage, "
                       "a.Verbrauch, a.Schwund, a.Anteil_Sch, a.VerbrSumme, a.ProzentS, a.%2, a.NVerbrBetrag, a.%3, "
                       "a.NettoBetrag, a.AnteilSteuer, a.BruttoBetrag, a.Voraus, a.Guthaben, a.Schwundpauschale, "
                       "a.BetragInd1, a.BetragInd2, a.RBetrag, a.TextInd1, a.TextInd2 FROM %1 a "
                       "LEFT JOIN PERSON p ON p.PNr = a.PNr LEFT JOIN %4 sa ON sa.ENr = a.Stand_Alt "
                       "LEFT JOIN %4 sn ON sn.ENr = a.Stand_Neu WHERE a.RNr = ?")
            .arg(art.abrechnung, art.preisfeld, art.grundfeld, art.staende));
    const Result r = ausfuehren(db, q, {rnr});
    if (!r)
        return Read<Zaehlerrechnung>::failed(r);
    if (!q.next())
        return Read<Zaehlerrechnung>::failed(Result::failure(QStringLiteral("Keine Abrechnung vorhanden.")));
    Zaehlerrechnung z;
    int i = 0;
    // Each call reads the next column, so the assignments below must follow the SELECT order
    // exactly; a new column needs its line at the same place.
    const auto n = [&] { return q.value(i++); };
    const auto c = [&] { return Currency::fromVariant(q.value(i++)); };
    z.rnr = n().toLongLong();
    z.izNr = n().toLongLong();
    z.pnr = n().toLongLong();
    z.jahr = n().toInt();
    z.rtyp = n().toString();
    z.rdatum = n().toString();
    z.bezeichnung = n().toString();
    z.name = n().toString();
    z.vorname = n().toString();
    z.datumAlt = n().toString();
    z.standAlt = n().toDouble();
    z.datumNeu = n().toString();
    z.standNeu = n().toDouble();
    z.verbrTage = n().toInt();
    z.verbrauch = n().toDouble();
    z.schwund = n().toDouble();
    z.anteilSch = n().toDouble();
    z.verbrSumme = n().toDouble();
    z.prozentS = n().toDouble();
    z.preis = c();
    z.nVerbrBetrag = c();
    z.grundanteil = c();
    z.nettoBetrag = c();
    z.anteilSteuer = c();
    z.bruttoBetrag = c();
    z.voraus = c();
    z.guthaben = c();
    z.schwundpauschale = c();
    z.betragInd1 = c();
    z.betragInd2 = c();
    z.rBetrag = c();
    z.textInd1 = n().toString();
    z.textInd2 = n().toString();
    return Read<Zaehlerrechnung>::of(std::move(z));
}

QString Anzeigemodus_text()
{
    return QStringLiteral("Anzeigemodus: Jahresrechnungen erstellt, aber noch nicht abgeschlossen. ");
}

Result Anzeigemodus_pruefen(Database &db, int jahr)
{
    Result r;
    const frame::Programmstatus s = frame::Programmstatus_lesen(db, &r);
    if (!r)
        return r;
    // Only the year that is both being created and the current s.jahresrechnung is locked; other
    // years pass.
    if (s.jErstellung != 0 && s.jErstellung == jahr && s.jahresrechnung == jahr)
        return Result::failure(Anzeigemodus_text());
    return Result::success();
}

Result Abrechnung_erstellen(Database &db, const Zaehlerart &art, Rechnungstyp typ, qint64 izNr, int jahr,
                            const QString &rdatum, const Bestaetigung &bestaetigen, Erstellung *ergebnis,
                            qint64 imDialogErstellt)
{
    Erstellung erg;
    // Intermediate bills may be made even in display mode.
    if (!istZwischenabrechnung(typ))
        ZELO_TRY(Anzeigemodus_pruefen(db, jahr));
    const Read<Zaehlerdaten> z = zaehlerdatenLesen(db, art, izNr);
    if (!z.ok())
        return z.result;
    const Read<Einstellungen> e = Einstellungen_lesen(db, art);
    if (!e.ok())
        return e.result;
    frame::Protokoll protokoll(db);
    TransactionGuard tx(db);
    // Cleared inside the transaction, so after this run the protocol holds only its lines.
    ZELO_TRY(protokoll.loeschen());
    // A garden without tenant: the protocol line is committed and the failure returned.
    if (z.value.pnr == 0) {
        const QString text = QStringLiteral("Fehler: Dem Garten ist kein Pächter zugeordnet!");
        ZELO_TRY(protokoll.schreiben(text));
        ZELO_TRY(tx.commit());
        return Result::failure(text);
    }
    const Read<Zeitraum> zr = Zeitraum_lesen(db, art, jahr);
    if (!zr.ok())
        return zr.result;
    // Without a period the cleared protocol is committed and creation fails.
    if (!zr.found) {
        ZELO_TRY(tx.commit());
        return Result::failure(QStringLiteral("Abrechnungszeitraum bitte festlegen."));
    }
    ZELO_TRY(protokoll.schreiben(
        QStringLiteral("Protokoll %1: %2/%3/%4/%5, %6")
            .arg(Modustext(typ), z.value.zbez, z.value.gbez, QString::number(jahr), z.value.name, z.value.vorname)));
    const Read<Vorhandene> v = Abrechnungen_suchen(db, art, izNr, jahr);
    if (!v.ok())
        return v.result;

    Pruefung p;
    // A bill already made in this dialog blocks another creation before any type check runs.
    if (const auto erstellt = typDerRechnung(v.value, imDialogErstellt))
        p = {schonErstellt(*erstellt, imDialogErstellt), {}, true};
    else
        p = istZwischenabrechnung(typ) ? zwischenPruefung(v.value, typ) : jahresPruefung(v.value, typ, bestaetigen);
    if (!p.protokollzeile.isEmpty())
        ZELO_TRY(protokoll.schreiben(p.protokollzeile));
    // Refusals commit the protocol; with a fehlerbox text the caller gets a failure, otherwise
    // success with the protocol line as meldung.
    if (p.abgelehnt) {
        ZELO_TRY(tx.commit());
        if (!p.fehlerbox.isEmpty())
            return Result::failure(p.fehlerbox);
        erg.meldung = p.protokollzeile;
        if (ergebnis)
            *ergebnis = erg;
        return Result::success();
    }

    Zeile b;
    b.typ = typ;
    QString fehler;
    // The ZwV bill's number is the predecessor whose days a ZwN bill needs.
    if (istZwischenabrechnung(typ))
        ZELO_TRY(zwischenZeile(db, art, e.value, zr.value, z.value, v.value.nr(Rechnungstyp::ZwV), b, &fehler));
    else
        ZELO_TRY(jahresZeile(db, art, e.value, zr.value, z.value, b, &fehler));
    // Missing readings are no failure: the protocol line becomes the message and no bill is
    // written.
    if (!fehler.isEmpty()) {
        ZELO_TRY(protokoll.schreiben(fehler));
        ZELO_TRY(tx.commit());
        erg.meldung = fehler;
        if (ergebnis)
            *ergebnis = erg;
        return Result::success();
    }
    // Bill, credit update and protocol lines commit together.
    ZELO_TRY(zeileSchreiben(db, art, z.value, jahr, rdatum, b, &erg.rnr));
    erg.meldung = QStringLiteral("Abrechnung wurde erstellt.");
    ZELO_TRY(protokoll.schreiben(erg.meldung));
    ZELO_TRY(tx.commit());
    if (ergebnis)
        *ergebnis = erg;
    return Result::success();
}

Result Abrechnung_aendern(Database &db, const Zaehlerart &art, qint64 rnr, Aenderung was, Currency neu)
{
    const Read<Rechnungskopf> k = kopfLesen(db, art, rnr);
    if (!k.ok())
        return k.result;
    if (!istZwischenabrechnung(k.value.typ))
        ZELO_TRY(Anzeigemodus_pruefen(db, k.value.jahr));
    // The meter's credit is the advance of its latest bill; an older bill's
    // advance has been set off already.
    const Read<qint64> spaetere =
        db.readCount(art.abrechnung, QStringLiteral("ZNr = ? AND RNr > ?"), {k.value.izNr, rnr});
    if (!spaetere.ok())
        return spaetere.result;
    if (spaetere.value > 0)
        return Result::failure(
            QStringLiteral("Es gibt bereits eine spätere Abrechnung des Zählers, Änderung nicht möglich!"));
    // Rounded to cents first, so an amount equal after rounding writes nothing and logs nothing.
    neu = neu.roundedToCents();
    const Currency alt = was == Aenderung::Voraus ? k.value.voraus : k.value.schwundpauschale;
    if (neu == alt)
        return Result::success();
    const QString feld = was == Aenderung::Voraus ? QStringLiteral("Voraus") : QStringLiteral("Schwundpauschale");
    frame::Protokoll protokoll(db);
    TransactionGuard tx(db);
    ZELO_TRY(db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE RNr = ?").arg(art.abrechnung, feld),
                     {neu.toVariant(), rnr}));
    // The amounts are cents, so the sum needs no further rounding.
    ZELO_TRY(db.exec(QStringLiteral("UPDATE %1 SET RBetrag = COALESCE(BruttoBetrag, 0) + COALESCE(Voraus, 0) - "
                                    "COALESCE(Guthaben, 0) + COALESCE(Schwundpauschale, 0) + COALESCE(BetragInd1, 0) "
                                    "+ COALESCE(BetragInd2, 0) WHERE RNr = ?")
                         .arg(art.abrechnung),
                     {rnr}));
    // Guthaben follows the bill's new Voraus; when only Schwundpauschale changed it is written
    // with the same value.
    ZELO_TRY(db.exec(QStringLiteral("UPDATE %1 SET Guthaben = (SELECT Voraus FROM %2 WHERE RNr = ?) WHERE IZNr = ?")
                         .arg(art.register_, art.abrechnung),
                     {rnr, k.value.izNr}));
    // Both amounts appear in German format, e.g. "Vorauszahlung geändert: 30,00 -> 45,00".
    ZELO_TRY(protokoll.schreiben(
        QStringLiteral("%1 geändert: %2 -> %3")
            .arg(was == Aenderung::Voraus ? QStringLiteral("Vorauszahlung") : QStringLiteral("Schwundpauschale"),
                 betragText(alt), betragText(neu))));
    return tx.commit();
}

Result Abrechnung_loeschen(Database &db, const Zaehlerart &art, qint64 rnr)
{
    const Read<Rechnungskopf> k = kopfLesen(db, art, rnr);
    if (!k.ok())
        return k.result;
    if (!istZwischenabrechnung(k.value.typ))
        ZELO_TRY(Anzeigemodus_pruefen(db, k.value.jahr));
    TransactionGuard tx(db);
    // Deletion hands back the credit the bill had consumed, undoing the update zeileSchreiben
    // made, in one transaction with the delete.
    ZELO_TRY(db.exec(QStringLiteral("UPDATE %1 SET Guthaben = ? WHERE IZNr = ?").arg(art.register_),
                     {k.value.guthaben.toVariant(), k.value.izNr}));
    ZELO_TRY(db.exec(QStringLiteral("DELETE FROM %1 WHERE RNr = ?").arg(art.abrechnung), {rnr}));
    return tx.commit();
}

Result Rechnungsdatum_pruefen(Database &db, QString &datum)
{
    Result r;
    const frame::Programmstatus s = frame::Programmstatus_lesen(db, &r);
    if (!r)
        return r;
    const QDate d = alsDatum(datum);
    // Accepts a date in s.kalenderjahr or the year after; an unparsable text fails too, with the
    // field name RDatum attached. datum itself is not changed.
    if (!d.isValid() || (d.year() != s.kalenderjahr && d.year() != s.kalenderjahr + 1))
        return Result::failure(QStringLiteral("Rechnungsdatum muß im aktuellen Kalenderjahr liegen!"),
                               QStringLiteral("RDatum"));
    return Result::success();
}

} // namespace zelo::billing
