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
