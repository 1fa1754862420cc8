/*
 * Inserts the rows a test needs into the test database held in m_db, with the fields the program's
 * queries use filled in. It keeps related flags in step: member marks the person as a member and
 * adds a MITGLIED row, partnership flags both persons, and lease and meter flag the garden.
 * Inserts go through store::insertRow; a failure is recorded as a non-fatal gtest failure and the
 * insert returns 0 as its id. meter and reading number their own rows with nextNumber. account
 * takes the account group, name and side from KONTENRAHMEN.
 */
#include "Fixtures.h"

#include "accounting/Konten.h"

#include <gtest/gtest.h>

namespace zelo::test {

using store::Values;

qint64 Fixtures::insert(const QString &table, const Values &values)
{
    // id stays 0 when the insert fails, so callers that use the returned number carry on with 0.
    qint64 id = 0;
    const store::Result r = store::insertRow(m_db, table, values, &id);
    if (!r)
        ADD_FAILURE() << table.toStdString() << ": " << r.message.toStdString();
    return id;
}

qint64 Fixtures::nextNumber(const QString &table, const QString &field)
{
    // One more than the highest value, or 1 on an empty table thanks to COALESCE. field and table
    // are spliced into the SQL text, so they must be plain column and table names.
    return test::wert(m_db, QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2").arg(field, table)).toLongLong();
}

qint64 Fixtures::person(const QString &name, const QString &vorname, const QString &beitragsschluessel)
{
    // Address and payment fields get fixed values, the same for every person.
    return insert(QStringLiteral("PERSON"), {{"Name", name},
                                             {"Vorname", vorname},
                                             {"Geschlecht", "w"},
                                             {"Strasse", "Gartenweg 1"},
                                             {"PLZ", "12345"},
                                             {"Ort", "Gartenstadt"},
                                             {"Zahlungsartschluessel", "u"},
                                             {"Beitragsschluessel", beitragsschluessel}});
}

qint64 Fixtures::member(const QString &name, const QString &vorname, const QString &beitragsschluessel,
                        const QString &eintrittsdatum)
{
    const qint64 pnr = person(name, vorname, beitragsschluessel);
    // The membership number is set to the person number, and MITGLIED uses the same number as its
    // MNr.
    m_db.exec(QStringLiteral("UPDATE PERSON SET Mitglied = 1, Mitgliedsnummer = ? WHERE PNr = ?"), {pnr, pnr});
    insert(QStringLiteral("MITGLIED"), {{"MNr", pnr}, {"Eintrittsdatum", eintrittsdatum}});
    return pnr;
}

qint64 Fixtures::partnership(qint64 pnr1, qint64 pnr2, bool ehe)
{
    // Ehe is stored as 1 or 0; returns the id of the new PARTNERSCHAFT row.
    const qint64 enr = insert(QStringLiteral("PARTNERSCHAFT"), {{"PNr1", pnr1}, {"PNr2", pnr2}, {"Ehe", ehe ? 1 : 0}});
    m_db.exec(QStringLiteral("UPDATE PERSON SET Partner = 1 WHERE PNr IN (?, ?)"), {pnr1, pnr2});
    return enr;
}

void Fixtures::markDeleted(qint64 pnr)
{
    m_db.exec(QStringLiteral("UPDATE PERSON SET Geloescht = 1 WHERE PNr = ?"), {pnr});
}

void Fixtures::colony(int kolonieNr, const QString &text, qint64 obmannPNr, double qmSoll)
{
    // The chair person's number goes into the MNr field.
    insert(QStringLiteral("KOLONIE"), {{"KolonieNr", kolonieNr}, {"Text", text}, {"MNr", obmannPNr}, {"QMSoll", qmSoll}});
}

QString Fixtures::garden(const QString &gnr, int kolonie, double flaeche, int pachtpreis)
{
    // GBez repeats the garden number, both area calculations are set to "q", and the ground area
    // equals the given area with no living area. Returning gnr allows nesting, as in lease(m,
    // garden(...)).
    insert(QStringLiteral("GARTEN"), {{"GNr", gnr},
                                      {"GBez", gnr},
                                      {"Kolonie", kolonie},
                                      {"Flaeche", flaeche},
                                      {"Pachtpreis", pachtpreis},
                                      {"WGBerechnung", "q"},
                                      {"Wohnflaeche", 0.0},
                                      {"GBerechnung", "q"},
                                      {"Grundflaeche", flaeche}});
    return gnr;
}

void Fixtures::lease(qint64 mnr, const QString &gnr)
{
    insert(QStringLiteral("PAECHTER"), {{"MNr", mnr}, {"GNr", gnr}});
    m_db.exec(QStringLiteral("UPDATE GARTEN SET Paechter = 1 WHERE GNr = ?"), {gnr});
}

qint64 Fixtures::meter(Meter kind, const QString &gnr, const QString &zbez, const QString &datum, double stand)
{
    // The meter table, the garden's flag field and the reading table all follow from kind.
    const bool water = kind == Meter::Water;
    const QString table = water ? QStringLiteral("WASSERZAEHLER") : QStringLiteral("STROMZAEHLER");
    const qint64 iznr = nextNumber(table, QStringLiteral("IZNr"));
    // ZBez doubles as the meter's ZNr; readings refer to the meter by its IZNr instead.
    insert(table, {{"IZNr", iznr}, {"ZBez", zbez}, {"ZNr", zbez}, {"GNr", gnr}, {"VPreis", 1}});
    m_db.exec(QStringLiteral("UPDATE GARTEN SET %1 = 1 WHERE GNr = ?")
                  .arg(water ? QStringLiteral("Wasserzaehler") : QStringLiteral("Stromzaehler")),
              {gnr});
    // Every meter starts with a reading of kind "j" on the given date.
    reading(kind, iznr, datum, stand, QStringLiteral("j"));
    return iznr;
}

qint64 Fixtures::reading(Meter kind, qint64 izNr, const QString &datum, double stand, const QString &art)
{
    const QString table = kind == Meter::Water ? QStringLiteral("WZAEHLERSTAND") : QStringLiteral("SZAEHLERSTAND");
    const qint64 enr = nextNumber(table, QStringLiteral("ENr"));
    // Jahr is taken from the last four characters of datum, so datum must end in the year: a date
    // ending in 2024 gives Jahr 2024.
    insert(table, {{"ENr", enr}, {"ZNr", izNr}, {"Ablesedatum", datum}, {"Jahr", datum.right(4).toInt()},
                   {"Art", art}, {"Stand", stand}});
    return enr;
}

qint64 Fixtures::account(int jahr, int knr, const QString &bezeichnung)
{
    // The group is the narrowest KONTENRAHMEN range holding knr. For knr 1200 with ranges
    // 1000–1999 and 1200–1299, the second wins, since 99 is less than 999. When kgr is not valid,
    // group 0 is stored.
    const QVariant kgr = test::wert(m_db, QStringLiteral("SELECT Kgr FROM KONTENRAHMEN WHERE Anfangskonto <= ? AND Endkonto >= ? "
                                                   "ORDER BY Endkonto - Anfangskonto LIMIT 1"),
                                    {knr, knr});
    // An empty bezeichnung takes the group's name; if that is empty too, "Konto <knr>" is used.
    const QString name = bezeichnung.isEmpty()
                             ? test::wert(m_db, QStringLiteral("SELECT Bezeichnung FROM KONTENRAHMEN WHERE Kgr = ?"), {kgr}).toString()
                             : bezeichnung;
    const QString status =
        test::wert(m_db, QStringLiteral("SELECT Kontenstatus FROM KONTENRAHMEN WHERE Kgr = ?"), {kgr}).toString();
    // The group's status decides whether SaldoText starts as "Soll" or "Haben".
    const bool debitSide = accounting::istSollKonto(status);
    return insert(QStringLiteral("KONTO"), {{"KNr", knr},
                                            {"Jahr", jahr},
                                            {"Kontengruppe", kgr.isValid() ? kgr : QVariant(0)},
                                            {"Bezeichnung", name.isEmpty() ? QStringLiteral("Konto %1").arg(knr) : name},
                                            {"Steuerschluessel", "0"},
                                            {"Automatisch", 0},
                                            {"Abgeschlossen", 0},
                                            {"Soll", 0},
                                            {"Haben", 0},
                                            {"Stand", 0},
                                            {"Saldo", 0},
                                            {"SaldoText", debitSide ? "Soll" : "Haben"}});
}

void Fixtures::programStatus(int jahresrechnung, int jahresabschluss, int kalenderjahr, int jErstellung,
                             const QString &resText)
{
    // Deleting first keeps PROGRAMMSTATUS at a single row.
    m_db.exec(QStringLiteral("DELETE FROM PROGRAMMSTATUS"));
    insert(QStringLiteral("PROGRAMMSTATUS"), {{"Jahresrechnung", jahresrechnung},
                                              {"Jahresabschluss", jahresabschluss},
                                              {"Kalenderjahr", kalenderjahr},
                                              {"JErstellung", jErstellung},
                                              {"ResText", resText}});
}

} // namespace zelo::test
