// The invoicing-year change: levies, insurances, their assignments, invoice
// texts, meter periods and the program status of the new year.

#include "shell/JahreswechselRechnung.h"
#include "JahreswechselTestdaten.h"
#include "billing/Jahreswechselschritte.h"
#include "store/Rows.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <optional>
#include <tuple>

using namespace zelo;
using zelo::store::Currency;
using zelo::test::Billing;
using zelo::test::Fixtures;
using zelo::test::RecordingProgress;
using zelo::test::TestDatabase;

namespace {

// Exercises the invoicing-year change into year N, both one step at a time and through
// frame::JahreswechselRechnung as a whole. Each test builds year N - 1 definitions and member
// assignments with the Billing builders, runs a step against the fixture's database, then reads
// the tables back with plain SQL through wert and zahl. The definition steps must run before the
// assignment steps, which map old definitions to their new-year counterparts by slot, as
// allesKopieren does. The full run reports to the RecordingProgress held by ctx, so its texts can
// be compared line by line.
constexpr int N = 2026; // the new invoicing year

class JahreswechselRechnungTest : public ::testing::Test
{
protected:
    QVariant wert(const QString &sql, const QVariantList &binds = {}) { return test::wert(db, sql, binds); }
    // An empty result gives an invalid QVariant, whose toLongLong is 0, so callers read 0 as no
    // such row and a count query reads as its count.
    qint64 zahl(const QString &sql, const QVariantList &binds = {}) { return wert(sql, binds).toLongLong(); }

    // Passes a fixed second argument, so each test names a member by one string only.
    qint64 mitglied(const QString &name) { return f.member(name, QStringLiteral("Vorname")); }

    // The definition of year N in a slot; 0 if there is none.
    qint64 umlageImJahr(int urnr)
    {
        // Tests use this to check a slot's copy and to find the new UNr that member assignments
        // should point to.
        return zahl(QStringLiteral("SELECT UNr FROM UMLAGE WHERE Jahr = ? AND URNr = ?"), {N, urnr});
    }
    qint64 versicherungImJahr(int vrnr)
    {
        // Same lookup for insurances by their slot VRNr; 0 when year N has none there.
        return zahl(QStringLiteral("SELECT VNr FROM VERSICHERUNG WHERE Jahr = ? AND VRNr = ?"), {N, vrnr});
    }
    qint64 staffelNr(qint64 vnr, int snr)
    {
        // Resolves a tier's row key ENr from its insurance and tier number SNr, the key member
        // rows must reference; 0 if the tier is missing.
        return zahl(QStringLiteral("SELECT ENr FROM STAFFELBEITRAG WHERE VNr = ? AND SNr = ?"), {vnr, snr});
    }

    // Runs the four copy steps in order, definitions first so the assignment steps find new-year
    // definitions to map onto; each later step runs only while the result so far is true, so the
    // first failure is returned and the rest are skipped.
    store::Result allesKopieren()
    {
        store::Result r = billing::UmlagenDef_uebernehmen(db, N);
        if (r)
            r = billing::VersicherungenDef_uebernehmen(db, N);
        if (r)
            r = billing::UmlagenZuordnung_uebernehmen(db, progress, N);
        if (r)
            r = billing::VersicherungenZuordnung_uebernehmen(db, progress, N);
        return r;
    }

