/*
 * Prints the yearly list of assignments per person, either insurances with a scale and an amount
 * or levies, for one year. create fetches the rows through rows() and hands them to build. build
 * lets spalten measure the texts to size the columns. Each person then gets a group: a bold header
 * with name, garden and status, the person's items indented beneath, and a subtotal. A summary
 * follows with the person count and the grand total. Sorting is done in C++ by German name keys,
 * and the grouping by PNr relies on each person's rows arriving together. All sizes are
 * millimetres on A4 portrait.
 */
#include "Zuordnungsliste.h"

#include "frame/AppContext.h"
#include "master/Personen.h"
#include "reports/StandardBands.h"
#include "reports/Textbreite.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace zelo::billing {

using reports::BandContext;
using reports::Column;
using reports::Font;
using reports::Row;

namespace {

// Height of one text line in mm; group bands add 1 or 2 mm above or below it.
constexpr qreal Zeilenhoehe = 5.0;
// The amounts stand right-aligned at the right margin of A4 portrait.
constexpr qreal BetragRechts = 175.0;
// Left edge of the amount column; every text column must end left of it.
constexpr qreal BetragLinks = 150.0;
// A person's insurances or levies are indented under the name.
constexpr qreal Einzug = 4.0;
constexpr qreal Abstand = 2.0;
// Room against rounding, so a text measured to fit is never cut.
constexpr qreal Luft = 1.0;
// Cap on the garden/scale and status columns. With both capped, the name column still gets at
// least 150 - 2·2 - 80 = 66 mm.
constexpr qreal MaxNebenspalte = 40.0;

// One fetched assignment: the printed row plus the keys it is sorted by; the row is moved out
// after sorting.
struct Eintrag
{
    QString name, vorname;
    QString nameSchluessel, vornameSchluessel;
    qint64 pnr = 0;
    int rnr = 0, nummer = 0;
    Row row;
};

} // namespace

store::Result TFAbJahresZuordnungListeDruck::rows(Database &db, const Zuordnungsart &art, int jahr,
                                                  std::vector<Row> &rows)
{
    // With amounts, the scale's name and the assignment's own amount are shown; otherwise an empty
    // scale and the block entry's amount.
    const QString staffel = art.mitBetrag ? QStringLiteral("s.Bezeichnung, z.Betrag") : QStringLiteral("'', b.Betrag");
    // The condition StaffelNr <> 0 keeps scale number 0 from matching, and the LEFT JOIN keeps
    // such rows, which get a NULL scale name.
    const QString staffelJoin =
        art.mitBetrag ? QStringLiteral("LEFT JOIN STAFFELBEITRAG s ON s.ENr = z.StaffelNr AND z.StaffelNr <> 0 ")
                      : QString();
    // Non-members show "kein Mitglied" in place of their contribution status. The garden is the
    // first by colony and GNr, printed as "Kolonie/GBez". Persons whose Geloescht is anything but
    // 0, NULL included, are dropped by the join. %4 is the key column both tables share, and %5
    // ends with its own space.
    QSqlQuery q = db.prepare(
        QStringLiteral("SELECT p.PNr, p.Name, p.Vorname, "
                       "CASE WHEN p.Mitglied = 1 THEN COALESCE(bs.Bezeichnung, '') ELSE 'kein Mitglied' END, "
                       "(SELECT g.Kolonie || '/' || g.GBez FROM PAECHTER pa JOIN GARTEN g ON g.GNr = pa.GNr "
                       " WHERE pa.MNr = p.PNr ORDER BY g.Kolonie, g.GNr LIMIT 1), "
                       "z.RNr, b.Nummer, b.Bezeichnung, %1 FROM %2 z "
                       "JOIN PERSON p ON p.PNr = z.MNr AND p.Geloescht = 0 "
                       "JOIN %3 b ON b.%4 = z.%4 %5"
                       "LEFT JOIN BEITRAGSSTATUS bs ON bs.Kennzeichen = p.Beitragsschluessel "
                       "WHERE z.Jahr = ?")
            .arg(staffel, art.block.zuordnung, art.block.tabelle, art.block.schluessel, staffelJoin));
    q.setForwardOnly(true);
    q.addBindValue(jahr);
    // Run directly on the query, so the error text is taken from the query through
    // Database::errorText.
    if (!q.exec())
        return store::Result::failure(Database::errorText(q));
    std::vector<Eintrag> liste;
    while (q.next()) {
        Eintrag e;
        e.pnr = q.value(0).toLongLong();
        e.name = q.value(1).toString();
        e.vorname = q.value(2).toString();
        // The sort keys are computed once per row rather than in every comparison.
        e.nameSchluessel = master::Sortierschluessel(e.name);
        e.vornameSchluessel = master::Sortierschluessel(e.vorname);
        e.rnr = q.value(5).toInt();
        e.nummer = q.value(6).toInt();
        e.row = Row{{QStringLiteral("PNr"), e.pnr},
                    {QStringLiteral("Person"), e.name + QStringLiteral(", ") + e.vorname},
                    {QStringLiteral("Status"), q.value(3).toString()},
                    {QStringLiteral("Garten"), q.value(4).toString()},
                    {QStringLiteral("Bezeichnung"), q.value(7).toString()},
                    {QStringLiteral("Staffel"), q.value(8).toString()},
                    {QStringLiteral("Betrag"), Currency::fromVariant(q.value(9)).toVariant()}};
        liste.push_back(std::move(e));
    }
    // Persons as a German reader orders names; a person's assignments by RNr.
    std::sort(liste.begin(), liste.end(), [](const Eintrag &a, const Eintrag &b) {
        // PNr after the name keys keeps two persons of the same name apart, so their groups cannot
        // interleave; RNr and then the number order each person's lines.
        return std::tie(a.nameSchluessel, a.vornameSchluessel, a.pnr, a.rnr, a.nummer) <
               std::tie(b.nameSchluessel, b.vornameSchluessel, b.pnr, b.rnr, b.nummer);
    });
    // Appends to the caller's vector and keeps any rows already in it.
    rows.reserve(rows.size() + liste.size());
    for (Eintrag &e : liste)
        rows.push_back(std::move(e.row));
    return store::Result::success();
}

