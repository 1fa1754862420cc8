/*
 * Tests the fixed-point Currency type, whose stored value counts ten-thousandths: 125000 is 12,50.
 * It checks exact sums, German text with optional thousands grouping and rounding to cents, and
 * parsing of German and point-decimal input.
 */
#include "store/Currency.h"

#include <gtest/gtest.h>

using zelo::store::Currency;

TEST(Currency, SumsStayExactWhereDoublesDrift)
{
    Currency sum;
    double dsum = 0;
    for (int i = 0; i < 30000; ++i) {
        sum += Currency::fromDouble(0.1);
        dsum += 0.1;
    }
    // 30000 times 0,1 is exactly 3000,00, that is 300000 cents, while the double sum drifts away
    // from 3000.
    EXPECT_EQ(sum, Currency::fromCents(300000));
    EXPECT_NE(dsum, 3000.0);
}

TEST(Currency, TextAndRounding)
{
    struct Case
    {
        qint64 stored;
        const char *text;
        const char *grouped;
    };
    // Text rounds to cents half away from zero: 50 stored is 0,005 and gives 0,01, while 49 gives
    // 0,00.
    const Case cases[] = {
        {0, "0,00", "0,00"},
        {125000, "12,50", "12,50"},
        {12345678900, "1234567,89", "1.234.567,89"},
        {-125000, "-12,50", "-12,50"},
        {50, "0,01", "0,01"},    // 0,005 rounds away from zero
        {-50, "-0,01", "-0,01"},
        {49, "0,00", "0,00"},
    };
    for (const Case &c : cases) {
        const Currency v = Currency::fromStored(c.stored);
        EXPECT_EQ(v.toText(), QString::fromUtf8(c.text)) << c.stored;
        EXPECT_EQ(v.toText(true), QString::fromUtf8(c.grouped)) << c.stored;
    }
}

TEST(Currency, ParsesGermanAmounts)
{
    struct Case
    {
        const char *text;
        bool ok;
        qint64 stored;
    };
    // "0,00005" is half a stored unit and rounds to 1; a single point is taken as a decimal point
    // in "12.5" but as grouping in "1.000", giving 1000.
    const Case cases[] = {
        {"12,50", true, 125000},   {"1.234,56", true, 12345600}, {"-3", true, -30000},
        {"12,5 €", true, 125000},  {"0,00005", true, 1},         {"12.5", true, 125000},
        {"1.000", true, 10000000}, {"abc", false, 0},            {"", false, 0},
        {"1,2,3", false, 0},
    };
    for (const Case &c : cases) {
        bool ok = false;
        const Currency v = Currency::fromText(QString::fromUtf8(c.text), &ok);
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_EQ(v.stored(), c.stored) << c.text;
    }
}