    // Members are initialised in declaration order, so t must exist before db binds to it, and db
    // before f, b and ctx take it.
    TestDatabase t;
    store::Database &db = t.db();
    Fixtures f{db};
    Billing b{db};
    // Passed to the assignment steps and held by ctx, so every test can inspect what was reported.
    RecordingProgress progress;
    frame::AppContext ctx{db, t.dialogs(), progress};
};

TEST_F(JahreswechselRechnungTest, UmlageWirdMitKontenUndRechnungspostenIhresPlatzesKopiert)
{
    // Two old-year levies in slots 1 and 3; the second's Nummer 2 differs from its slot 3, so the
    // checks can tell copied fields from values checked per slot.
    b.umlage(N - 1, 1, QStringLiteral("Wegebau"), 2500, 1);
    b.umlage(N - 1, 3, QStringLiteral("Zaunreparatur am Nordeingang"), 1250, 2);

    // Only the definition step runs here; no member assignments exist.
    const store::Result r = billing::UmlagenDef_uebernehmen(db, N);
    ASSERT_TRUE(r) << r.message.toStdString();
    // The step must not leave a transaction open behind it.
    EXPECT_FALSE(db.InTransaction());

    struct Erwartet
    {
        int urnr;
        int nummer;
        const char *name;
        qint64 cents;
        int einnahmenKNr;
        int ausgabenKNr;
        int postenNr;
    };
    // Per slot: the Nummer copied unchanged, plus the invoice item number and the income and
    // expense account numbers the copy must create in year N.
    const Erwartet erwartet[] = {
        {1, 1, "Wegebau", 2500, 2300, 2800, 30},
        {3, 2, "Zaunreparatur am Nordeingang", 1250, 2302, 2802, 32},
    };
    for (const Erwartet &e : erwartet) {
        SCOPED_TRACE(e.urnr);
        const qint64 unr = umlageImJahr(e.urnr);
        ASSERT_NE(unr, 0);
        // Rechnungsposten holds the IPNr of the item created for the levy, followed below to the
        // item and its two accounts.
        QSqlQuery u = db.prepare(QStringLiteral("SELECT Nummer, Bezeichnung, Kurzbezeichnung, Betrag, Rechnungsposten "
                                                "FROM UMLAGE WHERE UNr = ?"));
        u.addBindValue(unr);
        ASSERT_TRUE(u.exec() && u.next());
        EXPECT_EQ(u.value(0).toInt(), e.nummer);
        EXPECT_EQ(u.value(1).toString(), QString::fromUtf8(e.name));
        // The short name is the first eight characters, e.g. Zaunreparatur am Nordeingang gives
        // Zaunrepa.
        EXPECT_EQ(u.value(2).toString(), QString::fromUtf8(e.name).left(8));
        EXPECT_EQ(Currency::fromVariant(u.value(3)), Currency::fromCents(e.cents));

        QSqlQuery p = db.prepare(QStringLiteral("SELECT PostenNr, Jahr, Bezeichnung, Kurztext, Einnahmenkontonr, "
                                                "Ausgabenkontonr FROM RECHNUNGSPOSTEN WHERE IPNr = ?"));
        p.addBindValue(u.value(4));
        ASSERT_TRUE(p.exec() && p.next());
        EXPECT_EQ(p.value(0).toInt(), e.postenNr);
        EXPECT_EQ(p.value(1).toInt(), N);
        EXPECT_EQ(p.value(2).toString(), QString::fromUtf8(e.name));
        EXPECT_EQ(p.value(3).toString(), QString::fromUtf8(e.name).left(8));

        QSqlQuery k =
            db.prepare(QStringLiteral("SELECT KNr, Jahr, Bezeichnung, SaldoText, Saldo FROM KONTO WHERE IKNr = ?"));
        // The item's income account must be a Haben account and its expense account a Soll
        // account, both of year N, named like the levy and with a zero balance.
        for (const auto &[ikNr, knr, seite] :
             {std::tuple{p.value(4), e.einnahmenKNr, "Haben"}, std::tuple{p.value(5), e.ausgabenKNr, "Soll"}}) {
            k.bindValue(0, ikNr);
            ASSERT_TRUE(k.exec() && k.next());
            EXPECT_EQ(k.value(0).toInt(), knr);
            EXPECT_EQ(k.value(1).toInt(), N);
            EXPECT_EQ(k.value(2).toString(), QString::fromUtf8(e.name));
            EXPECT_EQ(k.value(3).toString(), QString::fromUtf8(seite));
            EXPECT_EQ(k.value(4).toLongLong(), 0);
            // Releases the result so the same prepared query can be rebound and run again for the
            // second account.
            k.finish();
        }
    }
    // Exactly the two copies and no further rows for year N.
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM UMLAGE WHERE Jahr = ?"), {N}), 2);
}

TEST_F(JahreswechselRechnungTest, BelegterPlatzWirdNichtKopiertUndSeineMitgliederBekommenDieUmlageDesNeuenJahres)
{
    // Slot 2 holds Zaun in N - 1 and already Stromanschluss in N, so the copy must leave slot 2
    // alone.
    const qint64 wegebau = b.umlage(N - 1, 1, QStringLiteral("Wegebau"), 2500, 1);
    const qint64 zaun = b.umlage(N - 1, 2, QStringLiteral("Zaun"), 1000, 2);
    const qint64 strom = b.umlage(N, 2, QStringLiteral("Stromanschluss"), 4000, 1);
    const qint64 anna = mitglied(QStringLiteral("Anna"));
    const qint64 bernd = mitglied(QStringLiteral("Bernd"));
    const qint64 clara = mitglied(QStringLiteral("Clara"));
    b.mitgliedUmlage(anna, wegebau, N - 1);
    b.mitgliedUmlage(bernd, zaun, N - 1);
    b.mitgliedUmlage(clara, zaun, N - 1);
    // Clara already has the new-year levy of slot 2, so copying her Zaun assignment must not add a
    // second row.
    b.mitgliedUmlage(clara, strom, N);

    ASSERT_TRUE(billing::UmlagenDef_uebernehmen(db, N));
    const store::Result r = billing::UmlagenZuordnung_uebernehmen(db, progress, N);
    ASSERT_TRUE(r) << r.message.toStdString();

    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM UMLAGE WHERE Jahr = ? AND URNr = 2"), {N}), 1);
    // The existing new-year definition survives and is not overwritten.
    EXPECT_EQ(umlageImJahr(2), strom);
    EXPECT_EQ(wert(QStringLiteral("SELECT Bezeichnung FROM UMLAGE WHERE UNr = ?"), {strom}).toString(),
              QStringLiteral("Stromanschluss"));
    const qint64 wegebauNeu = umlageImJahr(1);
    ASSERT_NE(wegebauNeu, 0);

    // Members of the skipped slot move to whatever definition year N has there: Bernd and Clara
    // land on Stromanschluss, Anna on the new copy of Wegebau.
    const std::pair<qint64, qint64> erwartet[] = {{anna, wegebauNeu}, {bernd, strom}, {clara, strom}};
    for (const auto &[mnr, unr] : erwartet) {
        SCOPED_TRACE(mnr);
        EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM MITGLIED_UMLAGE WHERE MNr = ? AND UNr = ? AND Jahr = ?"),
                       {mnr, unr, N}),
                  1);
    }
    // Three rows, not four: Clara's existing row absorbs her copied assignment.
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM MITGLIED_UMLAGE WHERE Jahr = ?"), {N}), 3);
    // Copied assignments get their print order from the sorting of the
    // assignment screen later.
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM MITGLIED_UMLAGE WHERE Jahr = ? AND RNr IS NULL"), {N}), 2);
}

