/*
 * Reads and writes the settings, billing periods, meter register and meter readings of consumption
 * billing. Each function takes a Zaehlerart, which supplies the table names (register_, staende,
 * verbrauch, abrechnung, zeitraum), the garden flag field and the kennzeichen of its settings row
 * in VERBRAUCHSABRECHNUNG, so one set of code serves every meter kind. Each write checks its input
 * first and returns a failure, usually naming the offending field, before opening a
 * TransactionGuard and committing. Readings form a chain in entry order: Zaehler_anlegen writes
 * the first yearly reading, Zaehlerstand_erfassen appends readings and adds consumption rows, and
 * Zaehlerstand_loeschen removes only the last one. An upgrade step that renames two SABRECHNUNG
 * columns is registered with the store's upgrade steps.
 */
#include "Zaehler.h"

#include <cmath>

#include "Rechenhilfen.h"
#include "frame/Allgemein.h"
#include "store/Upgrade.h"

#include <QSqlQuery>

namespace zelo::billing {

using store::Currency;
using store::Database;
using store::Read;
using store::Result;
using store::TransactionGuard;

namespace {

using namespace rechnen;

// The WHERE condition that selects the settings row of one meter kind; callers bind
// art.kennzeichen to the placeholder.
QString kennzeichenFilter()
{
    return QStringLiteral("Kennzeichen = ?");
}

// A date text "TT.MM.JJJJ" as a date; invalid for anything else.
QDate alsDatum(const QString &text)
{
    return QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
}

// One row of a meter's readings table: entry number, reading date as stored text, year of that
// date, kind ("j" yearly or "z" intermediate, as Zaehlerstand_erfassen accepts), and the meter
// value.
struct Stand
{
    qint64 enr = 0;
    QString datum;
    int jahr = 0;
    QString art;
    double stand = 0;
};

// The meter's readings in entry order.
Read<std::vector<Stand>> staendeLesen(const Database &db, const Zaehlerart &art, qint64 izNr)
{
    // The table name is inserted with arg because it depends on the meter kind. The ZNr column of
    // the readings table holds the register's IZNr. Ordering by ENr puts the newest entry at
    // back().
    QSqlQuery q =
        db.prepare(QStringLiteral("SELECT ENr, Ablesedatum, Jahr, Art, Stand FROM %1 WHERE ZNr = ? ORDER BY ENr")
                       .arg(art.staende));
    const Result r = ausfuehren(db, q, {izNr});
    if (!r)
        return Read<std::vector<Stand>>::failed(r);
    std::vector<Stand> staende;
    while (q.next())
        staende.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toString(),
                           q.value(4).toDouble()});
    return Read<std::vector<Stand>>::of(std::move(staende));
}

// Returns the highest existing value of the field plus one; an empty table yields 1, and a maximum
// of 41 yields 42. Callers ask for it inside their TransactionGuard, just before inserting the
// row.
Read<qint64> naechsteNummer(const Database &db, const QString &tabelle, const QString &feld)
{
    const Read<QVariant> r = db.read(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2").arg(feld, tabelle));
    if (!r.ok())
        return Read<qint64>::failed(r.result);
    return Read<qint64>::of(r.value.toLongLong());
}

} // namespace

Read<Einstellungen> Einstellungen_lesen(const Database &db, const Zaehlerart &art)
{
    // The values below are read by column position, so the order of this SELECT list must match
    // the indices 0 to 15 that are used to fill Einstellungen.
    QSqlQuery q = db.prepare(
        QStringLiteral("SELECT Abrechnungsverfahren, Grundpreis, Mehrwertsteuersatz, Hauptverbrauch, Summenverbrauch, "
                       "Schwund, Anzahl_Zaehler, Jahresrechnung, VorausProzent, VorausPauschale, SchwundPauschale, "
                       "VPreis1, VPreis2, VPreis3, VPreis4, VPreis5 FROM VERBRAUCHSABRECHNUNG WHERE ") +
        kennzeichenFilter());
    const Result r = ausfuehren(db, q, {art.kennzeichen});
    if (!r)
        return Read<Einstellungen>::failed(r);
    // A missing settings row for this kennzeichen is reported as a failure, not as an empty
    // result.
    if (!q.next())
        return Read<Einstellungen>::failed(
            Result::failure(QStringLiteral("Die Einstellungen der %1abrechnung fehlen.").arg(art.wort)));
    Einstellungen e;
    const QString v = q.value(0).toString().trimmed();
    // A blank procedure code is read as "-", which is one of the codes Abrechnungsverfahren_setzen
    // accepts, and which Abrechnungsverfahren_text shows as no meter billing.
    e.verfahren = v.isEmpty() ? QStringLiteral("-") : v;
    e.grundpreis = Currency::fromVariant(q.value(1));
    e.mehrwertsteuersatz = q.value(2).toDouble();
    e.hauptverbrauch = q.value(3).toDouble();
    e.summenverbrauch = q.value(4).toDouble();
    e.schwund = q.value(5).toDouble();
    e.anzahlZaehler = q.value(6).toInt();
    e.jahresrechnung = q.value(7).toInt() != 0;
    e.vorausProzent = q.value(8).toDouble();
    e.vorausPauschale = Currency::fromVariant(q.value(9));
    e.schwundPauschale = Currency::fromVariant(q.value(10));
    // VPreis1 to VPreis5 sit at column indices 11 to 15 and fill vpreis[0] to vpreis[4].
    for (int i = 0; i < 5; ++i)
        e.vpreis[i] = Currency::fromVariant(q.value(11 + i));
    return Read<Einstellungen>::of(e);
}

