/*
 * Implements the conversions and rounding for Currency, whose value is a qint64 count of
 * ten-thousandths. Amounts come in from doubles, stored column values or German amount text, and
 * go out as whole cents or German text; toText relies on roundedCents. Floating input is rounded
 * half away from zero with std::llround, whereas text is scaled digit by digit without passing
 * through a double.
 */
#include "Currency.h"

#include <cmath>

namespace zelo::store {

Currency Currency::fromDouble(double value)
{
    // llround rounds halves away from zero: 12.345678 becomes 123456.78, which rounds to 123457.
    return Currency(static_cast<qint64>(std::llround(value * 10000.0)));
}

Currency Currency::fromVariant(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    // Floating variants are rounded; any other type is read as a stored count of ten-thousandths,
    // and one that does not convert, such as "12,50", gives zero.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return fromDouble(value.toDouble());
    bool ok = false;
    const qint64 v = value.toLongLong(&ok);
    return ok ? Currency(v) : Currency();
}

Currency Currency::fromText(const QString &text, bool *ok)
{
    QString t = text.trimmed();
    // The currency markers are removed wherever they occur, then the inner spaces.
    t.remove(QStringLiteral("€"));
    t.remove(QStringLiteral("EUR"));
    t.remove(QStringLiteral("DM"));
    t = t.trimmed();
    t.remove(QLatin1Char(' '));
    // ok stays false on every early return and becomes true only at the end.
    if (ok)
        *ok = false;
    if (t.isEmpty())
        return {};
    bool negative = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negative = true;
        t = t.mid(1);
    } else if (t.startsWith(QLatin1Char('+'))) {
        t = t.mid(1);
    }
    // Thousands separators are dots only when a decimal comma follows or the
    // groups have three digits; a lone dot with 1-2 decimals is a decimal point.
    const int comma = t.indexOf(QLatin1Char(','));
    QString intPart;
    QString frac;
    if (comma >= 0) {
        intPart = t.left(comma);
        frac = t.mid(comma + 1);
        intPart.remove(QLatin1Char('.'));
    } else {
        const int dot = t.lastIndexOf(QLatin1Char('.'));
        // "12.5" is read as 12,5; "1.234", with three digits after its only dot, as 1234;
        // "1.234.567", with several dots, as 1234567.
        if (dot >= 0 && t.count(QLatin1Char('.')) == 1 && t.size() - dot - 1 != 3) {
            intPart = t.left(dot);
            frac = t.mid(dot + 1);
        } else {
            intPart = t;
            intPart.remove(QLatin1Char('.'));
        }
    }
    if (intPart.isEmpty() && frac.isEmpty())
        return {};
    // A leading comma, as in ",5", reads as 0,5.
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    // This also rejects a second sign, a second comma, or dots left in the fraction.
    for (QChar c : intPart + frac)
        if (!c.isDigit())
            return {};
    // At most 14 integer digits: 10^14 times 10000 is 10^18, which still fits in a qint64.
    if (intPart.size() > 14)
        return {};
    qint64 value = intPart.toLongLong() * 10000;
    // Digits beyond the fourth decimal round half away from zero.
    qint64 scale = 1000;
    // "12,3456" gives 120000 + 3000 + 400 + 50 + 6 = 123456.
    for (int i = 0; i < frac.size() && i < 4; ++i, scale /= 10)
        value += (frac.at(i).digitValue()) * scale;
    // Only the fifth decimal decides: "0,00005" gives 1, and any later digits are ignored.
    if (frac.size() > 4 && frac.at(4).digitValue() >= 5)
        value += 1;
    if (ok)
        *ok = true;
    // The sign is applied after rounding, so negative amounts also round away from zero.
    return Currency(negative ? -value : value);
}

qint64 Currency::roundedCents() const
{
    const qint64 a = m_value < 0 ? -m_value : m_value;
    // 125050 becomes (125050 + 50) / 100 = 1251 cents; -125050 becomes -1251.
    const qint64 cents = (a + 50) / 100;
    return m_value < 0 ? -cents : cents;
}

QString Currency::toText(bool grouped) const
{
    const qint64 cents = roundedCents();
    const qint64 a = cents < 0 ? -cents : cents;
    QString whole = QString::number(a / 100);
    if (grouped) {
        // Dots are inserted from the right: "1234567" becomes "1.234.567".
        for (int i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char('.'));
    }
    const QString frac = QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
    // The sign comes from the cents, so -5 cents reads "-0,05".
    return (cents < 0 ? QStringLiteral("-") : QString()) + whole + QLatin1Char(',') + frac;
}

Currency Currency::times(double factor) const
{
    const long double product = static_cast<long double>(m_value) * factor;
    // The long double product is narrowed to double before llround, so the rounding has double
    // precision.
    return Currency(static_cast<qint64>(std::llround(static_cast<double>(product))));
}

} // namespace zelo::store
