/*
 * Tests the shared helpers of frame/Allgemein: date checking and date parts, rounding of doubles
 * and Currency amounts, amount texts, fixed-width padding, bank-file texts and cents, time stamps
 * and the long-operation confirmation. ScriptedDialogs replaces the user's dialogs. It is told in
 * advance which messages and confirmations to expect, answers in that order and records the texts,
 * so the tests can compare exact wording. Most tests are tables of cases that are checked one by
 * one.
 */
#include "frame/Allgemein.h"
#include "frame/AppContext.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace zelo::frame;
using zelo::store::Currency;
using zelo::test::ScriptedDialogs;

namespace {

// Parses text with a decimal comma, such as "12,345", into a Currency.
Currency amount(const char *text)
{
    return Currency::fromText(QString::fromUtf8(text));
}

} // namespace

TEST(Datum_pruefen, NormalisesChecksAndCorrectsTypedDates)
{
    struct Case
    {
        const char *typed;
        int currentYear;
        bool valid;
        const char *after;
    };
    // Six or eight digits without dots are read as TTMMJJ or TTMMJJJJ, e.g. "010108" becomes
    // "01.01.2008". Empty text is valid and stays empty. In 2060 the two-digit window runs from
    // 2010 to 2109, so "09" becomes 2109.
    const Case cases[] = {
        {"", 2008, true, ""},
        {"010108", 2008, true, "01.01.2008"},
        {"31122007", 2008, true, "31.12.2007"},
        {"1.2.08", 2008, true, "01.02.2008"},
        {" 1. 2.2008 ", 2008, true, "01.02.2008"},
        {"29.02.2000", 2008, true, "29.02.2000"},
        // The window of two-digit years: in 2008 from 1958 to 2057.
        {"01.01.08", 2008, true, "01.01.2008"},
        {"01.01.57", 2008, true, "01.01.2057"},
        {"01.01.58", 2008, true, "01.01.1958"},
        {"01.01.90", 2008, true, "01.01.1990"},
        {"01.01.9", 2008, true, "01.01.2009"},
        {"01.01.09", 2060, true, "01.01.2109"},
        {"01.01.10", 2060, true, "01.01.2010"},
        // Invalid dates; a "TT.MM.JJ" text gets its four-digit year.
        {"31.02.2008", 2008, false, "31.02.2008"},
        {"31.02.08", 2008, false, "31.02.2008"},
        {"310290", 2008, false, "31.02.1990"},
        {"29.02.1900", 2008, false, "29.02.1900"},
        {"00.01.2008", 2008, false, "00.01.2008"},
        {"01.13.2008", 2008, false, "01.13.2008"},
        {"01.01.0000", 2008, false, "01.01.0000"},
        {"01.01.20081", 2008, false, "01.01.20081"},
        {"ab.cd.ef", 2008, false, "ab.cd.ef"},
        {"heute", 2008, false, "heute"},
        {"12345678901234567890", 2008, false, "12345678901234567890"},
    };
    for (const Case &c : cases) {
        ScriptedDialogs dialogs;
        QString text = QString::fromUtf8(c.typed);
        // The error message shows the typed digits with dots inserted but the year not yet
        // widened. For example, "310290" is shown as "31.02.90", while the text itself ends as
        // "31.02.1990".
        const QString shown = text.size() >= 6 && text.size() <= 8 && !text.contains(QLatin1Char('.'))
                                  ? text.left(2) + QLatin1Char('.') + text.mid(2, 2) + QLatin1Char('.') + text.mid(4)
                                  : text;
        // The expected error must be registered before the call that raises it.
        if (!c.valid)
            dialogs.expectError(QStringLiteral("'") + shown + QStringLiteral("'  ist kein gültiges Datum!"));
        // Datum_pruefen rewrites the text in place, so the text is compared after the call as well
        // as the result.
        EXPECT_EQ(Datum_pruefen(text, dialogs, c.currentYear), c.valid) << c.typed;
        EXPECT_EQ(text, QString::fromUtf8(c.after)) << c.typed;
        if (!c.valid) {
            // An invalid date raises exactly one message.
            ASSERT_EQ(dialogs.texts().size(), 1) << c.typed;
            EXPECT_EQ(dialogs.texts().first(),
                      QStringLiteral("'") + shown + QStringLiteral("'  ist kein gültiges Datum!"));
        }
    }
}

