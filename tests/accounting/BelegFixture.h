#pragma once

#include "KontenFixture.h"
#include "support/Lesen.h"

#include "accounting/Belegerfassung.h"
#include "accounting/Konten.h"
#include "accounting/Kontenpruefung.h"

namespace zelo::test {

// The accounts a voucher needs in one booking year: cash and bank, an income
// account without tax, income accounts with output tax (8000: 19 %, 8300: 7 %),
// expense accounts with input tax (8500, 8700) and the tax accounts of both
// procedures. The delivered tax keys post to 1776/1771 (output) and 1576/1571
// (input) under the balance-sheet procedure, to 9701-9704 under "e".
class Belegbuecher : public ::testing::Test
{
protected:
    static constexpr int Jahr = 2024;

    void SetUp() override { konten(Jahr); }

    void TearDown() override
    {
        // Whatever a test did, the books of its years still hold together.
        for (int jahr : {Jahr, Jahr + 1})
            EXPECT_EQ(accounting::Kontenpruefung(db(), jahr), QStringList()) << "Jahr " << jahr;
    }

    void konten(int jahr, const QString &verfahren = QStringLiteral("b"))
    {
        for (int kNr : {1000, 1200, 2200, 8000, 8300, 8500, 8700, 1776, 1771, 1576, 1571, 9701, 9702, 9703, 9704})
            kontoAnlegen(db(), jahr, kNr);
        ASSERT_TRUE(db().exec("INSERT INTO ABSCHLUSSSTEUERUNG (Jahr, Abschlusstyp, Bestaetigt, Gebucht) "
                              "VALUES (?, ?, 0, 0)",
                              {jahr, verfahren}));
    }

    void verfahren(const QString &typ)
    {
        ASSERT_TRUE(db().exec("UPDATE ABSCHLUSSSTEUERUNG SET Abschlusstyp = ? WHERE Jahr = ?", {typ, Jahr}));
    }

    static accounting::Belegeingabe beleg(const QString &betrag, int konto, const QString &seite, int gegenkonto,
                                          const QString &schluessel = QStringLiteral("0"),
                                          const QString &datum = QStringLiteral("15.03.2024"))
    {
        accounting::Belegeingabe e;
        e.betrag = betrag;
        e.konto = QString::number(konto);
        e.buchungstyp = seite;
        e.gegenkonto = QString::number(gegenkonto);
        e.belegnr = QStringLiteral("K-1");
        e.datum = datum;
        e.text = QStringLiteral("Beleg");
        e.steuerschluessel = schluessel;
        return e;
    }

    // Enters one line as the screen does; fails the test on a refusal.
    static void erfassen(accounting::Belegerfassung &erfassung, accounting::Belegeingabe e)
    {
        const int zeile = erfassung.Zeile_beginnen();
        const store::Result r = erfassung.Zeile_uebernehmen(e, zeile);
        ASSERT_TRUE(r) << r.message.toStdString();
    }

    Kontowerte werte(int kNr, int jahr = Jahr) { return kontowerte(db(), ikNr(db(), jahr, kNr)); }
    Currency soll(int kNr, int jahr = Jahr) { return werte(kNr, jahr).soll; }
    Currency haben(int kNr, int jahr = Jahr) { return werte(kNr, jahr).haben; }
    qint64 anzahl(const QString &table) { return test::anzahl(db(), table); }

    store::Database &db() { return t.db(); }

    TestDatabase t;
    QDate heute{2024, 12, 31};
};

} // namespace zelo::test