TEST_F(JahreswechselRechnungTest, GestaffelteVersicherungMitDreiStaffelnUndDenBeitraegenDerMitglieder)
{
    // Kind 2 carries three tiers; Unfall (kind 1) has a flat 850 cents and Haftpflicht (kind 3) no
    // tiers.
    const qint64 laube = b.versicherung(N - 1, 1, QStringLiteral("Laubenversicherung"), QStringLiteral("2"));
    const qint64 klein = b.staffel(laube, 1, QStringLiteral("bis 24 qm"), 2400);
    const qint64 mittel = b.staffel(laube, 2, QStringLiteral("bis 36 qm"), 3600);
    b.staffel(laube, 3, QStringLiteral("über 36 qm"), 4800);
    const qint64 unfall = b.versicherung(N - 1, 2, QStringLiteral("Unfall"), QStringLiteral("1"), 850);
    const qint64 haftpflicht = b.versicherung(N - 1, 3, QStringLiteral("Haftpflicht"), QStringLiteral("3"));
    const qint64 anna = mitglied(QStringLiteral("Anna"));
    const qint64 bernd = mitglied(QStringLiteral("Bernd"));
    // Anna's amount differs from her tier's today: the old amount is kept.
    b.mitgliedVersicherung(anna, laube, N - 1, 3000, mittel);
    b.mitgliedVersicherung(anna, unfall, N - 1, 850);
    b.mitgliedVersicherung(bernd, laube, N - 1, 2400, klein);
    b.mitgliedVersicherung(bernd, haftpflicht, N - 1, 1234);

    // All four steps run, so member rows can be checked against the new definitions.
    const store::Result r = allesKopieren();
    ASSERT_TRUE(r) << r.message.toStdString();

    const qint64 laubeNeu = versicherungImJahr(1);
    ASSERT_NE(laubeNeu, 0);
    // The new insurance must carry the three tiers with their SNr, names and amounts, in SNr order
    // and no more.
    QSqlQuery s =
        db.prepare(QStringLiteral("SELECT SNr, Bezeichnung, Betrag FROM STAFFELBEITRAG WHERE VNr = ? ORDER BY SNr"));
    s.addBindValue(laubeNeu);
    ASSERT_TRUE(s.exec());
    const std::tuple<int, const char *, qint64> staffeln[] = {
        {1, "bis 24 qm", 2400}, {2, "bis 36 qm", 3600}, {3, "über 36 qm", 4800}};
    for (const auto &[snr, name, cents] : staffeln) {
        ASSERT_TRUE(s.next());
        EXPECT_EQ(s.value(0).toInt(), snr);
        EXPECT_EQ(s.value(1).toString(), QString::fromUtf8(name));
        EXPECT_EQ(Currency::fromVariant(s.value(2)), Currency::fromCents(cents));
    }
    EXPECT_FALSE(s.next());

    const qint64 unfallNeu = versicherungImJahr(2);
    EXPECT_EQ(wert(QStringLiteral("SELECT Beitragsart FROM VERSICHERUNG WHERE VNr = ?"), {unfallNeu}).toString(),
              QStringLiteral("1"));
    // Beitrag is compared in its stored form because zahl reads the raw column.
    EXPECT_EQ(zahl(QStringLiteral("SELECT Beitrag FROM VERSICHERUNG WHERE VNr = ?"), {unfallNeu}),
              Currency::fromCents(850).stored());
    // No tiers for kinds other than "2".
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM STAFFELBEITRAG WHERE VNr IN (?, ?)"),
                   {unfallNeu, versicherungImJahr(3)}),
              0);

    struct Erwartet
    {
        qint64 mnr;
        qint64 vnr;
        qint64 staffelNr;
        qint64 cents;
    };
    // Guards the table below, where a missing tier would read as the 0 expected for untiered rows.
    ASSERT_NE(staffelNr(laubeNeu, 1), 0);
    ASSERT_NE(staffelNr(laubeNeu, 2), 0);
    // StaffelNr must point at the new-year tier with the same SNr (Anna 2, Bernd 1) or stay 0 when
    // untiered; amounts are the members' old ones, e.g. Anna keeps 3000 although her tier is 3600.
    const Erwartet erwartet[] = {
        {anna, laubeNeu, staffelNr(laubeNeu, 2), 3000},
        {anna, unfallNeu, 0, 850},
        {bernd, laubeNeu, staffelNr(laubeNeu, 1), 2400},
        {bernd, versicherungImJahr(3), 0, 1234},
    };
    for (const Erwartet &e : erwartet) {
        // Labels each case by member and insurance number together for failure output.
        SCOPED_TRACE(e.mnr * 100 + e.vnr);
        QSqlQuery q = db.prepare(QStringLiteral(
            "SELECT StaffelNr, Betrag FROM MITGLIED_VERSICHERUNG WHERE MNr = ? AND VNr = ? AND Jahr = ?"));
        q.addBindValue(e.mnr);
        q.addBindValue(e.vnr);
        q.addBindValue(N);
        ASSERT_TRUE(q.exec() && q.next());
        EXPECT_EQ(q.value(0).toLongLong(), e.staffelNr);
        EXPECT_EQ(Currency::fromVariant(q.value(1)), Currency::fromCents(e.cents));
        // One row per member and insurance, no duplicate.
        EXPECT_FALSE(q.next());
    }
    // Four rows: Anna's two and Bernd's two.
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM MITGLIED_VERSICHERUNG WHERE Jahr = ?"), {N}), 4);
}

