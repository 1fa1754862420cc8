/*
 * Reads and stores the two tax rates. Steuersatz_lesen shows the Prozent of a rate's first key in
 * German notation. Steuersaetze_speichern validates both input texts with satzLesen before
 * anything is written. It then, in one transaction, rewrites only the rates whose text differs
 * from what Steuersatz_lesen shows, setting the Prozent of the rate's first two keys and renaming
 * its four tax accounts.
 */
#include "Steuersaetze.h"

#include <QLocale>
#include <QSqlQuery>
#include <QStringList>

namespace zelo::accounting {

namespace {

// Accepts one or two digits after trimming: " 7 " gives 7 and "19" gives 19, while "", "100" and
// "7,5" are refused and leave *satz unchanged.
bool satzLesen(const QString &text, int *satz)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 2)
        return false;
    for (const QChar c : t)
        if (!c.isDigit())
            return false;
    *satz = t.toInt();
    return true;
}

// The tax accounts of a rate in the order the names are given: balance-sheet
// output and input tax, income-surplus output and input tax.
store::Result steuerkontenBenennen(store::Database &db, int prozentsatz, int satz)
{
    const QString p = QString::number(satz);
    const QString n = QString::number(prozentsatz);
    // The two lists are paired by index: prozentsatz 1 with satz 19 names bm1 "Bilanz Mehrwert
    // 19%", bv1 "Bilanz Vorsteuer 19%", and so on.
    const QStringList kennzeichen{QStringLiteral("bm") + n, QStringLiteral("bv") + n, QStringLiteral("em") + n,
                                  QStringLiteral("ev") + n};
    const QStringList namen{QStringLiteral("Bilanz Mehrwert ") + p + QStringLiteral("%"),
                            QStringLiteral("Bilanz Vorsteuer ") + p + QStringLiteral("%"),
                            QStringLiteral("EAÜ Mehrwert ") + p + QStringLiteral("%"),
                            QStringLiteral("EAÜ Vorsteuer ") + p + QStringLiteral("%")};
    QSqlQuery q = db.prepare(QStringLiteral("UPDATE STEUERKONTO SET Bezeichnung = ? WHERE Kennzeichen = ?"));
    for (int i = 0; i < kennzeichen.size(); ++i) {
        q.bindValue(0, namen.at(i));
        q.bindValue(1, kennzeichen.at(i));
        const store::Result r = db.exec(q);
        if (!r)
            return r;
    }
    return store::Result::success();
}

store::Result satzSetzen(store::Database &db, int prozentsatz, int satz)
{
    // The subquery picks the rate's first two keys by Kennzeichen, the same order in which
    // Steuersatz_lesen picks its first key.
    store::Result r = db.exec(QStringLiteral("UPDATE STEUERSCHLUESSEL SET Prozent = ? WHERE Kennzeichen IN "
                                             "(SELECT Kennzeichen FROM STEUERSCHLUESSEL WHERE Prozentsatz = ? "
                                             "ORDER BY Kennzeichen LIMIT 2)"),
                              {double(satz), prozentsatz});
    if (r)
        r = steuerkontenBenennen(db, prozentsatz, satz);
    return r;
}

} // namespace

store::Read<QString> Steuersatz_lesen(const store::Database &db, int prozentsatz)
{
    const store::Read<QVariant> p = db.read(QStringLiteral("SELECT Prozent FROM STEUERSCHLUESSEL WHERE Prozentsatz = ? "
                                                           "ORDER BY Kennzeichen LIMIT 1"),
                                            {prozentsatz});
    if (!p.ok())
        return store::Read<QString>::failed(p.result);
    if (!p.found || p.value.isNull())
        return store::Read<QString>::none();
    // With 'g' and precision 4, a Prozent of 19.0 shows as "19" and 7.5 as "7,5".
    return store::Read<QString>::of(QLocale(QLocale::German).toString(p.value.toDouble(), 'g', 4));
}

store::Result Steuersaetze_speichern(store::Database &db, const QString &satz1, const QString &satz2)
{
    const QString texte[2] = {satz1, satz2};
    int saetze[2] = {0, 0};
    // Both texts are checked before the transaction opens, so one bad rate stores nothing; the
    // failure's second argument, "Satz1" or "Satz2", names the input the message belongs to.
    for (int i = 0; i < 2; ++i)
        if (!satzLesen(texte[i], &saetze[i]))
            return store::Result::failure(KeinSteuersatzMeldung(texte[i]), QStringLiteral("Satz%1").arg(i + 1));

    store::TransactionGuard guard(db);
    for (int i = 0; i < 2; ++i) {
        const int prozentsatz = i + 1;
        const store::Read<QString> bisher = Steuersatz_lesen(db, prozentsatz);
        ZELO_TRY(bisher.result);
        // Comparing the trimmed text with the shown value skips an unchanged rate; "07" against a
        // stored 7 still differs and is rewritten with the same value.
        if (texte[i].trimmed() == bisher.value)
            continue;
        ZELO_TRY(satzSetzen(db, prozentsatz, saetze[i]));
    }
    return guard.commit();
}

bool Steuersatz_gueltig(const QString &text)
{
    int satz = 0;
    return satzLesen(text, &satz);
}

QString KeinSteuersatzMeldung(const QString &text)
{
    return QStringLiteral("'") + text + QStringLiteral("' ist kein gültiger Gleitkommawert.");
}

} // namespace zelo::accounting
