/*
 * Checks MD5, SHA-1, SHA-256 and the HMACs built on them against published answers. The same
 * digest table runs through the per-algorithm calls, the generic digest() and the incremental
 * Digest object, so a mismatch in only one of them points at that entry point and not at the
 * algorithm. A further test calls the one-shot form from several threads at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/security/Digest.h"
#include "tests/platform/security/SecurityTestHex.h"

namespace {

using platform::Data;
using platform::security::Digest;
using platform::security::DigestAlgorithm;
using security_test::bytes;
using security_test::hex;
using security_test::repeated;

// Must stay above kDigestVectors: objects at namespace scope in one file are initialised in order
// of definition, and the table copies this string. Its length is exactly 15625 blocks of 64 bytes,
// so the hash padding falls into a block of its own.
const std::string kMillionA(1'000'000, 'a');
// These are 56 bytes. With the 1 byte and the 8-byte length that the hashes append, that makes 65,
// one more than a block holds, so the padding spills into a second block.
const std::string k448Bits = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";

struct DigestVector {
    DigestAlgorithm algorithm;
    std::string message;
    std::string expected;
};

// RFC 1321 (MD5) and FIPS 180-2 appendix examples (SHA-1, SHA-256).
const DigestVector kDigestVectors[] = {
    {DigestAlgorithm::MD5, "", "d41d8cd98f00b204e9800998ecf8427e"},
    {DigestAlgorithm::MD5, "abc", "900150983cd24fb0d6963f7d28e17f72"},
    {DigestAlgorithm::MD5, "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {DigestAlgorithm::MD5, kMillionA, "7707d6ae4e027c70eea2a935c2296f21"},
    {DigestAlgorithm::SHA1, "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
    {DigestAlgorithm::SHA1, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
    {DigestAlgorithm::SHA1, k448Bits, "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
    {DigestAlgorithm::SHA1, kMillionA, "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    {DigestAlgorithm::SHA256, "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {DigestAlgorithm::SHA256, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {DigestAlgorithm::SHA256, k448Bits, "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {DigestAlgorithm::SHA256, kMillionA, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
};

// Maps a table row to the named call for its algorithm, so that one loop can test all three.
Data oneShot(DigestAlgorithm algorithm, std::string_view message) {
    switch (algorithm) {
        case DigestAlgorithm::MD5: return platform::security::md5(message);
        case DigestAlgorithm::SHA1: return platform::security::sha1(message);
        case DigestAlgorithm::SHA256: return platform::security::sha256(message);
    }
    // Reached only for a value outside the enumerators above. Its empty result prints as an empty
    // string, which equals no expected value in the table.
    return {};
}

TEST(Digest, OneShotMatchesKnownAnswers) {
    for (const auto& v : kDigestVectors) {
        // Cut to 20 characters, or the million-letter rows would flood a failure report.
        SCOPED_TRACE(v.message.substr(0, 20));
        EXPECT_EQ(hex(oneShot(v.algorithm, v.message)), v.expected);
        EXPECT_EQ(hex(platform::security::digest(v.algorithm, bytes(v.message))), v.expected);
    }
}

TEST(Digest, IncrementalInUnevenPiecesMatchesKnownAnswersAndRestartsAfterFinish) {
    for (const auto& v : kDigestVectors) {
        SCOPED_TRACE(v.message.substr(0, 20));
        Digest digest(v.algorithm);
        // Pieces of 1, 2, 3, ... bytes cross every block boundary in some way.
        std::size_t offset = 0;
        // An empty message skips this loop, so finish() without any update() must give the digest
        // of nothing. "abc" goes in as pieces of 1 and 2 bytes, and the million letters as 1414
        // pieces.
        for (std::size_t piece = 1; offset < v.message.size(); ++piece) {
            // Keeps the last piece within the message: after 1413 pieces 998,991 of the million
            // bytes are used, so the last piece is 1009 bytes and not 1414.
            const std::size_t n = std::min(piece, v.message.size() - offset);
            digest.update(std::string_view(v.message).substr(offset, n));
            offset += n;
        }
        const Data first = digest.finish();
        EXPECT_EQ(hex(first), v.expected);
        EXPECT_EQ(first.size(), Digest::size(v.algorithm));
        // The same object hashes the next message from scratch, also when it finishes into memory
        // of the caller's.
        digest.update(bytes(v.message));
        EXPECT_EQ(hex(digest.finish()), v.expected);
        digest.update(bytes(v.message));
        // finish() gets only a pointer here and cannot check the room, so the buffer must already
        // have the digest's full size.
        Data into(Digest::size(v.algorithm));
        digest.finish(into.data());
        EXPECT_EQ(hex(into), v.expected);
        // Finishing into the caller's memory must reset the object just as the returning form
        // does, hence one more round.
        digest.update(bytes(v.message));
        EXPECT_EQ(hex(digest.finish()), v.expected);
    }
}

TEST(Digest, OneShotIsIndependentPerThread) {
    // The one-shot calls share one context per thread: threads must not disturb each other.
    std::vector<std::thread> threads;
    // One counter for each thread, so no lock is needed: the vector is not resized, and it is read
    // only after all the joins.
    std::vector<int> mismatches(4, 0);
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop goes on changing it while the thread runs.
        threads.emplace_back([t, &mismatches] {
            for (int i = 0; i < 200; ++i) {
                if (hex(platform::security::sha1(std::string_view("abc"))) != "a9993e364706816aba3e25717850c26c9cd0d89d")
                    ++mismatches[t];
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

// Key and message are bytes and not text, because several of the published cases are runs of one
// byte value.
struct HmacVector {
    DigestAlgorithm algorithm;
    Data key;
    Data message;
    std::string expected;
};

// RFC 2202 (HMAC-MD5, HMAC-SHA1) and RFC 4231 (HMAC-SHA256), including keys longer than a block.
const std::string kLargeKeyText = "Test Using Larger Than Block-Size Key - Hash Key First";
// All three hashes work on 64-byte blocks, so the keys of 80 and 131 bytes take the HMAC path in
// which the key is hashed first. The shorter keys are filled up with zeros instead.
const HmacVector kHmacVectors[] = {
    {DigestAlgorithm::MD5, repeated(0x0b, 16), bytes("Hi There"), "9294727a3638bb1c13f48ef8158bfc9d"},
    {DigestAlgorithm::MD5, bytes("Jefe"), bytes("what do ya want for nothing?"), "750c783e6ab0b503eaa86e310a5db738"},
    {DigestAlgorithm::MD5, repeated(0xaa, 80), bytes(kLargeKeyText), "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd"},
    {DigestAlgorithm::SHA1, repeated(0x0b, 20), bytes("Hi There"), "b617318655057264e28bc0b6fb378c8ef146be00"},
    {DigestAlgorithm::SHA1, bytes("Jefe"), bytes("what do ya want for nothing?"),
     "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
    {DigestAlgorithm::SHA1, repeated(0xaa, 80), bytes(kLargeKeyText), "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
    {DigestAlgorithm::SHA256, repeated(0x0b, 20), bytes("Hi There"),
     "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
    {DigestAlgorithm::SHA256, bytes("Jefe"), bytes("what do ya want for nothing?"),
     "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
    {DigestAlgorithm::SHA256, repeated(0xaa, 20), repeated(0xdd, 50),
     "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
    {DigestAlgorithm::SHA256, repeated(0xaa, 131), bytes(kLargeKeyText),
     "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    // An empty key is legal.
    {DigestAlgorithm::SHA1, {}, {}, "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d"},
};

TEST(Digest, HmacMatchesKnownAnswers) {
    for (const auto& v : kHmacVectors) {
        // Traced by the expected value, because the same message occurs in several rows.
        SCOPED_TRACE(v.expected);
        EXPECT_EQ(hex(platform::security::hmac(v.algorithm, v.key, v.message)), v.expected);
    }
}

}  // namespace