TEST_F(JahreswechselRechnungTest, StaffelOhneGegenstueckImNeuenJahrWirdNull)
{
    const qint64 laube = b.versicherung(N - 1, 1, QStringLiteral("Laube"), QStringLiteral("2"));
    const qint64 gross = b.staffel(laube, 2, QStringLiteral("groß"), 3600);
    b.staffel(laube, 1, QStringLiteral("klein"), 2400);
    // The slot is taken in the new year by an insurance with one tier only.
    const qint64 laubeNeu = b.versicherung(N, 1, QStringLiteral("Laube neu"), QStringLiteral("2"));
    b.staffel(laubeNeu, 1, QStringLiteral("einheitlich"), 3000);
    const qint64 anna = mitglied(QStringLiteral("Anna"));
    // Anna's tier has SNr 2, which the new-year insurance in slot 1 lacks.
    b.mitgliedVersicherung(anna, laube, N - 1, 3600, gross);

    ASSERT_TRUE(allesKopieren());

    // The existing new-year insurance keeps its single tier; the old tiers are not added to it.
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM STAFFELBEITRAG WHERE VNr = ?"), {laubeNeu}), 1);
    // With no tier of SNr 2 to map to, the reference becomes 0 while the amount 3600 is kept.
    EXPECT_EQ(
        zahl(QStringLiteral("SELECT StaffelNr FROM MITGLIED_VERSICHERUNG WHERE MNr = ? AND VNr = ?"), {anna, laubeNeu}),
        0);
    EXPECT_EQ(
        zahl(QStringLiteral("SELECT Betrag FROM MITGLIED_VERSICHERUNG WHERE MNr = ? AND VNr = ?"), {anna, laubeNeu}),
        Currency::fromCents(3600).stored());
}