// A blank stored unit falls back to the unit the Zaehlerart carries.
Read<QString> Einheit_lesen(const Database &db, const Zaehlerart &art)
{
    const Read<QVariant> r = db.read(
        QStringLiteral("SELECT Einheit FROM VERBRAUCHSABRECHNUNG WHERE ") + kennzeichenFilter(), {art.kennzeichen});
    if (!r.ok())
        return Read<QString>::failed(r.result);
    const QString einheit = r.value.toString().trimmed();
    return Read<QString>::of(einheit.isEmpty() ? art.einheit : einheit);
}

// True as soon as the kind's billing table holds one bill for the year.
// Abrechnungsverfahren_setzen and Abrechnungszeitraum_festlegen refuse changes while it is true.
Read<bool> Abrechnungen_vorhanden(const Database &db, const Zaehlerart &art, int jahr)
{
    const Read<qint64> n = db.readCount(art.abrechnung, QStringLiteral("Jahr = ?"), {jahr});
    if (!n.ok())
        return Read<bool>::failed(n.result);
    return Read<bool>::of(n.value > 0);
}

// Only "o", "s" and "p" get their own text; any other code, "-" included, reads as no meter
// billing.
QString Abrechnungsverfahren_text(const QString &verfahren)
{
    if (verfahren == QLatin1String("o"))
        return QStringLiteral("Abrechnungsverfahren: Zählerabrechnung");
    if (verfahren == QLatin1String("s"))
        return QStringLiteral("Abrechnungsverfahren: Zählerabrechnung mit verbr. Schwund");
    if (verfahren == QLatin1String("p"))
        return QStringLiteral("Abrechnungsverfahren: Zählerabrechnung mit Schwund pauschal");
    return QStringLiteral("Abrechnungsverfahren: keine Zählerabrechnung");
}

// The year is used only for the existing-bills check; the UPDATE changes the kind's single
// settings row, not a row for that year.
Result Abrechnungsverfahren_setzen(Database &db, const Zaehlerart &art, int jahr, const QString &verfahren)
{
    static const QStringList erlaubt{QStringLiteral("-"), QStringLiteral("o"), QStringLiteral("p"),
                                     QStringLiteral("s")};
    if (!erlaubt.contains(verfahren))
        return Result::failure(QStringLiteral("Unbekanntes Abrechnungsverfahren."),
                               QStringLiteral("Abrechnungsverfahren"));
    const Read<bool> vorhanden = Abrechnungen_vorhanden(db, art, jahr);
    if (!vorhanden.ok())
        return vorhanden.result;
    if (vorhanden.value)
        return Result::failure(QStringLiteral("Es sind bereits Abrechnungen vorhanden, keine Änderung möglich!"),
                               QStringLiteral("Abrechnungsverfahren"));
    TransactionGuard tx(db);
    ZELO_TRY(
        db.exec(QStringLiteral("UPDATE VERBRAUCHSABRECHNUNG SET Abrechnungsverfahren = ? WHERE ") + kennzeichenFilter(),
                {verfahren, art.kennzeichen}));
    return tx.commit();
}

