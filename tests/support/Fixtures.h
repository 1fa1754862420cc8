#pragma once

#include "Lesen.h"
#include "store/Currency.h"
#include "store/Database.h"
#include "store/Rows.h"

#include <QString>

namespace zelo::test {

// Builds the smallest data that shows a fault, a few lines per test:
//   Fixtures f(db);
//   const qint64 anna = f.member("Schmidt", "Anna");
//   f.colony(1, "Am Bach", anna);
//   f.lease(anna, f.garden("12", 1, 350.0));
// Every helper fails the running test when the insert fails.
class Fixtures
{
public:
    explicit Fixtures(store::Database &db) : m_db(db) {}

    // A person (not a member); contribution status "-" unless given.
    qint64 person(const QString &name, const QString &vorname = {}, const QString &beitragsschluessel = QStringLiteral("-"));
    // A person with a MITGLIED row and Mitglied set; status "a" unless given.
    qint64 member(const QString &name, const QString &vorname = {}, const QString &beitragsschluessel = QStringLiteral("a"),
                  const QString &eintrittsdatum = QStringLiteral("01.01.2000"));
    qint64 partnership(qint64 pnr1, qint64 pnr2, bool ehe = true);
    void markDeleted(qint64 pnr);

    void colony(int kolonieNr, const QString &text, qint64 obmannPNr = 0, double qmSoll = 0);
    // A garden with its normalised key given as shown and stored alike.
    QString garden(const QString &gnr, int kolonie, double flaeche = 300.0, int pachtpreis = 1);
    // The member leases the garden (PAECHTER row, GARTEN.Paechter set).
    void lease(qint64 mnr, const QString &gnr);

    enum class Meter { Water, Electricity };
    // A meter at a garden with its initial yearly reading; returns its IZNr.
    qint64 meter(Meter kind, const QString &gnr, const QString &zbez, const QString &datum, double stand);
    // A reading of a meter; returns its ENr.
    qint64 reading(Meter kind, qint64 izNr, const QString &datum, double stand, const QString &art = QStringLiteral("j"));

    // A KONTO row of a year opened from the framework row with this
    // Anfangskonto (or range containing knr); returns its IKNr.
    qint64 account(int jahr, int knr, const QString &bezeichnung = {});

    void programStatus(int jahresrechnung, int jahresabschluss, int kalenderjahr, int jErstellung,
                       const QString &resText = QStringLiteral("3.2"));

    store::Database &db() { return m_db; }

private:
    qint64 insert(const QString &table, const store::Values &values);
    qint64 nextNumber(const QString &table, const QString &field);

    store::Database &m_db;
};

} // namespace zelo::test
