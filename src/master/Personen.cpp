/*
 * Lists, loads, checks, saves, creates and soft-deletes persons in the PERSON table. Textspalten
 * pairs each edited text column with its Persondaten member, and Person_lesen and Person_speichern
 * both walk it in the same order, so result positions and placeholders line up with the members.
 * Personenauswahl_filter gives the WHERE clause for both the list read and the count.
 * Personenliste then sorts the rows by a folded name key and keeps those keys for searching by
 * name. Saving and deleting first run their checks, and deletion only flags the row after removing
 * the rows that depend on it, in one transaction.
 */
#include "Personen.h"

#include "Bankdaten.h"
#include "Gartenzuordnung.h"
#include "Mitgliedschaft.h"
#include "Personpruefung.h"
#include "frame/Programmstatus.h"
#include "store/Rows.h"
#include "store/Schema.h"

#include <QSqlQuery>
#include <algorithm>
#include <numeric>

namespace zelo::master {

namespace {

// The text fields of PERSON that the screen edits, beside their members.
struct Spalte
{
    // Column name, put into the SQL text as it is.
    const char *name;
    // The Persondaten member holding this column's value, used as p.*feld for both reading and
    // saving.
    QString Persondaten::*feld;
};
// Order matters: Person_lesen reads these from result index 5 onward, after its five fixed
// columns, and Person_speichern binds them in this same order.
const Spalte Textspalten[] = {
    {"Name", &Persondaten::name},
    {"Vorname", &Persondaten::vorname},
    {"Geschlecht", &Persondaten::geschlecht},
    {"Strasse", &Persondaten::strasse},
    {"LKZ", &Persondaten::lkz},
    {"PLZ", &Persondaten::plz},
    {"Ort", &Persondaten::ort},
    {"TelNrP", &Persondaten::telNrP},
    {"TelNrG", &Persondaten::telNrG},
    {"TelHandy1", &Persondaten::telHandy1},
    {"TelFax1", &Persondaten::telFax1},
    {"EMail1", &Persondaten::eMail1},
    {"GebDat", &Persondaten::gebDat},
    {"Beruf", &Persondaten::beruf},
    {"Bankname", &Persondaten::bankname},
    {"BLZ", &Persondaten::blz},
    {"Kontonr", &Persondaten::kontonr},
    {"Zahlungsartschluessel", &Persondaten::zahlungsartschluessel},
    {"IBAN", &Persondaten::iban},
    {"BIC", &Persondaten::bic},
    {"Mandatsreferenz", &Persondaten::mandatsreferenz},
    {"Mandatsdatum", &Persondaten::mandatsdatum},
    {"Beitragsschluessel", &Persondaten::beitragsschluessel},
    {"Text", &Persondaten::text},
    {"BDatum", &Persondaten::bDatum},
    {"Bemerkung", &Persondaten::bemerkung},
};

QString person()
{
    return QStringLiteral("PERSON");
}

} // namespace

// Seven texts, listed in the same order as the cases of Personenauswahl_filter.
QStringList Personenauswahl_texte()
{
    return {QStringLiteral("Alle Personen"),
            QStringLiteral("Mitglieder"),
            QStringLiteral("Aktive Mitglieder"),
            QStringLiteral("Fördermitglieder"),
            QStringLiteral("Beitragsfreie Mitglieder"),
            QStringLiteral("Partner"),
            QStringLiteral("Bewerber")};
}

// Every filter excludes deleted persons. Beitragsfreie needs Mitglied as well, because a
// non-member can also hold class "-".
QString Personenauswahl_filter(Personenauswahl auswahl)
{
    switch (auswahl) {
    case Personenauswahl::Alle:
        return QStringLiteral("Geloescht = 0");
    case Personenauswahl::Mitglieder:
        return QStringLiteral("Geloescht = 0 AND Mitglied = 1");
    case Personenauswahl::Aktive:
        return QStringLiteral("Geloescht = 0 AND Beitragsschluessel = 'a'");
    case Personenauswahl::Foerdermitglieder:
        return QStringLiteral("Geloescht = 0 AND Beitragsschluessel = 'f'");
    case Personenauswahl::Beitragsfreie:
        return QStringLiteral("Geloescht = 0 AND Beitragsschluessel = '-' AND Mitglied = 1");
    case Personenauswahl::Partner:
        return QStringLiteral("Geloescht = 0 AND Beitragsschluessel = 'e'");
    case Personenauswahl::Bewerber:
        return QStringLiteral("Geloescht = 0 AND Beitragsschluessel = 'b'");
    }
    // Used for a value outside the listed cases, and falls back to all persons that are not
    // deleted.
    return QStringLiteral("Geloescht = 0");
}

// Folds umlauts to the bare vowel and ß to "ss", and lower-cases everything else. For example,
// "Müller" becomes "muller" and "Straße" becomes "strasse", so sorting and searching ignore case
// and these marks.
QString Sortierschluessel(const QString &text)
{
    QString s;
    // Only a size hint: each ß adds one character, and the string grows past the reserve if
    // needed.
    s.reserve(text.size() + 2);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case 0x00E4:
        case 0x00C4:
            s += QLatin1Char('a');
            break; // ä Ä
        case 0x00F6:
        case 0x00D6:
            s += QLatin1Char('o');
            break; // ö Ö
        case 0x00FC:
        case 0x00DC:
            s += QLatin1Char('u');
            break; // ü Ü
        case 0x00DF:
            s += QLatin1String("ss");
            break; // ß
        default:
            s += c.toLower();
        }
    }
    return s;
}