Result Stammdaten_speichern(Database &db, const Zaehlerart &art, const Einstellungen &e)
{
    // The checks run in order and the first one that fails is returned. For example, VorausProzent
    // 10 together with a non-zero VorausPauschale is refused before the range checks are reached.
    if (!e.vorausPauschale.isZero() && e.vorausProzent != 0)
        return Result::failure(
            QStringLiteral("Vorauszahlung in Prozent und Vorauszahlungspauschale schließen einander aus."),
            QStringLiteral("VorausProzent"));
    if (e.vorausProzent < 0)
        return Result::failure(QStringLiteral("Bitte Prozentzahl erfassen!"), QStringLiteral("VorausProzent"));
    if (e.vorausProzent > 100)
        return Result::failure(QStringLiteral("Die Vorauszahlung kann höchstens 100 % betragen."),
                               QStringLiteral("VorausProzent"));
    if (e.mehrwertsteuersatz < 0)
        return Result::failure(QStringLiteral("Der Steuersatz darf nicht negativ sein."),
                               QStringLiteral("Mehrwertsteuersatz"));
    if (e.mehrwertsteuersatz > 100)
        return Result::failure(QStringLiteral("Der Steuersatz kann höchstens 100 % betragen."),
                               QStringLiteral("Mehrwertsteuersatz"));
    // The screen shows the rate with two decimals; more would be lost at the
    // next save of an unrelated field.
    if (std::abs(e.mehrwertsteuersatz * 100 - std::round(e.mehrwertsteuersatz * 100)) > 1e-6)
        return Result::failure(QStringLiteral("Der Steuersatz hat höchstens zwei Nachkommastellen."),
                               QStringLiteral("Mehrwertsteuersatz"));
    // The raw stored value is compared, so only amounts below zero are refused, and zero is
    // allowed.
    if (e.grundpreis.stored() < 0)
        return Result::failure(QStringLiteral("Der Grundbetrag darf nicht negativ sein."), QStringLiteral("Grundpreis"));
    for (int i = 0; i < 5; ++i)
        if (e.vpreis[i].stored() < 0)
            return Result::failure(QStringLiteral("Der Preis darf nicht negativ sein."),
                                   QStringLiteral("VPreis%1").arg(i + 1));
    TransactionGuard tx(db);
    // Procedure, Hauptverbrauch, Summenverbrauch, Schwund and Anzahl_Zaehler are not written here;
    // procedure, Hauptverbrauch and the meter count have their own setters in this file.
    ZELO_TRY(db.exec(QStringLiteral("UPDATE VERBRAUCHSABRECHNUNG SET Grundpreis = ?, Mehrwertsteuersatz = ?, "
                                    "Jahresrechnung = ?, VorausProzent = ?, VorausPauschale = ?, SchwundPauschale = ?, "
                                    "VPreis1 = ?, VPreis2 = ?, VPreis3 = ?, VPreis4 = ?, VPreis5 = ? WHERE ") +
                         kennzeichenFilter(),
                     {e.grundpreis.toVariant(), e.mehrwertsteuersatz, e.jahresrechnung ? 1 : 0, e.vorausProzent,
                      e.vorausPauschale.toVariant(), e.schwundPauschale.toVariant(), e.vpreis[0].toVariant(),
                      e.vpreis[1].toVariant(), e.vpreis[2].toVariant(), e.vpreis[3].toVariant(),
                      e.vpreis[4].toVariant(), art.kennzeichen}));
    return tx.commit();
}

Result Hauptverbrauch_setzen(Database &db, const Zaehlerart &art, double hauptverbrauch)
{
    // Zero is accepted; only a negative consumption is refused.
    if (hauptverbrauch < 0)
        return Result::failure(QStringLiteral("Verbrauch muß größer oder gleich Null sein!"),
                               QStringLiteral("Hauptverbrauch"));
    TransactionGuard tx(db);
    ZELO_TRY(db.exec(QStringLiteral("UPDATE VERBRAUCHSABRECHNUNG SET Hauptverbrauch = ? WHERE ") + kennzeichenFilter(),
                     {hauptverbrauch, art.kennzeichen}));
    return tx.commit();
}

Result Anzahl_Zaehler_zaehlen(Database &db, const Zaehlerart &art)
{
    // Counts the meters not marked deleted; a NULL Geloescht counts as not deleted.
    const Read<qint64> n = db.readCount(art.register_, QStringLiteral("COALESCE(Geloescht, 0) = 0"));
    if (!n.ok())
        return n.result;
    TransactionGuard tx(db);
    // Writes only when the stored count differs. COALESCE to -1 makes a NULL count differ as well:
    // a NULL count with 0 meters compares -1 <> 0 and is updated.
    ZELO_TRY(db.exec(QStringLiteral("UPDATE VERBRAUCHSABRECHNUNG SET Anzahl_Zaehler = ? WHERE Kennzeichen = ? "
                                    "AND COALESCE(Anzahl_Zaehler, -1) <> ?"),
                     {n.value, art.kennzeichen, n.value}));
    return tx.commit();
}

