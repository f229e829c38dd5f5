#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/security/Pbkdf2.h"
#include "tests/platform/security/SecurityTestHex.h"

namespace {

using platform::security::DigestAlgorithm;
using platform::security::pbkdf2Hmac;
using security_test::bytes;
using security_test::hex;

struct Pbkdf2Vector {
    std::string password;
    std::string salt;
    std::uint32_t iterations;
    std::size_t length;
    std::string expected;
};

// The PBKDF2-HMAC-SHA256 vectors published alongside RFC 6070's SHA-1 ones.
const Pbkdf2Vector kPbkdf2Vectors[] = {
    {"password", "salt", 1, 32, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
    {"password", "salt", 2, 32, "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
    {"password", "salt", 4096, 32, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
    {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
     "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
};

}  // namespace

TEST(Pbkdf2, MatchesPublishedSha256Vectors) {
    for (const auto& v : kPbkdf2Vectors) {
        EXPECT_EQ(hex(pbkdf2Hmac(DigestAlgorithm::SHA256, bytes(v.password), bytes(v.salt), v.iterations, v.length)),
                  v.expected)
            << v.password << " / " << v.iterations;
    }
}

TEST(Pbkdf2, EmptyPasswordAndSaltAreValidInputs) {
    EXPECT_EQ(pbkdf2Hmac(DigestAlgorithm::SHA256, {}, {}, 1, 16).size(), 16u);
}

TEST(Pbkdf2, RefusesZeroIterationsOrLength) {
    EXPECT_THROW(pbkdf2Hmac(DigestAlgorithm::SHA256, bytes("p"), bytes("s"), 0, 32), std::invalid_argument);
    EXPECT_THROW(pbkdf2Hmac(DigestAlgorithm::SHA256, bytes("p"), bytes("s"), 1, 0), std::invalid_argument);
}