TEST_F(JahreswechselRechnungTest, ZweiterLaufLaesstJeMitgliedUndDefinitionEineZeile)
{
    f.programStatus(N - 1, N - 1, N, N - 2);
    const qint64 wegebau = b.umlage(N - 1, 1, QStringLiteral("Wegebau"), 2500);
    const qint64 laube = b.versicherung(N - 1, 1, QStringLiteral("Laube"), QStringLiteral("2"));
    const qint64 klein = b.staffel(laube, 1, QStringLiteral("klein"), 2400);
    b.staffel(laube, 2, QStringLiteral("groß"), 3600);
    // An old-year invoice text and meter period make the full run exercise those steps too.
    ASSERT_TRUE(store::insertRow(db, "RECHNUNGSTEXT",
                                 {{"Jahr", N - 1},
                                  {"Kennzeichen", "u"},
                                  {"Bezeichnung", "Überweisung"},
                                  {"Zeile1", "Bitte überweisen Sie bis zum 31.03."}}));
    ASSERT_TRUE(store::insertRow(db, "WZEITRAUM", {{"AbrJahr", N - 1}, {"Zaehler1", N - 2}, {"Zaehler2", N - 1}}));
    for (const QString &name : {QStringLiteral("Anna"), QStringLiteral("Bernd"), QStringLiteral("Clara")}) {
        const qint64 mnr = mitglied(name);
        b.mitgliedUmlage(mnr, wegebau, N - 1);
        b.mitgliedVersicherung(mnr, laube, N - 1, 2400, klein);
    }

    // One count per table the year change writes; %1 is filled with N by arg before each query.
    const QStringList zaehlungen{
        QStringLiteral("SELECT count(*) FROM UMLAGE WHERE Jahr = %1"),
        QStringLiteral("SELECT count(*) FROM VERSICHERUNG WHERE Jahr = %1"),
        QStringLiteral("SELECT count(*) FROM STAFFELBEITRAG s JOIN VERSICHERUNG v ON v.VNr = s.VNr WHERE v.Jahr = %1"),
        QStringLiteral("SELECT count(*) FROM MITGLIED_UMLAGE WHERE Jahr = %1"),
        QStringLiteral("SELECT count(*) FROM MITGLIED_VERSICHERUNG WHERE Jahr = %1"),
        QStringLiteral("SELECT count(*) FROM RECHNUNGSPOSTEN WHERE Jahr = %1"),
        QStringLiteral("SELECT count(*) FROM KONTO WHERE Jahr = %1"),
        QStringLiteral("SELECT count(*) FROM RECHNUNGSTEXT WHERE Jahr = %1"),
        QStringLiteral("SELECT count(*) FROM WZEITRAUM WHERE AbrJahr = %1"),
    };
    QList<qint64> nachErstemLauf;
    // The second run must change none of the counts the first one produced.
    for (int lauf = 1; lauf <= 2; ++lauf) {
        SCOPED_TRACE(lauf);
        const store::Result r = frame::JahreswechselRechnung(ctx, N);
        ASSERT_TRUE(r) << r.message.toStdString();
        QList<qint64> stand;
        for (const QString &sql : zaehlungen)
            stand << zahl(sql.arg(N));
        if (lauf == 1)
            nachErstemLauf = stand;
        else
            EXPECT_EQ(stand, nachErstemLauf);
    }
    // After the first run: one levy, one insurance, its two tiers and three member rows of each
    // assignment type.
    EXPECT_EQ(nachErstemLauf.mid(0, 5), (QList<qint64>{1, 1, 2, 3, 3}));
    // Checks directly that no member holds the same levy twice in year N.
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM (SELECT MNr, UNr FROM MITGLIED_UMLAGE WHERE Jahr = ? "
                                  "GROUP BY MNr, UNr HAVING count(*) > 1) d"),
                   {N}),
              0);
}

