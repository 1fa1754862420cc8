/*
 * Generates the benchmark data folder. createBenchDataFolder creates an empty folder, runs the
 * program's own first start in the chosen year with every question answered yes, and then calls
 * fillAssociation. fillAssociation runs three fill steps in one transaction: persons and gardens,
 * then meters with readings, then insurances, levy and work. All three draw from one Lcg with a
 * fixed seed, so a given size and year always produce the same rows. Each step prepares its
 * RowInserters first and returns a failure Result if any of them is invalid.
 */
#include "BenchData.h"

#include "accounting/Konten.h"
#include "accounting/KontoAnlegen.h"
#include "billing/Zaehler.h"
#include "frame/AppContext.h"
#include "master/Gartennummer.h"
#include "shell/Startup.h"
#include "store/Currency.h"
#include "store/Rows.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <array>

namespace zelo::bench {

using store::Currency;
using store::Result;
using store::RowInserter;

namespace {

const std::array<const char *, 20> kNames{"Müller",  "Schmidt", "Schneider", "Fischer", "Weber",  "Meyer",  "Wagner",
                                          "Becker",  "Schulz",  "Hoffmann",  "Schäfer", "Koch",   "Bauer",  "Richter",
                                          "Klein",   "Wolf",    "Schröder",  "Neumann", "Schwarz", "Zimmermann"};
// Women's and men's first names alternate, so that a name fits the salutation.
const std::array<const char *, 16> kFirstNames{"Anna",   "Peter", "Maria", "Klaus",   "Ursula", "Jürgen",
                                               "Monika", "Horst", "Petra", "Dieter",  "Sabine", "Uwe",
                                               "Heike",  "Frank", "Karin", "Wolfgang"};
const std::array<const char *, 8> kStreets{"Gartenweg", "Lindenstraße", "Am Bach",   "Rosenweg",
                                           "Hauptstraße", "Birkenallee", "Kiefernweg", "Feldstraße"};

QString gardenKey(int n)
{
    // The key the garden screen stores when the number is typed.
    return master::GNr_normieren(QString::number(n), master::GNrVariante::Garten).gnr;
}

QString date(int day, int month, int year)
{
    // Day and month are zero-padded to two digits: date(5, 3, 2026) gives "05.03.2026".
    return QStringLiteral("%1.%2.%3").arg(day, 2, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0')).arg(year);
}

// A small deterministic generator, so that every run builds the same data.
struct Lcg
{
    // Every generator object starts from this fixed seed, so the data depend only on the order and
    // bounds of the next calls.
    quint32 state = 12345;
    int next(int bound)
    {
        // The arithmetic wraps modulo 2^32 in quint32, and the low 8 bits are dropped before the
        // modulo; the result lies in 0..bound-1 for a positive bound.
        state = state * 1103515245u + 12345u;
        return int((state >> 8) % quint32(bound));
    }
};

QString firstName(Lcg &rnd, bool female)
{
    // next(8) picks a pair k, and the index adds 0 for female or 1 for male: k = 2 gives index 4
    // (Maria) or 5 (Klaus).
    return QString::fromUtf8(kFirstNames[2 * rnd.next(int(kFirstNames.size()) / 2) + (female ? 0 : 1)]);
}

Result fillPersonsAndGardens(store::Database &db, int members, int year, Lcg &rnd)
{
    RowInserter person(db, "PERSON",
                       {"Name", "Vorname", "Geschlecht", "Strasse", "PLZ", "Ort", "GebDat", "BLZ", "Kontonr",
                        "Zahlungsartschluessel", "Beitragsschluessel", "Mitglied", "Partner", "Mitgliedsnummer"});
    RowInserter mitglied(db, "MITGLIED", {"MNr", "Eintrittsdatum"});
    RowInserter partner(db, "PARTNERSCHAFT", {"PNr1", "PNr2", "Ehe"});
    RowInserter kolonie(db, "KOLONIE", {"KolonieNr", "Text", "MNr", "QMSoll"});
    RowInserter garten(db, "GARTEN",
                       {"GNr", "GBez", "Kolonie", "Flaeche", "Pachtpreis", "WGBerechnung", "Wohnflaeche", "GBerechnung",
                        "Grundflaeche", "Paechter", "Wasserzaehler", "Stromzaehler"});
    RowInserter paechter(db, "PAECHTER", {"MNr", "GNr"});
    // Every inserter is checked before the first row, so a bad table or column stops the step
    // before any row of it is written.
    for (RowInserter *ins : {&person, &mitglied, &partner, &kolonie, &garten, &paechter})
        if (!ins->isValid())
            return Result::failure(ins->error());

    // Every rnd call here advances shared state, so adding, removing or reordering a draw changes
    // all data generated after it, including the meters and the work rows.
    for (int i = 1; i <= members; ++i) {
        const QString name = QString::fromUtf8(kNames[rnd.next(int(kNames.size()))]);
        const bool female = rnd.next(2) == 0;
        // Every third member (i = 3, 6, 9, ...) gets a married partner, stored as a second PERSON
        // with Mitglied 0.
        const bool withPartner = i % 3 == 0;
        const QString street = QStringLiteral("%1 %2").arg(QString::fromUtf8(kStreets[rnd.next(int(kStreets.size()))])).arg(1 + rnd.next(120));
        const QString plz = QString::number(10000 + rnd.next(89999));
        // Every 25th member gets status "f" and every fourth gets payment key "u"; all others get
        // "a" and "l".
        const QString status = i % 25 == 0 ? QStringLiteral("f") : QStringLiteral("a");
        const QString payment = i % 4 == 0 ? QStringLiteral("u") : QStringLiteral("l");
        qint64 pnr = 0;
        ZELO_TRY(person.insert({name, firstName(rnd, female), female ? "w" : "m", street, plz, "Gartenstadt",
                                date(1 + rnd.next(28), 1 + rnd.next(12), year - 25 - rnd.next(50)),
                                QString::number(10010010 + rnd.next(80000000)), QString::number(1000000 + rnd.next(8999999)),
                                payment, status, 1, withPartner ? 1 : 0, i},
                               &pnr));
        ZELO_TRY(mitglied.insert({pnr, date(1, 1 + rnd.next(12), year - 1 - rnd.next(30))}));
        if (withPartner) {
            qint64 ppnr = 0;
            // The partner shares surname, street and postcode and takes the other sex. It has no
            // bank data, key "-" and Partner 1, and PARTNERSCHAFT then links the two person
            // numbers.
            ZELO_TRY(person.insert({name, firstName(rnd, !female), female ? "m" : "w", street, plz, "Gartenstadt",
                                    date(1 + rnd.next(28), 1 + rnd.next(12), year - 25 - rnd.next(50)), {}, {}, payment,
                                    "-", 0, 1, 0},
                                   &ppnr));
            ZELO_TRY(partner.insert({pnr, ppnr, 1}));
        }
        // Members 1..100 fall in colony 1 and 101..200 in colony 2. The first member of each
        // hundred creates the colony row, and that member's person number is stored in its MNr.
        const int colonyNr = (i - 1) / 100 + 1;
        if ((i - 1) % 100 == 0)
            ZELO_TRY(kolonie.insert({colonyNr, QStringLiteral("Kolonie %1").arg(colonyNr), pnr, 100 * 350.0}));
        const double area = 250 + rnd.next(200);
        // Garden i belongs to member i. Its area (250..449) goes into both Flaeche and
        // Grundflaeche, and Wasserzaehler and Stromzaehler are set to 1.
        ZELO_TRY(garten.insert({gardenKey(i), QString::number(i), colonyNr, area, 1 + rnd.next(3), "q",
                                double(rnd.next(24)), "q", area, 1, 1, 1}));
        ZELO_TRY(paechter.insert({pnr, gardenKey(i)}));
    }
    return Result::success();
}

Result fillMeters(store::Database &db, int members, int year, Lcg &rnd)
{
    // The same steps run for water (W) and electricity (S), with the table names built from the
    // prefix.
    for (const QString prefix : {QStringLiteral("W"), QStringLiteral("S")}) {
        const QString meterTable = prefix == QLatin1String("W") ? QStringLiteral("WASSERZAEHLER") : QStringLiteral("STROMZAEHLER");
        RowInserter meter(db, meterTable, {"IZNr", "ZBez", "ZNr", "GNr", "VPreis", "Geloescht"});
        RowInserter reading(db, prefix + "ZAEHLERSTAND", {"ENr", "ZNr", "Ablesedatum", "Jahr", "Art", "Stand"});
        RowInserter usage(db, prefix + "VERBRAUCH", {"ZNr", "ZNrSort", "Jahr", "Stand_Alt", "Stand_Neu", "Verbrauch"});
        RowInserter period(db, prefix + "ZEITRAUM", {"AbrJahr", "Zaehler1", "Zaehler2"});
        for (RowInserter *ins : {&meter, &reading, &usage, &period})
            if (!ins->isValid())
                return Result::failure(ins->error());
        // Reading numbers restart at 0 for each kind, because each kind has its own reading table.
        qint64 enr = 0;
        for (int i = 1; i <= members; ++i) {
            // For i = 42 the designation is "W000042", and ZNr_normieren derives the stored ZNr
            // from it.
            const QString zbez = prefix + QString::number(i).rightJustified(6, QLatin1Char('0'));
            const QString znr = billing::ZNr_normieren(zbez);
            ZELO_TRY(meter.insert({i, zbez, znr, gardenKey(i), 1, 0}));
            double stand = rnd.next(500);
            qint64 previous = 0;
            // Each consumption row is the difference of its two readings, as
            // entering the readings makes it.
            for (int y = year - 2; y <= year; ++y) {
                ++enr;
                double used = 0;
                // The first of the three readings has no predecessor, so it adds nothing and
                // yields no consumption row. The later two each add 10..99 units, or 510..599 for
                // electricity.
                if (previous) {
                    used = 10 + rnd.next(90) + (prefix == QLatin1String("S") ? 500 : 0);
                    stand += used;
                }
                ZELO_TRY(reading.insert({enr, i, date(15, 10, y), y, "j", stand}));
                // Stand_Alt and Stand_Neu hold the ENr of the previous and the current reading
                // rows, not the meter values themselves.
                if (previous)
                    ZELO_TRY(usage.insert({i, znr, y, previous, enr, used}));
                previous = enr;
            }
        }
        // This adds one billing period from the previous year to this one, then stores the meter
        // count under the lower-case kind letter.
        ZELO_TRY(period.insert({year, year - 1, year}));
        ZELO_TRY(db.exec(QStringLiteral("UPDATE VERBRAUCHSABRECHNUNG SET Anzahl_Zaehler = ? WHERE Kennzeichen = ?"),
                         {members, prefix.toLower()}));
    }
    return Result::success();
}

Result fillAssignments(store::Database &db, int members, int year, Lcg &rnd)
{
    qint64 vnr1 = 0;
    qint64 vnr2 = 0;
    qint64 unr = 0;
    ZELO_TRY(store::insertRow(db, "VERSICHERUNG", {{"Jahr", year}, {"Nummer", 1}, {"Bezeichnung", "Gruppenunfallversicherung"},
                                                   {"Kurzbezeichnung", "Unfall"}, {"Beitragsart", "1"},
                                                   {"Beitrag", Currency::fromCents(850).toVariant()}, {"VRNr", 1}},
                              &vnr1));
    ZELO_TRY(store::insertRow(db, "VERSICHERUNG", {{"Jahr", year}, {"Nummer", 2}, {"Bezeichnung", "Laubenversicherung"},
                                                   {"Kurzbezeichnung", "Laube"}, {"Beitragsart", "2"},
                                                   {"Beitrag", 0}, {"VRNr", 2}},
                              &vnr2));
    // tiers is filled with the row ids of the three tiers, which member rows use as StaffelNr;
    // tierCents gives each tier's amount in cents.
    std::array<qint64, 3> tiers{};
    const std::array<qint64, 3> tierCents{2400, 3600, 4800};
    for (int s = 0; s < 3; ++s)
        ZELO_TRY(store::insertRow(db, "STAFFELBEITRAG", {{"VNr", vnr2}, {"SNr", s + 1},
                                                         {"Bezeichnung", QStringLiteral("Stufe %1").arg(s + 1)},
                                                         {"Betrag", Currency::fromCents(tierCents[s]).toVariant()}},
                                  &tiers[s]));
    ZELO_TRY(store::insertRow(db, "UMLAGE", {{"Jahr", year}, {"Nummer", 1}, {"Bezeichnung", "Wegebau"},
                                             {"Kurzbezeichnung", "Wegebau"},
                                             {"Betrag", Currency::fromCents(2500).toVariant()}, {"URNr", 1}},
                              &unr));

    // Every insurance and levy owns its accounts and posting item, as the
    // billing screens open them.
    const struct
    {
        const char *kennzeichen;
        const char *table;
        const char *key;
        qint64 id;
        int slot;
        const char *name;
        const char *kurz;
    } blocks[] = {{"v", "VERSICHERUNG", "VNr", vnr1, 1, "Gruppenunfallversicherung", "Unfall"},
                  {"v", "VERSICHERUNG", "VNr", vnr2, 2, "Laubenversicherung", "Laube"},
                  {"u", "UMLAGE", "UNr", unr, 1, "Wegebau", "Wegebau"}};
    // Each block creates its posting item through accounting and writes the item's ipNr back into
    // the insurance or levy row.
    for (const auto &b : blocks) {
        accounting::Blockposten posten;
        ZELO_TRY(accounting::BlockpostenAnlegen(db, b.kennzeichen, year, b.slot, b.name, b.kurz, &posten));
        ZELO_TRY(db.exec(QStringLiteral("UPDATE %1 SET Rechnungsposten = ? WHERE %2 = ?").arg(b.table, b.key),
                         {posten.ipNr, b.id}));
    }

    RowInserter insurance(db, "MITGLIED_VERSICHERUNG", {"MNr", "VNr", "StaffelNr", "Jahr", "Betrag", "RNr"});
    RowInserter levy(db, "MITGLIED_UMLAGE", {"MNr", "UNr", "Jahr", "RNr"});
    RowInserter work(db, "ARBEIT", {"Jahr", "PNr", "Anteil", "Geleistet"});
    for (RowInserter *ins : {&insurance, &levy, &work})
        if (!ins->isValid())
            return Result::failure(ins->error());
    QSqlQuery members_q = db.prepare(QStringLiteral("SELECT MNr FROM MITGLIED ORDER BY MNr"));
    if (!members_q.exec())
        return Result::failure(store::Database::errorText(members_q));
    int n = 0;
    // The n++ check stops after members rows, so a MITGLIED table with more entries still assigns
    // only the requested count.
    while (members_q.next() && n++ < members) {
        const qint64 mnr = members_q.value(0).toLongLong();
        ZELO_TRY(insurance.insert({mnr, vnr1, 0, year, Currency::fromCents(850).toVariant(), 1}));
        // Every fifth member (n = 5, 10, ...) also gets the tiered insurance at a randomly drawn
        // tier, with RNr 2.
        if (n % 5 == 0) {
            const int s = rnd.next(3);
            ZELO_TRY(insurance.insert({mnr, vnr2, tiers[s], year, Currency::fromCents(tierCents[s]).toVariant(), 2}));
        }
        ZELO_TRY(levy.insert({mnr, unr, year, 1}));
        // Each member owes 5000 cents of work and has done 1000 times 0..5 cents, so anywhere from
        // 0 to 5000 cents.
        ZELO_TRY(work.insert({year, mnr, Currency::fromCents(5000).toVariant(),
                              Currency::fromCents(1000 * rnd.next(6)).toVariant()}));
    }
    return Result::success();
}

} // namespace

Result fillAssociation(store::Database &db, int members, int year)
{
    // All three steps share one transaction and one generator, and the caller receives the result
    // of the final commit.
    store::TransactionGuard guard(db);
    Lcg rnd;
    ZELO_TRY(fillPersonsAndGardens(db, members, year, rnd));
    ZELO_TRY(fillMeters(db, members, year, rnd));
    ZELO_TRY(fillAssignments(db, members, year, rnd));
    return guard.commit();
}

namespace {

// Says yes to every question of the first start, as a user setting up a new
// association would.
class YesDialogs : public frame::Dialogs
{
public:
    Answer message(Kind, const QString &, Buttons buttons) override
    {
        // YesNo questions get Yes; every other button set gets Ok.
        return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    }
    // Every dialog returns 1, the value of QDialog::Accepted.
    int exec(QDialog &) override { return 1; }
    // File and folder pickers return an empty string, as a cancelled picker would.
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString existingFolder(const QString &, const QString &) override { return {}; }
};

} // namespace

Result createBenchDataFolder(const QString &dataFolder, int members, int year)
{
    store::Database db;
    ZELO_TRY(db.create(dataFolder));
    // The program's own first start in that year: status, posting items,
    // invoice texts, carry-forward accounts, closing control.
    YesDialogs dialogs;
    frame::NullProgress progress;
    frame::AppContext ctx(db, dialogs, progress);
    ctx.folders.data = QFileInfo(dataFolder).absoluteFilePath();
    ctx.folders.work = QFileInfo(ctx.folders.data).absolutePath();
    ctx.folders.shared = ctx.folders.work;
    // The clock is fixed at 9:00 on 15 March of the given year, so the start sequence treats that
    // year as the current one.
    ctx.clock = [year] { return QDateTime(QDate(year, 3, 15), QTime(9, 0)); };
    frame::Startoptionen options;
    // Supplies a fixed image file name whenever the start sequence asks for one.
    options.bildauswahl = [] { return QStringLiteral("ZELOsbg.bmp"); };
    // The current directory is saved before the start sequence and restored after it, so callers
    // see it unchanged.
    const QString cwd = QDir::currentPath();
    const frame::Startergebnis start = frame::Startsequenz(ctx, options);
    QDir::setCurrent(cwd);
    // Filling happens only after a completed first start; any other outcome returns a failure and
    // leaves the folder unfilled.
    if (start.ende != frame::Startende::Abgeschlossen)
        return Result::failure(QStringLiteral("Der erste Start im neuen Datenordner ist nicht durchgelaufen."));
    ZELO_TRY(fillAssociation(db, members, year));
    db.close();
    return Result::success();
}

} // namespace zelo::bench