Read<Zeitraum> Zeitraum_lesen(const Database &db, const Zaehlerart &art, int jahr)
{
    // If the year has several rows, the one with the lowest ENr is used; a year without a row
    // gives none() rather than a failure.
    QSqlQuery q = db.prepare(
        QStringLiteral("SELECT Zaehler1, Zaehler2 FROM %1 WHERE AbrJahr = ? ORDER BY ENr").arg(art.zeitraum));
    const Result r = ausfuehren(db, q, {jahr});
    if (!r)
        return Read<Zeitraum>::failed(r);
    if (!q.next())
        return Read<Zeitraum>::none();
    return Read<Zeitraum>::of({q.value(0).toInt(), q.value(1).toInt()});
}

Read<Zeitraum> Zeitraum_anlegen(Database &db, const Zaehlerart &art, int jahr)
{
    // A failed read and an existing period are both returned unchanged, so the insert below runs
    // only when the year has no row.
    const Read<Zeitraum> z = Zeitraum_lesen(db, art, jahr);
    if (!z.ok() || z.found)
        return z;
    TransactionGuard tx(db);
    // The default period is the two years before the billing year: for 2024 it is 2022 and 2023,
    // and that pair is also returned.
    Result r =
        db.exec(QStringLiteral("INSERT INTO %1 (AbrJahr, Zaehler1, Zaehler2) VALUES (?, ?, ?)").arg(art.zeitraum),
                {jahr, jahr - 2, jahr - 1});
    if (r)
        r = tx.commit();
    if (!r)
        return Read<Zeitraum>::failed(r);
    return Read<Zeitraum>::of({jahr - 2, jahr - 1});
}

Result Abrechnungszeitraum_festlegen(Database &db, const Zaehlerart &art, int jahr, bool aktuellesJahr)
{
    const Read<bool> vorhanden = Abrechnungen_vorhanden(db, art, jahr);
    if (!vorhanden.ok())
        return vorhanden.result;
    if (vorhanden.value)
        return Result::failure(QStringLiteral("Es sind bereits Abrechnungen vorhanden, keine Änderung möglich!"));
    TransactionGuard tx(db);
    // Makes sure the year has a row before the UPDATE, which would otherwise match nothing.
    const Read<Zeitraum> z = Zeitraum_anlegen(db, art, jahr);
    if (!z.ok())
        return z.result;
    // The period ends in the billing year or in the year before it. For 2024, true gives 2023 and
    // 2024, and false gives 2022 and 2023, which is the default pair.
    const int z2 = aktuellesJahr ? jahr : jahr - 1;
    ZELO_TRY(db.exec(QStringLiteral("UPDATE %1 SET Zaehler1 = ?, Zaehler2 = ? WHERE AbrJahr = ?").arg(art.zeitraum),
                     {z2 - 1, z2, jahr}));
    return tx.commit();
}

QString ZNr_normieren(const QString &bezeichnung, QString *zbez)
{
    QString s = bezeichnung;
    s.remove(QLatin1Char(' '));
    // A character counts as a letter when its code is above 64, so digits, spaces and most
    // punctuation do not.
    const auto istBuchstabe = [](QChar c) { return c.unicode() > 64; };
    // A trailing run of letters is cut down to its first letter: "4711AB" becomes "4711A", and
    // "ABC" becomes "A".
    if (!s.isEmpty() && istBuchstabe(s.back())) {
        while (s.size() >= 2 && istBuchstabe(s.at(s.size() - 2)))
            s.chop(1);
    }
    // zbez receives the cleaned text even when the function then returns empty.
    if (zbez)
        *zbez = s;
    if (s.isEmpty())
        return {};
    // A number ending in a digit gets a trailing space. It is then left-padded with zeros to 12
    // characters, so "4711" gives "00000004711 " and "4711A" gives "00000004711A". Anything longer
    // than 12 gives an empty result, which means at most 11 digits.
    QString nummer = istBuchstabe(s.back()) ? s : s + QLatin1Char(' ');
    if (nummer.size() > 12)
        return {};
    return nummer.rightJustified(12, QLatin1Char('0'));
}

