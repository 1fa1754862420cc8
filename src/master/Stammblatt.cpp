/*
 * Reads and prints the record sheet of every person whose scratch mark RNr is above zero and who
 * is not marked deleted. Stammblaetter_lesen runs one main query, then for each person a partner
 * query and, when the children flag is set, a children query, and fills one Stammblatt per person.
 * Stammblatt_der_Person marks a single person, reads, and clears the mark again. build turns each
 * sheet into a report row of named fields and lays out one detail band, with a group on PNr so
 * that each person starts a new page. create chains these steps and adds the association's name to
 * the page header.
 */
#include "Stammblatt.h"

#include "Bankdaten.h"
#include "reports/StandardBands.h"

#include <QLocale>
#include <QSqlQuery>

namespace zelo::master {

using reports::BandContext;
using reports::Font;

namespace {

// build fills the keys Kind0_* to Kind7_* and the band draws the same eight lines, so both depend
// on this one count.
constexpr int Kinderzeilen = 8; // lines of the children block on the sheet

// Null stays empty, so the blanks of a sheet without a garden remain blank. Whole numbers drop
// their decimals and others keep two, in German format: 450.0 gives "450 qm" and 1234.5 gives
// "1.234,50 qm".
QString qm(const QVariant &v)
{
    if (v.isNull())
        return {};
    const double x = v.toDouble();
    const QLocale de(QLocale::German, QLocale::Germany);
    return (x == double(qint64(x)) ? de.toString(qint64(x)) : de.toString(x, 'f', 2)) + QStringLiteral(" qm");
}

} // namespace

Read<std::vector<Stammblatt>> Stammblaetter_lesen(Database &db)
{
    using Liste = std::vector<Stammblatt>;
    // One statement for the person, the first leased garden with its colony
    // and warden, membership, status, payment kind, partner and award.
    QSqlQuery q = db.prepare(QStringLiteral(
        "SELECT P.PNr, P.Name, P.Vorname, P.Mitgliedsnummer, P.Strasse, P.PLZ, P.Ort, P.LKZ, P.Bankname, P.BLZ, "
        "P.Kontonr, P.IBAN, P.BIC, Z.Bezeichnung, P.TelNrP, P.TelNrG, P.TelHandy1, P.TelFax1, P.EMail1, P.Beruf, "
        "P.GebDat, P.Kinder, M.Eintrittsdatum, B.Bezeichnung, P.BDatum, P.Bemerkung, P.Text, "
        "G.GNr, G.GBez, G.Kolonie, G.Flaeche, G.Wohnflaeche, G.Grundflaeche, G.Text, O.Vorname, O.Name, "
        "(SELECT A.Bezeichnung FROM AUSZEICHNUNGSTRAEGER T JOIN AUSZEICHNUNG A ON A.Nr = T.Auszeichnung "
        " WHERE T.PNr = P.PNr ORDER BY T.ENr LIMIT 1) "
        "FROM PERSON P "
        "LEFT JOIN MITGLIED M ON M.MNr = P.PNr "
        "LEFT JOIN BEITRAGSSTATUS B ON B.Kennzeichen = P.Beitragsschluessel "
        "LEFT JOIN ZAHLUNGSART Z ON Z.Kennzeichen = P.Zahlungsartschluessel "
        "LEFT JOIN GARTEN G ON G.GNr = (SELECT MIN(GNr) FROM PAECHTER X WHERE X.MNr = P.PNr) "
        "LEFT JOIN KOLONIE K ON K.KolonieNr = G.Kolonie "
        "LEFT JOIN PERSON O ON O.PNr = K.MNr "
        "WHERE P.RNr > 0 AND P.Geloescht = 0 ORDER BY P.RNr, P.PNr"));
    // Rows are read once, in order. The partner and children statements below are prepared once
    // and rebound for each person.
    q.setForwardOnly(true);
    if (const Result r = db.exec(q); !r)
        return Read<Liste>::failed(r);
    // The CASE joins the other side of each partnership that contains the person. Rows in which
    // the person is PNr1 sort first, then by ENr, and only the first row is used.
    QSqlQuery partner = db.prepare(QStringLiteral(
        "SELECT P.Name, P.Vorname, P.GebDat, P.Geschlecht, S.Ehe, S.Datum, M.Eintrittsdatum, B.Bezeichnung, "
        "P.Mitglied FROM PARTNERSCHAFT S JOIN PERSON P ON P.PNr = CASE WHEN S.PNr1 = ? THEN S.PNr2 ELSE S.PNr1 END "
        "LEFT JOIN MITGLIED M ON M.MNr = P.PNr LEFT JOIN BEITRAGSSTATUS B ON B.Kennzeichen = P.Beitragsschluessel "
        "WHERE S.PNr1 = ? OR S.PNr2 = ? ORDER BY CASE WHEN S.PNr1 = ? THEN 0 ELSE 1 END, S.ENr"));
    QSqlQuery kinder = db.prepare(QStringLiteral("SELECT K.Name, K.Vorname, K.GebDat, B.Bezeichnung FROM BEZIEHUNG B "
                                                 "JOIN KIND K ON K.KindNr = B.KindNr WHERE B.PNr = ? "
                                                 "ORDER BY K.Name, K.Vorname, K.KindNr"));
    Liste liste;
    while (q.next()) {
        Stammblatt s;
        // i is the column position. Every t() and q.value(i++) consumes exactly one column in
        // SELECT order, so a column added to the query needs its read at the same position, or
        // every later field shifts.
        int i = 0;
        const auto t = [&q, &i]() { return q.value(i++).toString(); };
        s.pnr = q.value(i++).toLongLong();
        s.name = t();
        s.vorname = t();
        const int nummer = q.value(i++).toInt();
        // A missing number or 0 prints as an empty field, not "0".
        s.mitgliedsnummer = nummer > 0 ? QString::number(nummer) : QString();
        s.strasse = t();
        s.plz = t();
        s.ort = t();
        s.lkz = t();
        s.bankname = t();
        s.blz = t();
        s.kontonr = t();
        s.iban = t();
        s.bic = t();
        s.zahlungsart = t();
        s.telNrP = t();
        s.telNrG = t();
        s.telHandy1 = t();
        s.telFax1 = t();
        s.eMail1 = t();
        s.beruf = t();
        s.gebDat = t();
        s.kinder = q.value(i++).toBool();
        s.eintrittsdatum = t();
        s.status = t();
        s.bDatum = t();
        s.bemerkung = t();
        s.text = t();
        // The LEFT JOIN on the lowest leased GNr leaves G.GNr null when the person leases no
        // garden.
        s.garten = !q.value(i++).isNull();
        s.gbez = t();
        // Without a garden the column is skipped with i++, which keeps the positions aligned and
        // yields an empty string.
        s.kolonie = s.garten ? t() : (i++, QString());
        s.flaeche = qm(q.value(i++));
        s.wohnflaeche = qm(q.value(i++));
        s.grundflaeche = qm(q.value(i++));
        s.beschreibung = t();
        const QString obmannVorname = t();
        const QString obmannName = t();
        // Trimming leaves an empty warden rather than a lone space when the colony has none.
        s.obmann = (obmannVorname + QLatin1Char(' ') + obmannName).trimmed();
        s.auszeichnung = t();

        // The four placeholders are the CASE, the two in WHERE and the one in ORDER BY, all for
        // the same person.
        for (int b = 0; b < 4; ++b)
            partner.bindValue(b, s.pnr);
        if (const Result r = db.exec(partner); !r)
            return Read<Liste>::failed(r);
        if (partner.next()) {
            s.hatPartner = true;
            s.partnerName = partner.value(0).toString();
            s.partnerVorname = partner.value(1).toString();
            s.partnerGebDat = partner.value(2).toString();
            // Only the partner's Geschlecht "m" gives "Partner:". Any other value gives
            // "Partnerin:", and a person without a partner also gets "Partner:".
            s.partnerUeberschrift = partner.value(3).toString() == QLatin1String("m") ? QStringLiteral("Partner:")
                                                                                      : QStringLiteral("Partnerin:");
            s.verheiratet = partner.value(4).toBool();
            s.seit = partner.value(5).toString();
            s.partnerEintrittsdatum = partner.value(6).toString();
            s.partnerStatus = partner.value(7).toString();
            s.partnerMitglied = partner.value(8).toBool();
        } else {
            s.partnerUeberschrift = QStringLiteral("Partner:");
        }
        // The result is released so that the next person's exec on the same prepared statement
        // starts fresh.
        partner.finish();

        // Children are read only when PERSON.Kinder is set, so rows linked through BEZIEHUNG stay
        // off the sheet while the flag is false.
        if (s.kinder) {
            kinder.bindValue(0, s.pnr);
            if (const Result r = db.exec(kinder); !r)
                return Read<Liste>::failed(r);
            while (kinder.next())
                s.kinderzeilen << kinder.value(0).toString() + QStringLiteral(", ") + kinder.value(1).toString() +
                                      QStringLiteral("\t") + kinder.value(2).toString() + QStringLiteral("\t") +
                                      kinder.value(3).toString();
            kinder.finish();
        }
        liste.push_back(std::move(s));
    }
    return Read<Liste>::of(std::move(liste));
}

Read<std::vector<Stammblatt>> Stammblatt_der_Person(Database &db, qint64 pnr)
{
    using Liste = std::vector<Stammblatt>;
    // The read runs between marking and clearing, and any other person who still has RNr > 0
    // appears in the result as well. The clearing step still runs when the read has failed. If the
    // clearing itself fails, the sheets are discarded and that failure is returned.
    if (const Result r = db.exec(QStringLiteral("UPDATE PERSON SET RNr = 1 WHERE PNr = ?"), {pnr}); !r)
        return Read<Liste>::failed(r);
    Read<Liste> gelesen = Stammblaetter_lesen(db);
    if (const Result r = db.exec(QStringLiteral("UPDATE PERSON SET RNr = 0 WHERE PNr = ?"), {pnr}); !r)
        return Read<Liste>::failed(r);
    return gelesen;
}

// Each sheet becomes one row of named values that the band reads at print time. PNr is kept for
// the grouping.
reports::Report StammblattDruck::build(const std::vector<Stammblatt> &blaetter, const QString &verein,
                                       const QDateTime &printDate)
{
    reports::Report r;
    r.title = Title;
    r.printDate = printDate;
    for (const Stammblatt &s : blaetter) {
        reports::Row row;
        row.insert(QStringLiteral("PNr"), s.pnr);
        const auto set = [&row](const char *key, const QVariant &v) { row.insert(QLatin1String(key), v); };
        set("NameVorname", s.name + QStringLiteral(", ") + s.vorname);
        set("Mitgliedsnummer", s.mitgliedsnummer);
        set("Kolonie", s.kolonie);
        set("Garten", s.gbez);
        set("Strasse", s.strasse);
        set("PLZ", s.plz);
        set("Ort", s.ort);
        set("LKZ", s.lkz);
        set("Bank", s.bankname);
        set("BLZ", s.blz);
        set("Kontonr", s.kontonr);
        set("IBAN", IBAN_anzeigen(s.iban));
        set("BIC", s.bic);
        set("Zahlungsart", s.zahlungsart);
        set("TelNrP", s.telNrP);
        set("TelNrG", s.telNrG);
        set("TelHandy1", s.telHandy1);
        set("TelFax1", s.telFax1);
        set("EMail1", s.eMail1);
        set("Beruf", s.beruf);
        set("GebDat", s.gebDat);
        set("PartnerUeberschrift", s.partnerUeberschrift);
        set("HatPartner", s.hatPartner);
        set("PartnerName", s.partnerName + QStringLiteral(", ") + s.partnerVorname);
        set("PartnerGebDat", s.partnerGebDat);
        set("Verheiratet", s.verheiratet ? QStringLiteral("Ja") : QStringLiteral("Nein"));
        set("Seit", s.verheiratet ? s.seit : QString());
        set("PartnerVerein", !s.hatPartner       ? QString()
                             : s.partnerMitglied ? QStringLiteral("Eintrittsdatum: ") + s.partnerEintrittsdatum +
                                                       QStringLiteral("   Status: ") + s.partnerStatus
                                                 : QStringLiteral("Kein Mitglied"));
        set("Kinder", s.kinder);
        for (int k = 0; k < Kinderzeilen; ++k) {
            QString zeile = k < s.kinderzeilen.size() ? s.kinderzeilen.at(k) : QString();
            if (k == Kinderzeilen - 1 && s.kinderzeilen.size() > Kinderzeilen)
                zeile = QStringLiteral("… und %1 weitere").arg(s.kinderzeilen.size() - Kinderzeilen + 1);
            const QStringList teile = zeile.split(QLatin1Char('\t'));
            for (int t = 0; t < 3; ++t)
                row.insert(QStringLiteral("Kind%1_%2").arg(k).arg(t), teile.value(t));
        }
        // A sheet without garden shows blanks, so the lines stay to be filled in.
        const auto garten = [&s](const QString &v) { return s.garten ? v : QString(); };
        set("GNr", garten(s.gbez));
        set("Flaeche", garten(s.flaeche));
        set("Wohnflaeche", garten(s.wohnflaeche));
        set("Grundflaeche", garten(s.grundflaeche));
        set("Beschreibung", garten(s.beschreibung));
        set("Obmann", garten(s.obmann));
        set("Eintrittsdatum", s.eintrittsdatum);
        set("Status", s.status);
        set("Bewerber", s.bewerber());
        set("Auszeichnung", s.auszeichnung);
        set("BDatum", s.bDatum);
        set("Bemerkung", s.bemerkung);
        set("Text", s.text);
        r.rows.push_back(std::move(row));
    }

    // The header shows the report title and the association name passed to build.
    reports::addPageHeader(
        r, [](const BandContext &) { return Title; }, [verein](const BandContext &) { return verein; });
    // Each PNr occurs once in the rows, so every person's sheet starts on its own page.
    reports::Group &person = r.addGroup([](const reports::Row &row) { return row.value(QStringLiteral("PNr")); });
    person.newPageBefore = true;

    // Positions below are built from these constants. Worked through: tel = 16 + 6·4.6 + 1 = 44.6,
    // pers = 71.6, kind = 88.4, gart = 132.8 and ver = 159.8. The text box therefore ends at
    // 197.6, inside the band height of 228.
    constexpr qreal Z = 4.6;  // line height
    constexpr qreal L = 32.0; // label width
    constexpr qreal R = 88.0; // right column
    const Font normal = Font::normal(8.5);
    const Font fett = Font::boldFont(9.5);
    reports::Band &b = r.addDetail(228.0);
    // The field is looked up in the current row when the band is drawn, not when it is laid out.
    const auto wert = [](const QString &feld) { return [feld](const BandContext &c) { return c.text(feld); }; };
    // Puts the label, then the value directly to its right. The garden areas pass wider labels of
    // 40.
    const auto zeile = [&](qreal x, qreal y, const QString &label, const QString &feld, qreal breite = 54.0,
                           qreal labelBreite = 32.0) {
        b.text(QRectF(x, y, labelBreite, Z), label, normal);
        b.text(QRectF(x + labelBreite, y, breite, Z), wert(feld), normal);
    };
    const auto ueberschrift = [&](qreal y, const QString &text) {
        b.text(QRectF(0, y, 80, Z + 0.6), text, fett).underline();
    };

    // 1. Head
    b.text(QRectF(0, 0, L, Z + 1), QStringLiteral("Name, Vorname"), normal);
    // The name gets a larger bold font than the rest of the sheet.
    b.text(QRectF(L, 0, 110, Z + 1), wert(QStringLiteral("NameVorname")), Font::boldFont(11));
    zeile(0, 7, QStringLiteral("Mitgliedsnr.:"), QStringLiteral("Mitgliedsnummer"));
    zeile(R - 20, 7, QStringLiteral("Kolonie"), QStringLiteral("Kolonie"), 16);
    zeile(R + 30, 7, QStringLiteral("Garten"), QStringLiteral("Garten"), 20);
    b.rule(13, 0.3);

    // 2. Address, bank and telephone
    ueberschrift(16, QStringLiteral("Adresse:"));
    zeile(0, 16 + Z + 1, QStringLiteral("Strasse"), QStringLiteral("Strasse"));
    zeile(0, 16 + 2 * Z + 1, QStringLiteral("Postleitzahl"), QStringLiteral("PLZ"));
    zeile(0, 16 + 3 * Z + 1, QStringLiteral("Ort"), QStringLiteral("Ort"));
    zeile(0, 16 + 4 * Z + 1, QStringLiteral("Länderkennz."), QStringLiteral("LKZ"));
    b.text(QRectF(R, 16, 80, Z + 0.6), QStringLiteral("Bankverbindung"), fett).underline();
    zeile(R, 16 + Z + 1, QStringLiteral("Bank"), QStringLiteral("Bank"));
    zeile(R, 16 + 2 * Z + 1, QStringLiteral("Bankleitzahl"), QStringLiteral("BLZ"));
    zeile(R, 16 + 3 * Z + 1, QStringLiteral("Kontonummer"), QStringLiteral("Kontonr"));
    zeile(R, 16 + 4 * Z + 1, QStringLiteral("IBAN"), QStringLiteral("IBAN"));
    zeile(R, 16 + 5 * Z + 1, QStringLiteral("BIC"), QStringLiteral("BIC"));
    zeile(R, 16 + 6 * Z + 1, QStringLiteral("Zahlungsart"), QStringLiteral("Zahlungsart"));
    // This hint sits under the Zahlungsart line, one line below where the telephone block starts
    // on the left.
    b.text(QRectF(R + L, 16 + 7 * Z + 1, 54, Z), QStringLiteral("(Lastschrift / Überweisung)"), Font::normal(7))
        .italic();
    // The telephone block starts at the height of the Zahlungsart line, because the left address
    // column ends earlier. E-Mail and Beruf go on the right, below the hint.
    const qreal tel = 16 + 6 * Z + 1;
    b.text(QRectF(0, tel, 40, Z + 0.6), QStringLiteral("Telefon:"), fett).underline();
    zeile(0, tel + Z + 1, QStringLiteral("Privat"), QStringLiteral("TelNrP"));
    zeile(0, tel + 2 * Z + 1, QStringLiteral("Geschäftlich"), QStringLiteral("TelNrG"));
    zeile(0, tel + 3 * Z + 1, QStringLiteral("Mobiltelefon"), QStringLiteral("TelHandy1"));
    zeile(0, tel + 4 * Z + 1, QStringLiteral("Fax"), QStringLiteral("TelFax1"));
    zeile(R, tel + 3 * Z + 1, QStringLiteral("E-Mail"), QStringLiteral("EMail1"), 80);
    zeile(R, tel + 4 * Z + 1, QStringLiteral("Beruf"), QStringLiteral("Beruf"), 80);
    b.rule(tel + 5 * Z + 2, 0.2);

    // 3. Person and partner
    const qreal pers = tel + 5 * Z + 4;
    zeile(0, pers, QStringLiteral("Geburtsdatum"), QStringLiteral("GebDat"));
    b.text(QRectF(R, pers, L, Z), wert(QStringLiteral("PartnerUeberschrift")), fett);
    const auto mitPartner = [](const BandContext &c) { return c.value(QStringLiteral("HatPartner")).toBool(); };
    // "Nein" and the partner's name share the same spot. Exactly one of them shows, depending on
    // HatPartner.
    b.text(QRectF(R + L, pers, 54, Z), QStringLiteral("Nein"), normal).showIf([mitPartner](const BandContext &c) {
        return !mitPartner(c);
    });
    b.text(QRectF(R + L, pers, 60, Z), wert(QStringLiteral("PartnerName")), normal).showIf(mitPartner);
    b.text(QRectF(R, pers + Z, L, Z), QStringLiteral("Geburtsdatum"), normal).showIf(mitPartner);
    b.text(QRectF(R + L, pers + Z, 54, Z), wert(QStringLiteral("PartnerGebDat")), normal).showIf(mitPartner);
    b.text(
         QRectF(R, pers + 2 * Z, 80, Z),
         [](const BandContext &c) {
             const QString seit = c.text(QStringLiteral("Seit"));
             // "Seit" is empty unless the person is married, so an unmarried partnership prints
             // only "Verheiratet: Nein".
             return QStringLiteral("Verheiratet: ") + c.text(QStringLiteral("Verheiratet")) +
                    (seit.isEmpty() ? QString() : QStringLiteral("   Seit: ") + seit);
         },
         normal)
        .showIf(mitPartner);
    b.rule(pers + 3 * Z + 1, 0.2);

    // 4. Children: their lines, or room to write them in.
    const qreal kind = pers + 3 * Z + 3;
    b.text(QRectF(0, kind, 40, Z + 0.6), QStringLiteral("Kinder:"), fett).underline();
    for (int k = 0; k < Kinderzeilen; ++k) {
        // The first child line sits one line below the heading, at kind + Z, and the last at kind
        // + 8Z.
        const qreal y = kind + (k + 1) * Z;
        b.text(QRectF(4, y, 70, Z), wert(QStringLiteral("Kind%1_0").arg(k)), normal);
        b.text(QRectF(76, y, 24, Z), wert(QStringLiteral("Kind%1_1").arg(k)), normal);
        b.text(QRectF(102, y, 70, Z), wert(QStringLiteral("Kind%1_2").arg(k)), normal);
    }
    b.rule(kind + (Kinderzeilen + 1) * Z + 1, 0.2);

    // 5. Garden
    const qreal gart = kind + (Kinderzeilen + 1) * Z + 3;
    b.text(QRectF(0, gart, 40, Z + 0.6), QStringLiteral("Garten:"), fett).underline();
    zeile(0, gart + Z + 1, QStringLiteral("Gartennummer"), QStringLiteral("GNr"));
    zeile(0, gart + 2 * Z + 1, QStringLiteral("Fläche (Pacht):"), QStringLiteral("Flaeche"), 40, 40);
    zeile(0, gart + 3 * Z + 1, QStringLiteral("Fläche (Wohnentgelt):"), QStringLiteral("Wohnflaeche"), 40, 40);
    zeile(0, gart + 4 * Z + 1, QStringLiteral("Fläche (Grundsteuer):"), QStringLiteral("Grundflaeche"), 40, 40);
    zeile(R, gart + Z + 1, QStringLiteral("Obmann: "), QStringLiteral("Obmann"), 60);
    zeile(R, gart + 2 * Z + 1, QStringLiteral("Beschreibung:"), QStringLiteral("Beschreibung"), 60);
    b.rule(gart + 5 * Z + 2, 0.2);

    // 6. Association
    const qreal ver = gart + 5 * Z + 4;
    b.text(QRectF(0, ver, 40, Z + 0.6), QStringLiteral("Verein:"), fett).underline();
    zeile(0, ver + Z + 1, QStringLiteral("Eintrittsdatum:"), QStringLiteral("Eintrittsdatum"));
    zeile(0, ver + 2 * Z + 1, QStringLiteral("Status:"), QStringLiteral("Status"));
    b.text(QRectF(L, ver + 3 * Z + 1, 140, Z),
           QStringLiteral("(Aktives Mitglied, Fördermitglied, Partnerbeitrag, Bewerber, kein Beitrag)"),
           Font::normal(7))
        .italic();
    // The partner heading is repeated in the association block, next to a two-line box that shows
    // the partner's entry date and status, or "Kein Mitglied".
    b.text(QRectF(R, ver + Z + 1, L, Z), wert(QStringLiteral("PartnerUeberschrift")), normal).showIf(mitPartner);
    b.text(QRectF(R + L, ver + Z + 1, 60, Z * 2), wert(QStringLiteral("PartnerVerein")), normal)
        .showIf(mitPartner)
        .top();
    // Depending on Bewerber, the same line shows either the award or the application date and
    // remark.
    const auto bewerber = [](const BandContext &c) { return c.value(QStringLiteral("Bewerber")).toBool(); };
    const auto keinBewerber = [bewerber](const BandContext &c) { return !bewerber(c); };
    b.text(QRectF(0, ver + 4 * Z + 1, L, Z), QStringLiteral("Auszeichnung:"), normal).showIf(keinBewerber);
    b.text(QRectF(L, ver + 4 * Z + 1, 100, Z), wert(QStringLiteral("Auszeichnung")), normal).showIf(keinBewerber);
    b.text(QRectF(0, ver + 4 * Z + 1, L, Z), QStringLiteral("Bewerbung vom:"), normal).showIf(bewerber);
    b.text(QRectF(L, ver + 4 * Z + 1, 24, Z), wert(QStringLiteral("BDatum")), normal).showIf(bewerber);
    b.text(QRectF(L + 26, ver + 4 * Z + 1, 120, Z), wert(QStringLiteral("Bemerkung")), normal).showIf(bewerber);
    b.text(QRectF(0, ver + 5 * Z + 1, L, Z), QStringLiteral("Text:"), normal);
    b.text(QRectF(L, ver + 5 * Z + 1, 140, 3 * Z), wert(QStringLiteral("Text")), normal).top();

    // 7. Signature lines
    r.pageFooter.height = 16.0;
    // The footer holds two signature lines, each with its caption underneath.
    r.pageFooter.line(0, 9, 70, 9, 0.3);
    r.pageFooter.line(95, 9, 170, 9, 0.3);
    r.pageFooter.text(QRectF(0, 10, 70, 4), QStringLiteral("Ort, Datum"), Font::normal(7));
    r.pageFooter.text(QRectF(95, 10, 75, 4), QStringLiteral("Unterschrift"), Font::normal(7));
    return r;
}

Result StammblattDruck::create(Database &db, qint64 pnr, const QDateTime &printDate, reports::Report &report)
{
    const Read<std::vector<Stammblatt>> blaetter = Stammblatt_der_Person(db, pnr);
    ZELO_TRY(blaetter.result);
    // An empty list means that no person with this number is both present and not marked deleted.
    // report is assigned only when every step succeeds.
    if (blaetter.value.empty())
        return Result::failure(QStringLiteral("Die Person ist nicht vorhanden."));
    const Read<QVariant> verein = db.read(QStringLiteral("SELECT Name FROM VEREIN LIMIT 1"));
    ZELO_TRY(verein.result);
    report = build(blaetter.value, verein.value.toString(), printDate);
    return Result::success();
}

} // namespace zelo::master
