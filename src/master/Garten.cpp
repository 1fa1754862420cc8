/*
 * Loads, checks, stores and deletes gardens (GARTEN) and supplies the lists that the garden screen
 * and the choice dialogs show. A single garden is read with its tenant and its colony joined in;
 * optional areas travel as std::optional<double> and are mapped to and from SQL NULL by two
 * helpers. Typed numbers become keys through GNr_normieren, and typed areas and amounts go through
 * the frame parsers plus a check that they are not below zero. Garten_speichern reruns
 * Garten_pruefen before it writes in a transaction, and deleting runs the tenant and meter check
 * again inside the delete's transaction.
 */
#include "Garten.h"

#include "frame/Zahlen.h"

#include <QSqlQuery>
#include <cmath>

namespace zelo::master {

using store::Currency;
using store::Database;
using store::TransactionGuard;

namespace {

// A missing value becomes a null QVariant of type Double, so the column receives NULL rather than
// 0.
QVariant optionalWert(const std::optional<double> &v)
{
    return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Double));
}

// The reverse mapping: a NULL column gives nullopt, and any other value gives its double.
std::optional<double> optionalLesen(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

} // namespace

Read<std::vector<GartenZeile>> Gartenliste_lesen(Database &db)
{
    QSqlQuery q = db.prepare(QStringLiteral("SELECT GNr, GBez FROM GARTEN ORDER BY GNr"));
    const Result r = db.exec(q);
    if (!r)
        return Read<std::vector<GartenZeile>>::failed(r);
    std::vector<GartenZeile> zeilen;
    while (q.next())
        zeilen.push_back({q.value(0).toString(), q.value(1).toString()});
    return Read<std::vector<GartenZeile>>::of(std::move(zeilen));
}

Read<GartenSatz> Garten_lesen(Database &db, const QString &gnr)
{
    // The left joins keep a garden that has no tenant, person or colony; the missing columns come
    // back NULL and read as empty texts. Only the first returned row is used.
    QSqlQuery q = db.prepare(QStringLiteral(
        "SELECT g.GNr, g.GBez, g.Kolonie, g.Flaeche, g.Pachtpreis, g.WGBerechnung, g.Wohnflaeche, g.Wohnpauschal, "
        "g.GBerechnung, g.Grundflaeche, g.GrundPauschal, g.Text, g.Paechter, g.Wasserzaehler, g.Stromzaehler, "
        "p.Name, p.Vorname, k.Text FROM GARTEN g LEFT JOIN PAECHTER t ON t.GNr = g.GNr "
        "LEFT JOIN PERSON p ON p.PNr = t.MNr LEFT JOIN KOLONIE k ON k.KolonieNr = g.Kolonie WHERE g.GNr = ?"));
    q.addBindValue(gnr);
    const Result r = db.exec(q);
    if (!r)
        return Read<GartenSatz>::failed(r);
    // No row means no such garden: none is returned, which is distinct from a failed query.
    if (!q.next())
        return Read<GartenSatz>::none();
    GartenSatz g;
    g.gnr = q.value(0).toString();
    g.gbez = q.value(1).toString();
    // A NULL colony leaves kolonie as nullopt, so Garten_pruefen asks for it before the garden can
    // be stored.
    if (!q.value(2).isNull())
        g.kolonie = q.value(2).toInt();
    g.flaeche = optionalLesen(q.value(3));
    // A NULL price class reads as 0, which the screen shows as no price class.
    g.pachtpreis = q.value(4).toInt();
    g.wgBerechnung = q.value(5).toString();
    g.wohnflaeche = optionalLesen(q.value(6));
    g.wohnpauschal = Currency::fromVariant(q.value(7));
    g.gBerechnung = q.value(8).toString();
    g.grundflaeche = optionalLesen(q.value(9));
    g.grundPauschal = Currency::fromVariant(q.value(10));
    g.text = q.value(11).toString();
    g.paechter = q.value(12).toBool();
    g.wasserzaehler = q.value(13).toBool();
    g.stromzaehler = q.value(14).toBool();
    g.paechterName = q.value(15).toString();
    g.paechterVorname = q.value(16).toString();
    g.kolonieText = q.value(17).toString();
    return Read<GartenSatz>::of(std::move(g));
}

