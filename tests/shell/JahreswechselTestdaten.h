/*
 * Provides the year-change tests' helpers: RecordingProgress implements frame::Progress by
 * appending one string per call to events, and Billing inserts levies, insurances, tiers and
 * member assignments of any year through store::insertRow, returning each new row id. Tests build
 * data with Billing first, run a step, then compare progress.texts() with an expected sequence.
 */
#pragma once

// Small builders for the billing definitions and assignments the year change
// copies, and a progress window that records what it is told.

#include "frame/AppContext.h"
#include "frame/Progress.h"
#include "store/Currency.h"
#include "store/Database.h"
#include "store/Rows.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace zelo::test {

// Each call becomes one string: show caption | text, text ..., bar N, bar end or close.
class RecordingProgress : public frame::Progress
{
public:
    void show(const QString &caption, const QString &text) override
    {
        events << QStringLiteral("show ") + caption + QStringLiteral(" | ") + text;
    }
    void setText(const QString &text) override { events << QStringLiteral("text ") + text; }
    void startBar(int rows) override { events << QStringLiteral("bar %1").arg(rows); }
    // Rows leave no entry, so event lists stay short whatever the row count.
    void row() override {}
    void finishBar() override { events << QStringLiteral("bar end"); }
    void close() override { events << QStringLiteral("close"); }

    // The texts only, without the bar events.
    QStringList texts() const
    {
        // Keeps show, text and close entries in order; anything starting with bar is dropped.
        QStringList t;
        for (const QString &e : events)
            if (!e.startsWith(QLatin1String("bar")))
                t << e;
        return t;
    }

    QStringList events;
};

class Billing
{
public:
    explicit Billing(store::Database &db) : m_db(db) {}

    // Nummer defaults to the slot when nummer is 0; the short name is the first eight characters.
    qint64 umlage(int jahr, int urnr, const QString &name, qint64 cents, int nummer = 0)
    {
        return insert("UMLAGE", {{"Jahr", jahr},
                                 {"Nummer", nummer ? nummer : urnr},
                                 {"Bezeichnung", name},
                                 {"Kurzbezeichnung", name.left(8)},
                                 {"Betrag", store::Currency::fromCents(cents).toVariant()},
                                 {"URNr", urnr}});
    }

    // Nummer is always the slot vrnr; the flat contribution defaults to 0 cents, as the tiered
    // test insurances use it.
    qint64 versicherung(int jahr, int vrnr, const QString &name, const QString &beitragsart, qint64 beitragCents = 0)
    {
        return insert("VERSICHERUNG", {{"Jahr", jahr},
                                       {"Nummer", vrnr},
                                       {"Bezeichnung", name},
                                       {"Kurzbezeichnung", name.left(8)},
                                       {"Beitragsart", beitragsart},
                                       {"Beitrag", store::Currency::fromCents(beitragCents).toVariant()},
                                       {"VRNr", vrnr}});
    }

    qint64 staffel(qint64 vnr, int snr, const QString &name, qint64 cents)
    {
        return insert("STAFFELBEITRAG", {{"VNr", vnr},
                                         {"SNr", snr},
                                         {"Bezeichnung", name},
                                         {"Betrag", store::Currency::fromCents(cents).toVariant()}});
    }

    qint64 mitgliedUmlage(qint64 mnr, qint64 unr, int jahr)
    {
        // RNr is always 1, so the tests can tell these rows from copies made with no RNr.
        return insert("MITGLIED_UMLAGE", {{"MNr", mnr}, {"UNr", unr}, {"Jahr", jahr}, {"RNr", 1}});
    }

    // staffelNr 0 marks an untiered assignment.
    qint64 mitgliedVersicherung(qint64 mnr, qint64 vnr, int jahr, qint64 cents, qint64 staffelNr = 0)
    {
        return insert("MITGLIED_VERSICHERUNG", {{"MNr", mnr},
                                                {"VNr", vnr},
                                                {"StaffelNr", staffelNr},
                                                {"Jahr", jahr},
                                                {"Betrag", store::Currency::fromCents(cents).toVariant()},
                                                {"RNr", 1}});
    }

    // A failed insert records a non-fatal test failure with the table and message and returns 0,
    // so the test goes on but lookups by that id find nothing.
    qint64 insert(const QString &table, const store::Values &values)
    {
        qint64 id = 0;
        const store::Result r = store::insertRow(m_db, table, values, &id);
        if (!r)
            ADD_FAILURE() << table.toStdString() << ": " << r.message.toStdString();
        return id;
    }

private:
    store::Database &m_db;
};

} // namespace zelo::test
