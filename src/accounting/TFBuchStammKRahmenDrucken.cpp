#include "TFBuchStammKRahmenDrucken.h"

#include "frame/AppContext.h"
#include "reports/StandardBands.h"

#include <QSqlQuery>

namespace zelo::accounting {

using reports::BandContext;
using reports::Column;
using reports::Font;

namespace {

constexpr qreal Zeilenhoehe = 4.6; // mm
const qreal Schrift = 7.5;

const std::vector<Column> &spalten()
{
    static const std::vector<Column> columns{
        {QStringLiteral("Abschlußposten"), 0, 54},   {QStringLiteral("von"), 54, 12, Qt::AlignRight},
        {QStringLiteral("bis"), 66, 12, Qt::AlignRight}, {QStringLiteral("Bezeichnung"), 80, 70},
        {QStringLiteral("Art"), 150, 20},             {QStringLiteral("Status"), 170, 24},
        {QStringLiteral("Steuer"), 194, 34},          {QStringLiteral("Nutzung"), 228, 20},
        {QStringLiteral("änderbar"), 248, 14, Qt::AlignHCenter},
    };
    return columns;
}

const QStringList Felder{QStringLiteral("Abschlussposten"), QStringLiteral("von"),    QStringLiteral("bis"),
                         QStringLiteral("Bezeichnung"),     QStringLiteral("Art"),    QStringLiteral("Status"),
                         QStringLiteral("Steuer"),          QStringLiteral("Nutzung"), QStringLiteral("Aenderbar")};

} // namespace

store::Result TFBuchStammKRahmenDrucken::create(frame::AppContext &ctx, reports::Report &report)
{
    std::vector<reports::Row> gelesen;
    const store::Result r = rows(ctx.db, gelesen);
    if (!r)
        return r;
    report = build(std::move(gelesen), ctx.now());
    return r;
}

store::Result TFBuchStammKRahmenDrucken::rows(const store::Database &db, std::vector<reports::Row> &rows)
{
    QSqlQuery q = db.prepare(QStringLiteral(
        "SELECT r.Kontenart, r.\"Abschlußposten\", "
        "CASE WHEN r.Kontenart = 'b' THEN vp.Bezeichnung WHEN r.Kontenart = 'g' THEN ep.Bezeichnung END, "
        "r.Anfangskonto, r.Endkonto, r.Bezeichnung, ka.Bezeichnung, ks.Bezeichnung, st.Bezeichnung, kn.Bezeichnung, "
        "r.Pflegbar "
        "FROM KONTENRAHMEN r "
        "LEFT JOIN KONTENART ka ON ka.Kennzeichen = r.Kontenart "
        "LEFT JOIN KONTENSTATUS ks ON ks.Kennzeichen = r.Kontenstatus "
        "LEFT JOIN STEUER st ON st.Kennzeichen = r.Steuerart "
        "LEFT JOIN KONTENNUTZUNG kn ON kn.Kennzeichen = r.Nutzungsschluessel "
        "LEFT JOIN VERMOEGENSPOSTEN vp ON vp.VPNr = r.\"Abschlußposten\" "
        "LEFT JOIN ERGEBNISPOSTEN ep ON ep.EPNr = r.\"Abschlußposten\" "
        "WHERE r.Anfangskonto <> 0 ORDER BY r.Anfangskonto, r.Kgr"));
    if (!q.exec())
        return store::Result::failure(store::Database::errorText(q));
    rows.clear();
    QString letzterPosten;
    while (q.next()) {
        // Items of the balance sheet and of the result statement have their own numbers.
        const QString posten = q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
        const bool neu = rows.empty() || posten != letzterPosten;
        letzterPosten = posten;
        const int von = q.value(3).toInt();
        const int bis = q.value(4).toInt();
        reports::Row row;
        row.insert(QStringLiteral("Abschlussposten"), neu ? q.value(2).toString() : QString());
        row.insert(QStringLiteral("NeuerPosten"), neu);
        row.insert(QStringLiteral("von"), QString::number(von));
        row.insert(QStringLiteral("bis"), bis == von ? QString() : QString::number(bis));
        row.insert(QStringLiteral("Bezeichnung"), q.value(5).toString());
        row.insert(QStringLiteral("Art"), q.value(6).toString());
        row.insert(QStringLiteral("Status"), q.value(7).toString());
        row.insert(QStringLiteral("Steuer"), q.value(8).toString());
        row.insert(QStringLiteral("Nutzung"), q.value(9).toString());
        row.insert(QStringLiteral("Aenderbar"), q.value(10).toBool() ? QStringLiteral("X") : QString());
        rows.push_back(std::move(row));
    }
    return store::Result::success();
}

reports::Report TFBuchStammKRahmenDrucken::build(std::vector<reports::Row> rows, const QDateTime &printDate)
{
    reports::Report r;
    r.title = Title;
    r.page = reports::PageSetup::a4Landscape();
    r.printDate = printDate;
    r.rows = std::move(rows);

    reports::addPageHeader(r, reports::continuedTitle(Title));
    reports::addColumnHeader(r, spalten());
    reports::addPageFooter(r, Title);

    reports::Band &detail = r.addDetail(Zeilenhoehe);
    detail.rule(0.0, 0.3).showIf([](const BandContext &c) {
        return c.value(QStringLiteral("NeuerPosten")).toBool() && c.pageRowCount() > 1;
    });
    for (int i = 0; i < int(spalten().size()); ++i) {
        const Column &c = spalten()[i];
        const QString feld = Felder.at(i);
        reports::Element &e = detail.text(
            c.x + 1, c.width - 2, [feld](const BandContext &b) { return b.text(feld); }, Font::normal(Schrift));
        e.alignment = (c.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
        if (i == 0)
            e.bold();
    }
    return r;
}

} // namespace zelo::accounting