Result Zaehler_anlegen(Database &db, const Zaehlerart &art, const NeuerZaehler &z, const QDate &heute, qint64 *izNr)
{
    if (z.bezeichnung.trimmed().isEmpty())
        return Result::failure(QStringLiteral("Bitte eine Zählernummer eingeben!"), QStringLiteral("ZBez"));
    QString zbez;
    const QString znr = ZNr_normieren(z.bezeichnung, &zbez);
    if (znr.isEmpty())
        return Result::failure(QStringLiteral("Die Zählernummer darf höchstens 11 Ziffern haben!"),
                               QStringLiteral("ZBez"));
    // The duplicate check compares normalized numbers among meters not deleted, so "47 11"
    // collides with "4711", while a deleted meter's number can be used again.
    const Read<qint64> doppelt =
        db.readCount(art.register_, QStringLiteral("ZNr = ? AND COALESCE(Geloescht, 0) = 0"), {znr});
    if (!doppelt.ok())
        return doppelt.result;
    if (doppelt.value > 0)
        return Result::failure(QStringLiteral("Zählernummer bereits vorhanden!"), QStringLiteral("ZBez"));
    if (z.ablesedatum.isEmpty())
        return Result::failure(QStringLiteral("Bitte ein Ablesedatum eingeben!"), QStringLiteral("Ablesedatum"));
    const QDate datum = alsDatum(z.ablesedatum);
    if (!datum.isValid())
        return Result::failure(QStringLiteral("'%1'  ist kein gültiges Datum!").arg(z.ablesedatum),
                               QStringLiteral("Ablesedatum"));
    if (datum > heute)
        return Result::failure(QStringLiteral("Ablesedatum darf nicht in der Zukunft liegen!"),
                               QStringLiteral("Ablesedatum"));
    if (!z.stand)
        return Result::failure(QStringLiteral("Bitte einen Anfangszählerstand eingeben!"), QStringLiteral("Stand"));
    if (*z.stand < 0)
        return Result::failure(QStringLiteral("Zählerstand muß größer oder gleich Null sein!"),
                               QStringLiteral("Stand"));
    if (z.gnr.isEmpty())
        return Result::failure(QStringLiteral("Zähler muß einem Garten zugeordnet werden!"), QStringLiteral("GNr"));
    // Counts gardens with this GNr whose meter flag is 0 or NULL. A count of 0 covers both an
    // unknown GNr and a garden whose flag is already set.
    const Read<qint64> garten = db.readCount(
        QStringLiteral("GARTEN"), QStringLiteral("GNr = ? AND COALESCE(%1, 0) = 0").arg(art.gartenfeld), {z.gnr});
    if (!garten.ok())
        return garten.result;
    if (garten.value == 0)
        return Result::failure(QStringLiteral("Dem Garten ist bereits ein %1 zugeordnet.").arg(art.zaehlerwort),
                               QStringLiteral("GNr"));
    // A new meter may only get price category 1 to 3, whereas Preiskategorie_setzen later accepts
    // 1 to 5.
    if (z.vpreis < 1 || z.vpreis > 3)
        return Result::failure(QStringLiteral("Bitte eine Preiskategorie 1, 2 oder 3 wählen!"),
                               QStringLiteral("VPreis"));

    TransactionGuard tx(db);
    const Read<qint64> iz = naechsteNummer(db, art.register_, QStringLiteral("IZNr"));
    const Read<qint64> en = naechsteNummer(db, art.staende, QStringLiteral("ENr"));
    // If either next number cannot be read, one general message is returned instead of the
    // underlying read failure.
    if (!iz.ok() || !en.ok())
        return Result::failure(QStringLiteral("Fehler in den Zählerdaten: Keine Eingabe möglich!"));
    ZELO_TRY(db.exec(
        QStringLiteral("INSERT INTO %1 (IZNr, ZBez, ZNr, GNr, Guthaben, VPreis, TextInd1, TextInd2, "
                       "BetragInd1, BetragInd2, Geloescht, ResInt) VALUES (?, ?, ?, ?, ?, ?, '', '', 0, 0, 0, 0)")
            .arg(art.register_),
        {iz.value, zbez, znr, z.gnr, z.guthaben.toVariant(), z.vpreis}));
    // The first reading is always a yearly one ('j'); its year is taken from the parsed date, and
    // its ZNr column holds the new IZNr.
    ZELO_TRY(db.exec(QStringLiteral("INSERT INTO %1 (ENr, ZNr, Ablesedatum, Jahr, Art, Stand, ResInt) "
                                    "VALUES (?, ?, ?, ?, 'j', ?, 0)")
                         .arg(art.staende),
                     {en.value, iz.value, z.ablesedatum, datum.year(), *z.stand}));
    // Setting the garden flag keeps the check above from assigning a second meter of this kind to
    // the garden; the meter count is refreshed afterwards so that it includes the new meter.
    ZELO_TRY(db.exec(QStringLiteral("UPDATE GARTEN SET %1 = 1 WHERE GNr = ?").arg(art.gartenfeld), {z.gnr}));
    ZELO_TRY(Anzahl_Zaehler_zaehlen(db, art));
    ZELO_TRY(tx.commit());
    if (izNr)
        *izNr = iz.value;
    return Result::success();
}

