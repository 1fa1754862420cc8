#include "frame/Zahlen.h"
#include "frame/ui/Formular.h"

#include <QLineEdit>
#include <QTest>
#include <QValidator>
#include <gtest/gtest.h>
#include <optional>

using namespace zelo::frame;
using zelo::store::Currency;
using zelo::store::Result;

namespace {

const QString KeinBetrag = QStringLiteral("'%1' ist kein Betrag");

// An input of each number format as the kit makes it for the screens.
struct Felder
{
    QLineEdit betrag, flaeche;
    Felder()
    {
        formatSetzen(&betrag, Format::Betrag);
        formatSetzen(&flaeche, Format::Preis4);
    }
};

QValidator::State pruefen(QLineEdit &feld, const char *text)
{
    QString t = QString::fromUtf8(text);
    int pos = int(t.size());
    return feld.validator()->validate(t, pos);
}

void tippen(QLineEdit &feld, const QString &text)
{
    feld.selectAll();
    QTest::keyClick(&feld, Qt::Key_Delete);
    QTest::keyClicks(&feld, text);
}

constexpr auto A = QValidator::Acceptable;
constexpr auto I = QValidator::Intermediate;
constexpr auto X = QValidator::Invalid;

} // namespace

// One rule for the reader and the fields' validator: "," is the decimal sign,
// "." only stands before groups of three digits. Whatever the validator lets
// through is either a number the reader reads or refused with a message;
// nothing is read as ten or a thousand times what was typed.
TEST(Zahlen, TypedTextsAreReadByTheGermanRuleInTheReaderAndTheFieldValidators)
{
    struct Fall
    {
        const char *text;
        QValidator::State betragsfeld, flaechenfeld;
        std::optional<qint64> gelesen; // ten-thousandths; nothing: refused
        const char *meldung;           // found in the refusal message
    };
    const char *const deutsch = "ist keine Zahl im deutschen Format";
    const Fall faelle[] = {
        {"5.230,00", A, A, 52300000, nullptr},
        {"1.234,50", A, A, 12345000, nullptr},
        {"1.234", A, A, 12340000, nullptr},
        {"12.345.678,9", A, X, 123456789000, nullptr},
        {"350,5", A, A, 3505000, nullptr},
        {"350", A, A, 3500000, nullptr},
        {"0,125", X, A, 1250, nullptr},
        {"-3", A, A, -30000, nullptr},
        {",5", A, A, 5000, nullptr},
        {"12,", A, A, 120000, nullptr},
        {"123456789012", X, X, 1234567890120000, nullptr},
        {"350.5", I, I, std::nullopt, deutsch},
        {"1.23", I, I, std::nullopt, deutsch},
        {"1.2345", I, I, std::nullopt, deutsch},
        {"0.125", I, I, std::nullopt, deutsch},
        {"01.234", I, I, std::nullopt, deutsch},
        {"1.2.3", I, I, std::nullopt, deutsch},
        {"1.234.5", I, I, std::nullopt, deutsch},
        {"1.", I, I, std::nullopt, deutsch},
        {"1,234.5", X, X, std::nullopt, deutsch},
        {"-", I, I, std::nullopt, "'-' ist kein Betrag"},
        {"1,2,3", X, X, std::nullopt, "'1,2,3' ist kein Betrag"},
        {"12x", X, X, std::nullopt, "'12x' ist kein Betrag"},
        {"12 000", X, X, std::nullopt, "'12 000' ist kein Betrag"},
        {"123456789012345", X, X, std::nullopt, "ist zu groß"},
    };
    Felder f;
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.text);
        const QString text = QString::fromUtf8(fall.text);
        EXPECT_EQ(pruefen(f.betrag, fall.text), fall.betragsfeld);
        EXPECT_EQ(pruefen(f.flaeche, fall.text), fall.flaechenfeld);

        std::optional<Currency> betrag;
        const Result r = Betrag_lesen(text, QStringLiteral("Betrag"), KeinBetrag, &betrag);
        std::optional<double> flaeche;
        const Result rf = Zahl_lesen(text, QStringLiteral("Flaeche"), KeinBetrag, &flaeche);
        EXPECT_EQ(rf.message, r.message);
        if (fall.gelesen) {
            ASSERT_TRUE(r.ok) << r.message.toStdString();
            ASSERT_TRUE(betrag && flaeche);
            EXPECT_EQ(betrag->stored(), *fall.gelesen);
            EXPECT_DOUBLE_EQ(*flaeche, double(*fall.gelesen) / 10000.0);
        } else {
            EXPECT_FALSE(r.ok);
            EXPECT_FALSE(betrag || flaeche);
            EXPECT_TRUE(r.message.contains(QString::fromUtf8(fall.meldung))) << r.message.toStdString();
            EXPECT_EQ(r.field, QStringLiteral("Betrag"));
            EXPECT_EQ(rf.field, QStringLiteral("Flaeche"));
        }
    }
}

