/*
 * Builds the printed master-data lists from column descriptions: standard page header, column
 * captions and footer, one detail line per row, and a summary band for summed columns. Cell values
 * are read only when the report is rendered, through lambdas holding copies of field name and
 * decimals.
 */
#include "Listendruck.h"

#include <QLocale>

namespace zelo::master {

using reports::BandContext;

// German grouping and decimal comma: 1234.5 with 2 decimals gives "1.234,50".
QString Zahltext(double wert, int nachkomma)
{
    return QLocale(QLocale::German).toString(wert, 'f', nachkomma);
}

reports::Report Listendruck(const QString &titel, const QString &zweiteZeile, const std::vector<Listenspalte> &spalten,
                            std::vector<reports::Row> zeilen, const QDateTime &druckdatum, bool quer)
{
    // Line height in millimetres; the detail band is one line, the summary two.
    constexpr qreal Zeile = 4.6;
    reports::Report r;
    r.title = titel;
    r.page = quer ? reports::PageSetup::a4Landscape() : reports::PageSetup::a4Portrait();
    r.printDate = druckdatum;
    r.rows = std::move(zeilen);

    reports::addPageHeader(r, reports::continuedTitle(titel),
                           [zweiteZeile](const BandContext &) { return zweiteZeile; });
    std::vector<reports::Column> koepfe;
    for (const Listenspalte &s : spalten)
        koepfe.emplace_back(s.titel, s.x, s.breite, s.ausrichtung);
    reports::addColumnHeader(r, koepfe);
    reports::addPageFooter(r, titel);

    reports::Band &detail = r.addDetail(Zeile);
    bool summen = false;
    for (const Listenspalte &s : spalten) {
        const QString feld = s.feld;
        const int nachkomma = s.nachkomma;
        const bool zahl = s.summe;
        // Inset 1 mm on both sides of the column; summed columns print the number through
        // Zahltext, others the row text as is.
        reports::Element &e = detail.text(
            QRectF(s.x + 1, 0, s.breite - 2, Zeile),
            [feld, zahl, nachkomma](const BandContext &c) {
                return zahl ? Zahltext(c.value(feld).toDouble(), nachkomma) : c.text(feld);
            },
            reports::Font::normal(8.5));
        // Keeps the column's horizontal alignment and centres vertically.
        e.alignment = (s.ausrichtung & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
        if (s.summe) {
            summen = true;
            // Areas and amounts are summed exactly in ten-thousandths.
            r.addSum(feld, [feld](const reports::Row &row) {
                return store::Currency::fromDouble(row.value(feld).toDouble());
            });
        }
    }
    // The summary band gets height and content only when some column is summed.
    if (summen) {
        r.summary.setHeight(2 * Zeile);
        r.summary.rule(0.8, 0.3);
        r.summary.text(QRectF(1, Zeile * 0.4, 30, Zeile), QStringLiteral("Summe:"), reports::Font::boldFont(8.5));
        for (const Listenspalte &s : spalten) {
            if (!s.summe)
                continue;
            const QString feld = s.feld;
            const int nachkomma = s.nachkomma;
            reports::Element &e = r.summary.text(
                QRectF(s.x + 1, Zeile * 0.4, s.breite - 2, Zeile),
                [feld, nachkomma](const BandContext &c) { return Zahltext(c.sum(feld).toDouble(), nachkomma); },
                reports::Font::boldFont(8.5));
            e.alignment = (s.ausrichtung & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
        }
    }
    return r;
}

} // namespace zelo::master