Result Zaehler_loeschen(Database &db, const Zaehlerart &art, qint64 izNr, int jahr)
{
    // Only bills of the given year block deletion, and bills of type ZwV or ZwN do not.
    const Read<qint64> rechnungen = db.readCount(
        art.abrechnung, QStringLiteral("ZNr = ? AND Jahr = ? AND RTyp NOT IN ('ZwV', 'ZwN')"), {izNr, jahr});
    if (!rechnungen.ok())
        return rechnungen.result;
    if (rechnungen.value > 0)
        return Result::failure(
            QStringLiteral("Es sind bereits Abrechnungen für %1 vorhanden, löschen nicht möglich!").arg(jahr));
    TransactionGuard tx(db);
    // The garden flag must be cleared before the register row loses its GNr, because the subquery
    // reads GNr from that row; in the reverse order it would find '' and clear no garden.
    ZELO_TRY(db.exec(QStringLiteral("UPDATE GARTEN SET %1 = 0 WHERE GNr = (SELECT GNr FROM %2 WHERE IZNr = ?)")
                         .arg(art.gartenfeld, art.register_),
                     {izNr}));
    // The meter is only marked deleted and detached from its garden, so its readings and bills
    // stay. The recount that follows excludes it.
    ZELO_TRY(
        db.exec(QStringLiteral("UPDATE %1 SET GNr = '', Geloescht = 1 WHERE IZNr = ?").arg(art.register_), {izNr}));
    ZELO_TRY(Anzahl_Zaehler_zaehlen(db, art));
    return tx.commit();
}

Result Preiskategorie_setzen(Database &db, const Zaehlerart &art, qint64 izNr, int kategorie)
{
    // Accepts categories 1 to 5, one for each of VPreis1 to VPreis5 in the settings.
    if (kategorie < 1 || kategorie > 5)
        return Result::failure(QStringLiteral("Die Preiskategorie muß zwischen 1 und 5 liegen!"),
                               QStringLiteral("VPreis"));
    TransactionGuard tx(db);
    ZELO_TRY(db.exec(QStringLiteral("UPDATE %1 SET VPreis = ? WHERE IZNr = ?").arg(art.register_), {kategorie, izNr}));
    return tx.commit();
}

Result Guthaben_setzen(Database &db, const Zaehlerart &art, qint64 izNr, Currency guthaben)
{
    TransactionGuard tx(db);
    ZELO_TRY(db.exec(QStringLiteral("UPDATE %1 SET Guthaben = ? WHERE IZNr = ?").arg(art.register_),
                     {guthaben.toVariant(), izNr}));
    return tx.commit();
}

Result Freie_Posten_setzen(Database &db, const Zaehlerart &art, qint64 izNr, const QString &text1, Currency betrag1,
                           const QString &text2, Currency betrag2)
{
    // A non-zero amount needs a text, while a text with a zero amount is allowed.
    if (!betrag1.isZero() && text1.trimmed().isEmpty())
        return Result::failure(QStringLiteral("Bitte Rechnungstext 1 pflegen!"), QStringLiteral("TextInd1"));
    if (!betrag2.isZero() && text2.trimmed().isEmpty())
        return Result::failure(QStringLiteral("Bitte Rechnungstext 2 pflegen!"), QStringLiteral("TextInd2"));
    TransactionGuard tx(db);
    ZELO_TRY(db.exec(QStringLiteral("UPDATE %1 SET TextInd1 = ?, BetragInd1 = ?, TextInd2 = ?, BetragInd2 = ? "
                                    "WHERE IZNr = ?")
                         .arg(art.register_),
                     {text1, betrag1.toVariant(), text2, betrag2.toVariant(), izNr}));
    return tx.commit();
}

