/*
 * Checks typed posting amounts and dates and turns each into a value or a refusal that names a
 * field, reads the row of one tax key, and computes the tax contained in a gross amount. The date
 * rules reuse frame::Datum_pruefen, which reports through a Dialogs object. A local Dialogs that
 * only records the message turns that report into a Result. Buchungsdatum_pruefen runs
 * Datum_normalisieren first, so the year, month and day are read from a string that has already
 * been trimmed and accepted.
 */
#include "Belegregeln.h"

#include "frame/Allgemein.h"
#include "frame/Dialogs.h"
#include "frame/Zahlen.h"

#include <QSqlQuery>
#include <cmath>

namespace zelo::accounting {

using store::Currency;
using store::Result;

namespace {

// Keeps the message of the date check instead of showing it, so that the
// rule of Datum_pruefen serves code that reports failures as values.
class Meldungsfaenger : public frame::Dialogs
{
public:
    // Holds the last text passed to message(); it stays empty when the check reported nothing.
    QString text;
    // Records the text and answers Ok without showing anything.
    Answer message(Kind, const QString &t, Buttons) override
    {
        text = t;
        return Answer::Ok;
    }
    // The other dialog entry points do nothing and return 0 or an empty string.
    int exec(QDialog &) override { return 0; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString existingFolder(const QString &, const QString &) override { return {}; }
};

} // namespace

// A read failure of frame::Betrag_lesen passes straight through ZELO_TRY. An empty result is
// refused with the trimmed text. The checks then run in order: above zero, at most
// HoechsterBuchungsbetrag, whole cents. betrag is written only when all of them pass.
Result Buchungsbetrag_pruefen(const QString &text, Currency &betrag)
{
    const QString feld = QStringLiteral("Betrag");
    std::optional<Currency> gelesen;
    ZELO_TRY(frame::Betrag_lesen(text, feld, QStringLiteral("'%1' ist kein gültiger Betrag!"), &gelesen));
    if (!gelesen)
        return Result::failure(QStringLiteral("'%1' ist kein gültiger Betrag!").arg(text.trimmed()), feld);
    const Currency c = *gelesen;
    if (c <= Currency())
        return Result::failure(QStringLiteral("Bitte Betrag > 0 eingeben!"), feld);
    if (c > HoechsterBuchungsbetrag)
        return Result::failure(
            QStringLiteral("Der Betrag darf höchstens %1 sein!").arg(HoechsterBuchungsbetrag.toText(true)), feld);
    // Refuses any finer fraction: 1,005 differs from its value rounded to cents.
    if (c.roundedToCents() != c)
        return Result::failure(QStringLiteral("Bitte den Betrag mit höchstens zwei Nachkommastellen eingeben!"), feld);
    betrag = c;
    return Result::success();
}

Result Datum_normalisieren(QString &datum, const QDate &heute)
{
    // Created for this call only, so its text is the message of this check alone.
    Meldungsfaenger meldung;
    datum = datum.trimmed();
    if (!frame::Datum_pruefen(datum, meldung, heute.year()))
        return Result::failure(meldung.text, QStringLiteral("Datum"));
    return Result::success();
}

Result Buchungsdatum_pruefen(QString &datum, int jahr, const QDate &heute)
{
    ZELO_TRY(Datum_normalisieren(datum, heute));
    const QDate d(frame::Datum_Jahr(datum), frame::Datum_Monat(datum), frame::Datum_Tag(datum));
    // The future is checked before the year, so a future date in another year is reported as lying
    // in the future.
    if (d > heute)
        return Result::failure(QStringLiteral("Datum liegt in der Zukunft!"), QStringLiteral("Datum"));
    if (d.year() != jahr)
        return Result::failure(QStringLiteral("Falsches Buchungsjahr"), QStringLiteral("Datum"));
    return Result::success();
}

// satz is filled only when a row is found. A failing query returns the database's error text
// without a field name.
Result Steuerschluessel_lesen(store::Database &db, const QString &kennzeichen, Steuersatz &satz)
{
    QSqlQuery q =
        db.prepare(QStringLiteral("SELECT Prozent, Steuerart, Kontonr FROM STEUERSCHLUESSEL WHERE Kennzeichen = ?"));
    q.addBindValue(kennzeichen);
    if (!q.exec())
        return Result::failure(store::Database::errorText(q));
    if (!q.next())
        return Result::failure(QStringLiteral("Den Steuerschlüssel \"%1\" gibt es nicht!").arg(kennzeichen),
                               QStringLiteral("Steuerschluessel"));
    satz.kennzeichen = kennzeichen;
    satz.prozent = q.value(0).toDouble();
    satz.steuerart = q.value(1).toString();
    satz.kontonr = q.value(2).toInt();
    return Result::success();
}

Currency Steueranteil(Currency brutto, double prozent)
{
    // p / (100 + p) with p = P / 10000 is P / (1000000 + P); the stored amount
    // is in ten-thousandths, so the tax in cents is B * P / ((1000000 + P) * 100).
    const qint64 p = std::llround(prozent * 10000.0);
    // A zero or negative rate gives no tax.
    if (p <= 0)
        return Currency();
    // 128 bits hold the product of a large stored amount and a rate without overflow. Example:
    // 119,00 is stored as 1190000 and 19 % gives p 190000. The numerator 226100000000 divided by
    // the denominator 119000000 is 1900 cents, which is 19,00.
    const __int128 zaehler = static_cast<__int128>(brutto.stored()) * p;
    const __int128 nenner = static_cast<__int128>(1000000 + p) * 100;
    const __int128 betrag = zaehler < 0 ? -zaehler : zaehler;
    // Rounds the magnitude half up: (2·betrag + nenner) / (2·nenner) equals floor(betrag/nenner +
    // 0.5). The sign is put back afterwards, so the result is rounded half away from zero.
    const __int128 cent = (betrag * 2 + nenner) / (nenner * 2);
    return Currency::fromCents(static_cast<qint64>(zaehler < 0 ? -cent : cent));
}

} // namespace zelo::accounting