Result Gartennummer_pruefen(Database &db, const QString &eingabe, Gartenschluessel *schluessel)
{
    // A number of blanks only is no number: it would give an empty key.
    const Gartenschluessel s = GNr_normieren(eingabe, GNrVariante::Garten);
    if (s.leer())
        return Result::failure(GartenMeldung::NummerFehlt, QStringLiteral("GNr"));
    // The key holds nine digit places and a letter. An eleven-digit input such as "12345678901"
    // gives an eleven-character key and is refused before any database read.
    if (s.gnr.size() > 10)
        return Result::failure(
            QStringLiteral("Die Gartennummer ist zu lang (höchstens neun Ziffern und ein Buchstabe)."),
            QStringLiteral("GNr"));
    // The message shows the number as typed (gbez, e.g. "12a"), not the padded key. schluessel is
    // only written when every check passes.
    const Read<qint64> vorhanden = db.readCount(QStringLiteral("GARTEN"), QStringLiteral("GNr = ?"), {s.gnr});
    if (!vorhanden.ok())
        return vorhanden.result;
    if (vorhanden.value > 0)
        return Result::failure(QStringLiteral("Die Gartennummer %1 ist bereits vergeben.").arg(s.gbez),
                               QStringLiteral("GNr"));
    if (schluessel)
        *schluessel = s;
    return Result::success();
}

Result Flaeche_lesen(const QString &text, const QString &feld, std::optional<double> *wert)
{
    const QString bitte = QStringLiteral("Bitte eine Fläche von 0 an in qm eingeben (z.B. 350,5).");
    // Empty input passes with nullopt. A parse failure returns the hint for the field.
    ZELO_TRY(frame::Zahl_lesen(text, feld, bitte, wert));
    // A parsed value below zero, or one that is infinite or NaN, is refused with the same hint.
    if (*wert && (**wert < 0 || !std::isfinite(**wert)))
        return Result::failure(bitte, feld);
    return Result::success();
}

Result Betrag_lesen(const QString &text, const QString &feld, Currency *wert)
{
    const QString bitte = QStringLiteral("Bitte einen Betrag von 0 an eingeben (z.B. 25,00).");
    std::optional<Currency> c;
    ZELO_TRY(frame::Betrag_lesen(text, feld, bitte, &c));
    // A negative amount is refused; an empty field stores the default Currency, which is the same
    // value that negatives are compared against.
    if (c && *c < Currency())
        return Result::failure(bitte, feld);
    *wert = c.value_or(Currency());
    return Result::success();
}

Result Garten_pruefen(const GartenSatz &g)
{
    // The checks run in the screen's order: missing area, missing residential area, missing
    // colony, then negative areas. Grundflaeche may stay empty.
    if (!g.flaeche)
        return Result::failure(GartenMeldung::FlaecheFehlt, QStringLiteral("Flaeche"));
    if (!g.wohnflaeche)
        return Result::failure(GartenMeldung::WohnflaecheFehlt, QStringLiteral("Wohnflaeche"));
    if (!g.kolonie)
        return Result::failure(GartenMeldung::KolonieFehlt, QStringLiteral("Kolonie"));
    // An empty area is skipped; the first negative area is refused under its own field name.
    for (const auto &[wert, feld] :
         {std::pair{g.flaeche, "Flaeche"}, {g.wohnflaeche, "Wohnflaeche"}, {g.grundflaeche, "Grundflaeche"}})
        if (wert && *wert < 0)
            return Result::failure(QStringLiteral("Eine Fläche darf nicht negativ sein."), QLatin1String(feld));
    // kolonie is known to be set after the check above. Its range is that of a non-negative 16-bit
    // signed integer.
    if (*g.kolonie < 0 || *g.kolonie > 32767)
        return Result::failure(QStringLiteral("Die Kolonienummer muss zwischen 0 und 32767 liegen."),
                               QStringLiteral("Kolonie"));
    if (g.wohnpauschal < Currency() || g.grundPauschal < Currency())
        return Result::failure(QStringLiteral("Ein Betrag darf nicht negativ sein."));
    return Result::success();
}