Result Zaehlerstand_erfassen(Database &db, const Zaehlerart &art, qint64 izNr, const Ablesung &a, const QDate &heute,
                             qint64 *eNr)
{
    const Read<std::vector<Stand>> gelesen = staendeLesen(db, art, izNr);
    if (!gelesen.ok())
        return gelesen.result;
    const std::vector<Stand> &staende = gelesen.value;
    if (staende.empty())
        return Result::failure(QStringLiteral("Der Zähler hat keinen Anfangszählerstand."));
    // letzter is the newest entry of any kind; letzterJ is the newest yearly one, or null if the
    // meter has none.
    const Stand &letzter = staende.back();
    const Stand *letzterJ = nullptr;
    for (const Stand &s : staende)
        if (s.art == QLatin1String("j"))
            letzterJ = &s;
    const bool jaehrlich = a.art == QLatin1String("j");
    if (!jaehrlich && a.art != QLatin1String("z"))
        return Result::failure(QStringLiteral("Bitte die Art der Ablesung wählen!"), QStringLiteral("Art"));

    if (a.datum.isEmpty())
        return Result::failure(QStringLiteral("Bitte ein Datum eingeben!"), QStringLiteral("Ablesedatum"));
    const QDate datum = alsDatum(a.datum);
    if (!datum.isValid())
        return Result::failure(QStringLiteral("'%1'  ist kein gültiges Datum!").arg(a.datum),
                               QStringLiteral("Ablesedatum"));
    // The new date may equal the last reading's date but not precede it.
    if (datum < alsDatum(letzter.datum))
        return Result::failure(QStringLiteral("Ablesetermin muß nach dem Datum der letzten Ablesung liegen!"),
                               QStringLiteral("Ablesedatum"));
    if (datum > heute)
        return Result::failure(QStringLiteral("Ablesetermin kann nicht in der Zukunft liegen!"),
                               QStringLiteral("Ablesedatum"));
    // An intermediate reading does not open a year: the gap counts from the
    // reading before it.
    int bezugsjahr = letzter.jahr;
    // Example: yearly 2022 followed by intermediate 2023 gives a reference year of 2022, so a
    // reading in 2024 is refused as a skipped year. Without this step, 2024 would pass against
    // 2023 + 1.
    if (letzter.art == QLatin1String("z") && staende.size() >= 2)
        bezugsjahr = staende[staende.size() - 2].jahr;
    if (datum.year() > bezugsjahr + 1)
        return Result::failure(
            jaehrlich ? QStringLiteral("Der Ablesetermin muß im Kalenderjahr nach dem letzten Ablesetermin liegen!\n\r "
                                       "Es dürfen keine Jahre ausgelassen werden.")
                      : QStringLiteral("Es fehlt ein jährlicher Ablesetermin.\n\r Es dürfen keine Jahre ausgelassen "
                                       "werden."),
            QStringLiteral("Ablesedatum"));
    if (!a.stand)
        return Result::failure(QStringLiteral("Bitte einen Zählerstand eingeben!"), QStringLiteral("Stand"));
    // Meter values may stay equal but never go down; this is compared against the newest entry of
    // either kind.
    if (*a.stand < letzter.stand)
        return Result::failure(QStringLiteral("Der Zählerstand muß größer oder gleich der letzten Ablesung sein!"),
                               QStringLiteral("Stand"));
    // There is only one yearly reading per calendar year, and two intermediate readings in a row
    // are refused regardless of their years.
    if (jaehrlich && letzterJ && letzterJ->jahr == datum.year())
        return Result::failure(QStringLiteral("Jährliche Ablesung für dieses Jahr bereits erfolgt!"),
                               QStringLiteral("Ablesedatum"));
    if (!jaehrlich && letzter.art == QLatin1String("z"))
        return Result::failure(QStringLiteral("Zwischenablesung bereits erfolgt!"), QStringLiteral("Art"));

    // The register's normalized number is stored beside the consumption row as its ZNrSort value.
    const Read<QVariant> znrSort =
        db.read(QStringLiteral("SELECT ZNr FROM %1 WHERE IZNr = ?").arg(art.register_), {izNr});
    if (!znrSort.ok())
        return znrSort.result;
    TransactionGuard tx(db);
    const Read<qint64> en = naechsteNummer(db, art.staende, QStringLiteral("ENr"));
    if (!en.ok())
        return en.result;
    ZELO_TRY(db.exec(QStringLiteral("INSERT INTO %1 (ENr, ZNr, Ablesedatum, Jahr, Art, Stand, ResInt) "
                                    "VALUES (?, ?, ?, ?, ?, ?, 0)")
                         .arg(art.staende),
                     {en.value, izNr, a.datum, datum.year(), a.art, *a.stand}));
    // A consumption row is written only for a yearly reading that follows an earlier yearly one.
    // Stand_Alt and Stand_Neu hold entry numbers, not meter values. Verbrauch is the difference
    // from the last yearly value, for example 1530.5 - 1200 = 330.5.
    if (jaehrlich && letzterJ)
        ZELO_TRY(db.exec(
            QStringLiteral("INSERT INTO %1 (ZNr, ZNrSort, Jahr, Stand_Alt, Stand_Neu, Verbrauch) "
                           "VALUES (?, ?, ?, ?, ?, ?)")
                .arg(art.verbrauch),
            {izNr, znrSort.value.toString(), datum.year(), letzterJ->enr, en.value, *a.stand - letzterJ->stand}));
    ZELO_TRY(tx.commit());
    if (eNr)
        *eNr = en.value;
    return Result::success();
}