// A slot's accounts left over in the new year are replaced unless postings
// or totals refer to them; such an account is taken over under the new name.
TEST_F(JahreswechselRechnungTest, UebriggebliebeneKontenDesPlatzesWerdenErsetztOderMitBuchungenUebernommen)
{
    // Four states of a leftover account in year N: unused, referenced by a voucher, by a typed
    // voucher line, or carrying totals.
    enum class Altlast { Unbebucht, Buchung, Vorbuchung, Summen };
    for (const Altlast altlast : {Altlast::Unbebucht, Altlast::Buchung, Altlast::Vorbuchung, Altlast::Summen}) {
        SCOPED_TRACE(int(altlast));
        // Each case starts from empty levy, account, item and voucher tables so earlier cases
        // leave nothing behind.
        for (const char *tabelle : {"UMLAGE", "KONTO", "RECHNUNGSPOSTEN", "BUCHUNG", "VORBUCHUNG"})
            ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabelle))));
        b.umlage(N - 1, 1, QStringLiteral("Wegebau"), 2500);
        // Account 2300 and item 30 are the numbers the copy of slot 1 creates (see the first
        // test), so they already exist under another name.
        const qint64 altesKonto = f.account(N, 2300, QStringLiteral("Altlast"));
        const qint64 gegenkonto = f.account(N, 1200, QStringLiteral("Bank"));
        ASSERT_TRUE(store::insertRow(db, "RECHNUNGSPOSTEN",
                                     {{"PostenNr", 30},
                                      {"Jahr", N},
                                      {"Bezeichnung", "Altlast"},
                                      {"Kurztext", "Alt"},
                                      {"Einnahmenkontonr", altesKonto},
                                      {"Ausgabenkontonr", 0}}));
        // A voucher entered against the account but not yet applied to it.
        if (altlast == Altlast::Buchung) {
            ASSERT_TRUE(store::insertRow(db, "BUCHUNG",
                                         {{"Jahr", N},
                                          {"Konto", gegenkonto},
                                          {"Gegenkonto", altesKonto},
                                          {"Betrag", Currency::fromCents(1000).toVariant()},
                                          {"Buchungstyp", "s"},
                                          {"Text", "Umlage bar"},
                                          {"Gebucht", 0}}));
        }
        // A voucher line typed in the voucher screen and not yet transferred.
        if (altlast == Altlast::Vorbuchung) {
            ASSERT_TRUE(store::insertRow(db, "VORBUCHUNG",
                                         {{"Zeile", 1},
                                          {"Jahr", N},
                                          {"Konto", altesKonto},
                                          {"Gegenkonto", gegenkonto},
                                          {"Betrag", Currency::fromCents(1000).toVariant()},
                                          {"Buchungstyp", "h"}}));
        }
        if (altlast == Altlast::Summen) {
            ASSERT_TRUE(db.exec(QStringLiteral("UPDATE KONTO SET Haben = 100000, Stand = 100000, Saldo = 100000 "
                                               "WHERE IKNr = ?"),
                                {altesKonto}));
        }

        // Only the levy definitions are copied.
        const store::Result r = billing::UmlagenDef_uebernehmen(db, N);
        ASSERT_TRUE(r) << r.message.toStdString();

        // In every case one account 2300 and one item 30 remain, the account renamed after the
        // levy and the item and levy linked to it.
        EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM KONTO WHERE Jahr = ? AND KNr = 2300"), {N}), 1);
        EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM RECHNUNGSPOSTEN WHERE Jahr = ? AND PostenNr = 30"), {N}),
                  1);
        const qint64 konto = zahl(QStringLiteral("SELECT IKNr FROM KONTO WHERE Jahr = ? AND KNr = 2300"), {N});
        EXPECT_EQ(wert(QStringLiteral("SELECT Bezeichnung FROM KONTO WHERE IKNr = ?"), {konto}).toString(),
                  QStringLiteral("Wegebau"));
        EXPECT_EQ(
            zahl(QStringLiteral("SELECT Einnahmenkontonr FROM RECHNUNGSPOSTEN WHERE Jahr = ? AND PostenNr = 30"), {N}),
            konto);
        EXPECT_EQ(zahl(QStringLiteral("SELECT Rechnungsposten FROM UMLAGE WHERE Jahr = ?"), {N}),
                  zahl(QStringLiteral("SELECT IPNr FROM RECHNUNGSPOSTEN WHERE Jahr = ? AND PostenNr = 30"), {N}));
        // Unused, a new account replaces the old one, which is deleted; otherwise the old IKNr
        // stays, so the voucher, voucher line or totals keep pointing at it.
        if (altlast == Altlast::Unbebucht) {
            EXPECT_NE(konto, altesKonto);
            EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM KONTO WHERE IKNr = ?"), {altesKonto}), 0);
        } else {
            EXPECT_EQ(konto, altesKonto);
        }
        // Totals on a taken-over account are kept, here 100000 in Haben.
        if (altlast == Altlast::Summen) {
            EXPECT_EQ(zahl(QStringLiteral("SELECT Haben FROM KONTO WHERE IKNr = ?"), {konto}), 100000);
        }
    }
}

