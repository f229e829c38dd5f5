#include <gtest/gtest.h>

#include <climits>

#include "src/foundation/kxcpplib/ByteArrayTokenizer.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"

namespace {

std::string byteBufferTestBytes(std::initializer_list<unsigned char> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

TEST(ByteBuffer, PutsTextNumbersAndBinaryValues) {
    struct Case {
        const char* what;
        std::function<void(ByteBuffer&)> put;
        std::string expected;
    };
    const Case cases[] = {
        {"int -42", [](ByteBuffer& b) { b.put(-42); }, "-42"},
        {"long", [](ByteBuffer& b) { b.put(123456789L); }, "123456789"},
        {"long long", [](ByteBuffer& b) { b.put(LLONG_MIN); }, "-9223372036854775808"},
        {"char", [](ByteBuffer& b) { b.put('|'); }, "|"},
        {"text", [](ByteBuffer& b) { b.put(std::string("a\0b", 3)); }, std::string("a\0b", 3)},
        {"bin int -2", [](ByteBuffer& b) { b.putBin(-2); }, byteBufferTestBytes({0xFF, 0xFF, 0xFF, 0xFE})},
        {"bin short 258", [](ByteBuffer& b) { b.putBin(static_cast<short>(258)); }, byteBufferTestBytes({0x01, 0x02})},
        {"bin long long", [](ByteBuffer& b) { b.putBin(0x0102030405060708LL); },
         byteBufferTestBytes({1, 2, 3, 4, 5, 6, 7, 8})},
        {"bin bool", [](ByteBuffer& b) { b.putBinBool(true).putBinBool(false); }, byteBufferTestBytes({1, 0})},
        {"bytes", [](ByteBuffer& b) { b.putBytes("xyz", 2); }, "xy"},
        {"counted", [](ByteBuffer& b) { b.putLengthPrepended("a|b", "|"); }, "3|a|b"},
        {"counted empty", [](ByteBuffer& b) { b.putBytesLengthPrepended("", "|"); }, "0|"},
        // Two characters, four bytes: lengths count bytes.
        {"counted utf-8", [](ByteBuffer& b) { b.putLengthPrepended("\xc3\xa9\xc3\xa8", "|"); }, "4|\xc3\xa9\xc3\xa8"},
    };
    for (const auto& c : cases) {
        ByteBuffer buffer(16);
        c.put(buffer);
        EXPECT_EQ(buffer.toString(), c.expected) << c.what;
        EXPECT_EQ(buffer.numBytes(), static_cast<int>(c.expected.size())) << c.what;
    }
}

TEST(ByteBuffer, AppendsAfterInitialTextAndChains) {
    ByteBuffer buffer(std::string("0|"));
    buffer.put(7).put('|').putLengthPrepended("x", "|").put('|');
    EXPECT_EQ(buffer.toString(), "0|7|1|x|");
    EXPECT_EQ(std::string(buffer.storedData().begin(), buffer.storedData().end()), "0|7|1|x|");
}

TEST(ByteBuffer, WhatTheWriterBuildsTheReaderReadsBack) {
    const std::string awkward = "pipe|inside\xc3\xa9";
    ByteBuffer body(0);
    body.put(-5).put('|').putLengthPrepended(awkward, "|").put('|').put(std::string("tail"));
    const std::string bytes = body.toString();
    ByteArrayTokenizer reader(bytes.data(), static_cast<int>(bytes.size()));
    EXPECT_EQ(reader.nextInt(), -5);
    EXPECT_EQ(*reader.nextStringWithLength(), awkward);
    EXPECT_EQ(*reader.nextString(), "tail");
    EXPECT_FALSE(reader.hasMoreTokens());
}
