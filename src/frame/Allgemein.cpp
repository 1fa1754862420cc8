/*
 * Shared helpers for typed dates, rounding, amount texts and fixed-width export texts.
 * Datum_pruefen is the main path: it inserts dots into a bare run of digits, splits the text with
 * splitDate and completes short years with completeYear. It then validates the date through QDate
 * and writes the normalised text back. On failure it reports the error and still expands a
 * TT.MM.JJ year. The double Runden works on the decimal digits printed by snprintf, while the
 * Currency functions work on the stored integer, which counts ten-thousandths.
 */
#include "Allgemein.h"

#include "AppContext.h"
#include "Dialogs.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace zelo::frame {

namespace {

// Day, month and year as typed, with blanks allowed around the parts as the
// date fields always allowed them. Years have up to four digits.
bool splitDate(const QString &text, int &day, int &month, int &year, int &yearDigits)
{
    // Each part must consist of digits only, so signs, letters or a missing part make the match
    // fail.
    static const QRegularExpression pattern(QStringLiteral("^ *([0-9]{1,2}) *\\. *([0-9]{1,2}) *\\. *([0-9]{1,4}) *$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    day = m.capturedView(1).toInt();
    month = m.capturedView(2).toInt();
    year = m.capturedView(3).toInt();
    yearDigits = int(m.capturedView(3).size());
    return true;
}

// A one- or two-digit year is put into the century that makes it not earlier
// than 50 years before the current year.
int completeYear(int year, int currentYear)
{
    // With currentYear 2024 the base is 1974. A typed 8 becomes 1908, which is below the base, so
    // it ends as 2008. A typed 80 stays 1980, and a typed 73 becomes 2073.
    const int base = currentYear - 50;
    year += base / 100 * 100;
    if (year < base)
        year += 100;
    return year;
}

QString dateText(const QDate &date)
{
    return QStringLiteral("%1.%2.%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// "TT.MM.JJ" that failed the check shows the year the window would have given
// a valid date, so that a user who typed a two-digit year sees four digits.
void completeFailedShortYear(QString &text)
{
    // Only an eight-character text with a dot at index 5 and two digits after it is expanded.
    // Years from 90 go to 1900 and the others to 2000, so "31.02.95" becomes "31.02.1995" and
    // "31.02.08" becomes "31.02.2008".
    if (text.size() != 8 || text.at(5) != QLatin1Char('.') || !isAsciiDigit(text.at(6)) || !isAsciiDigit(text.at(7)))
        return;
    const QString yy = text.right(2);
    text = text.left(6) + (yy.toInt() >= 90 ? QStringLiteral("19") : QStringLiteral("20")) + yy;
}

int datePart(const QString &date, int from, int length)
{
    const QStringView part = QStringView(date).mid(from, length);
    // Returns 0 for a slice that is too short or contains a non-digit. Datum_Tag("1.1.2008") is 0
    // because "1." is not two digits.
    if (part.size() != length || !std::all_of(part.begin(), part.end(), isAsciiDigit))
        return 0;
    return part.toInt();
}

} // namespace

bool Datum_pruefen(QString &text, Dialogs &dialogs, int currentYear)
{
    if (text.isEmpty())
        return true;
    // A text of 6 to 8 characters without dots is read as TTMMJJ or TTMMJJJJ, so "010108" becomes
    // "01.01.08" before it is split.
    if (text.size() >= 6 && text.size() <= 8 && !text.contains(QLatin1Char('.')))
        text = text.left(2) + QLatin1Char('.') + text.mid(2, 2) + QLatin1Char('.') + text.mid(4, 4);

    int day = 0, month = 0, year = 0, yearDigits = 0;
    if (splitDate(text, day, month, year, yearDigits)) {
        // Only one- and two-digit years are windowed; three or four digits are taken as typed.
        if (yearDigits <= 2)
            year = completeYear(year, currentYear);
        const QDate date(year, month, day);
        // Both a year of at least 1 and a real calendar day are required, so "31.02.2008" fails.
        if (year >= 1 && date.isValid()) {
            text = dateText(date);
            return true;
        }
    }
    dialogs.error(QStringLiteral("'") + text + QStringLiteral("'  ist kein gültiges Datum!"));
    // The error message shows the text after dots were inserted but before the year is expanded
    // for the field.
    completeFailedShortYear(text);
    return false;
}

bool Datum_pruefen(AppContext &ctx, QString &text)
{
    return Datum_pruefen(text, ctx.dialogs, ctx.today().year());
}

int Datum_Tag(const QString &date)
{
    return datePart(date, 0, 2);
}

int Datum_Monat(const QString &date)
{
    return datePart(date, 3, 2);
}

int Datum_Jahr(const QString &date)
{
    return datePart(date, 6, 4);
}

double Runden(double x, int n)
{
    // NaN and the infinities come back unchanged, and -0.0 is returned as 0.0.
    if (!std::isfinite(x) || x == 0.0)
        return x == 0.0 ? 0.0 : x;
    n = std::clamp(n, -400, 400);

    // 18 significant digits of the stored value: d.ddddddddddddddddde±x
    char buffer[48];
    // 0.125 prints as 1.25000000000000000e-01, so digits holds the 18 characters
    // 125000000000000000 and exponent is -1.
    std::snprintf(buffer, sizeof buffer, "%.17e", std::fabs(x));
    char digits[18];
    digits[0] = buffer[0];
    std::copy(buffer + 2, buffer + 19, digits + 1);
    const int exponent = std::atoi(buffer + 20);

    // Index of the last digit kept: the n-th decimal, but at most 15 digits.
    const int last = std::min(exponent + n, 14);
    // last is the index in digits of the final kept digit. For 0.125 with n=2 it is -1+2=1. At -1
    // only digits[0] decides the rounding, so 0.6 with n=0 gives 1. Below -1 even the rounding
    // digit lies past the n-th decimal, and the result is 0.
    if (last < -1)
        return 0.0;
    long long kept = 0;
    for (int i = 0; i <= last; ++i)
        kept = kept * 10 + (digits[i] - '0');
    // For 0.125 with n=2, kept is 12 and digits[2] is '5', so kept becomes 13.
    if (digits[last + 1] >= '5')
        ++kept;
    if (kept == 0)
        return 0.0;
    // Back from the decimal text, as the value would be read from the formatted text.
    const std::string decimal = std::to_string(kept) + 'e' + std::to_string(exponent - last);
    // The 13 from the example above gets the exponent -1-1=-2, so "13e-2" is read back as 0.13.
    const double result = std::strtod(decimal.c_str(), nullptr);
    return x < 0 ? -result : result;
}

store::Currency Runden(store::Currency amount, int n)
{
    n = std::max(n, 0);
    // Four decimals are the stored precision, so n of 4 or more keeps the amount unchanged, and a
    // negative n counts as 0.
    if (n >= 4)
        return amount;
    qint64 unit = 1;
    for (int i = n; i < 4; ++i)
        unit *= 10;
    const qint64 stored = amount.stored();
    const qint64 magnitude = stored < 0 ? -stored : stored;
    // The magnitude is rounded so that halves go away from zero. Stored -12350 with n=2 has unit
    // 100; (12350+50)/100*100 is 12400, so the result is -12400.
    const qint64 rounded = (magnitude + unit / 2) / unit * unit;
    return store::Currency::fromStored(stored < 0 ? -rounded : rounded);
}

QString Betragstext(const QString &unit, store::Currency amount)
{
    const qint64 stored = amount.stored();
    const qint64 magnitude = stored < 0 ? -stored : stored;
    QString text = QString::number(magnitude / 10000);
    // Only a non-zero fraction gets a comma, and its trailing zeros are dropped. Stored 125000
    // gives "12,5" and then "12,50"; stored 120000 gives "12" and then "12,00" from
    // Nachkommastellen_ergaenzen.
    if (const qint64 fraction = magnitude % 10000) {
        QString decimals = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (decimals.endsWith(QLatin1Char('0')))
            decimals.chop(1);
        text += QLatin1Char(',') + decimals;
    }
    if (stored < 0)
        text.prepend(QLatin1Char('-'));
    Nachkommastellen_ergaenzen(text);
    return text + QLatin1Char(' ') + unit;
}

void Nachkommastellen_ergaenzen(QString &text)
{
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    // Only the characters after the first comma are counted; two or more decimals are left alone.
    if (comma < 0)
        text += QStringLiteral(",00");
    else if (text.size() - comma - 1 == 1)
        text += QLatin1Char('0');
}

void Auffuellen_rechts(QString &text, int width)
{
    text = text.leftJustified(std::max(width, 0), QLatin1Char(' '), true);
}

void Auffuellen_links(QString &text, int width)
{
    text = text.rightJustified(std::max(width, 0), QLatin1Char(' '), false);
}

QString Leertext_bereinigen(const QString &text)
{
    // An empty text also counts as blanks only and gives an empty QString.
    const bool blanksOnly = std::all_of(text.begin(), text.end(), [](QChar c) { return c == QLatin1Char(' '); });
    return blanksOnly ? QString() : text;
}

QString Nullen_auffuellen(const QString &digits, int width)
{
    return digits.rightJustified(std::max(width, 0), QLatin1Char('0'), false);
}

QString Betrag_in_Cent(store::Currency amount, int width)
{
    const qint64 cents = amount.roundedCents();
    // A negative amount fills one digit less, so the sign keeps the total width. For -5 cents and
    // width 4 the digits are "005", giving "-005".
    const QString digits =
        Nullen_auffuellen(QString::number(cents < 0 ? -cents : cents), cents < 0 ? width - 1 : width);
    return cents < 0 ? QLatin1Char('-') + digits : digits;
}

QString Bankdatei_Text(const QString &text, int width)
{
    QString result = text;
    // The lower-case umlauts are replaced by upper-case pairs directly, so toUpper has nothing
    // left to change in them.
    result.replace(QStringLiteral("Ä"), QStringLiteral("AE"))
        .replace(QStringLiteral("ä"), QStringLiteral("AE"))
        .replace(QStringLiteral("Ö"), QStringLiteral("OE"))
        .replace(QStringLiteral("ö"), QStringLiteral("OE"))
        .replace(QStringLiteral("Ü"), QStringLiteral("UE"))
        .replace(QStringLiteral("ü"), QStringLiteral("UE"))
        .replace(QStringLiteral("ß"), QStringLiteral("SS"));
    return result.toUpper().leftJustified(std::max(width, 0), QLatin1Char('~'), false);
}

QString Datum_sechsstellig(const QString &date)
{
    // Takes characters 0-1, 3-4 and 8-9, so "01.01.2008" becomes "010108". It expects the checked
    // ten-character form.
    return date.mid(0, 2) + date.mid(3, 2) + date.mid(8, 2);
}

QString Zeitstempel(const QDateTime &when)
{
    return QLatin1Char(' ') + when.toString(QStringLiteral("dd.MM.yyyy")) + Uhrzeit(when);
}

QString Uhrzeit(const QDateTime &when)
{
    return QLatin1Char(' ') + when.toString(QStringLiteral("HH:mm:ss"));
}

bool Dauer_bestaetigen(Dialogs &dialogs)
{
    const QString text =
        QStringLiteral("Diese Operation kann einige Minuten dauern.\n\rWollen Sie trotzdem fortfahren?");
    return dialogs.message(Dialogs::Kind::Confirmation, text, Dialogs::Buttons::OkCancel) != Dialogs::Answer::Cancel;
}

} // namespace zelo::frame
