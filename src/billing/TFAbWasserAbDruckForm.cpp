/*
 * Produces the bill letters of one meter kind as a report. create reads the letters, the letter
 * defaults and the association data, and rows turns each letter into a Row of finished texts plus
 * Mit… flags. build then lays out bands that read those rows by key, so the key names in rows and
 * build must match. Grouping by RNr starts each letter on a new page, with the address block in
 * the group header. Each bill line is a detail band that the flags switch on or off, and a
 * variable-height band holds the invoice text.
 */
#include "TFAbWasserAbDruckForm.h"

#include "frame/AppContext.h"
#include "master/Bankdaten.h"

#include <QLocale>
#include <QRegularExpression>

namespace zelo::billing {

using reports::BandContext;
using reports::Font;
using reports::Row;
using store::Currency;
using store::Result;

namespace {

// The letter follows DIN 5008 form B, so that it fits a DL or C6/5 window
// envelope when folded at the marks: address field 20 mm from the left edge,
// 45 mm from the top, 85 × 45 mm, of which the upper 17.7 mm hold the sender
// line and the lower 27.3 mm the address; the text starts 25 mm from the
// left edge; fold marks at 105 mm and 210 mm, the punch mark at 148.5 mm.
// Positions below are measured from the sheet's edge and converted to the
// band's coordinates, which start at the margins.
constexpr qreal RandLinks = 25.0;
constexpr qreal RandOben = 10.0;
constexpr qreal FeldOben = 45.0;
constexpr qreal FeldLinks = 20.0;
constexpr qreal FeldBreite = 85.0;
constexpr qreal Vermerkzone = 17.7;
constexpr qreal Infoblock = 125.0; // left edge of the date block
constexpr qreal Betreff = 98.5;
constexpr qreal Zeile = 5.0;

// Both helpers convert a sheet-edge position to band coordinates; for example x(FeldLinks) = 20 −
// 25 = −5, so the address field begins 5 mm left of the margin and x(FeldLinks) + 5 is 0, where
// the address lines start.
constexpr qreal x(qreal vomRand)
{
    return vomRand - RandLinks;
}
constexpr qreal y(qreal vomRand)
{
    return vomRand - RandOben;
}

// Columns of the bill lines: label, explanation, amount at the right margin.
constexpr qreal SpalteMitte = 72.0;
constexpr qreal SpalteBetrag = 125.0;
constexpr qreal BreiteBetrag = 40.0;

// The German locale is built once on first use and then shared by every call.
const QLocale &de()
{
    static const QLocale l(QLocale::German, QLocale::Germany);
    return l;
}

// For example, menge(12.5, "cbm") gives "12,50 cbm", with a decimal comma and always two places.
QString menge(double wert, const QString &einheit)
{
    return de().toString(wert, 'f', 2) + QLatin1Char(' ') + einheit;
}

QString betrag(Currency c, const QString &waehrung)
{
    return c.toText(true) + QLatin1Char(' ') + waehrung;
}

// The invoice text in lines of a width the letter's font holds; the text's
// own line breaks are kept.
QStringList umbrechen(const QString &text, int zeichen = 90)
{
    QStringList zeilen;
    // Accepts each of the four line-break conventions; splitting on single spaces and skipping
    // empty parts collapses runs of blanks.
    for (const QString &absatz : text.split(QRegularExpression(QStringLiteral("\r\n|\n\r|\n|\r")))) {
        QString zeile;
        for (const QString &wort : absatz.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // Greedy fill: with zeichen = 10, "aaaa bbbb cc" yields "aaaa bbbb" (9), since adding
            // "cc" would make 12; a word longer than zeichen still stands whole on its own line.
            if (!zeile.isEmpty() && zeile.size() + 1 + wort.size() > zeichen) {
                zeilen << zeile;
                zeile.clear();
            }
            zeile += (zeile.isEmpty() ? QString() : QStringLiteral(" ")) + wort;
        }
        // An empty paragraph still adds an empty line, so blank lines inside the text survive.
        zeilen << zeile;
    }
    // Only the trailing empty lines are dropped, so the text band gets no blank tail.
    while (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

// The lambda keeps the key and looks it up in the row being printed, so one band serves every
// letter.
reports::TextFn feld(const QString &name)
{
    return [name](const BandContext &c) { return c.text(name); };
}

reports::Condition wenn(const QString &name)
{
    return [name](const BandContext &c) { return c.value(name).toBool(); };
}

} // namespace

QString TFAbWasserAbDruckForm::absender(const master::Vereinsdaten &verein)
{
    if (!verein.absender.trimmed().isEmpty())
        return verein.absender.trimmed();
    // Blank parts are skipped; with no street, the result reads "name · postcode town".
    QStringList teile;
    for (const QString &t : {verein.name, verein.strasse, (verein.plz + QLatin1Char(' ') + verein.ort).trimmed()})
        if (!t.trimmed().isEmpty())
            teile << t.trimmed();
    return teile.join(QStringLiteral(" · "));
}

std::vector<Row> TFAbWasserAbDruckForm::rows(const std::vector<Abrechnungsbrief> &briefe, const Briefvorgaben &v)
{
    std::vector<Row> rows;
    rows.reserve(briefe.size());
    for (const Abrechnungsbrief &b : briefe) {
        // The currency word is chosen per letter from its bill year, so letters of different years
        // can show different currencies.
        const QString w = frame::AppContext::currencyFor(b.jahr);
        Row r;
        const auto set = [&r](const char *key, const QVariant &value) { r.insert(QLatin1String(key), value); };
        set("RNr", b.rnr);
        set("RTyp", b.rtyp);
        set("Anrede", b.anrede);
        set("NameZeile", (b.vorname + QLatin1Char(' ') + b.name).trimmed());
        set("Strasse", b.strasse);
        set("OrtZeile", (b.plz + QLatin1Char(' ') + b.ort).trimmed());
        set("Bezeichnung", b.bezeichnung);
        set("RDatum", b.rdatum);

        // Advance-only bill types show neither readings nor amounts; their letter carries only the
        // further items, the credit, the advance and the total.
        const bool voll = !nurVorauszahlung(b.rtyp);
        set("MitStand", voll);
        set("DatumAlt", QStringLiteral("vom ") + b.datumAlt);
        set("StandAlt", menge(b.standAlt, v.einheit));
        set("DatumNeu", QStringLiteral("vom ") + b.datumNeu);
        set("StandNeu", menge(b.standNeu, v.einheit));
        set("Verbrauch", menge(b.verbrauch, v.einheit));
        set("MitSchwund", voll && v.verfahren == QLatin1String("s"));
        set("AnteilSchwund", menge(b.anteilSchwund, v.einheit));
        set("SchwundGesamt", QStringLiteral("von ") + menge(b.schwund, v.einheit) + QStringLiteral(" (gesamt)"));
        set("VerbrSumme", menge(b.verbrSumme, v.einheit));

        set("MitBetrag", voll);
        set("Preis", QStringLiteral("(") + de().toString(b.preis.toDouble(), 'f', 4) + QStringLiteral(" ") + w +
                         QStringLiteral(" / ") + v.einheit + QStringLiteral(")"));
        set("NVerbrBetrag", betrag(b.nVerbrBetrag, w));
        set("Grund", betrag(b.grund, w));
        set("Netto", betrag(b.nettoBetrag, w));
        set("Steuersatz", de().toString(b.prozentS, 'f', 2) + QStringLiteral(" %"));
        set("Steuer", betrag(b.anteilSteuer, w));
        set("Brutto", betrag(b.bruttoBetrag, w));

        set("MitPauschale", !b.schwundpauschale.isZero());
        set("Schwundpauschale", betrag(b.schwundpauschale, w));
        set("MitPosten1", !b.textInd1.trimmed().isEmpty());
        set("Text1", b.textInd1);
        set("Betrag1", betrag(b.betragInd1, w));
        set("MitPosten2", !b.textInd2.trimmed().isEmpty());
        set("Text2", b.textInd2);
        set("Betrag2", betrag(b.betragInd2, w));

        // The credit is set off, so it stands with a minus sign (none before 0,00).
        set("Guthaben", (b.guthaben.isZero() ? QString() : QStringLiteral("-")) + betrag(b.guthaben, w));
        set("MitVoraus", mitVorauszahlung(b.rtyp));
        set("VorausText", QStringLiteral("Vorauszahlung ") + QString::number(b.jahr));
        set("Voraus", betrag(b.voraus, w));
        set("RBetrag", betrag(b.rBetrag, w));
        set("RBetragZusatz", b.rBetrag.isNegative() ? QStringLiteral("(Guthaben)") : QString());

        // Annual bills taken into the annual invoice are paid with it; the
        // others need the invoice text (payment terms) on the letter.
        const bool mitText = zwischenabrechnung(b.rtyp) || !v.jahresrechnung;
        // The text is wrapped here, and each line is stored as Text_0, Text_1, … with its count in
        // TextZeilen for the band's height.
        const QStringList text = mitText ? umbrechen(v.rechnungstext) : QStringList();
        set("TextZeilen", int(text.size()));
        for (int i = 0; i < text.size(); ++i)
            r.insert(QStringLiteral("Text_%1").arg(i), text.at(i));
        rows.push_back(std::move(r));
    }
    return rows;
}

reports::Report TFAbWasserAbDruckForm::build(const Zaehlerart &art, std::vector<Row> rows,
                                             const master::Vereinsdaten &verein, const QDateTime &printDate)
{
    reports::Report r;
    r.title = titel(art);
    r.printDate = printDate;
    r.page.margins = QMarginsF(RandLinks, RandOben, 20.0, 10.0);
    r.rows = std::move(rows);

    const Font normal = Font::normal(10);
    const Font fett = Font::boldFont(10);

    // Rows with equal RNr form one letter; the header band is printed once per letter and each
    // letter begins on a new page.
    reports::Group &brief = r.addGroup([](const Row &row) { return row.value(QStringLiteral("RNr")); });
    brief.newPageBefore = true;

    // Letterhead, address field, date and subject.
    reports::Band &kopf = brief.header;
    // The header ends 6 mm below the two subject lines: y(98.5) + 10 + 6 = 104.5 mm below the top
    // margin.
    kopf.height = y(Betreff) + 2 * Zeile + 6;
    kopf.text(QRectF(0, y(15), 0, 7), verein.name, Font::boldFont(14));
    const QString vereinsanschrift =
        QStringList{verein.strasse, (verein.plz + QLatin1Char(' ') + verein.ort).trimmed()}.join(QStringLiteral(", "));
    // If street, postcode and town are all empty, the join leaves just ", ", which is printed as
    // nothing.
    kopf.text(QRectF(0, y(22), 0, 5), vereinsanschrift == QLatin1String(", ") ? QString() : vereinsanschrift,
              Font::normal(9));
    // The thin rule runs where the sender zone meets the address zone, 62.7 mm from the sheet's
    // top; the sender text above it sits in a 3.8 mm box ending 0.5 mm over the rule.
    kopf.line(x(FeldLinks) + 5, y(FeldOben + Vermerkzone) - 0.3, x(FeldLinks + FeldBreite),
              y(FeldOben + Vermerkzone) - 0.3, 0.15);
    kopf.text(QRectF(x(FeldLinks) + 5, y(FeldOben + Vermerkzone) - 4.3, FeldBreite - 5, 3.8), absender(verein),
              Font::normal(7));
    // The address begins 1 mm below that rule, five lines apart, with the town line in bold.
    const qreal anschrift = y(FeldOben + Vermerkzone) + 1;
    kopf.text(QRectF(0, anschrift, FeldBreite - 5, Zeile), feld(QStringLiteral("Anrede")), normal);
    kopf.text(QRectF(0, anschrift + Zeile, FeldBreite - 5, Zeile), feld(QStringLiteral("NameZeile")), normal);
    kopf.text(QRectF(0, anschrift + 2 * Zeile, FeldBreite - 5, Zeile), feld(QStringLiteral("Strasse")), normal);
    kopf.text(QRectF(0, anschrift + 3 * Zeile, FeldBreite - 5, Zeile), feld(QStringLiteral("OrtZeile")), fett);
    kopf.text(QRectF(x(Infoblock), y(FeldOben + 5), 20, Zeile), QStringLiteral("Datum:"), normal);
    kopf.text(QRectF(x(Infoblock) + 20, y(FeldOben + 5), 40, Zeile), feld(QStringLiteral("RDatum")), normal);
    kopf.text(QRectF(x(Infoblock), y(FeldOben + 5) + Zeile, 20, Zeile), QStringLiteral("Rechnung:"), normal);
    kopf.text(QRectF(x(Infoblock) + 20, y(FeldOben + 5) + Zeile, 40, Zeile), feld(QStringLiteral("RNr")), normal);
    kopf.text(QRectF(0, y(Betreff), 0, Zeile + 1), QStringLiteral("Abrechnung"), Font::boldFont(12));
    kopf.text(QRectF(0, y(Betreff) + Zeile + 1, 0, Zeile), feld(QStringLiteral("Bezeichnung")), fett);
    // The marks sit at the sheet's left edge, from 4 mm to 8 mm; the punch mark reaches 10 mm,
    // which sets it apart from the two fold marks.
    for (const qreal marke : {105.0, 148.5, 210.0})
        kopf.line(x(4), y(marke), x(marke == 148.5 ? 10 : 8), y(marke), 0.2);

    // Adds one detail band with a label, an optional middle text and a right-aligned amount; it
    // returns the band so callers can add rules or texts, and with no condition the band is always
    // printed.
    const auto zeile = [&](const QString &label, reports::TextFn mitte, reports::TextFn wert,
                           reports::Condition wann = {}, const Font &font = Font::normal(10)) -> reports::Band & {
        reports::Band &b = r.addDetail(Zeile);
        b.printIf = std::move(wann);
        b.text(QRectF(0, 0, SpalteMitte, Zeile), label, font);
        if (mitte)
            b.text(QRectF(SpalteMitte, 0, SpalteBetrag - SpalteMitte, Zeile), std::move(mitte), font);
        b.text(QRectF(SpalteBetrag, 0, BreiteBetrag, Zeile), std::move(wert), font).right();
        return b;
    };

    // Readings and consumption.
    zeile(QStringLiteral("Zählerstand: "), feld(QStringLiteral("DatumAlt")), feld(QStringLiteral("StandAlt")),
          wenn(QStringLiteral("MitStand")));
    zeile(QString(), feld(QStringLiteral("DatumNeu")), feld(QStringLiteral("StandNeu")),
          wenn(QStringLiteral("MitStand")));
    zeile(QStringLiteral("Verbrauch: "), {}, feld(QStringLiteral("Verbrauch")), wenn(QStringLiteral("MitStand")));
    zeile(QStringLiteral("Anteil am Schwund: "), feld(QStringLiteral("SchwundGesamt")),
          feld(QStringLiteral("AnteilSchwund")), wenn(QStringLiteral("MitSchwund")));
    zeile(QStringLiteral("Verbrauch (Summe):"), {}, feld(QStringLiteral("VerbrSumme")),
          wenn(QStringLiteral("MitSchwund")));
    // A 3 mm gap after the readings, printed only with them.
    reports::Band &abstand = r.addDetail(3);
    abstand.printIf = wenn(QStringLiteral("MitStand"));

    // Amounts.
    zeile(QStringLiteral("Verbrauchsbetrag Netto"), feld(QStringLiteral("Preis")), feld(QStringLiteral("NVerbrBetrag")),
          wenn(QStringLiteral("MitBetrag")));
    zeile(QStringLiteral("Grundbetrag Netto"), {}, feld(QStringLiteral("Grund")), wenn(QStringLiteral("MitBetrag")));
    // The rule at the top of the "Betrag Netto" band stands over the amount and sets off the sum
    // of the two lines above.
    zeile(QStringLiteral("Betrag Netto"), {}, feld(QStringLiteral("Netto")), wenn(QStringLiteral("MitBetrag")))
        .line(SpalteBetrag + 5, 0.2, SpalteBetrag + BreiteBetrag, 0.2, 0.2);
    zeile(QStringLiteral("Umsatzsteuer"), feld(QStringLiteral("Steuersatz")), feld(QStringLiteral("Steuer")),
          wenn(QStringLiteral("MitBetrag")));
    zeile(QStringLiteral("Betrag Brutto"), {}, feld(QStringLiteral("Brutto")), wenn(QStringLiteral("MitBetrag")), fett);

    // Further items, the credit, the advance and the amount to pay.
    reports::Band &luecke = r.addDetail(3);
    luecke.printIf = wenn(QStringLiteral("MitBetrag"));
    zeile(QStringLiteral("Schwundpauschale"), {}, feld(QStringLiteral("Schwundpauschale")),
          wenn(QStringLiteral("MitPauschale")));
    for (const char *n : {"1", "2"}) {
        const QString nr = QLatin1String(n);
        reports::Band &b = r.addDetail(Zeile);
        b.printIf = wenn(QStringLiteral("MitPosten") + nr);
        b.text(QRectF(0, 0, SpalteBetrag - 2, Zeile), feld(QStringLiteral("Text") + nr), normal);
        b.text(QRectF(SpalteBetrag, 0, BreiteBetrag, Zeile), feld(QStringLiteral("Betrag") + nr), normal).right();
    }
    // Without a condition the credit line appears on every letter, including a 0,00 credit.
    zeile(QStringLiteral("Guthaben Vorjahr"), {}, feld(QStringLiteral("Guthaben")));
    reports::Band &voraus = r.addDetail(Zeile);
    voraus.printIf = wenn(QStringLiteral("MitVoraus"));
    voraus.text(QRectF(0, 0, SpalteMitte, Zeile), feld(QStringLiteral("VorausText")), normal);
    voraus.text(QRectF(SpalteBetrag, 0, BreiteBetrag, Zeile), feld(QStringLiteral("Voraus")), normal).right();
    // The total band is 1.5 mm taller and carries a heavier rule (0.3) above the amount than the
    // net line.
    reports::Band &summe = zeile(QStringLiteral("Rechnungsbetrag"), {}, feld(QStringLiteral("RBetrag")), {}, fett);
    summe.height = Zeile + 1.5;
    summe.line(SpalteBetrag + 5, 0.2, SpalteBetrag + BreiteBetrag, 0.2, 0.3);
    // The amount column reaches the right margin, so the mark "(Guthaben)"
    // stands in the middle column.
    summe.text(QRectF(SpalteMitte, 0, SpalteBetrag - SpalteMitte, Zeile), feld(QStringLiteral("RBetragZusatz")), fett);

    // The invoice text, as many lines as it has.
    reports::Band &text = r.addDetail(0);
    // Height grows with the line count: three lines give 6 + 3 × 4.5 = 19.5 mm; with none the band
    // is skipped.
    text.heightFn = [](const BandContext &c) {
        const int n = c.value(QStringLiteral("TextZeilen")).toInt();
        return n > 0 ? 6.0 + n * 4.5 : 0.0;
    };
    text.printIf = [](const BandContext &c) { return c.value(QStringLiteral("TextZeilen")).toInt() > 0; };
    // This band has twenty line slots, Text_0 to Text_19.
    for (int i = 0; i < 20; ++i) // the memo holds 240 characters: never more than a few lines
        text.text(QRectF(0, 6.0 + i * 4.5, 0, 4.5), feld(QStringLiteral("Text_%1").arg(i)), normal);

    // Closing and signature are the group footer, so they follow each letter's last detail band.
    brief.footer.height = 22;
    brief.footer.text(QRectF(0, 8, 0, Zeile), QStringLiteral("Mit freundlichen Grüßen"), normal);
    brief.footer.text(QRectF(0, 8 + Zeile + 1, 0, Zeile), verein.name, normal);

    // The association's bank account for transfers.
    QStringList fuss;
    if (!verein.bankname.isEmpty())
        fuss << verein.bankname;
    if (!verein.iban.isEmpty())
        fuss << QStringLiteral("IBAN ") + master::IBAN_anzeigen(verein.iban);
    if (!verein.bic.isEmpty())
        fuss << QStringLiteral("BIC ") + verein.bic;
    // The bank line appears only when at least one of bank name, IBAN or BIC is kept; otherwise
    // the page has no footer.
    if (!fuss.isEmpty()) {
        r.pageFooter.height = 8;
        r.pageFooter.rule(2, 0.15);
        r.pageFooter.text(QRectF(0, 3, 0, 4), fuss.join(QStringLiteral("  ·  ")), Font::normal(7.5)).center();
    }
    return r;
}

Result TFAbWasserAbDruckForm::create(store::Database &db, const Zaehlerart &art, const QDateTime &printDate,
                                     reports::Report &report, int *anzahl)
{
    // Any failed read returns its failure before report or anzahl is touched.
    const store::Read<std::vector<Abrechnungsbrief>> briefe = Abrechnungsbriefe_lesen(db, art);
    ZELO_TRY(briefe.result);
    const store::Read<Briefvorgaben> vorgaben = Briefvorgaben_lesen(db, art);
    ZELO_TRY(vorgaben.result);
    const store::Read<master::Vereinsdaten> verein = master::Verein_lesen(db);
    ZELO_TRY(verein.result);
    report = build(art, rows(briefe.value, vorgaben.value), verein.value, printDate);
    if (anzahl)
        *anzahl = int(briefe.value.size());
    return Result::success();
}

} // namespace zelo::billing