TEST_F(JahreswechselRechnungTest, RechnungstexteEntstehenInDerReihenfolgeDerArtenMitDenZeilenDesVorjahres)
{
    ASSERT_TRUE(store::insertRow(db, "RECHNUNGSTEXT",
                                 {{"Jahr", N - 1},
                                  {"Kennzeichen", "l"},
                                  {"Bezeichnung", "Lastschrift"},
                                  {"Zeile1", "Der Betrag wird abgebucht."},
                                  {"Zeile3", "Gläubiger-ID DE00ZZZ0000000000"}}));
    // Kind z sets only Zeile10, so a far line must be copied too.
    ASSERT_TRUE(store::insertRow(
        db, "RECHNUNGSTEXT",
        {{"Jahr", N - 1}, {"Kennzeichen", "z"}, {"Bezeichnung", "Unterzeichner"}, {"Zeile10", "Der Vorstand"}}));
    // Another year's texts stay out of it.
    ASSERT_TRUE(
        store::insertRow(db, "RECHNUNGSTEXT",
                         {{"Jahr", N - 2}, {"Kennzeichen", "a"}, {"Bezeichnung", "Anlagen"}, {"Zeile1", "veraltet"}}));

    // Only the invoice text step runs.
    const store::Result r = billing::RechnungstexteFuellen(db, N);
    ASSERT_TRUE(r) << r.message.toStdString();

    // rowid order is the order the rows were created in.
    QSqlQuery q = db.prepare(QStringLiteral("SELECT Kennzeichen, Bezeichnung, Zeile1, Zeile2, Zeile3, Zeile10 "
                                            "FROM RECHNUNGSTEXT WHERE Jahr = ? ORDER BY rowid"));
    q.addBindValue(N);
    ASSERT_TRUE(q.exec());
    // Four rows in the order a, l, u, z; only year N - 1 lines carry over, so l and z keep theirs
    // while a, found only in N - 2, and u, with no old row, get their names and empty lines.
    const QStringList erwartet[] = {
        {"a", "Anlagen", "", "", "", ""},
        {"l", "Lastschrift", "Der Betrag wird abgebucht.", "", "Gläubiger-ID DE00ZZZ0000000000", ""},
        {"u", "Überweisung", "", "", "", ""},
        {"z", "Unterzeichner", "", "", "", "Der Vorstand"},
    };
    for (const QStringList &zeile : erwartet) {
        ASSERT_TRUE(q.next());
        QStringList gelesen;
        for (int i = 0; i < 6; ++i)
            gelesen << q.value(i).toString();
        EXPECT_EQ(gelesen, zeile);
    }
    EXPECT_FALSE(q.next());
}

TEST_F(JahreswechselRechnungTest, ZaehlerzeitraeumeRueckenUmEinJahrWeiter)
{
    // Each case sets one table's rows for N - 1 and N and gives the single N row expected
    // afterwards, or none.
    struct Fall
    {
        const char *tabelle;
        std::optional<std::pair<int, int>> alt;       // period of year N - 1
        std::optional<std::pair<int, int>> vorhanden; // period year N has already
        std::optional<std::pair<int, int>> erwartet;  // period of year N afterwards
    };
    // First case: (N - 2, N - 1) becomes (N - 1, N). Second: (N - 1, N) gives (N, N + 1) and
    // replaces the row year N had rather than adding one.
    const Fall faelle[] = {
        {"WZEITRAUM", std::pair{N - 2, N - 1}, std::nullopt, std::pair{N - 1, N}},
        {"SZEITRAUM", std::pair{N - 1, N}, std::pair{N - 2, N - 1}, std::pair{N, N + 1}},
        // Without a period of the old year the new year keeps what it has.
        {"WZEITRAUM", std::nullopt, std::pair{N - 2, N - 1}, std::pair{N - 2, N - 1}},
        {"SZEITRAUM", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Fall &fall : faelle) {
        const QString tabelle = QString::fromLatin1(fall.tabelle);
        SCOPED_TRACE(fall.tabelle);
        // Both tables are cleared every case, so each case sees only its own rows.
        ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM WZEITRAUM")));
        ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM SZEITRAUM")));
        // Inserts a period for N - 1 and for N only where the case gives one.
        for (const auto &[jahr, zeitraum] : {std::pair{N - 1, fall.alt}, std::pair{N, fall.vorhanden}}) {
            if (zeitraum) {
                ASSERT_TRUE(store::insertRow(
                    db, tabelle, {{"AbrJahr", jahr}, {"Zaehler1", zeitraum->first}, {"Zaehler2", zeitraum->second}}));
            }
        }

        const store::Result r = billing::Zaehlerzeitraeume_uebernehmen(db, N);
        ASSERT_TRUE(r) << r.message.toStdString();

        QSqlQuery q = db.prepare(QStringLiteral("SELECT Zaehler1, Zaehler2 FROM %1 WHERE AbrJahr = ?").arg(tabelle));
        q.addBindValue(N);
        ASSERT_TRUE(q.exec());
        // No row of year N may exist for this case.
        if (!fall.erwartet) {
            EXPECT_FALSE(q.next());
            continue;
        }
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), fall.erwartet->first);
        EXPECT_EQ(q.value(1).toInt(), fall.erwartet->second);
        // At most one period per table and year.
        EXPECT_FALSE(q.next());
    }
}

