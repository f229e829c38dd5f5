/*
 * Checks AES in CBC and GCM mode, the random source and the reusable CBC encryptor through their
 * public calls. Published vectors pin the CBC output in both directions, and round trips then
 * cover lengths that the vectors lack. Bad input is expected to end in a thrown CryptoError. The
 * reusable encryptor is compared with the one-shot CBC call under random keys, so it is the
 * vectors that tie both to the standard.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/security/Cipher.h"
#include "platform/security/CryptoError.h"
#include "platform/security/Random.h"
#include "tests/platform/security/SecurityTestHex.h"

namespace {

using platform::Data;
using platform::security::CipherPadding;
using platform::security::CryptoError;
using platform::security::aesCbcDecrypt;
using platform::security::aesCbcEncrypt;
using platform::security::aesGcmOpen;
using platform::security::aesGcmSeal;
using security_test::bytes;
using security_test::hex;
using security_test::unhex;

// NIST SP 800-38A, F.2.1 (CBC-AES128) and F.2.5 (CBC-AES256); the padded rows add the one
// block of PKCS#7 padding a whole-block message gets.
const std::string kNistIv = "000102030405060708090a0b0c0d0e0f";
// Holds 128 hex digits, which is 64 bytes or four whole blocks, so it is legal input with and
// without padding.
const std::string kNistPlain =
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";

// IV and plaintext are shared by all rows, so a row holds only what differs. The cipher text has
// to be written exactly as hex() prints it, because the test compares strings.
struct CbcVector {
    std::string key;
    CipherPadding padding;
    std::string cipher;
};

const CbcVector kCbcVectors[] = {
    {"2b7e151628aed2a6abf7158809cf4f3c", CipherPadding::None,
     "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
     "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
    {"2b7e151628aed2a6abf7158809cf4f3c", CipherPadding::PKCS7,
     "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
     "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"
     "8cb82807230e1321d3fae00d18cc2012"},
    {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4", CipherPadding::None,
     "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
     "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
    {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4", CipherPadding::PKCS7,
     "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
     "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"
     "3f461796d6b0d6b2e0c2a72b4d80e644"},
};

TEST(AesCbc, MatchesKnownAnswersBothWays) {
    for (const auto& v : kCbcVectors) {
        // Names the row by its first 8 cipher bytes. Both rows of one key share them, so the trace
        // tells the key but not the padding.
        SCOPED_TRACE(v.cipher.substr(0, 16));
        const Data key = unhex(v.key), iv = unhex(kNistIv), plain = unhex(kNistPlain);
        EXPECT_EQ(hex(aesCbcEncrypt(key, iv, plain, v.padding)), v.cipher);
        EXPECT_EQ(hex(aesCbcDecrypt(key, iv, unhex(v.cipher), v.padding)), kNistPlain);
    }
}

TEST(AesCbc, RoundTripsEveryLengthAroundABlock) {
    const Data key = platform::security::randomBytes(32), iv = platform::security::randomBytes(16);
    // Lengths 0 to 33 take in the empty message and both sides of one and two full blocks.
    for (std::size_t n = 0; n <= 33; ++n) {
        const Data plain(n, static_cast<std::uint8_t>(n));
        const Data cipher = aesCbcEncrypt(key, iv, plain);
        // PKCS#7 adds 1 to 16 bytes, so a full block gains another one: n = 15 gives 16, n = 16
        // gives 32 and n = 33 gives 48.
        EXPECT_EQ(cipher.size(), (n / 16 + 1) * 16) << n;
        EXPECT_EQ(aesCbcDecrypt(key, iv, cipher), plain) << n;
    }
}

TEST(AesCbc, RejectsBadPaddingKeysAndShapes) {
    const Data key = unhex("2b7e151628aed2a6abf7158809cf4f3c"), iv = unhex(kNistIv);
    // The message has 14 bytes, so the cipher is a single block whose last two bytes are padding.
    const Data cipher = aesCbcEncrypt(key, iv, bytes("attack at dawn"));
    // The unpadded NIST blocks end in no valid padding.
    EXPECT_THROW(aesCbcDecrypt(key, iv, unhex(kCbcVectors[0].cipher)), CryptoError);
    // Wrong key: PKCS#7 catches it nearly always; this key and message are checked to fail.
    EXPECT_THROW(aesCbcDecrypt(unhex("000102030405060708090a0b0c0d0e0f"), iv, cipher), CryptoError);
    // 15 bytes are not a whole number of blocks.
    EXPECT_THROW(aesCbcDecrypt(key, iv, Data(cipher.begin(), cipher.end() - 1)), CryptoError);
    // Even an empty message encrypts to one full block of padding, so zero bytes can never be a
    // padded cipher.
    EXPECT_THROW(aesCbcDecrypt(key, iv, Data{}), CryptoError);
    // AES takes keys of 16, 24 or 32 bytes.
    EXPECT_THROW(aesCbcEncrypt(Data(15, 1), iv, cipher), CryptoError);
    // A CBC IV is as long as a block, 16 bytes, whatever the key size.
    EXPECT_THROW(aesCbcEncrypt(key, Data(8, 1), cipher), CryptoError);
    // Without padding the caller must bring whole blocks, and 17 bytes are one too many.
    EXPECT_THROW(aesCbcEncrypt(key, iv, Data(17, 1), CipherPadding::None), CryptoError);
}

TEST(AesGcm, SealsFreshlyAndOpens) {
    const Data key = platform::security::randomBytes(32);
    const Data plain = bytes("the session secret");
    const Data aad = bytes("header");
    const Data sealed = aesGcmSeal(key, plain, aad);
    // GCM does not pad: the ciphertext is as long as the plaintext, and only the nonce and tag are
    // added.
    EXPECT_EQ(sealed.size(), platform::security::kAesGcmNonceSize + plain.size() + platform::security::kAesGcmTagSize);
    EXPECT_NE(aesGcmSeal(key, plain, aad), sealed) << "each seal takes a fresh nonce";
    EXPECT_EQ(aesGcmOpen(key, sealed, aad), plain);
    // An empty message is legal and opens to an empty result instead of throwing. Leaving out the
    // additional data when sealing equals passing empty data when opening.
    EXPECT_TRUE(aesGcmOpen(key, aesGcmSeal(key, Data{}), Data{}).empty());
}

TEST(AesGcm, DetectsEveryTamper) {
    const Data key = platform::security::randomBytes(32);
    const Data aad = bytes("header");
    const Data sealed = aesGcmSeal(key, bytes("the session secret"), aad);
    // A flipped bit anywhere: nonce, ciphertext or tag.
    for (std::size_t i = 0; i < sealed.size(); ++i) {
        // A new copy each round keeps the damage to exactly one bit.
        Data tampered = sealed;
        tampered[i] ^= 0x01;
        EXPECT_THROW(aesGcmOpen(key, tampered, aad), CryptoError) << "byte " << i;
    }
    // The additional data is not part of the sealed bytes, but the tag covers it, so the opener
    // must supply the very same bytes. One changed letter, or none supplied at all, has to fail.
    EXPECT_THROW(aesGcmOpen(key, sealed, bytes("Header")), CryptoError);
    EXPECT_THROW(aesGcmOpen(key, sealed, Data{}), CryptoError);
    EXPECT_THROW(aesGcmOpen(platform::security::randomBytes(32), sealed, aad), CryptoError);
    EXPECT_THROW(aesGcmOpen(key, Data(sealed.begin(), sealed.end() - 1), aad), CryptoError);
    EXPECT_THROW(aesGcmOpen(key, Data(27, 0), aad), CryptoError);
}

TEST(Random, GivesTheAskedLengthAndDiffers) {
    EXPECT_TRUE(platform::security::randomBytes(0).empty());
    const Data a = platform::security::randomBytes(32), b = platform::security::randomBytes(32);
    EXPECT_EQ(a.size(), 32u);
    // Two independent 32-byte draws are equal with a chance of 1 in 2^256, so a failure here means
    // a broken source.
    EXPECT_NE(a, b);
    // Two 32-bit draws may well be equal by chance, so the test only asks that not all eight are.
    std::set<std::uint32_t> draws;
    for (int i = 0; i < 8; ++i) draws.insert(platform::security::randomUInt32());
    EXPECT_GT(draws.size(), 1u);
}

}  // namespace

// The using-declarations of the unnamed namespace above stay visible here, so the short names
// still work.
TEST(AesCbcEncryptor, EachMessageEqualsTheOneShotCipherUnderItsOwnIv) {
    const Data key = platform::security::randomBytes(16);
    platform::security::AesCbcEncryptor encryptor(key);
    // Four bytes long, so with the trailer the lengths 11 and 12 become 15 and 16, just below and
    // exactly at a full block.
    const Data trailer = bytes("KXLM");
    // Lengths around the block size, with and without a trailer: each message must start afresh
    // from its IV, not continue the chain of the one before.
    for (std::size_t length : {0, 1, 11, 12, 15, 16, 17, 31, 32, 200}) {
        for (bool withTrailer : {false, true}) {
            const Data iv = platform::security::randomBytes(16);
            const Data plain = platform::security::randomBytes(length);
            // The expected message is plain and trailer in one buffer, while the encryptor
            // receives them as two separate pieces.
            Data joined = plain;
            if (withTrailer) joined.insert(joined.end(), trailer.begin(), trailer.end());
            const platform::security::ByteView tail =
                withTrailer ? platform::security::ByteView(trailer) : platform::security::ByteView{};
            // The encryptor writes through a bare pointer, so the buffer must be sized beforehand,
            // and from the joined length: 12 bytes plus the trailer make 16, which need 32.
            Data out(platform::security::AesCbcEncryptor::encryptedSize(joined.size()));
            EXPECT_EQ(encryptor.encrypt(iv, plain, out.data(), tail), out.size());
            EXPECT_EQ(out, aesCbcEncrypt(key, iv, joined)) << length << " " << withTrailer;
            EXPECT_EQ(aesCbcDecrypt(key, iv, out), joined);
        }
    }
    Data out(16);
    EXPECT_THROW(encryptor.encrypt(Data(15), Data{}, out.data()), CryptoError);
    // The key length is checked on construction, before there is any message.
    EXPECT_THROW(platform::security::AesCbcEncryptor{Data(17)}, CryptoError);
}
