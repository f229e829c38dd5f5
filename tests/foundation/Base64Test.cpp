#include <gtest/gtest.h>

#include "src/foundation/kxcpplib/Base64.h"
#include "src/foundation/kxlib/Base64Wrapper.h"
#include "src/foundation/kxlib/DataEncodings.h"

namespace {

std::vector<unsigned char> base64TestBytes(const std::string& text) { return {text.begin(), text.end()}; }
std::string base64TestText(const std::vector<unsigned char>& bytes) { return {bytes.begin(), bytes.end()}; }

}  // namespace

TEST(Base64, EncodesTheStandardVectors) {
    // RFC 4648, section 10.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"abc", "YWJj"},
        {"ab", "YWI="},   {"a", "YQ=="},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Kestrolan::Base64::encode(base64TestBytes(plain)), encoded) << plain;
        EXPECT_EQ(base64TestText(Kestrolan::Base64::decode(encoded)), plain) << encoded;
    }
    const std::vector<unsigned char> high{0xFB, 0xFF, 0xBF};
    EXPECT_EQ(Kestrolan::Base64::encode(high), "+/+/");
    EXPECT_EQ(Kestrolan::Base64::decode("+/+/"), high);
}

TEST(Base64, DecodingDropsForeignCharactersAndNeverFails) {
    EXPECT_EQ(base64TestText(Kestrolan::Base64::decode("YW Jj")), "abc");
    EXPECT_EQ(base64TestText(Kestrolan::Base64::decode("YW\r\nJj\n")), "abc");
    EXPECT_EQ(Kestrolan::Base64::decode("YQ==").size(), 1u);
    // Unpadded input is completed with "A": two characters give three bytes.
    EXPECT_EQ(Kestrolan::Base64::decode("YQ"), (std::vector<unsigned char>{'a', 0, 0}));
    EXPECT_TRUE(Kestrolan::Base64::decode("").empty());
    EXPECT_TRUE(Kestrolan::Base64::decode("\x80\xff!*").empty());
}

TEST(Base64, SingleCharacterTable) {
    EXPECT_EQ(Kestrolan::Base64::encode(0), 'A');
    EXPECT_EQ(Kestrolan::Base64::encode(26), 'a');
    EXPECT_EQ(Kestrolan::Base64::encode(52), '0');
    EXPECT_EQ(Kestrolan::Base64::encode(62), '+');
    EXPECT_EQ(Kestrolan::Base64::encode(63), '/');
    EXPECT_EQ(Kestrolan::Base64::decode('+'), 62);
    EXPECT_EQ(Kestrolan::Base64::decode('/'), 63);
    EXPECT_EQ(Kestrolan::Base64::decode('='), 63);
    EXPECT_EQ(Kestrolan::Base64::decode('z'), 51);
}

TEST(Base64, DataWrappers) {
    EXPECT_EQ(Base64Wrapper::stringByEncodingBytes("abc", 3), "YWJj");
    EXPECT_EQ(Base64Wrapper::stringByEncodingBytes(nullptr, 0), "");
    EXPECT_FALSE(DataEncodings::dataFromBase64String("").has_value());
    EXPECT_EQ(DataEncodings::dataFromBase64String("YWI="), (platform::Data{'a', 'b'}));
    EXPECT_EQ(DataEncodings::base64EncodedString(platform::Data{'a'}), "YQ==");
}

namespace {

// The former encoder, one character at a time: the fast one must give the same text.
std::string base64ReferenceEncode(const std::vector<unsigned char>& bytes) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const unsigned a = bytes[i];
        const bool hasB = i + 1 < bytes.size();
        const bool hasC = i + 2 < bytes.size();
        const unsigned b = hasB ? bytes[i + 1] : 0;
        const unsigned c = hasC ? bytes[i + 2] : 0;
        text.push_back(alphabet[a >> 2]);
        text.push_back(alphabet[((a << 4) & 0x30) | (b >> 4)]);
        text.push_back(hasB ? alphabet[((b << 2) & 0x3c) | (c >> 6)] : '=');
        text.push_back(hasC ? alphabet[c & 0x3f] : '=');
    }
    return text;
}

}  // namespace

TEST(Base64, FastEncoderMatchesTheReferenceOnEveryLengthAndByte) {
    std::vector<std::vector<unsigned char>> inputs = {
        {}, {0x00}, {0xff}, {0x00, 0x00}, {0xff, 0xfe}, {0x00, 0x00, 0x00}, {0xff, 0xff, 0xff}, {0x80, 0x7f, 0x01, 0xfe},
    };
    std::vector<unsigned char> all(256);
    for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
    // Every byte value in each position of a group, and every tail length of binary data.
    for (std::size_t length = 0; length <= 9; ++length)
        for (std::size_t start = 0; start + length <= all.size(); start += 37)
            inputs.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(start),
                                all.begin() + static_cast<std::ptrdiff_t>(start + length));
    for (std::size_t shift = 0; shift < 3; ++shift) inputs.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(shift), all.end());
    for (const auto& bytes : inputs) {
        const std::string expected = base64ReferenceEncode(bytes);
        EXPECT_EQ(Kestrolan::Base64::encode(bytes), expected) << bytes.size() << " bytes";
        EXPECT_EQ(Kestrolan::Base64::encodedLength(bytes.size()), expected.size());
        // Appending keeps what the string held and adds exactly the encoding.
        std::string framed = "{\"";
        Kestrolan::Base64::encodeAppend(bytes.data(), bytes.size(), framed);
        EXPECT_EQ(framed, "{\"" + expected);
        EXPECT_EQ(Kestrolan::Base64::decode(expected), bytes);
    }
}