TFAbJahresZuordnungListeDruck::Spalten TFAbJahresZuordnungListeDruck::spalten(const Zuordnungsart &art,
                                                                              const std::vector<Row> &rows)
{
    const Font normal = Font::normal(), fett = Font::boldFont();
    // Returns the widest value of the field in this font, at least the given minimum, plus Luft; a
    // widest text of 38.2 mm gives 39.2 mm.
    const auto breitester = [&](const QString &feld, const Font &font, qreal mindestens) {
        const reports::Textbreite messen(font);
        qreal breite = mindestens;
        for (const Row &row : rows)
            breite = std::max(breite, messen.mm(row.value(feld).toString()));
        return breite + Luft;
    };
    // The captions stand in the grey strip and must fit as well.
    const QString einzahl = art.mitBetrag ? QStringLiteral("Versicherung") : QStringLiteral("Umlage");
    // The name column must hold the bold name, the bold caption, and the item names indented by
    // Einzug beneath it.
    const qreal name = std::max(breitester(QStringLiteral("Person"), fett, reports::textWidthMm(einzahl, fett)),
                                Einzug + breitester(QStringLiteral("Bezeichnung"), normal, 0));
    // The second column shows the garden in the person header and the scale in the detail rows, so
    // it takes the wider of the two.
    const qreal zweite =
        std::max(breitester(QStringLiteral("Garten"), normal, reports::textWidthMm(QStringLiteral("Garten"), fett)),
                 art.mitBetrag ? breitester(QStringLiteral("Staffel"), normal, 0) : 0.0);
    const qreal status =
        breitester(QStringLiteral("Status"), normal, reports::textWidthMm(QStringLiteral("Status"), fett));

    // The amounts keep their place at the right; what the texts need beyond
    // the room left of them is taken from the name column first, which then
    // cuts the longest names, as the other columns are narrow anyway.
    Spalten s;
    s.garten = std::min(zweite, MaxNebenspalte);
    s.status = std::min(status, MaxNebenspalte);
    // The name column gets what is left before the amounts: with the garden at 40 and the status
    // at 25, it is at most 150 - 4 - 65 = 81 mm, and longer names are cut.
    s.name = std::min(name, BetragLinks - 2 * Abstand - s.garten - s.status);
    s.gartenX = s.name + Abstand;
    s.statusX = s.gartenX + s.garten + Abstand;
    return s;
}

