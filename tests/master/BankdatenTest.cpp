/*
 * Tests the bank-data checks: IBAN_pruefen, IBAN_anzeigen, IBAN_aus_Kontodaten, the format checks
 * for bank code, account, BIC and mandate reference, and Bank_nachschlagen. Each check returns a
 * Result whose ok, message and field are read here. Where an output pointer is passed, the
 * normalized value is written to it.
 */
#include "master/Bankdaten.h"

#include <gtest/gtest.h>

using namespace zelo::master;

TEST(IbanTest, CheckDigitsOfIbansFromSeveralCountries)
{
    struct Case
    {
        QString iban;
        bool gueltig;
    };
    // Valid IBANs of several countries, with and without blanks and in lower case. Each invalid
    // one differs from a valid one by one changed or swapped digit, so its form is right and only
    // the check digits can refuse it.
    const Case cases[] = {
        {"DE89 3704 0044 0532 0130 00", true},
        {"de89370400440532013000", true},
        {"GB29 NWBK 6016 1331 9268 19", true},
        {"FR14 2004 1010 0505 0001 3M02 606", true},
        {"AT61 1904 3002 3457 3201", true},
        {"CH93 0076 2011 6238 5295 7", true},
        {"NL91 ABNA 0417 1643 00", true},
        {"BE68 5390 0754 7034", true},
        {"IT60 X054 2811 1010 0000 0123 456", true},
        {"ES91 2100 0418 4502 0005 1332", true},
        {"NO93 8601 1117 947", true},
        {"MT84 MALT 0110 0001 2345 MTLC AST0 01S", true},
        {"DE89 3704 0044 0532 0130 01", false}, // last digit changed
        {"DE98 3704 0044 0532 0130 00", false}, // check digits swapped
        {"DE89 3704 0044 0523 0130 00", false}, // two digits swapped
        {"GB29 NWBK 6016 1331 9268 18", false},
        {"FR14 2004 1010 0505 0001 3M02 607", false},
        {"AT61 1904 3002 3457 3202", false},
    };
    for (const Case &c : cases) {
        const Result r = IBAN_pruefen(c.iban);
        EXPECT_EQ(r.ok, c.gueltig) << c.iban.toStdString();
        // Only the check-digit refusal has a fixed text to compare. The field is IBAN in every
        // case.
        if (!c.gueltig) {
            EXPECT_EQ(r.message, QStringLiteral("Die IBAN ist ungültig (Prüfziffer).")) << c.iban.toStdString();
            EXPECT_EQ(r.field, QStringLiteral("IBAN"));
        }
    }
}

TEST(IbanTest, WrongLengthOrCharactersAreRefusedBeforeTheCheckDigits)
{
    // The cases are one character too short, one too long, a digit in the country part, hyphens as
    // separators, only the country and check digits, and a non-ASCII letter. Only ok and the field
    // are compared.
    for (const QString iban :
         {QStringLiteral("DE89 3704 0044 0532 0130 0"), QStringLiteral("DE89 3704 0044 0532 0130 000"),
          QStringLiteral("D989 3704 0044 0532 0130 00"), QStringLiteral("DE89-3704-0044-0532-0130-00"),
          QStringLiteral("DE89"), QStringLiteral("DE89 3704 0044 0532 0130 0Ä")}) {
        const Result r = IBAN_pruefen(iban);
        EXPECT_FALSE(r.ok) << iban.toStdString();
        EXPECT_EQ(r.field, QStringLiteral("IBAN"));
    }
    // An empty IBAN counts as valid, since no entry is not an error.
    EXPECT_TRUE(IBAN_pruefen(QString()).ok);
}

TEST(IbanTest, StoredWithoutBlanksAndShownInGroupsOfFour)
{
    QString iban;
    // Blanks at both ends and lower case are accepted. The normalized form has no blanks and only
    // capitals.
    ASSERT_TRUE(IBAN_pruefen(QStringLiteral(" de89 3704 0044 0532 0130 00 "), &iban).ok);
    EXPECT_EQ(iban, QStringLiteral("DE89370400440532013000"));
    EXPECT_EQ(IBAN_anzeigen(iban), QStringLiteral("DE89 3704 0044 0532 0130 00"));
    // Groups of four are counted from the left, and the last group may be shorter: 15 characters
    // give 4+4+4+3.
    EXPECT_EQ(IBAN_anzeigen(QStringLiteral("NO9386011117947")), QStringLiteral("NO93 8601 1117 947"));
}