Read<std::vector<Personzeile>> Personen_lesen(Database &db, Personenauswahl auswahl)
{
    // No ORDER BY, since Personenliste::setzen does the sorting. Only the fixed texts of
    // Personenauswahl_filter are joined into the SQL.
    QSqlQuery q =
        db.prepare(QStringLiteral("SELECT PNr, Name, Vorname FROM PERSON WHERE ") + Personenauswahl_filter(auswahl));
    // The result is walked once with next(), so no backward scrolling is needed.
    q.setForwardOnly(true);
    if (const Result r = db.exec(q); !r)
        return Read<std::vector<Personzeile>>::failed(r);
    std::vector<Personzeile> zeilen;
    while (q.next())
        zeilen.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
    return Read<std::vector<Personzeile>>::of(std::move(zeilen));
}

Read<qint64> Personen_zaehlen(Database &db, Personenauswahl auswahl)
{
    return db.readCount(person(), Personenauswahl_filter(auswahl));
}

QString Personenanzahl_text(qint64 anzahl)
{
    return QString::number(anzahl) + QStringLiteral(" Personen");
}

// Sorts a list of indices and computes each key once per row instead of at every comparison. The
// order is folded name, then folded first name, then PNr, so rows with equal names still get a
// fixed order. For example, "Öz" (key "oz") comes before "Ozan" (key "ozan").
void Personenliste::setzen(std::vector<Personzeile> zeilen)
{
    const size_t n = zeilen.size();
    std::vector<QString> name(n), vorname(n);
    for (size_t i = 0; i < n; ++i) {
        name[i] = Sortierschluessel(zeilen[i].name);
        vorname[i] = Sortierschluessel(zeilen[i].vorname);
    }
    std::vector<size_t> ordnung(n);
    std::iota(ordnung.begin(), ordnung.end(), size_t(0));
    std::sort(ordnung.begin(), ordnung.end(), [&](size_t a, size_t b) {
        if (const int c = name[a].compare(name[b]); c != 0)
            return c < 0;
        if (const int c = vorname[a].compare(vorname[b]); c != 0)
            return c < 0;
        return zeilen[a].pnr < zeilen[b].pnr;
    });
    m_zeilen.clear();
    m_zeilen.reserve(n);
    // m_schluessel keeps the name keys in the same ascending order as m_zeilen, which the binary
    // search in suchen needs.
    m_schluessel.clear();
    m_schluessel.reserve(n);
    for (const size_t i : ordnung) {
        m_zeilen.push_back(std::move(zeilen[i]));
        m_schluessel.push_back(std::move(name[i]));
    }
}

// Returns the first row whose name key is not below the folded search text, so "Mü" lands on the
// first "muller…". Past the last key it gives the last row, and it gives -1 only for an empty
// list.
int Personenliste::suchen(const QString &name) const
{
    if (m_zeilen.empty())
        return -1;
    const QString schluessel = Sortierschluessel(name);
    const auto it = std::lower_bound(m_schluessel.begin(), m_schluessel.end(), schluessel);
    if (it == m_schluessel.end())
        return int(m_zeilen.size()) - 1;
    return int(it - m_schluessel.begin());
}

// Linear scan over the sorted rows, returning -1 when the person is not in the list.
int Personenliste::zeileVon(qint64 pnr) const
{
    for (size_t i = 0; i < m_zeilen.size(); ++i)
        if (m_zeilen[i].pnr == pnr)
            return int(i);
    return -1;
}

