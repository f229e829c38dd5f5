#include <gtest/gtest.h>

#include "src/foundation/kxcpplib/DataSha1.h"
#include "src/foundation/kxcpplib/HexConvert.h"

TEST(DataSha1, StandardVectors) {
    // FIPS 180 examples.
    const std::pair<std::string, const char*> vectors[] = {
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const auto& [text, hex] : vectors) {
        const std::vector<std::uint8_t> bytes(text.begin(), text.end());
        const auto digest = DataSha1::sha1Hash(bytes);
        ASSERT_EQ(digest.size(), 20u);
        EXPECT_EQ(Kestrolan::HexConvert::hexString(digest.data(), digest.size(), false), hex) << text.size();
        EXPECT_EQ(DataSha1::sha1Hash(bytes.data(), bytes.size()), digest);
    }
}
