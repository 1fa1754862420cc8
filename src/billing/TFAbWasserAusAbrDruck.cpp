/*
 * Lists every bill of one meter kind and year on A4 landscape, one line per bill. rows reads the
 * bills together with their meter and person and turns every value into display text, and build
 * lays out one detail band whose cells are matched to the columns by position. create checks that
 * the year has a billing period and then joins the two steps. The summary gives the bill count and
 * a legend of the bill types.
 */
#include "TFAbWasserAusAbrDruck.h"

#include "Abrechnungsdruck.h"
#include "Zaehler.h"
#include "frame/AppContext.h"
#include "master/Verein.h"
#include "reports/StandardBands.h"

#include <QLocale>
#include <QSqlQuery>

namespace zelo::billing {

using reports::BandContext;
using reports::Column;
using reports::Font;
using reports::Row;
using store::Currency;
using store::Read;
using store::Result;

namespace {

constexpr qreal Zeilenhoehe = 4.0;
constexpr qreal Schrift = 6.5;
constexpr qreal BodyWidth = 277.0;

// Order matters: Mengen follows result columns 4 to 6 and Betraege columns 7 to 15, and both lists
// also set the order of their report columns.
const QStringList Mengen{QStringLiteral("Verbrauch"), QStringLiteral("Anteil_Sch"), QStringLiteral("VerbrSumme")};
const QStringList Betraege{
    QStringLiteral("NVerbrBetrag"), QStringLiteral("Grund"),      QStringLiteral("Schwundpauschale"),
    QStringLiteral("BetragInd1"),   QStringLiteral("BetragInd2"), QStringLiteral("BruttoBetrag"),
    QStringLiteral("Voraus"),       QStringLiteral("Guthaben"),   QStringLiteral("RBetrag")};

// Column positions in mm on the 277 mm of an A4 landscape body with narrow
// margins: the texts first, then twelve number columns of equal width, the
// date and the type.
std::vector<Column> spalten(const QString &einheit, const QString &waehrung)
{
    const QString m = QStringLiteral("(") + einheit + QStringLiteral(")");
    const QString w = QStringLiteral("(") + waehrung + QStringLiteral(")");
    const std::pair<QString, QString> zahlen[] = {
        {QStringLiteral("Verbrauch"), m},
        {QStringLiteral("Schwund"), QStringLiteral("Ant. ") + m},
        {QStringLiteral("Verbrauch"), QStringLiteral("ges. ") + m},
        {QStringLiteral("Verbrauchs-"), QStringLiteral("betrag ") + w},
        {QStringLiteral("Grund-"), QStringLiteral("betrag ") + w},
        {QStringLiteral("Schwund"), QStringLiteral("Psch. ") + w},
        {QStringLiteral("Fr. Posten"), w},
        {QStringLiteral("Fr. Posten"), w},
        {QStringLiteral("Brutto-"), QStringLiteral("betrag ") + w},
        {QStringLiteral("Vorauszlg."), w},
        {QStringLiteral("Guthaben"), w},
        {QStringLiteral("Rechnungs-"), QStringLiteral("betrag ") + w},
    };
    // Three text columns fill 0 to 82 mm; after them, twelve number columns of 14.4 mm end at 82 +
    // 172.8 = 254.8 mm, "vom" takes 15 mm and "Typ" the remaining 277 − 269.8 = 7.2 mm.
    std::vector<Column> cols{
        {QStringLiteral("Zählernr."), 0, 12},
        {QStringLiteral("Abrechnung"), 12, 40},
        {QStringLiteral("Name"), 52, 30},
    };
    constexpr qreal Breite = 14.4;
    qreal x = 82;
    for (const auto &[oben, unten] : zahlen) {
        cols.push_back({oben, x, Breite, Qt::AlignRight, unten});
        x += Breite;
    }
    cols.push_back({QStringLiteral("vom"), x, 15});
    cols.push_back({QStringLiteral("Typ"), x + 15, BodyWidth - x - 15});
    return cols;
}

} // namespace

// One entry per bill type, printed in the summary below the count.
QStringList TFAbWasserAusAbrDruck::legende()
{
    return {
        QStringLiteral("Std: Standardabrechnung, jährlich, ohne Pächterwechsel"),
        QStringLiteral("End: Endabrechnung des Vorgängers, ganzes Jahr, ohne Zwischenablesung, ohne Vorauszahlung"),
        QStringLiteral("EoZ: Erstabrechnung des Nachfolgers ohne Zwischenabrechnung, nur Vorauszahlung"),
        QStringLiteral("EmZ: Erstabrechnung des Nachfolgers nach Zwischenabrechnung, ab der Zwischenablesung"),
        QStringLiteral("ZwV: Zwischenabrechnung, Endabrechnung des Vorgängers bis zur Zwischenablesung"),
        QStringLiteral("ZwN: Zwischenabrechnung, Vorauszahlung des Nachfolgers für den Rest des Jahres"),
    };
}

Read<std::vector<Row>> TFAbWasserAusAbrDruck::rows(const store::Database &db, const Zaehlerart &art, int jahr)
{
    using Liste = std::vector<Row>;
    // The period is only checked: a missing one fails with AbrechnungszeitraumFehlt before any
    // bill is read.
    const Read<Zeitraum> zeitraum = Zeitraum_lesen(db, art, jahr);
    if (!zeitraum.ok())
        return Read<Liste>::failed(zeitraum.result);
    if (!zeitraum.found)
        return Read<Liste>::failed(Result::failure(AbrechnungszeitraumFehlt));
    // Joins take the meter label and person of each bill; a bill whose meter is gone shows its
    // trimmed ZNrSort, and the base amount comes from the kind's own column (grundfeld).
    QSqlQuery q = db.prepare(
        QStringLiteral("SELECT COALESCE(Z.ZBez, TRIM(B.ZNrSort)), B.Bezeichnung, P.Name, P.Vorname, B.Verbrauch, "
                       "B.Anteil_Sch, B.VerbrSumme, B.NVerbrBetrag, B.%3, B.Schwundpauschale, B.BetragInd1, "
                       "B.BetragInd2, B.BruttoBetrag, B.Voraus, B.Guthaben, B.RBetrag, B.RDatum, B.RTyp "
                       "FROM %1 B LEFT JOIN %2 Z ON Z.IZNr = B.ZNr LEFT JOIN PERSON P ON P.PNr = B.PNr "
                       "WHERE B.Jahr = ? ORDER BY B.ZNrSort, B.RNr")
            .arg(art.abrechnung, art.register_, art.grundfeld));
    q.bindValue(0, jahr);
    q.setForwardOnly(true);
    if (const Result r = db.exec(q); !r)
        return Read<Liste>::failed(r);
    const QLocale de(QLocale::German, QLocale::Germany);
    Liste liste;
    while (q.next()) {
        Row row;
        row.insert(QStringLiteral("ZBez"), q.value(0).toString());
        row.insert(QStringLiteral("Bezeichnung"), q.value(1).toString());
        const QString name = q.value(2).toString();
        const QString vorname = q.value(3).toString();
        // "Name, Vorname", or the surname alone when there is no first name; a bill without a
        // person gives an empty name.
        row.insert(QStringLiteral("Name"), vorname.isEmpty() ? name : name + QStringLiteral(", ") + vorname);
        // Quantities are formatted in German with two places, e.g. 12.5 as "12,50"; amounts use
        // the currency's text form.
        for (int i = 0; i < Mengen.size(); ++i)
            row.insert(Mengen.at(i), de.toString(q.value(4 + i).toDouble(), 'f', 2));
        for (int i = 0; i < Betraege.size(); ++i)
            row.insert(Betraege.at(i), Currency::fromVariant(q.value(7 + i)).toText(true));
        row.insert(QStringLiteral("RDatum"), q.value(16).toString());
        row.insert(QStringLiteral("RTyp"), q.value(17).toString());
        liste.push_back(std::move(row));
    }
    return Read<Liste>::of(std::move(liste));
}

reports::Report TFAbWasserAusAbrDruck::build(const Zaehlerart &art, const QString &einheit, int jahr,
                                             std::vector<Row> rows, const QString &verein, const QDateTime &printDate)
{
    reports::Report r;
    r.title = titel(art) + QLatin1Char(' ') + QString::number(jahr);
    r.page = reports::PageSetup::a4Landscape();
    r.page.margins = QMarginsF(12.0, 12.0, 8.0, 12.0);
    r.printDate = printDate;
    r.rows = std::move(rows);

    const QString unterzeile = (verein.isEmpty() ? QString() : verein + QStringLiteral("  –  ")) +
                               QStringLiteral("Abrechnungsjahr ") + QString::number(jahr);
    reports::addPageHeader(r, reports::continuedTitle(titel(art)),
                           [unterzeile](const BandContext &) { return unterzeile; });
    // The column captions show the unit and the currency of the listed year.
    const std::vector<Column> cols = spalten(einheit, frame::AppContext::currencyFor(jahr));
    reports::addColumnHeader(r, cols);
    // Small captions with little padding, so that the two-line titles of the
    // narrow number columns fit.
    for (reports::Element &e : r.columnHeader.elements)
        if (e.kind == reports::Element::Kind::Text) {
            // A 5.5-point caption and 0.8 mm of extra width on each side let the two-line captions
            // of the 14.4 mm columns fit.
            e.font.size = 5.5;
            e.rect.adjust(-0.8, 0, 0.8, 0);
        }
    reports::addPageFooter(r, titel(art) + QLatin1Char(' ') + QString::number(jahr));

    // 3 + 3 + 9 + 2 = 17 field names, one for each of the 17 columns from spalten, matched by
    // index; the two lists must change together.
    const QStringList felder =
        QStringList{QStringLiteral("ZBez"), QStringLiteral("Bezeichnung"), QStringLiteral("Name")} + Mengen + Betraege +
        QStringList{QStringLiteral("RDatum"), QStringLiteral("RTyp")};
    reports::Band &detail = r.addDetail(Zeilenhoehe);
    for (int i = 0; i < int(cols.size()); ++i) {
        const Column &c = cols[std::size_t(i)];
        const QString feld = felder.at(i);
        // Each cell keeps 0.5 mm on either side, keeps its column's horizontal alignment (right
        // for numbers) and is centred vertically.
        detail
            .text(
                c.x + 0.5, c.width - 1, [feld](const BandContext &b) { return b.text(feld); }, Font::normal(Schrift))
            .alignment = (c.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    }
    // A light grey hairline at the foot of each row separates the bills.
    detail.rule(Zeilenhoehe, 0.1).withColor(QColor(210, 210, 210));

    const QStringList typen = legende();
    // 10 mm for the count and the caption plus 4 mm per type: 34 mm for the six types.
    r.summary.height = 10.0 + 4.0 * typen.size();
    r.summary.text(
        QRectF(0, 2, 80, 4),
        [](const BandContext &c) {
            return c.rowCount() == 0 ? QStringLiteral("Keine Abrechnungen vorhanden.")
                                     : QString::number(c.rowCount()) + QStringLiteral(" Abrechnungen");
        },
        Font::normal(7.5));
    r.summary.text(QRectF(0, 7, 40, 4), QStringLiteral("Rechnungstypen:"), Font::boldFont(7.5));
    for (int i = 0; i < typen.size(); ++i)
        r.summary.text(QRectF(4, 11 + 4.0 * i, 200, 4), typen.at(i), Font::normal(7.5));
    return r;
}

Result TFAbWasserAusAbrDruck::create(store::Database &db, const Zaehlerart &art, int jahr, const QDateTime &printDate,
                                     reports::Report &report)
{
    // Each read stops at its first failure, and the report is assigned only when all three
    // succeed.
    Read<std::vector<Row>> zeilen = rows(db, art, jahr);
    ZELO_TRY(zeilen.result);
    const Read<master::Vereinsdaten> verein = master::Verein_lesen(db);
    ZELO_TRY(verein.result);
    const Read<QString> einheit = Einheit_lesen(db, art);
    ZELO_TRY(einheit.result);
    report = build(art, einheit.value, jahr, std::move(zeilen.value), verein.value.name, printDate);
    return Result::success();
}

} // namespace zelo::billing