Read<Persondaten> Person_lesen(Database &db, qint64 pnr)
{
    // The five fixed columns sit at result indices 0 to 4, and the text columns follow them.
    QString sql = QStringLiteral("SELECT Mitgliedsnummer, Mitglied, Partner, Kinder, Geloescht");
    for (const Spalte &s : Textspalten)
        sql += QStringLiteral(", ") + QLatin1String(s.name);
    sql += QStringLiteral(" FROM PERSON WHERE PNr = ?");
    QSqlQuery q = db.prepare(sql);
    q.addBindValue(pnr);
    if (const Result r = db.exec(q); !r)
        return Read<Persondaten>::failed(r);
    if (!q.next())
        return Read<Persondaten>::none();
    Persondaten p;
    p.pnr = pnr;
    // A NULL or zero number becomes an empty text. Otherwise the number is shown in decimal
    // without leading zeros.
    const int nummer = q.value(0).toInt();
    p.mitgliedsnummer = nummer > 0 ? QString::number(nummer) : QString();
    p.mitglied = q.value(1).toBool();
    p.partner = q.value(2).toBool();
    p.kinder = q.value(3).toBool();
    p.geloescht = q.value(4).toBool();
    int i = 5;
    for (const Spalte &s : Textspalten)
        p.*s.feld = q.value(i++).toString();
    return Read<Persondaten>::of(p);
}

// The checks stop at the first failure. IBAN and BIC get p's own field as an output target, so p
// can differ from the entered data after a successful check.
Result Person_pruefen(Database &db, Persondaten &p, const QDate &heute)
{
    ZELO_TRY(Name_pruefen(p.name));
    ZELO_TRY(Vorname_pruefen(p.vorname));
    ZELO_TRY(PLZ_pruefen(p.plz, p.lkz));
    ZELO_TRY(Geburtsdatum_pruefen(p.gebDat, heute));
    ZELO_TRY(EMail_pruefen(p.eMail1));
    ZELO_TRY(Mitgliedsnummer_pruefen(p.mitgliedsnummer));
    ZELO_TRY(BLZ_pruefen(p.blz));
    ZELO_TRY(Kontonr_pruefen(p.kontonr));
    ZELO_TRY(IBAN_pruefen(p.iban, &p.iban));
    ZELO_TRY(BIC_pruefen(p.bic, &p.bic));
    ZELO_TRY(Mandatsreferenz_pruefen(p.mandatsreferenz));
    ZELO_TRY(Mandatsdatum_pruefen(p.mandatsdatum, heute));
    // The allowed classes come from what the database holds for p.pnr, not from p.mitglied as
    // edited on screen.
    const Read<QStringList> erlaubt = Beitragsschluessel_angeboten(db, p.pnr);
    if (!erlaubt.ok())
        return erlaubt.result;
    if (!erlaubt.value.contains(p.beitragsschluessel))
        return Result::failure(QStringLiteral("Dieser Beitrag kann der Person nicht zugeordnet werden."),
                               QStringLiteral("Beitragsschluessel"));
    // Only a non-member applicant needs a valid application date.
    if (!p.mitglied && p.beitragsschluessel == QLatin1String("b"))
        ZELO_TRY(Bewerbungsdatum_pruefen(p.bDatum, heute));
    return Result::success();
}

Result Person_speichern(Database &db, Persondaten &p, const QDate &heute)
{
    ZELO_TRY(Person_pruefen(db, p, heute));
    // Placeholders run as Mitgliedsnummer, then the Textspalten columns in order, then PNr for the
    // WHERE, and binds is filled in exactly that order. Mitglied, Partner, Kinder and Geloescht
    // are read by Person_lesen but never written here.
    QString sql = QStringLiteral("UPDATE PERSON SET Mitgliedsnummer = ?");
    // An empty number is stored as a typed integer NULL, any other as its integer value.
    QVariantList binds{p.mitgliedsnummer.isEmpty() ? QVariant(QMetaType(QMetaType::Int))
                                                   : QVariant(p.mitgliedsnummer.toInt())};
    for (const Spalte &s : Textspalten) {
        const QString feld = QLatin1String(s.name);
        sql += QStringLiteral(", ") + feld + QStringLiteral(" = ?");
        binds << store::fitToField(person(), feld, p.*s.feld);
    }
    sql += QStringLiteral(" WHERE PNr = ?");
    binds << p.pnr;
    return db.exec(sql, binds);
}

// A new person starts as a male applicant (class "b") with every flag and RNr at 0. pnr is set
// only on success.
Result Person_anlegen(Database &db, qint64 &pnr)
{
    qint64 neu = 0;
    const Result r = store::insertRow(db, person(),
                                      {{"Geschlecht", "m"},
                                       {"Beitragsschluessel", "b"},
                                       {"Mitglied", 0},
                                       {"Partner", 0},
                                       {"Kinder", 0},
                                       {"Rechnung", 0},
                                       {"Geloescht", 0},
                                       {"RNr", 0}},
                                      &neu);
    if (!r)
        return Result::failure(QStringLiteral("Fehler in den Personendaten: Anlegen nicht möglich!\n\r") + r.message);
    pnr = neu;
    return Result::success();
}