TEST(Zahlen, ANumberInAnotherFormIsRefusedWithTheGermanExampleAndAnEmptyTextIsNoNumber)
{
    std::optional<double> wert = 1.0;
    const Result r = Zahl_lesen(QStringLiteral("350.5"), QStringLiteral("Flaeche"), KeinBetrag, &wert);
    EXPECT_EQ(r.message, QStringLiteral("\"350.5\" ist keine Zahl im deutschen Format.\n") + ZahlformatHinweis +
                             QStringLiteral(" (Komma vor den Nachkommastellen, Punkt nur vor Dreiergruppen)."));
    EXPECT_FALSE(wert);

    for (const char *leer : {"", "   "}) {
        wert = 1.0;
        EXPECT_TRUE(Zahl_lesen(QString::fromUtf8(leer), QStringLiteral("Flaeche"), KeinBetrag, &wert).ok) << leer;
        EXPECT_FALSE(wert) << leer;
    }
    // Blanks around the number are ignored; a message without "%1" stays as it is.
    EXPECT_TRUE(Zahl_lesen(QStringLiteral(" 1.234,5 "), {}, KeinBetrag, &wert).ok);
    EXPECT_DOUBLE_EQ(*wert, 1234.5);
    EXPECT_EQ(Zahl_lesen(QStringLiteral("abc"), {}, QStringLiteral("Bitte eine Zahl eingeben!"), &wert).message,
              QStringLiteral("Bitte eine Zahl eingeben!"));

    // A long paste is quoted by its beginning only, whatever the refusal.
    for (const QString &lang : {QString(300, QLatin1Char('7')) + QStringLiteral(",5"), QString(300, QLatin1Char('x')),
                                QStringLiteral("1.2") + QString(300, QLatin1Char('3'))}) {
        const Result lr = Zahl_lesen(lang, {}, QStringLiteral("'%1' ist kein gültiger Betrag!"), &wert);
        EXPECT_FALSE(lr.ok);
        EXPECT_LT(lr.message.size(), 200) << lr.message.toStdString();
        EXPECT_TRUE(lr.message.contains(QStringLiteral(" …"))) << lr.message.toStdString();
    }
}

// Typed key by key into the kit's fields, a number stays as the user typed it,
// and a shown grouped value can be edited.
TEST(Zahlen, FieldsTakeNumbersKeyByKeyAsTheScreensShowThem)
{
    struct Fall
    {
        bool betrag;
        const char *getippt;
        const char *angezeigt;
    };
    const Fall faelle[] = {
        {true, "5.230,00", "5.230,00"}, {true, "1.234,5", "1.234,5"},  {true, "350.5", "350.5"},
        {true, "12,505", "12,50"},      {true, "12a,5", "12,5"},       {false, "350.5", "350.5"},
        {false, "1.234,5", "1.234,5"},  {false, "0,123456", "0,1234"}, {false, "1.234.567", "1.234.56"},
    };
    Felder f;
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.getippt);
        QLineEdit &feld = fall.betrag ? f.betrag : f.flaeche;
        tippen(feld, QString::fromUtf8(fall.getippt));
        EXPECT_EQ(feld.text(), QString::fromUtf8(fall.angezeigt));
    }

    f.betrag.setText(QStringLiteral("1.234,50"));
    f.betrag.end(false);
    QTest::keyClick(&f.betrag, Qt::Key_Backspace);
    QTest::keyClicks(&f.betrag, QStringLiteral("7"));
    EXPECT_EQ(f.betrag.text(), QStringLiteral("1.234,57"));
    EXPECT_TRUE(f.betrag.hasAcceptableInput());
}