reports::Report TFAbJahresZuordnungListeDruck::build(const Zuordnungsart &art, std::vector<Row> rows, int jahr,
                                                     const QDateTime &printDate)
{
    const QString titel = art.listenTitel + QString::number(jahr);
    const QString waehrung = frame::AppContext::currencyFor(jahr);
    const Spalten sp = spalten(art, rows);
    // Distinct persons are counted here because the rows are moved into the report below.
    QSet<qint64> personen;
    for (const Row &row : rows)
        personen.insert(row.value(QStringLiteral("PNr")).toLongLong());
    const qsizetype anzahlPersonen = personen.size();

    reports::Report r;
    r.title = titel;
    r.printDate = printDate;
    r.rows = std::move(rows);
    reports::addPageHeader(r, [titel](const BandContext &c) {
        return c.pageNumber() > 1 ? titel + QStringLiteral("  (Fortsetzung)") : titel;
    });
    // The heading smaller than usual, so that the title with "(Fortsetzung)"
    // fits beside the print date without being cut short.
    r.pageHeader.elements.front().font.size = 11;
    const bool mitStaffel = art.mitBetrag;
    const QString einzahl = mitStaffel ? QStringLiteral("Versicherung") : QStringLiteral("Umlage");
    reports::addColumnHeader(
        r, {Column(QStringLiteral("Name"), 0, sp.name, Qt::AlignLeft, einzahl),
            Column(QStringLiteral("Garten"), sp.gartenX, sp.garten, Qt::AlignLeft,
                   mitStaffel ? QStringLiteral("Staffel") : QString()),
            Column(QStringLiteral("Status"), sp.statusX, sp.status),
            Column(QStringLiteral("Betrag"), BetragLinks, BetragRechts - BetragLinks, Qt::AlignRight)});
    reports::addPageFooter(r, titel);
    // Registers the Betrag sum that groupSum and sum read in the footer and the summary.
    r.addSum(QStringLiteral("Betrag"), QStringLiteral("Betrag"));

    // Groups by PNr, which only works because rows() sorted each person's rows together;
    // keepTogether keeps a person's group together.
    reports::Group &person = r.addGroup([](const Row &row) { return row.value(QStringLiteral("PNr")); });
    person.keepTogether = true;
    person.header.setHeight(Zeilenhoehe + 1);
    person.header.text(QRectF(0, 1, sp.name, Zeilenhoehe), [](const BandContext &c) { return c.text("Person"); })
        .bold();
    person.header.text(QRectF(sp.gartenX, 1, sp.garten, Zeilenhoehe),
                       [](const BandContext &c) { return c.text("Garten"); });
    person.header.text(QRectF(sp.statusX, 1, sp.status, Zeilenhoehe),
                       [](const BandContext &c) { return c.text("Status"); });

    reports::Band &detail = r.addDetail(Zeilenhoehe);
    detail.text(QRectF(Einzug, 0, sp.name - Einzug, Zeilenhoehe),
                [](const BandContext &c) { return c.text("Bezeichnung"); });
    if (mitStaffel)
        detail.text(QRectF(sp.gartenX, 0, sp.garten, Zeilenhoehe),
                    [](const BandContext &c) { return c.text("Staffel"); });
    // The amount box starts 10 mm left of the column, so a wide amount still fits when
    // right-aligned at 175 mm.
    detail
        .text(QRectF(BetragLinks - 10, 0, BetragRechts - BetragLinks + 10, Zeilenhoehe),
              [](const BandContext &c) { return c.amount(QStringLiteral("Betrag")).toText(); })
        .right();

    person.footer.setHeight(Zeilenhoehe + 2);
    // A thin rule over the amount column, above each person's subtotal.
    person.footer.line(BetragLinks - 10, 0.5, BetragRechts, 0.5, 0.2);
    person.footer.text(QRectF(BetragLinks - 50, 0.5, 40, Zeilenhoehe), QStringLiteral("Summe"));
    person.footer
        .text(QRectF(BetragLinks - 20, 0.5, BetragRechts - BetragLinks + 20, Zeilenhoehe),
              [waehrung](const BandContext &c) {
                  return c.groupSum(QStringLiteral("Betrag")).toText() + QLatin1Char(' ') + waehrung;
              })
        .bold()
        .right();

    // The list ends with how many persons it shows and what they pay in all.
    r.summary.setHeight(Zeilenhoehe + 4);
    // This text is empty when there are rows, so on an empty list only the italic notice shows.
    r.summary
        .text(QRectF(0, 2, 0, 5),
              [](const BandContext &c) {
                  return c.rowCount() == 0 ? QStringLiteral("Im Jahr sind keine Zuordnungen vorhanden.") : QString();
              })
        .italic();
    // The rule, the count and the grand total print only when the list has rows.
    const auto mitZeilen = [](const BandContext &c) { return c.rowCount() > 0; };
    r.summary.line(0, 1, BetragRechts, 1, 0.4).showIf(mitZeilen);
    r.summary
        .text(QRectF(0, 2, BetragLinks - 60, Zeilenhoehe),
              QStringLiteral("Anzahl Personen: ") + QString::number(anzahlPersonen))
        .bold()
        .showIf(mitZeilen);
    r.summary.text(QRectF(BetragLinks - 50, 2, 40, Zeilenhoehe), QStringLiteral("Gesamtsumme"))
        .bold()
        .showIf(mitZeilen);
    r.summary
        .text(QRectF(BetragLinks - 20, 2, BetragRechts - BetragLinks + 20, Zeilenhoehe),
              [waehrung](const BandContext &c) {
                  return c.sum(QStringLiteral("Betrag")).toText() + QLatin1Char(' ') + waehrung;
              })
        .bold()
        .right()
        .showIf(mitZeilen);
    return r;
}

// Builds the whole report for the year; when rows() fails, the failure is returned and the report
// is left unchanged.
store::Result TFAbJahresZuordnungListeDruck::create(frame::AppContext &ctx, const Zuordnungsart &art, int jahr,
                                                    reports::Report &report)
{
    std::vector<Row> zeilen;
    ZELO_TRY(rows(ctx.db, art, jahr, zeilen));
    report = build(art, std::move(zeilen), jahr, ctx.now());
    return store::Result::success();
}

} // namespace zelo::billing
