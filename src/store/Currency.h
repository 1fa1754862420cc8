#pragma once

#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>

namespace zelo::store {

// A money amount with exactly four decimals, held as ten-thousandths of the unit
// (12,50 € is 125000). This is also how amounts are stored in the database, so
// sums over any number of rows stay exact to the cent.
class Currency
{
public:
    constexpr Currency() = default;

    static constexpr Currency fromStored(qint64 tenThousandths) { return Currency(tenThousandths); }
    static constexpr Currency fromCents(qint64 cents) { return Currency(cents * 100); }
    // Rounds a floating value half away from zero to four decimals.
    static Currency fromDouble(double value);
    // Reads a stored column value; NULL and empty read as zero.
    static Currency fromVariant(const QVariant &value);
    // Parses a German amount text ("1.234,56", "-12,5", "12", "12,50 €");
    // ok is false for text that is no amount.
    static Currency fromText(const QString &text, bool *ok = nullptr);

    constexpr qint64 stored() const { return m_value; }
    QVariant toVariant() const { return QVariant::fromValue<qint64>(m_value); }
    double toDouble() const { return static_cast<double>(m_value) / 10000.0; }

    // The amount rounded half away from zero to whole cents.
    qint64 roundedCents() const;
    Currency roundedToCents() const { return fromCents(roundedCents()); }

    // German text with decimal comma and exactly two decimals ("1234,50");
    // with thousands separators when grouped is true ("1.234,50").
    QString toText(bool grouped = false) const;

    constexpr bool isZero() const { return m_value == 0; }
    constexpr bool isNegative() const { return m_value < 0; }
    constexpr Currency abs() const { return Currency(m_value < 0 ? -m_value : m_value); }

    constexpr Currency operator+(Currency o) const { return Currency(m_value + o.m_value); }
    constexpr Currency operator-(Currency o) const { return Currency(m_value - o.m_value); }
    constexpr Currency operator-() const { return Currency(-m_value); }
    Currency &operator+=(Currency o) { m_value += o.m_value; return *this; }
    Currency &operator-=(Currency o) { m_value -= o.m_value; return *this; }
    // Multiplication by a count is exact.
    constexpr Currency operator*(qint64 n) const { return Currency(m_value * n); }
    // Multiplication by a factor (a price per unit, a percentage) rounds half
    // away from zero to four decimals.
    Currency times(double factor) const;

    constexpr auto operator<=>(const Currency &) const = default;

private:
    constexpr explicit Currency(qint64 v) : m_value(v) {}
    qint64 m_value = 0;
};

} // namespace zelo::store

Q_DECLARE_METATYPE(zelo::store::Currency)