TEST(Datum_pruefen, ContextUsesTheYearOfItsClock)
{
    ScriptedDialogs dialogs;
    zelo::frame::NullProgress progress;
    zelo::store::Database db;
    AppContext ctx(db, dialogs, progress);
    // The context overload takes the current year from ctx.clock. Fixing the clock at 2060 makes
    // "09" resolve to 2109, matching the table case.
    ctx.clock = [] { return QDateTime(QDate(2060, 6, 1), QTime(8, 0)); };
    QString text = QStringLiteral("01.01.09");
    EXPECT_TRUE(Datum_pruefen(ctx, text));
    EXPECT_EQ(text, QStringLiteral("01.01.2109"));
}

TEST(Datum, PartsOfDateTexts)
{
    EXPECT_EQ(Datum_Tag(QStringLiteral("24.12.2008")), 24);
    EXPECT_EQ(Datum_Monat(QStringLiteral("24.12.2008")), 12);
    EXPECT_EQ(Datum_Jahr(QStringLiteral("24.12.2008")), 2008);
    // Empty, too short or non-numeric texts give 0 for each part.
    for (const QString &none : {QString(), QStringLiteral("7"), QStringLiteral("ab.cd.efgh")}) {
        EXPECT_EQ(Datum_Tag(none), 0) << none.toStdString();
        EXPECT_EQ(Datum_Monat(none), 0) << none.toStdString();
        EXPECT_EQ(Datum_Jahr(none), 0) << none.toStdString();
    }
    // The reverse of the six-digit input form: TTMMJJ with a two-digit year; empty stays empty.
    EXPECT_EQ(Datum_sechsstellig(QStringLiteral("01.01.2008")), QStringLiteral("010108"));
    EXPECT_EQ(Datum_sechsstellig(QStringLiteral("31.12.1999")), QStringLiteral("311299"));
    EXPECT_EQ(Datum_sechsstellig(QString()), QString());
}

TEST(Runden, RoundsTheStoredValueHalfAwayFromZero)
{
    struct Case
    {
        double x;
        int n;
        double expected;
    };
    // The double overload rounds the value as it is stored in binary, so 1.005, stored just below
    // the tie, gives 1.0.
    const Case cases[] = {
        {0.125, 2, 0.13},
        {-0.125, 2, -0.13},
        {2.5, 0, 3.0},
        {-2.5, 0, -3.0},
        {0.5, 0, 1.0},
        {1.25, 1, 1.3},
        {9.96, 1, 10.0},
        {1234.5678, 2, 1234.57},
        // Stored just below the tie, so they round down.
        {1.005, 2, 1.0},
        {2.675, 2, 2.67},
        {0.285, 2, 0.28},
        {-1.005, 2, -1.0},
        // Stored just above the tie.
        {0.05, 1, 0.1},
        {0.0049, 2, 0.0},
        {1e-20, 2, 0.0},
        {0.0, 2, 0.0},
        // At most 15 significant digits are kept.
        {123456789012345.67, 2, 123456789012346.0},
        {12.5 * 19 / 119, 2, 2.0},
    };
    // Exact double comparison: the result must be the same double as the literal.
    for (const Case &c : cases)
        EXPECT_EQ(Runden(c.x, c.n), c.expected) << c.x << " auf " << c.n;
}

