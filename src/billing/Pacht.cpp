/*
 * Reads, checks and stores the association's prices in the VEREIN row, and converts prices and
 * amounts between typed text and numbers. PreisFelder fixes the column order used by the SELECT,
 * the UPDATE and the field named in an error. Saving checks and rounds every price before it opens
 * a transaction, makes sure the row exists and then updates it.
 */
#include "Pacht.h"

#include "frame/Zahlen.h"

#include <QLocale>
#include <QSqlQuery>
#include <cmath>

namespace zelo::billing {

using store::Currency;
using store::TransactionGuard;

namespace {

// Index 0 to 3 hold Pachtpreis1 to 4, index 4 wohnpreis and index 5 grundsteuerpreis, both when
// reading and when the values are built up for saving.
const QStringList PreisFelder{QStringLiteral("Pachtpreis1"), QStringLiteral("Pachtpreis2"),
                              QStringLiteral("Pachtpreis3"), QStringLiteral("Pachtpreis4"),
                              QStringLiteral("Wohnpreis"),   QStringLiteral("Grundsteuerpreis")};

constexpr double HoechsterPreis = 999999.9999;
constexpr qint64 HoechsterBetrag = Q_INT64_C(99999999999999); // ten digits before the comma, four after

} // namespace

Result Verein_sicherstellen(Database &db)
{
    const Read<qint64> n = db.readCount(QStringLiteral("VEREIN"));
    if (!n.ok())
        return n.result;
    if (n.value > 0)
        return Result::success();
    // Only Pachtpreis1 is given; the other columns take whatever the table supplies.
    return db.exec(QStringLiteral("INSERT INTO VEREIN (Pachtpreis1) VALUES (0)"));
}

Read<Pachtpreise> Pachtpreise_lesen(Database &db)
{
    QSqlQuery q = db.prepare(QStringLiteral("SELECT %1 FROM VEREIN").arg(PreisFelder.join(QStringLiteral(", "))));
    if (!q.exec())
        return Read<Pachtpreise>::failed(Result::failure(Database::errorText(q)));
    Pachtpreise p;
    // A table with no row is reported as none() rather than as a failure.
    if (!q.next())
        return Read<Pachtpreise>::none();
    for (int i = 0; i < 4; ++i)
        p.pacht[i] = q.value(i).toDouble();
    p.wohnpreis = q.value(4).toDouble();
    p.grundsteuerpreis = q.value(5).toDouble();
    return Read<Pachtpreise>::of(p);
}

double Preis_runden(double preis)
{
    // Zero and non-finite input give 0. Otherwise the 'g' form keeps four significant digits, e.g.
    // 12345.6 becomes "1.235e+04" and then 12350.
    if (preis == 0 || !std::isfinite(preis))
        return 0;
    // Four significant digits, as the price was always kept.
    return QString::number(preis, 'g', 4).toDouble();
}

Result Pachtpreise_speichern(Database &db, const Pachtpreise &preise)
{
    QVariantList werte;
    for (double p : preise.pacht)
        werte << p;
    werte << preise.wohnpreis << preise.grundsteuerpreis;
    // The first price out of range stops the save with its field name before anything is written;
    // every other price is replaced by its rounded value.
    for (int i = 0; i < werte.size(); ++i) {
        const double p = werte[i].toDouble();
        if (p < 0 || p > HoechsterPreis || !std::isfinite(p))
            return Result::failure(QStringLiteral("Bitte geben Sie einen Preis zwischen 0 und 999999,9999 ein."),
                                   PreisFelder[i]);
        werte[i] = Preis_runden(p);
    }
    TransactionGuard guard(db);
    ZELO_TRY(Verein_sicherstellen(db));
    QStringList setzen;
    for (const QString &f : PreisFelder)
        setzen << f + QStringLiteral(" = ?");
    // The UPDATE has no WHERE and so sets every VEREIN row; the row was created just above if it
    // was missing.
    ZELO_TRY(db.exec(QStringLiteral("UPDATE VEREIN SET %1").arg(setzen.join(QStringLiteral(", "))), werte));
    return guard.commit();
}

Result Preis_aus_Text(const QString &text, const QString &feld, double *preis)
{
    std::optional<double> p;
    *preis = 0;
    ZELO_TRY(frame::Zahl_lesen(text, feld, QStringLiteral("\"%1\" ist kein gültiger Preis."), &p));
    *preis = p.value_or(0.0);
    if (*preis < 0 || *preis > HoechsterPreis || !std::isfinite(*preis))
        return Result::failure(QStringLiteral("Bitte geben Sie einen Preis zwischen 0 und 999999,9999 ein."), feld);
    return Result::success();
}

QString Preis_als_Text(double preis)
{
    // German form with four decimals and the thousands points removed, e.g. 1234.5 becomes
    // "1.234,5000" and then "1234,5000".
    return QLocale(QLocale::German).toString(preis, 'f', 4).remove(QLatin1Char('.'));
}

Result Betrag_aus_Text(const QString &text, const QString &feld, Currency *betrag)
{
    std::optional<Currency> c;
    *betrag = Currency();
    ZELO_TRY(frame::Betrag_lesen(text, feld, QStringLiteral("\"%1\" ist kein gültiger Betrag."), &c));
    // Empty text counts as success and leaves the zero amount.
    if (!c)
        return Result::success();
    if (c->isNegative())
        return Result::failure(QStringLiteral("Bitte geben Sie keinen negativen Betrag ein."), feld);
    // Checked against the stored integer value, not against the shown amount.
    if (c->stored() > HoechsterBetrag)
        return Result::failure(QStringLiteral("Der Betrag ist zu groß."), feld);
    *betrag = *c;
    return Result::success();
}

} // namespace zelo::billing