TEST_F(JahreswechselRechnungTest, FortschrittUndProgrammstatus)
{
    f.programStatus(N - 1, N - 1, N, N - 1);
    const qint64 wegebau = b.umlage(N - 1, 1, QStringLiteral("Wegebau"), 2500);
    const qint64 unfall = b.versicherung(N - 1, 1, QStringLiteral("Unfall"), QStringLiteral("1"), 850);
    // 100 members, each with a levy and an insurance, enough rows for several progress steps.
    for (int i = 1; i <= 100; ++i) {
        const qint64 mnr = mitglied(QStringLiteral("Mitglied %1").arg(i));
        b.mitgliedUmlage(mnr, wegebau, N - 1);
        b.mitgliedVersicherung(mnr, unfall, N - 1, 850);
    }

    const store::Result r = frame::JahreswechselRechnung(ctx, N);
    ASSERT_TRUE(r) << r.message.toStdString();

    const QString u = QStringLiteral("text Zuordnung Umlagen ");
    const QString v = QStringLiteral("text Zuordnung Versicherungen ");
    // Bar events are excluded; each assignment step shows its text bare, then one dot more every
    // 20 rows; Zuordnung Umlagen plus a space is 18 characters, so three dots reach the
    // 21-character limit and the next step starts bare again, giving six texts for 100 rows.
    const QStringList erwartet{
        QStringLiteral("show Datenübernahme | Rechnungsdaten"),
        QStringLiteral("text Umlagen "),
        QStringLiteral("text Versicherungen"),
        u,
        u + ".",
        u + "..",
        u + "...",
        u,
        u + ".", // a dot every 20 rows, at most 21 characters
        v,
        v + ".",
        v + "..",
        v + "...",
        v,
        v + ".", // at most 28 characters
        QStringLiteral("close"),
    };
    EXPECT_EQ(progress.texts(), erwartet);

    // The run sets the invoicing year to N but leaves JErstellung at N - 1 as set up.
    EXPECT_EQ(zahl(QStringLiteral("SELECT Jahresrechnung FROM PROGRAMMSTATUS")), N);
    EXPECT_EQ(zahl(QStringLiteral("SELECT JErstellung FROM PROGRAMMSTATUS")), N - 1);
    // The invoice items of the year exist with their accounts: lease ("p",
    // item 1) and the receivables ("j", item 90) among them.
    for (const int postenNr : {1, 90})
        EXPECT_EQ(
            zahl(QStringLiteral("SELECT count(*) FROM RECHNUNGSPOSTEN WHERE Jahr = ? AND PostenNr = ?"), {N, postenNr}),
            1)
            << postenNr;
    // All 100 assignments of each type are copied.
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM MITGLIED_UMLAGE WHERE Jahr = ?"), {N}), 100);
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM MITGLIED_VERSICHERUNG WHERE Jahr = ?"), {N}), 100);
    EXPECT_FALSE(db.InTransaction());
}

// Each copied row is committed on its own: a failure keeps what was copied
// before it, leaves the status alone and closes the progress window.
TEST_F(JahreswechselRechnungTest, FehlerBehaeltDieBisherKopiertenZeilen)
{
    f.programStatus(N - 1, N - 1, N, N - 1);
    b.umlage(N - 1, 1, QStringLiteral("Wegebau"), 2500);
    b.versicherung(N - 1, 1, QStringLiteral("Unfall"), QStringLiteral("1"), 850);
    // Removing the invoice control row of kind v makes the run fail after the levy is copied and
    // before the insurance is; the message must name the kind.
    ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM RECHNUNGSSTEUERUNG WHERE Kennzeichen = 'v'")));

    const store::Result r = frame::JahreswechselRechnung(ctx, N);

    ASSERT_FALSE(r);
    EXPECT_TRUE(r.message.contains(QStringLiteral("\"v\""))) << r.message.toStdString();
    EXPECT_FALSE(db.InTransaction());
    // The levy copy was committed before the failure and stays; the insurance was never copied.
    EXPECT_NE(umlageImJahr(1), 0);
    EXPECT_EQ(versicherungImJahr(1), 0);
    // The status keeps N - 1 because the run stopped before updating it.
    EXPECT_EQ(zahl(QStringLiteral("SELECT Jahresrechnung FROM PROGRAMMSTATUS")), N - 1);
    // The progress window is closed on failure too.
    EXPECT_EQ(progress.texts().last(), QStringLiteral("close"));
}

} // namespace
