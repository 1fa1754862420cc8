/*
 * Test fixture on top of BillingTest that builds insurances of the three contribution kinds,
 * levies and members for the business year Jahr, using the billing operations. Each helper checks
 * the operation with a non-fatal EXPECT and returns the new key. If a step fails, the key can stay
 * 0 and the test goes on. zuordnungen counts stored assignment rows so tests can compare before
 * and after.
 */
#pragma once

#include "BillingFixture.h"

#include "billing/Jahreszuordnung.h"
#include "billing/Umlage.h"
#include "billing/Versicherung.h"

#include <vector>

namespace zelo::test {

// Insurances of the three kinds and levies of the business year, built
// through the master-data operations as the screens of the year build them.
class ZuordnungTest : public BillingTest
{
protected:
    // Creates an insurance of kind Einheitlich, then gives it its single contribution through
    // Beitragssatz_setzen, which reports to the fixture's NullProgress.
    qint64 einheitlich(const QString &name, double beitrag)
    {
        const qint64 vnr = versicherung(name, billing::Beitragsart::Einheitlich);
        EXPECT_TRUE(billing::Beitragssatz_setzen(db(), progress, vnr, euro(beitrag)).ok);
        return vnr;
    }
    // A tiered insurance; staffeln receives the tiers' ENr in their order.
    qint64 gestaffelt(const QString &name, const std::vector<double> &betraege, std::vector<qint64> *staffeln = nullptr)
    {
        const qint64 vnr = versicherung(name, billing::Beitragsart::Gestaffelt);
        // Tiers are named from a counter that is incremented before use, so {24, 36} yields "Stufe
        // 1" at 24 € and "Stufe 2" at 36 €.
        int i = 0;
        for (double b : betraege) {
            qint64 enr = 0;
            EXPECT_TRUE(billing::Staffel_anlegen(db(), vnr, QStringLiteral("Stufe %1").arg(++i), euro(b), &enr).ok);
            // The ENr values are appended, not assigned, so entries already in the caller's vector
            // stay in front.
            if (staffeln)
                staffeln->push_back(enr);
        }
        return vnr;
    }
    qint64 individuell(const QString &name) { return versicherung(name, billing::Beitragsart::Individuell); }
    qint64 umlage(const QString &name, double betrag)
    {
        qint64 unr = 0;
        // The levy is created for the year Jahr with an empty second text. If creation fails, unr
        // stays 0 and the store's message is printed with the failure.
        const store::Result r = billing::Umlage_anlegen(db(), Jahr, name, {}, euro(betrag), &unr);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        return unr;
    }
    // Members "M01", "M02", ... of a contribution class, in name order.
    std::vector<qint64> mitglieder(int n, const QString &klasse = QStringLiteral("a"), const QString &praefix = "M")
    {
        std::vector<qint64> pnr;
        // All members are inserted inside one transaction that is committed once, and a failed
        // commit is reported.
        store::TransactionGuard guard(db());
        for (int i = 1; i <= n; ++i)
            pnr.push_back(
                f.member(praefix + QString::number(i).rightJustified(2, QLatin1Char('0')), "Vorname", klasse));
        EXPECT_TRUE(guard.commit().ok);
        return pnr;
    }
    // By default this counts the member-insurance assignments; a filter and its bound values
    // narrow the count.
    qint64 zuordnungen(const QString &tabelle = QStringLiteral("MITGLIED_VERSICHERUNG"), const QString &where = {},
                       const QVariantList &binds = {})
    {
        return anzahl(tabelle, where, binds);
    }

    frame::NullProgress progress;

private:
    // The contribution kind cannot be given at creation, so the insurance is created for Jahr
    // first and then changed to carry its name and kind art.
    qint64 versicherung(const QString &name, const QString &art)
    {
        qint64 vnr = 0;
        EXPECT_TRUE(billing::Versicherung_anlegen(db(), Jahr, name, {}, &vnr).ok);
        const store::Result r = billing::Versicherung_aendern(db(), vnr, name, {}, art);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        return vnr;
    }
};

} // namespace zelo::test