Result Personen_RNr_zuruecksetzen(Database &db)
{
    // The IS NULL branch is needed because RNr <> 0 is not true for NULL in SQL.
    return db.exec(QStringLiteral("UPDATE PERSON SET RNr = 0 WHERE RNr <> 0 OR RNr IS NULL"));
}

// True only when a status row exists and its jahresrechnung equals jErstellung. A missing status
// row gives false, not an error.
Read<bool> Anzeigemodus(Database &db)
{
    Result r;
    const frame::Programmstatus s = frame::Programmstatus_lesen(db, &r);
    if (!r)
        return Read<bool>::failed(r);
    return Read<bool>::of(s.vorhanden && s.jahresrechnung == s.jErstellung);
}

QString AnzeigemodusMeldung()
{
    return QStringLiteral("Anzeigemodus: Jahresrechnungen erstellt, aber noch nicht abgeschlossen. ");
}

QString LoeschenFrage()
{
    return QStringLiteral("Soll die Person wirklich gelöscht werden?");
}

// The first hit is reported, in this order: open invoices (Restbetrag > 0) for the calendar year,
// then for the invoice year, colony head, board member, partnership. When both years are equal,
// the second count finds the same rows the first one already refused.
Result Person_loeschen_pruefen(Database &db, qint64 pnr)
{
    Result r;
    const frame::Programmstatus s = frame::Programmstatus_lesen(db, &r);
    ZELO_TRY(r);
    const QString offen = QStringLiteral("PNr = ? AND Rechnungsjahr = ? AND Restbetrag > 0");
    const Read<qint64> kalender = db.readCount(QStringLiteral("JAHRESRECHNUNG"), offen, {pnr, s.kalenderjahr});
    ZELO_TRY(kalender.result);
    if (kalender.value > 0)
        return Result::failure(QStringLiteral("Es sind noch unbezahlte Rechnungen vorhanden!"));
    const Read<qint64> geschaeft = db.readCount(QStringLiteral("JAHRESRECHNUNG"), offen, {pnr, s.jahresrechnung});
    ZELO_TRY(geschaeft.result);
    if (geschaeft.value > 0)
        return Result::failure(QStringLiteral("Es ist bereits eine Jahresrechnung für nächstes Jahr vorhanden!"));
    const Read<QVariant> kolonie =
        db.read(QStringLiteral("SELECT KolonieNr FROM KOLONIE WHERE MNr = ? ORDER BY KolonieNr"), {pnr});
    ZELO_TRY(kolonie.result);
    // At least one colony names the person, and the message shows the lowest KolonieNr.
    if (kolonie.found)
        return Result::failure(QStringLiteral("Löschen nicht möglich: Obmann der Kolonie ") + kolonie.value.toString() +
                               QStringLiteral(" !"));
    const Read<qint64> vorstand = db.readCount(QStringLiteral("VORSTAND"), QStringLiteral("MNr = ?"), {pnr});
    ZELO_TRY(vorstand.result);
    if (vorstand.value > 0)
        return Result::failure(QStringLiteral("Löschen nicht möglich: Vorstandsmitglied"));
    const Read<qint64> partner =
        db.readCount(QStringLiteral("PARTNERSCHAFT"), QStringLiteral("PNr1 = ? OR PNr2 = ?"), {pnr, pnr});
    ZELO_TRY(partner.result);
    // The partnership must be dissolved with Partner_aufheben before the person can be deleted.
    if (partner.value > 0)
        return Result::failure(QStringLiteral("Löschen nicht möglich: Der Person ist ein Partner zugeordnet."));
    return Result::success();
}

// Soft delete: the PERSON row stays with Geloescht = 1, which every Personenauswahl filter and the
// partner choice leave out. The garden assignment and the insurance and levy rows are removed in
// the same transaction.
Result Person_loeschen(Database &db, qint64 pnr)
{
    ZELO_TRY(Person_loeschen_pruefen(db, pnr));
    store::TransactionGuard t(db);
    ZELO_TRY(Gartenzuordnung_entfernen(db, pnr));
    ZELO_TRY(db.exec(QStringLiteral("DELETE FROM MITGLIED_VERSICHERUNG WHERE MNr = ?"), {pnr}));
    ZELO_TRY(db.exec(QStringLiteral("DELETE FROM MITGLIED_UMLAGE WHERE MNr = ?"), {pnr}));
    ZELO_TRY(db.exec(QStringLiteral("UPDATE PERSON SET Geloescht = 1 WHERE PNr = ?"), {pnr}));
    return t.commit();
}

} // namespace zelo::master
