/*
 * Checks that GNr_normieren turns typed garden numbers into display names and fixed-width keys,
 * for both the member and the garden variant, and that the keys sort gardens by number. A key
 * holds the number zero-padded on the left to nine places, followed by at most one suffix letter.
 * Only the garden variant takes an upper-case suffix.
 */
#include "master/Gartennummer.h"

#include <gtest/gtest.h>

using namespace zelo::master;

TEST(GNrNormierenTest, TypedNumbersGiveTheirKeysInBothVariants)
{
    struct Case
    {
        QString eingabe;
        GNrVariante variante;
        QString gnr;
        QString gbez;
    };
    const Case cases[] = {
        {"12", GNrVariante::Mitglied, "000000012", "12"},
        {"12a", GNrVariante::Mitglied, "000000012a", "12a"},
        {"12a ", GNrVariante::Mitglied, "000000012a", "12a"},
        {"12ab", GNrVariante::Mitglied, "000000012a", "12a"},
        {"12abc", GNrVariante::Mitglied, "000000012a", "12a"},
        // The member screen takes no capital suffix: "B" is kept as a
        // character of the number, so it finds no garden.
        {"12B", GNrVariante::Mitglied, "00000012B", "12B"},
        {"12B", GNrVariante::Garten, "000000012B", "12B"},
        {"12Bc", GNrVariante::Garten, "000000012B", "12B"},
        {"12b", GNrVariante::Garten, "000000012b", "12b"},
        {"123456789", GNrVariante::Garten, "123456789", "123456789"},
        {"123456789a", GNrVariante::Garten, "123456789a", "123456789a"},
        {"7", GNrVariante::Mitglied, "000000007", "7"},
        {"  12", GNrVariante::Mitglied, "000000012", "12"},
        {"A-3", GNrVariante::Garten, "000000A-3", "A-3"},
        {"", GNrVariante::Mitglied, "", ""},
        {" ", GNrVariante::Mitglied, "", ""},
        {"     ", GNrVariante::Garten, "", ""},
    };
    for (const Case &c : cases) {
        const Gartenschluessel s = GNr_normieren(c.eingabe, c.variante);
        EXPECT_EQ(s.gnr, c.gnr) << c.eingabe.toStdString();
        EXPECT_EQ(s.gbez, c.gbez) << c.eingabe.toStdString();
    }
}

TEST(GNrNormierenTest, KeysOrderGardensByNumber)
{
    // Keys are built with the garden variant and compared as plain strings.
    const auto key = [](const char *t) { return GNr_normieren(QString::fromLatin1(t), GNrVariante::Garten).gnr; };
    EXPECT_LT(key("9"), key("12"));
    EXPECT_LT(key("12"), key("12a"));
    EXPECT_LT(key("12a"), key("12b"));
    EXPECT_LT(key("12b"), key("13"));
    // Thanks to the padding, "99" sorts before "100", which an unpadded string comparison would
    // not do.
    EXPECT_LT(key("99"), key("100"));
}