TEST(IbanTest, GermanIbanFromBankCodeAndAccount)
{
    // The account is padded with zeros to ten digits on the left, so 532013000 and 0532013000 give
    // the same IBAN.
    EXPECT_EQ(IBAN_aus_Kontodaten("37040044", "532013000"), QStringLiteral("DE89370400440532013000"));
    EXPECT_EQ(IBAN_aus_Kontodaten("37040044", "0532013000"), QStringLiteral("DE89370400440532013000"));
    // Even a one-digit account gives an IBAN whose check digits pass.
    EXPECT_TRUE(IBAN_pruefen(IBAN_aus_Kontodaten("10020030", "1")).ok);
    // A seven-digit bank code, an empty account or an eleven-digit account gives an empty string.
    EXPECT_TRUE(IBAN_aus_Kontodaten("3704004", "532013000").isEmpty());
    EXPECT_TRUE(IBAN_aus_Kontodaten("37040044", "").isEmpty());
    EXPECT_TRUE(IBAN_aus_Kontodaten("37040044", "12345678901").isEmpty());
}

TEST(BankdatenTest, DigitFormatsOfBankCodeAccountBicAndMandate)
{
    // Empty input passes each of these checks, and only a filled field is judged.
    EXPECT_TRUE(BLZ_pruefen("").ok);
    EXPECT_TRUE(BLZ_pruefen("37040044").ok);
    EXPECT_FALSE(BLZ_pruefen("3704004").ok);
    EXPECT_EQ(BLZ_pruefen("3704004a").field, QStringLiteral("BLZ"));
    EXPECT_TRUE(Kontonr_pruefen("").ok);
    EXPECT_TRUE(Kontonr_pruefen("0532013000").ok);
    EXPECT_FALSE(Kontonr_pruefen("12345678901").ok);
    EXPECT_EQ(Kontonr_pruefen("12 34").field, QStringLiteral("Kontonr"));

    QString bic;
    // The BIC is accepted in lower case, and its upper-case form is written to the pointer.
    EXPECT_TRUE(BIC_pruefen("cobadeffxxx", &bic).ok);
    EXPECT_EQ(bic, QStringLiteral("COBADEFFXXX"));
    EXPECT_TRUE(BIC_pruefen("COBADEFF").ok);
    // Lengths 8 and 11 pass, 7 and 10 are refused, and a digit in the bank part fails.
    EXPECT_FALSE(BIC_pruefen("COBADEF").ok);
    EXPECT_FALSE(BIC_pruefen("C0BADEFF").ok);
    EXPECT_EQ(BIC_pruefen("COBADEFFXX").field, QStringLiteral("BIC"));

    // Country part an ISO country, location not "0"/"1" first nor "O" second;
    // blanks go before the length is judged.
    const std::pair<const char *, const char *> bics[] = {
        {"COBADEFF", "COBADEFF"},   {"COBA DE FF XXX", "COBADEFFXXX"}, {"BKAUATWW", "BKAUATWW"},
        {"UBSWCHZH80A", "UBSWCHZH80A"}, {"DEUTDE2H", "DEUTDE2H"},       {"COBAXXFF", nullptr},
        {"COBAQQFF", nullptr},      {"COBADE1F", nullptr},              {"COBADE0F", nullptr},
        {"COBADEFO", nullptr},      {"COBA DE FF XXX X", nullptr},
    };
    // nullptr marks a refused input. Otherwise gelesen must equal the upper-case form without
    // blanks.
    for (const auto &[eingabe, erwartet] : bics) {
        QString gelesen;
        const bool ok = BIC_pruefen(QString::fromLatin1(eingabe), &gelesen).ok;
        EXPECT_EQ(ok, erwartet != nullptr) << eingabe;
        if (erwartet)
            EXPECT_EQ(gelesen, QString::fromLatin1(erwartet)) << eingabe;
    }

    EXPECT_TRUE(Mandatsreferenz_pruefen("M-2014/0042").ok);
    EXPECT_FALSE(Mandatsreferenz_pruefen("M 42").ok);
    // 36 characters are refused, and so are a blank and an umlaut.
    EXPECT_FALSE(Mandatsreferenz_pruefen(QString(36, QLatin1Char('A'))).ok);
    EXPECT_EQ(Mandatsreferenz_pruefen("Müller").field, QStringLiteral("Mandatsreferenz"));
}

TEST(BankdatenTest, BankDirectoryNamesTheBankAndWarnsOnlyAboutWhatItKnows)
{
    const Bankauskunft bekannt = Bank_nachschlagen("37040044", "532013000");
    // The bank directory is optional. Without it the test is skipped, not failed.
    if (!bekannt.verzeichnisVorhanden)
        GTEST_SKIP() << "kein Bankverzeichnis installiert";
    EXPECT_TRUE(bekannt.bankBekannt);
    EXPECT_TRUE(bekannt.bankname.contains(QStringLiteral("Commerzbank"))) << bekannt.bankname.toStdString();
    EXPECT_TRUE(bekannt.warnung.isEmpty());

    // A bank code the directory does not know gives bankBekannt false and a warning that says so.
    const Bankauskunft unbekannt = Bank_nachschlagen("99999999");
    EXPECT_FALSE(unbekannt.bankBekannt);
    EXPECT_TRUE(unbekannt.warnung.contains(QStringLiteral("nicht bekannt")));
}