Result Zaehlerstand_loeschen(Database &db, const Zaehlerart &art, qint64 izNr)
{
    const Read<std::vector<Stand>> gelesen = staendeLesen(db, art, izNr);
    if (!gelesen.ok())
        return gelesen.result;
    // Only the newest reading can be deleted, and never the last remaining one, which is the
    // initial reading.
    if (gelesen.value.size() <= 1)
        return Result::failure(QStringLiteral("Anfangszählerstand: Löschen nicht möglich!"));
    const Stand letzter = gelesen.value.back();
    // A reading that a bill references as old or new entry number stays.
    const Read<qint64> benutzt =
        db.readCount(art.abrechnung, QStringLiteral("Stand_Alt = ? OR Stand_Neu = ?"), {letzter.enr, letzter.enr});
    if (!benutzt.ok())
        return benutzt.result;
    if (benutzt.value > 0)
        return Result::failure(QStringLiteral("Zählerstand bereits in Abrechnung verwendet, Löschen nicht möglich!"));
    TransactionGuard tx(db);
    // For a yearly reading, it also removes this meter's consumption row with the highest ENr, but
    // only if that row's year matches the reading's year.
    if (letzter.art == QLatin1String("j"))
        ZELO_TRY(
            db.exec(QStringLiteral("DELETE FROM %1 WHERE ENr = (SELECT MAX(ENr) FROM %1 WHERE ZNr = ?) AND Jahr = ?")
                        .arg(art.verbrauch),
                    {izNr, letzter.jahr}));
    ZELO_TRY(db.exec(QStringLiteral("DELETE FROM %1 WHERE ENr = ?").arg(art.staende), {letzter.enr}));
    return tx.commit();
}

} // namespace zelo::billing

namespace zelo::billing {

Result Stromabrechnung_aufruesten(Database &db)
{
    // Reads the current column names of SABRECHNUNG; the name checks below ignore case.
    const Read<QStringList> gelesen = store::Spalten(db, QStringLiteral("SABRECHNUNG"));
    ZELO_TRY(gelesen.result);
    const QStringList &namen = gelesen.value;
    const std::pair<const char *, const char *> umbenennen[] = {{"CbmPreis", "KwhPreis"}, {"Grund_HWW", "Grund_HEW"}};
    TransactionGuard tx(db);
    for (const auto &[altName, neuName] : umbenennen) {
        const QString alt = QLatin1String(altName), neu = QLatin1String(neuName);
        // When the old name is absent, there is nothing to do, so running the step again changes
        // nothing.
        if (!namen.contains(alt, Qt::CaseInsensitive))
            continue;
        // When only the old column exists, it is simply renamed.
        if (!namen.contains(neu, Qt::CaseInsensitive)) {
            ZELO_TRY(db.exec(QStringLiteral("ALTER TABLE SABRECHNUNG RENAME COLUMN %1 TO %2").arg(alt, neu)));
            continue;
        }
        // A folder that got the new field empty beside the old one: the bills
        // written before keep their amount in the old field.
        ZELO_TRY(db.exec(
            QStringLiteral("UPDATE SABRECHNUNG SET %2 = %1 WHERE %2 IS NULL AND %1 IS NOT NULL").arg(alt, neu)));
        // A bill written in both keeps the new field's amount; the old field
        // stays while it holds an amount the new one does not.
        const Read<qint64> abweichend =
            db.readCount(QStringLiteral("SABRECHNUNG"), QStringLiteral("%1 IS NOT NULL AND %1 <> %2").arg(alt, neu));
        ZELO_TRY(abweichend.result);
        // The old column is dropped only when every non-null old amount equals the new one, so an
        // amount that differs keeps it.
        if (abweichend.value == 0)
            ZELO_TRY(db.exec(QStringLiteral("ALTER TABLE SABRECHNUNG DROP COLUMN %1").arg(alt)));
    }
    return tx.commit();
}

void Aufruestschritte_anmelden()
{
    // Registers the SABRECHNUNG column renaming under the Stromabrechnung_Feldnamen upgrade step.
    store::Aufruestschritt_anmelden(store::Schritt::Stromabrechnung_Feldnamen, Stromabrechnung_aufruesten);
}

store::Read<QString> Rechnungstext_lesen(const store::Database &db, const Zaehlerart &art)
{
    // The text is returned as stored, without trimming.
    const Read<QVariant> r = db.read(
        QStringLiteral("SELECT Rechnungstext FROM VERBRAUCHSABRECHNUNG WHERE Kennzeichen = ?"), {art.kennzeichen});
    if (!r.ok())
        return Read<QString>::failed(r.result);
    return Read<QString>::of(r.value.toString());
}

store::Result Rechnungstext_speichern(store::Database &db, const Zaehlerart &art, const QString &text)
{
    TransactionGuard tx(db);
    // Only the first 240 characters are stored; a 300-character text loses its last 60.
    ZELO_TRY(db.exec(QStringLiteral("UPDATE VERBRAUCHSABRECHNUNG SET Rechnungstext = ? WHERE Kennzeichen = ?"),
                     {text.left(240), art.kennzeichen}));
    return tx.commit();
}

} // namespace zelo::billing