Result Garten_speichern(Database &db, const GartenSatz &g, bool neu)
{
    // The checks run again so that no caller can store a garden without a colony; *g.kolonie below
    // depends on this.
    ZELO_TRY(Garten_pruefen(g));
    TransactionGuard t(db);
    const QString text = g.text.left(240);
    // These are the shared values in column order. INSERT puts gnr and gbez in front of them, and
    // UPDATE appends gnr for its WHERE clause. The text is cut to 240 characters.
    const QVariantList werte{*g.kolonie,
                             optionalWert(g.flaeche),
                             g.pachtpreis,
                             g.wgBerechnung,
                             optionalWert(g.wohnflaeche),
                             g.wohnpauschal.toVariant(),
                             g.gBerechnung,
                             optionalWert(g.grundflaeche),
                             g.grundPauschal.toVariant(),
                             text};
    if (neu) {
        // The number is checked again inside the transaction, so a number that was taken after
        // Gartennummer_pruefen ran is still refused.
        const Read<qint64> vorhanden = db.readCount(QStringLiteral("GARTEN"), QStringLiteral("GNr = ?"), {g.gnr});
        if (!vorhanden.ok())
            return vorhanden.result;
        if (vorhanden.value > 0)
            return Result::failure(QStringLiteral("Die Gartennummer %1 ist bereits vergeben.").arg(g.gbez),
                                   QStringLiteral("GNr"));
        QVariantList binds{g.gnr, g.gbez};
        binds.append(werte);
        // A new garden always stores 0 for its tenant, water-meter and electricity-meter flags.
        ZELO_TRY(db.exec(QStringLiteral("INSERT INTO GARTEN (GNr, GBez, Kolonie, Flaeche, Pachtpreis, WGBerechnung, "
                                        "Wohnflaeche, Wohnpauschal, GBerechnung, Grundflaeche, GrundPauschal, Text, "
                                        "Paechter, Wasserzaehler, Stromzaehler) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0)"),
                         binds));
    } else {
        // An update leaves GNr, GBez and the three flags untouched.
        QVariantList binds = werte;
        binds.append(g.gnr);
        ZELO_TRY(db.exec(QStringLiteral("UPDATE GARTEN SET Kolonie = ?, Flaeche = ?, Pachtpreis = ?, WGBerechnung = ?, "
                                        "Wohnflaeche = ?, Wohnpauschal = ?, GBerechnung = ?, Grundflaeche = ?, "
                                        "GrundPauschal = ?, Text = ? WHERE GNr = ?"),
                         binds));
    }
    return t.commit();
}

Result Garten_loeschen_pruefen(Database &db, const QString &gnr)
{
    // This returns one row with the three flags and a correlated count of the PAECHTER rows for
    // the garden.
    QSqlQuery q = db.prepare(QStringLiteral("SELECT Paechter, Wasserzaehler, Stromzaehler, "
                                            "(SELECT COUNT(*) FROM PAECHTER WHERE GNr = GARTEN.GNr) "
                                            "FROM GARTEN WHERE GNr = ?"));
    q.addBindValue(gnr);
    ZELO_TRY(db.exec(q));
    if (!q.next())
        return Result::failure(QStringLiteral("Der Garten ist nicht mehr vorhanden."));
    // The tenancy itself counts, not only the flag, so that a flag out of
    // step never lets a leased garden go.
    if (q.value(0).toBool() || q.value(3).toLongLong() > 0)
        return Result::failure(GartenMeldung::HatPaechter);
    // The meter refusals come only after the tenant check, in the order that the header states.
    if (q.value(1).toBool())
        return Result::failure(GartenMeldung::HatWasserzaehler);
    if (q.value(2).toBool())
        return Result::failure(GartenMeldung::HatStromzaehler);
    return Result::success();
}

Result Garten_loeschen(Database &db, const QString &gnr)
{
    TransactionGuard t(db);
    // The check repeats inside the transaction, so the delete is refused under the same rules even
    // without a prior call to Garten_loeschen_pruefen.
    ZELO_TRY(Garten_loeschen_pruefen(db, gnr));
    ZELO_TRY(db.exec(QStringLiteral("DELETE FROM GARTEN WHERE GNr = ?"), {gnr}));
    return t.commit();
}

