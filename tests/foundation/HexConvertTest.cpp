/*
 * Fixes the text forms of bytes: hex with or without the x'..' blob wrapping, the reading of both,
 * a hex dump and an MD5 digest. The two readers differ on an odd count of characters: HexConvert
 * throws, while DataEncodings drops the last one. Both read a non-digit as 0.
 */
#include <gtest/gtest.h>

#include "src/foundation/kxcpplib/HexConvert.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/kxlib/DataEncodings.h"
#include "src/foundation/kxlib/F2Utils.h"

using Kestrolan::HexConvert::fromHexString;
using Kestrolan::HexConvert::hexString;

TEST(HexConvert, WritesLowerCaseAndBlobLiterals) {
    // The length is given because the first byte is zero, which would otherwise end the literal.
    const std::string bytes("\x00\xAB", 2);
    EXPECT_EQ(hexString(bytes, true), "x'00ab'");
    EXPECT_EQ(hexString(bytes, false), "00ab");
    EXPECT_EQ(hexString(std::string(), true), "x''");
    const unsigned char all[] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    EXPECT_EQ(hexString(all, sizeof all, false), "0123456789abcdef");
    EXPECT_EQ(F2Utils::hexString(all, sizeof all, true), "x'0123456789abcdef'");
}

TEST(HexConvert, ReadsPlainAndBlobTextBack) {
    const std::string bytes("\x00\xAB", 2);
    EXPECT_EQ(fromHexString("x'00ab'"), bytes);
    EXPECT_EQ(fromHexString("00AB"), bytes);
    EXPECT_EQ(fromHexString(""), "");
    EXPECT_EQ(fromHexString("zz"), std::string(1, '\0'));  // non-digits count as 0
    // The pairs are x' and ab, which give 0x00 and 0xab.
    EXPECT_EQ(fromHexString("x'ab"), std::string("\x00\xab", 2));  // no closing quote: raw characters
}

TEST(HexConvert, OddDigitCountThrows) {
    // X'00' fails because a capital X does not open a blob, which leaves five raw characters.
    for (const char* text : {"abc", "x'abc'", "x''", "a", "X'00'"}) {
        try {
            fromHexString(text);
            ADD_FAILURE() << text << ": no exception";
        } catch (const KXException& e) {
            const std::string reason = e.reason();
            // The reason holds the source file and line; checking its two ends leaves the line
            // number free to change.
            EXPECT_EQ(reason.rfind("/HexConvert.cpp:", 0), 0u) << reason;
            EXPECT_TRUE(reason.ends_with(":Bad hex string size failed to decode")) << reason;
        }
    }
}

TEST(HexConvert, DataHexStringIgnoresAnOddLastCharacter) {
    EXPECT_EQ(DataEncodings::dataWithHexString("abc"), (platform::Data{0xab}));
    EXPECT_EQ(DataEncodings::dataWithHexString("00FfzZ"), (platform::Data{0x00, 0xff, 0x00}));
    EXPECT_EQ(DataEncodings::hexString(platform::Data{0x0f, 0xf0}), "0ff0");
    EXPECT_EQ(DataEncodings::dataWithHexString(""), platform::Data{});
}

TEST(HexConvert, HexDumpPadsTheLastLine) {
    platform::Data data;
    for (int i = 0; i < 20; ++i) data.push_back(static_cast<std::uint8_t>(i == 17 ? 0x07 : 0x30 + i));
    const std::string dump = DataEncodings::hexDumpWithWidth(data, 16);
    const std::string first = "00000000    30313233 34353637 38393a3b 3c3d3e3f     0123456789:;<=>?\n";
    // Four bytes fill one group. The three missing groups take 9 columns each, 27 in all, and the
    // 12 missing characters are blanks too, so the columns line up. Byte 17 is 0x07, unprintable,
    // and shows as a dot.
    const std::string second = "00000010    40074243 " + std::string(27, ' ') + "    @.BC" + std::string(12, ' ') + "\n";
    EXPECT_EQ(dump, first + second);
    EXPECT_EQ(DataEncodings::hexDumpWithWidth({}, 16), "");
    EXPECT_EQ(DataEncodings::hexDumpWithWidth({0x41, 0x00}, 1), "00000000    41    A\n00000001    00    .\n");
    EXPECT_EQ(DataEncodings::hexDumpWithWidth({0x41}, 0), DataEncodings::hexDumpWithWidth({0x41}, 1));
}

TEST(HexConvert, Md5AsLowerCaseHex) {
    EXPECT_EQ(F2Utils::md5HashOfString(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(F2Utils::md5HashOfString("abc"), "900150983cd24fb0d6963f7d28e17f72");
}
