/*
 * Checks the seeded account framework KONTENRAHMEN and the tables that refer to it. Each test uses
 * a fresh TestDatabase and reads rows into small structs. The checks cover several rules: ranges
 * are ordered, do not overlap and use codes from the lookup tables. Each row lies inside its
 * statement item. The fixed accounts and the invoice accounts sit in the framework with the right
 * usage codes. The tax keys fit their tax accounts. Finally, the tests cover the two renaming
 * routines Kontenrahmen_aktualisieren and Kontenrahmen_akt. zeileMit turns an account number into
 * the framework row whose inclusive range holds it, and most checks rely on it.
 */
#include "KontenFixture.h"

#include "accounting/Konten.h"

#include <QSet>

using namespace zelo;
using namespace zelo::accounting;

namespace {

// One KONTENRAHMEN row: von and bis are the inclusive range Anfangskonto to Endkonto, posten is
// the statement item, nutzung is the usage code and schluessel is the default tax key.
struct Rahmenzeile
{
    qint64 kgr;
    int von;
    int bis;
    QString bezeichnung;
    QString art;
    QString status;
    QString steuerart;
    int posten;
    bool pflegbar;
    QString nutzung;
    QString schluessel;
};

// Rows come sorted by Anfangskonto, which the overlap check relies on: it only compares each row
// with the one before.
std::vector<Rahmenzeile> kontenrahmen(store::Database &db)
{
    QSqlQuery q = db.prepare("SELECT Kgr, Anfangskonto, Endkonto, Bezeichnung, Kontenart, Kontenstatus, Steuerart, "
                             "Abschlußposten, Pflegbar, Nutzungsschluessel, Steuerschluessel FROM KONTENRAHMEN "
                             "ORDER BY Anfangskonto");
    EXPECT_TRUE(q.exec());
    std::vector<Rahmenzeile> zeilen;
    while (q.next())
        zeilen.push_back({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString(),
                          q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toInt(),
                          q.value(8).toBool(), q.value(9).toString(), q.value(10).toString()});
    return zeilen;
}

// Linear search for the first row with von <= kNr <= bis, or nullptr if none holds it. The pointer
// points into rahmen and is only valid while that vector lives.
const Rahmenzeile *zeileMit(const std::vector<Rahmenzeile> &rahmen, int kNr)
{
    for (const Rahmenzeile &z : rahmen)
        if (z.von <= kNr && kNr <= z.bis)
            return &z;
    return nullptr;
}

// The table name is spliced into the SQL text, so only the fixed table names used in these tests
// are passed in.
QSet<QString> kennzeichen(store::Database &db, const QString &table)
{
    QSqlQuery q = db.prepare(QStringLiteral("SELECT Kennzeichen FROM %1").arg(table));
    EXPECT_TRUE(q.exec());
    QSet<QString> s;
    while (q.next())
        s << q.value(0).toString();
    return s;
}

// One RECHNUNGSSTEUERUNG row: an invoice code with its Postennr, an EKontoNr/EKgr pair and an
// AKontoNr/AKgr pair.
struct Steuerzeile
{
    QString kennzeichen;
    int postennr;
    int eKontoNr;
    qint64 eKgr;
    int aKontoNr;
    qint64 aKgr;
};

std::vector<Steuerzeile> rechnungssteuerung(store::Database &db)
{
    QSqlQuery q = db.prepare(
        "SELECT Kennzeichen, Postennr, EKontoNr, EKgr, AKontoNr, AKgr FROM RECHNUNGSSTEUERUNG ORDER BY Kennzeichen");
    EXPECT_TRUE(q.exec());
    std::vector<Steuerzeile> zeilen;
    while (q.next())
        zeilen.push_back({q.value(0).toString(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toLongLong(),
                          q.value(4).toInt(), q.value(5).toLongLong()});
    return zeilen;
}

// Codes 'v' and 'u' take a block of ten Postennr and ten accounts instead of one.
bool istBlock(const QString &kennzeichen)
{
    return kennzeichen == "v" || kennzeichen == "u";
}

TEST(Kontenrahmen, ZeilenSindEindeutigUndVollstaendigKodiert)
{
    test::TestDatabase t;
    auto &db = t.db();
    const auto rahmen = kontenrahmen(db);
    ASSERT_FALSE(rahmen.empty());
    const QSet<QString> arten = kennzeichen(db, "KONTENART");
    const QSet<QString> stati = kennzeichen(db, "KONTENSTATUS");
    const QSet<QString> steuerarten = kennzeichen(db, "STEUER");
    const QSet<QString> nutzungen = kennzeichen(db, "KONTENNUTZUNG");
    EXPECT_TRUE(stati.contains("va") && stati.contains("ea"));
    // Exactly these four usage codes; the tests below rely on 'j' for annual invoice accounts and
    // 's' for tax accounts.
    EXPECT_EQ(nutzungen, (QSet<QString>{"f", "t", "j", "s"}));

    // Starts at -1 so any non-negative first von passes. After that, each von must exceed the
    // previous bis; for example, 1000..1299 followed by 1300.. passes, but followed by 1299..
    // fails.
    int vorheriges = -1;
    for (const Rahmenzeile &z : rahmen) {
        SCOPED_TRACE(z.von);
        EXPECT_LE(z.von, z.bis);
        EXPECT_GT(z.von, vorheriges) << "Bereiche überschneiden sich";
        vorheriges = z.bis;
        // A fixed definition is the one account number Anfangskonto.
        if (!z.pflegbar) {
            EXPECT_EQ(z.von, z.bis);
        }
        EXPECT_TRUE(arten.contains(z.art));
        EXPECT_TRUE(stati.contains(z.status));
        EXPECT_TRUE(steuerarten.contains(z.steuerart));
        EXPECT_TRUE(nutzungen.contains(z.nutzung));
        EXPECT_FALSE(z.bezeichnung.isEmpty());
        // Balance-sheet accounts below 2000, result accounts from 2000 on.
        EXPECT_EQ(z.art == "b", z.bis < 2000);
    }
}

TEST(Kontenrahmen, JedeZeileLiegtInIhremAbschlussposten)
{
    test::TestDatabase t;
    auto &db = t.db();
    for (const Rahmenzeile &z : kontenrahmen(db)) {
        SCOPED_TRACE(z.von);
        // The art chooses the statement table: balance-sheet rows look up VERMOEGENSPOSTEN, all
        // other rows look up ERGEBNISPOSTEN.
        const QString sql = z.art == "b" ? "SELECT Endkonto FROM VERMOEGENSPOSTEN WHERE VPNr = ?"
                                         : "SELECT Endkonto FROM ERGEBNISPOSTEN WHERE EPNr = ?";
        const QVariant ende = test::wert(db, sql, {z.posten});
        ASSERT_TRUE(ende.isValid()) << "Abschlussposten " << z.posten << " fehlt";
        // The item number is at or below the row's first account and its Endkonto reaches at least
        // the row's last, so the item's range encloses the row.
        EXPECT_LE(z.posten, z.von);
        EXPECT_GE(ende.toInt(), z.bis);
    }
    // The year change finds the definition of 9800 and 9801 by its statement item.
    EXPECT_EQ(test::anzahl(db, "KONTENRAHMEN", "Abschlußposten = 9800"), 1);
}

TEST(Kontenrahmen, FesteKontenUndRechnungskontenLiegenImRahmen)
{
    test::TestDatabase t;
    auto &db = t.db();
    const auto rahmen = kontenrahmen(db);
    for (int kNr : {1000, 1200, 1401, 9000, 9800, 9801})
        EXPECT_NE(zeileMit(rahmen, kNr), nullptr) << kNr;
    // Opened by number from the row that starts with it.
    for (int kNr : {1000, 1200, 9000, 9800})
        EXPECT_EQ(test::anzahl(db, "KONTENRAHMEN", "Anfangskonto = ?", {kNr}), 1) << kNr;
    // 1401 is an annual invoice account, so its usage must be 'j'.
    EXPECT_EQ(zeileMit(rahmen, 1401)->nutzung, "j");

    const auto steuerung = rechnungssteuerung(db);
    QStringList codes;
    for (const Steuerzeile &s : steuerung)
        codes << s.kennzeichen;
    // Sorted by Kennzeichen, the joined string pins both the exact set of codes and that each one
    // appears only once.
    EXPECT_EQ(codes.join(""), "befgjlnprsuvwx");
    QSet<int> postennummern;
    for (const Steuerzeile &s : steuerung) {
        SCOPED_TRACE(s.kennzeichen.toStdString());
        // A block code claims postennr to postennr+9; for example, 100 for 'v' claims 100..109,
        // and no other code may reuse any of them.
        const int plaetze = istBlock(s.kennzeichen) ? 10 : 1;
        for (int nr = 0; nr < plaetze; ++nr) {
            EXPECT_FALSE(postennummern.contains(s.postennr + nr)) << "Postennr doppelt: " << s.postennr + nr;
            postennummern << s.postennr + nr;
        }
        // Both the E and the A account of each code must lie in the framework, in a row whose Kgr
        // is the stated group.
        for (const auto &[kontoNr, kgr] : {std::pair{s.eKontoNr, s.eKgr}, std::pair{s.aKontoNr, s.aKgr}}) {
            const Rahmenzeile *z = zeileMit(rahmen, kontoNr);
            ASSERT_NE(z, nullptr) << kontoNr;
            EXPECT_EQ(z->kgr, kgr) << kontoNr;
            // Accounts of the annual invoices come with the posting items of each
            // year and are not copied by the year change.
            EXPECT_EQ(z->nutzung, "j") << kontoNr;
            if (istBlock(s.kennzeichen)) {
                EXPECT_EQ(z->von, kontoNr) << "der Block beginnt mit seiner Kontendefinition";
                EXPECT_GE(z->bis, kontoNr + 9) << "zehn Konten je Block";
            }
        }
    }
    // With the codes sorted, 'b' is first and 'e' second, so this compares their E accounts.
    EXPECT_EQ(steuerung.front().eKontoNr, steuerung.at(1).eKontoNr) << "\"e\" bucht auf die Konten von \"b\"";

    QSqlQuery z = db.prepare("SELECT Kennzeichen, KontoNr FROM ZAHLUNGSSTEUERUNG ORDER BY Kennzeichen");
    ASSERT_TRUE(z.exec());
    QStringList wege;
    while (z.next()) {
        wege << z.value(0).toString();
        // Every payment route posts to an account between 1000 and 1299.
        EXPECT_GE(z.value(1).toInt(), 1000);
        EXPECT_LE(z.value(1).toInt(), 1299);
    }
    EXPECT_EQ(wege, (QStringList{"1", "2", "5", "6"}));
}

TEST(Kontenrahmen, SteuerschluesselUndSteuerkontenPassenZusammen)
{
    test::TestDatabase t;
    auto &db = t.db();
    const auto rahmen = kontenrahmen(db);

    // Key, rate index, tax kind and the balance-sheet tax account it posts to.
    struct Schluessel
    {
        const char *kennzeichen;
        int prozentsatz;
        const char *steuerart;
        const char *steuerkonto;
        double prozent;
    };
    // Keys 1/2 and 3/4 share the rate indices 1 and 2 and differ in tax kind 'm' or 'v'. Each
    // key's Kontonr must equal the Konto of the named STEUERKONTO row.
    for (const Schluessel &s : {Schluessel{"1", 1, "m", "bm1", 19}, Schluessel{"2", 2, "m", "bm2", 7},
                                Schluessel{"3", 1, "v", "bv1", 19}, Schluessel{"4", 2, "v", "bv2", 7}}) {
        SCOPED_TRACE(s.kennzeichen);
        QSqlQuery q = db.prepare("SELECT Prozentsatz, Steuerart, Kontonr, Prozent FROM STEUERSCHLUESSEL WHERE "
                                 "Kennzeichen = ?");
        q.addBindValue(s.kennzeichen);
        ASSERT_TRUE(q.exec() && q.next());
        EXPECT_EQ(q.value(0).toInt(), s.prozentsatz);
        EXPECT_EQ(q.value(1).toString(), s.steuerart);
        EXPECT_EQ(q.value(2).toInt(),
                  test::wert(db, "SELECT Konto FROM STEUERKONTO WHERE Kennzeichen = ?", {s.steuerkonto}).toInt());
        EXPECT_DOUBLE_EQ(q.value(3).toDouble(), s.prozent);
    }
    // Key '0' carries no tax.
    EXPECT_EQ(test::wert(db, "SELECT Prozent FROM STEUERSCHLUESSEL WHERE Kennzeichen = '0'").toDouble(), 0.0);

    QSqlQuery q = db.prepare("SELECT Kennzeichen, Prozentsatz, Konto, Abschlussart FROM STEUERKONTO");
    ASSERT_TRUE(q.exec());
    int zeilen = 0;
    while (q.next()) {
        ++zeilen;
        const QString k = q.value(0).toString();
        SCOPED_TRACE(k.toStdString());
        // A STEUERKONTO code is read by position. The first character is the Abschlussart and the
        // second is the tax kind. From the third character on comes the rate index, so 'bv2' means
        // Abschlussart 'b', kind 'v' and Prozentsatz 2.
        EXPECT_EQ(q.value(3).toString(), k.left(1));
        EXPECT_EQ(q.value(1).toInt(), k.mid(2).toInt());
        // Opened from the framework row that starts with its number.
        const int konto = q.value(2).toInt();
        const Rahmenzeile *z = zeileMit(rahmen, konto);
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(z->von, konto);
        EXPECT_EQ(z->nutzung, "s");
        // Output tax is received on Haben, input tax paid on Soll.
        EXPECT_EQ(istSollKonto(z->status), k.mid(1, 1) == "v");
        if (k.startsWith('b')) {
            EXPECT_EQ(z->art, "b");
        }
    }
    EXPECT_EQ(zeilen, 8);

    // A group offers the keys of its tax kind; its default key is one of them.
    for (const Rahmenzeile &z : rahmen) {
        SCOPED_TRACE(z.von);
        // A group's default key must either have Steuerart '0' or match the group's own tax kind.
        const QString art =
            test::wert(db, "SELECT Steuerart FROM STEUERSCHLUESSEL WHERE Kennzeichen = ?", {z.schluessel}).toString();
        EXPECT_TRUE(art == "0" || art == z.steuerart) << z.schluessel.toStdString();
    }
}

TEST(Kontenrahmen, AltbezeichnungenWerdenModernisiert)
{
    test::TestDatabase t;
    auto &db = t.db();
    // Rows whose old names are expected to change; vorher keeps their names in the same order for
    // the comparison.
    const QList<int> konten{480, 543, 544, 2110, 2120, 2150, 2160, 2501, 3652, 3862, 8606, 8611, 8612, 8613, 8622};
    const auto name = [&db](int k) {
        return test::wert(db, "SELECT Bezeichnung FROM KONTENRAHMEN WHERE Anfangskonto = ?", {k}).toString();
    };
    QStringList vorher;
    for (int k : konten)
        vorher << name(k);
    const int zeilen = test::anzahl(db, "KONTENRAHMEN");
    ASSERT_TRUE(Kontenrahmen_aktualisieren(db));
    // The update only renames in place and neither adds nor removes rows.
    EXPECT_EQ(test::anzahl(db, "KONTENRAHMEN"), zeilen);
    for (int i = 0; i < konten.size(); ++i) {
        SCOPED_TRACE(konten.at(i));
        EXPECT_NE(name(konten.at(i)), vorher.at(i));
        EXPECT_FALSE(name(konten.at(i)).contains("DM"));
    }
    EXPECT_EQ(name(2120), "Echte Mitgliedsbeiträge 256 bis 1023 Euro");
    EXPECT_EQ(name(8613), "Km-Geld-Erstattung");
}

TEST(Kontenrahmen, UmbenennenTrifftNurDieEineZeile)
{
    test::TestDatabase t;
    auto &db = t.db();
    QStringList vorher = test::tabelleninhalt(db, "KONTENRAHMEN", "Kgr");
    // An account number with no framework row still reports success and changes nothing.
    ASSERT_TRUE(Kontenrahmen_akt(db, 4711, "Gibt es nicht"));
    EXPECT_EQ(test::tabelleninhalt(db, "KONTENRAHMEN", "Kgr"), vorher);

    ASSERT_TRUE(Kontenrahmen_akt(db, 3652, "Geschenke nicht abzugsfähig"));
    const QStringList nachher = test::tabelleninhalt(db, "KONTENRAHMEN", "Kgr");
    int geaendert = 0;
    // Both snapshots are ordered by Kgr, so index i is the same row before and after; exactly one
    // row may differ.
    for (int i = 0; i < vorher.size(); ++i)
        if (vorher.at(i) != nachher.at(i)) {
            ++geaendert;
            // The changed row must contain 3652, 3652 and the new name as adjacent cells of its
            // pipe-joined text.
            EXPECT_TRUE(nachher.at(i).contains("|3652|3652|Geschenke nicht abzugsfähig|"))
                << nachher.at(i).toStdString();
        }
    EXPECT_EQ(geaendert, 1);
    // 3862 carries the same old name and stays as it was.
    EXPECT_TRUE(
        test::wert(db, "SELECT Bezeichnung FROM KONTENRAHMEN WHERE Anfangskonto = 3862").toString().contains("DM"));
}

} // namespace
