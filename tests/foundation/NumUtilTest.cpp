/*
 * Checks conversion between numbers and text: strict reading of 32-bit integers, and writing of
 * numbers, characters and strings.
 */
#include <gtest/gtest.h>

#include "src/foundation/kxcpplib/NumUtil.h"

TEST(NumUtil, IsIntegerFollowsStrtolAndThe32BitRange) {
    struct Case {
        const char* text;
        bool integer;
        int value;
    };
    // Leading white space and a plus sign are accepted, but nothing may follow the digits. Failure
    // reads as 0, so only isInteger tells it apart from a real zero.
    const Case cases[] = {
        {"12", true, 12},
        {"-7", true, -7},
        {"+5", true, 5},
        {"  12", true, 12},
        {"\t\n12", true, 12},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"", false, 0},
        {"-", false, 0},
        {"12 ", false, 0},
        {"1.5", false, 0},
        {"0x10", false, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999999", false, 0},
        {"1 2", false, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumUtil::isInteger(c.text), c.integer) << '"' << c.text << '"';
        EXPECT_EQ(NumUtil::textToInteger(c.text), c.value) << '"' << c.text << '"';
    }
    // The explicit length keeps the zero byte inside the string. A check that stopped there would
    // see a complete 12.
    EXPECT_FALSE(NumUtil::isInteger(std::string("12\0" "3", 4)));
}

TEST(NumUtil, ToTextWritesPlainDecimalAndCharsAsThemselves) {
    EXPECT_EQ(NumUtil::toText(-42), "-42");
    EXPECT_EQ(NumUtil::toText('A'), "A");
    EXPECT_EQ(NumUtil::toText(9876543210123LL), "9876543210123");
    EXPECT_EQ(NumUtil::toText(-9223372036854775807LL - 1), "-9223372036854775808");
    EXPECT_EQ(NumUtil::toText(1234567L), "1234567");  // no grouping
    EXPECT_EQ(NumUtil::toText(2.5), "2.5");
    EXPECT_EQ(NumUtil::toText(std::string("text")), "text");
}