TEST(Runden, AmountsRoundExactly)
{
    struct Case
    {
        const char *amount;
        int n;
        const char *expected;
    };
    // The Currency overload rounds the exact decimal, so "1,005" gives "1,01" where the double
    // 1.005 gives 1.0.
    const Case cases[] = {
        {"12,345", 2, "12,35"}, {"-12,345", 2, "-12,35"}, {"1,005", 2, "1,01"},     {"12,3449", 2, "12,34"},
        {"2,5", 0, "3"},        {"-2,5", 0, "-3"},        {"0,12345", 4, "0,1235"}, {"12,3456", 6, "12,3456"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Runden(amount(c.amount), c.n), amount(c.expected)) << c.amount << " auf " << c.n;
}

TEST(Betragstext, TwoDecimalsAndTheUnit)
{
    struct Case
    {
        const char *unit;
        const char *amount;
        const char *text;
    };
    // Pads to at least two decimals and appends the unit after one space.
    const Case cases[] = {
        {"€", "0", "0,00 €"},
        {"EUR", "1234,5", "1234,50 EUR"},
        {"€", "12", "12,00 €"},
        {"DM", "-3,1", "-3,10 DM"},
        {"€", "1234567,89", "1234567,89 €"},
        // An unrounded amount is shown as it is, not rounded away.
        {"€", "0,1234", "0,1234 €"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Betragstext(QString::fromUtf8(c.unit), amount(c.amount)), QString::fromUtf8(c.text)) << c.amount;
}

TEST(Texte, NachkommastellenErgaenzen)
{
    // Pads in place to two decimals; more decimals are kept, e.g. "12,345".
    const std::pair<const char *, const char *> cases[] = {
        {"12", "12,00"}, {"12,5", "12,50"}, {"12,50", "12,50"}, {"12,345", "12,345"}, {"-3,1", "-3,10"}};
    for (const auto &[in, out] : cases) {
        QString text = QString::fromUtf8(in);
        Nachkommastellen_ergaenzen(text);
        EXPECT_EQ(text, QString::fromUtf8(out)) << in;
    }
}

TEST(Texte, FixedWidthColumns)
{
    const QString sixty = QStringLiteral("0123456789").repeated(6);
    QString text = sixty;
    // Auffuellen_rechts cuts a longer text to the width and pads a shorter one with spaces on the
    // right.
    Auffuellen_rechts(text, 50);
    EXPECT_EQ(text, sixty.left(50));

    text = QStringLiteral("abcdefghij");
    Auffuellen_rechts(text, 70);
    EXPECT_EQ(text, QStringLiteral("abcdefghij") + QString(60, QLatin1Char(' ')));

    text = QStringLiteral("12");
    Auffuellen_links(text, 5);
    EXPECT_EQ(text, QStringLiteral("   12"));
    text = sixty;
    // Auffuellen_links never cuts: the sixty characters stay whole at width 50.
    Auffuellen_links(text, 50);
    EXPECT_EQ(text, sixty);

    text = QStringLiteral("abc");
    // A negative width gives empty text.
    Auffuellen_rechts(text, -1);
    EXPECT_EQ(text, QString());

    EXPECT_EQ(Nullen_auffuellen(QStringLiteral("123"), 6), QStringLiteral("000123"));
    // A wider number is not shortened.
    EXPECT_EQ(Nullen_auffuellen(QStringLiteral("1234567"), 3), QStringLiteral("1234567"));

    // Text of only spaces becomes empty; other text keeps its spaces.
    EXPECT_EQ(Leertext_bereinigen(QStringLiteral("    ")), QString());
    EXPECT_EQ(Leertext_bereinigen(QString()), QString());
    EXPECT_EQ(Leertext_bereinigen(QStringLiteral(" a ")), QStringLiteral(" a "));
}

TEST(Bankdatei, TextsAndCents)
{
    // Umlauts and ß are spelled out and the text is upper-cased, then padded with '~' to the
    // width: 29 letters plus one '~' at width 30. The spelled-out letters are not cut, so the
    // 13-character input gives 16 characters at width 13.
    EXPECT_EQ(Bankdatei_Text(QStringLiteral("Müller-Lüdenscheidt Straße"), 30),
              QStringLiteral("MUELLER-LUEDENSCHEIDT STRASSE~"));
    EXPECT_EQ(Bankdatei_Text(QStringLiteral("Ärger Öl Übel"), 13), QStringLiteral("AERGER OEL UEBEL"));
    EXPECT_EQ(Bankdatei_Text(QString(), 4), QStringLiteral("~~~~"));

    struct Case
    {
        const char *amount;
        int width;
        const char *cents;
    };
    // The amount in cents is zero-padded to the width, with the minus sign taking one place
    // ("-12,5" at width 6 gives "-01250"). Fractions of a cent round ("0,005" gives 1 cent), and a
    // value wider than the width is not cut.
    const Case cases[] = {
        {"12,50", 11, "00000001250"}, {"0", 3, "000"},        {"0,005", 4, "0001"}, {"12,3449", 6, "001234"},
        {"123456,78", 4, "12345678"}, {"-12,5", 6, "-01250"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Betrag_in_Cent(amount(c.amount), c.width), QString::fromUtf8(c.cents)) << c.amount;
}

TEST(Zeit, StampsForProtocolLines)
{
    const QDateTime when(QDate(2008, 3, 7), QTime(9, 5, 3));
    // Both stamps start with a space.
    EXPECT_EQ(Zeitstempel(when), QStringLiteral(" 07.03.2008 09:05:03"));
    EXPECT_EQ(Uhrzeit(when), QStringLiteral(" 09:05:03"));
}

TEST(Dauer_bestaetigen, AsksWithOkAndCancel)
{
    const QString text =
        QStringLiteral("Diese Operation kann einige Minuten dauern.\n\rWollen Sie trotzdem fortfahren?");
    ScriptedDialogs dialogs;
    // The answers are used in order, Ok then Cancel, and Dauer_bestaetigen returns true only for
    // Ok. The question text contains "\n\r" in that order.
    dialogs.expectConfirmation(text, Dialogs::Answer::Ok).expectConfirmation(text, Dialogs::Answer::Cancel);
    EXPECT_TRUE(Dauer_bestaetigen(dialogs));
    EXPECT_FALSE(Dauer_bestaetigen(dialogs));
    EXPECT_EQ(dialogs.texts(), QStringList({text, text}));
}