Read<QString> Garten_des_Paechters(Database &db, qint64 pnr)
{
    // Only the first value that the read returns is used; a person with no PAECHTER row gives
    // none.
    const Read<QVariant> r = db.read(QStringLiteral("SELECT GNr FROM PAECHTER WHERE MNr = ?"), {pnr});
    if (!r.ok())
        return Read<QString>::failed(r.result);
    return r.found ? Read<QString>::of(r.value.toString()) : Read<QString>::none();
}

Read<bool> Freie_Gaerten_vorhanden(Database &db)
{
    // This relies on the Paechter flag alone, and a NULL flag counts as free; it does not count
    // PAECHTER rows as Garten_loeschen_pruefen does.
    const Read<qint64> n = db.readCount(QStringLiteral("GARTEN"), QStringLiteral("Paechter = 0 OR Paechter IS NULL"));
    if (!n.ok())
        return Read<bool>::failed(n.result);
    return Read<bool>::of(n.value > 0);
}

namespace {

// These are six columns in the order gartenKurz reads them. The trailing blank separates them from
// the FROM that follows.
const QString GartenKurzSpalten = QStringLiteral("g.GNr, g.GBez, g.Kolonie, k.Text, g.Flaeche, g.Wohnflaeche ");

GartenKurz gartenKurz(const QSqlQuery &q, int ab)
{
    // A NULL colony or area reads as 0.
    return {q.value(ab).toString(),     q.value(ab + 1).toString(), q.value(ab + 2).toInt(),
            q.value(ab + 3).toString(), q.value(ab + 4).toDouble(), q.value(ab + 5).toDouble()};
}

} // namespace

Read<std::vector<PaechterWahl>> Paechterauswahl_lesen(Database &db)
{
    // A person with no garden still appears, with garten left as nullopt; a person who leases two
    // gardens yields two entries.
    QSqlQuery q =
        db.prepare(QStringLiteral("SELECT p.PNr, p.Name, p.Vorname, ") + GartenKurzSpalten +
                   QStringLiteral("FROM PERSON p LEFT JOIN PAECHTER t ON t.MNr = p.PNr "
                                  "LEFT JOIN GARTEN g ON g.GNr = t.GNr "
                                  "LEFT JOIN KOLONIE k ON k.KolonieNr = g.Kolonie "
                                  "WHERE p.Beitragsschluessel <> 'b' AND (p.Geloescht = 0 OR p.Geloescht IS NULL) "
                                  "ORDER BY p.Name, p.Vorname"));
    const Result r = db.exec(q);
    if (!r)
        return Read<std::vector<PaechterWahl>>::failed(r);
    std::vector<PaechterWahl> liste;
    while (q.next()) {
        PaechterWahl w{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), std::nullopt};
        // Column 3 is g.GNr; when it is NULL, no garden was joined.
        if (!q.value(3).isNull())
            w.garten = gartenKurz(q, 3);
        liste.push_back(std::move(w));
    }
    return Read<std::vector<PaechterWahl>>::of(std::move(liste));
}

Read<std::vector<int>> Gartenkolonien_lesen(Database &db)
{
    // Grouping yields one row for each distinct Kolonie; only column 1 is read. A NULL colony
    // forms its own group and reads as 0.
    QSqlQuery q = db.prepare(QStringLiteral("SELECT MIN(GNr), Kolonie FROM GARTEN GROUP BY Kolonie ORDER BY Kolonie"));
    const Result r = db.exec(q);
    if (!r)
        return Read<std::vector<int>>::failed(r);
    std::vector<int> liste;
    while (q.next())
        liste.push_back(q.value(1).toInt());
    return Read<std::vector<int>>::of(std::move(liste));
}

Read<std::vector<GartenKurz>> Gaerten_der_Kolonie(Database &db, int kolonie)
{
    QSqlQuery q = db.prepare(QStringLiteral("SELECT ") + GartenKurzSpalten +
                             QStringLiteral("FROM GARTEN g LEFT JOIN KOLONIE k ON k.KolonieNr = g.Kolonie "
                                            "WHERE g.Kolonie = ? ORDER BY g.GNr"));
    q.addBindValue(kolonie);
    const Result r = db.exec(q);
    if (!r)
        return Read<std::vector<GartenKurz>>::failed(r);
    std::vector<GartenKurz> liste;
    while (q.next())
        liste.push_back(gartenKurz(q, 0));
    return Read<std::vector<GartenKurz>>::of(std::move(liste));
}

} // namespace zelo::master
