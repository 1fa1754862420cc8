/*
 * Reads a year's accounts for the chart of accounts in one joined query and provides the helpers
 * its screen uses. These find the nearest account by number, name the year's closing procedure and
 * read the association's name. Each read returns a failed Read when its query fails, so callers
 * can tell an error apart from an empty result. KontenplanZeile's predicates work only on the
 * fields this query fills in.
 */
#include "KontenplanListe.h"

#include "Kontenplan.h"

#include <QSqlQuery>
#include <algorithm>

namespace zelo::accounting {

bool KontenplanZeile::aenderbar() const
{
    // A row without a framework row is never editable, whatever its other fields hold.
    return hatDefinition &&
           (pflegbar || nutzungsschluessel == QLatin1String("t") || nutzungsschluessel == QLatin1String("s"));
}

QString KontenplanZeile::steuerText() const
{
    // If no STEUERSCHLUESSEL row matched, the joined name is empty and the raw key is shown as
    // typed, without a percentage.
    if (steuerschluesselText.isEmpty())
        return steuerschluessel;
    return Steuerschluessel_text({steuerschluessel, steuerschluesselText, prozent});
}

store::Read<std::vector<KontenplanZeile>> KontenplanZeilen(const store::Database &db, int jahr)
{
    // The LEFT JOINs keep accounts whose group or codes are missing, with NULL columns instead.
    // The CASE picks the VERMOEGENSPOSTEN or ERGEBNISPOSTEN name by Kontenart, and any other kind
    // gives an empty item. Because Jahr is fixed, the order is by KNr, which Kontenplan_suchen
    // relies on.
    QSqlQuery q = db.prepare(QStringLiteral(
        "SELECT k.IKNr, k.KNr, k.Jahr, k.Bezeichnung, k.Steuerschluessel, k.Automatisch, r.Kgr, r.Pflegbar, "
        "r.Kontenart, ka.Bezeichnung, r.Kontenstatus, ks.Bezeichnung, r.Steuerart, st.Bezeichnung, "
        "r.Nutzungsschluessel, kn.Bezeichnung, ss.Bezeichnung, ss.Prozent, "
        "CASE WHEN r.Kontenart = 'b' THEN vp.Bezeichnung WHEN r.Kontenart = 'g' THEN ep.Bezeichnung END "
        "FROM KONTO k "
        "LEFT JOIN KONTENRAHMEN r ON r.Kgr = k.Kontengruppe "
        "LEFT JOIN KONTENART ka ON ka.Kennzeichen = r.Kontenart "
        "LEFT JOIN KONTENSTATUS ks ON ks.Kennzeichen = r.Kontenstatus "
        "LEFT JOIN STEUER st ON st.Kennzeichen = r.Steuerart "
        "LEFT JOIN KONTENNUTZUNG kn ON kn.Kennzeichen = r.Nutzungsschluessel "
        "LEFT JOIN STEUERSCHLUESSEL ss ON ss.Kennzeichen = k.Steuerschluessel "
        "LEFT JOIN VERMOEGENSPOSTEN vp ON vp.VPNr = r.\"Abschlußposten\" "
        "LEFT JOIN ERGEBNISPOSTEN ep ON ep.EPNr = r.\"Abschlußposten\" "
        "WHERE k.Jahr = ? ORDER BY k.Jahr, k.KNr"));
    q.addBindValue(jahr);
    const store::Result r = db.exec(q);
    if (!r)
        return store::Read<std::vector<KontenplanZeile>>::failed(r);
    std::vector<KontenplanZeile> rows;
    while (q.next()) {
        KontenplanZeile z;
        z.ikNr = q.value(0).toLongLong();
        z.kNr = q.value(1).toInt();
        z.jahr = q.value(2).toInt();
        z.bezeichnung = q.value(3).toString();
        z.steuerschluessel = q.value(4).toString();
        z.automatisch = q.value(5).toBool();
        // Column 6 is r.Kgr, which is NULL only when no framework row matched the account's group.
        z.hatDefinition = !q.value(6).isNull();
        z.pflegbar = q.value(7).toBool();
        z.kontenart = q.value(8).toString();
        z.kontenartText = q.value(9).toString();
        z.kontenstatus = q.value(10).toString();
        z.kontenstatusText = q.value(11).toString();
        z.steuerart = q.value(12).toString();
        z.steuerartText = q.value(13).toString();
        z.nutzungsschluessel = q.value(14).toString();
        z.nutzungText = q.value(15).toString();
        z.steuerschluesselText = q.value(16).toString();
        // A missing or NULL Prozent reads as 0.0.
        z.prozent = q.value(17).toDouble();
        z.posten = q.value(18).toString();
        rows.push_back(std::move(z));
    }
    return store::Read<std::vector<KontenplanZeile>>::of(std::move(rows));
}

int Kontenplan_suchen(const std::vector<KontenplanZeile> &zeilen, int kNr)
{
    if (zeilen.empty())
        return -1;
    // lower_bound needs the rows sorted by kNr. With numbers 1000, 1200 and 1800, looking up 1100
    // or 1200 gives index 1, and looking up 2000 runs past the end and gives the last index, 2.
    const auto it = std::lower_bound(zeilen.begin(), zeilen.end(), kNr,
                                     [](const KontenplanZeile &z, int nr) { return z.kNr < nr; });
    return it == zeilen.end() ? int(zeilen.size()) - 1 : int(it - zeilen.begin());
}

store::Read<QString> Abschlussverfahren_text(const store::Database &db, int jahr)
{
    QSqlQuery q = db.prepare(QStringLiteral("SELECT Abschlusstyp, Bestaetigt FROM ABSCHLUSSSTEUERUNG WHERE Jahr = ?"));
    q.addBindValue(jahr);
    const store::Result r = db.exec(q);
    if (!r)
        return store::Read<QString>::failed(r);
    // A year without a control row is a successful read with a text, not a failure.
    if (!q.next())
        return store::Read<QString>::of(QStringLiteral("nicht eingerichtet"));
    // Every Abschlusstyp other than "e", including an empty one, is named as the balance-sheet
    // procedure.
    const QString verfahren = q.value(0).toString() == QLatin1String("e")
                                  ? QStringLiteral("Einnahmen-Ausgaben-Überschußrechnung")
                                  : QStringLiteral("Bilanz mit Gewinn- und Verlustrechnung");
    return store::Read<QString>::of(q.value(1).toBool() ? verfahren : verfahren + QStringLiteral(" (nicht bestätigt)"));
}

store::Read<QString> Vereinsname_lesen(const store::Database &db)
{
    const store::Read<QVariant> r = db.read(QStringLiteral("SELECT Name FROM VEREIN LIMIT 1"));
    if (!r.ok())
        return store::Read<QString>::failed(r.result);
    // When the table has no row, the result is none() rather than a failure.
    return r.found ? store::Read<QString>::of(r.value.toString()) : store::Read<QString>::none();
}

} // namespace zelo::accounting
