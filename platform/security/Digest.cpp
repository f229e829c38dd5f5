/*
 * Computes MD5, SHA-1 and SHA-256 digests and HMACs through OpenSSL. There are two ways to hash: a
 * Digest object takes a message in pieces and is ready for another after finish, while the free
 * functions hash a complete message on a context reused within the thread. Both go through the
 * same init, update and final helpers, and the algorithms come from a table fetched once. OpenSSL
 * failures are thrown as CryptoError.
 */
#include "platform/security/Digest.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include "platform/security/CryptoError.h"
#include "platform/security/DigestAlgorithms.h"
#include "platform/security/OpenSslPtr.h"

namespace platform::security {

namespace detail {

const char* digestName(DigestAlgorithm algorithm) {
    switch (algorithm) {
        case DigestAlgorithm::MD5: return "MD5";
        case DigestAlgorithm::SHA1: return "SHA1";
        case DigestAlgorithm::SHA256: return "SHA256";
    }
    // Reached only by a value outside the enumerators; the switch covers each of them.
    throw CryptoError("unknown digest algorithm");
}

const EVP_MD* fetchedDigest(DigestAlgorithm algorithm) {
    // Fetched once per process: an implicit fetch on every call costs a provider lookup.
    // They live as long as the process, as OpenSSL's own tables do.
    auto fetch = [](const char* name) {
        // A throw here leaves the caller's static uninitialised, so the next request for that
        // digest fetches again.
        EVP_MD* md = EVP_MD_fetch(nullptr, name, nullptr);
        if (!md) throw CryptoError::fromOpenSsl(std::string("fetching digest ") + name);
        return md;
    };
    switch (algorithm) {
        case DigestAlgorithm::MD5: {
            static const EVP_MD* const md = fetch("MD5");
            return md;
        }
        case DigestAlgorithm::SHA1: {
            static const EVP_MD* const md = fetch("SHA1");
            return md;
        }
        case DigestAlgorithm::SHA256: {
            static const EVP_MD* const md = fetch("SHA256");
            return md;
        }
    }
    throw CryptoError("unknown digest algorithm");
}

}  // namespace detail

namespace {

detail::MdCtxPtr digestNewContext() {
    detail::MdCtxPtr ctx(EVP_MD_CTX_new());
    if (!ctx) throw CryptoError::fromOpenSsl("digest context");
    return ctx;
}

// Also restarts a context that was used before, dropping its old state; Digest::finish and
// digest() both rely on this.
void digestInit(EVP_MD_CTX* ctx, DigestAlgorithm algorithm) {
    if (EVP_DigestInit_ex2(ctx, detail::fetchedDigest(algorithm), nullptr) != 1)
        throw CryptoError::fromOpenSsl("digest init");
}

void digestUpdate(EVP_MD_CTX* ctx, ByteView bytes) {
    if (EVP_DigestUpdate(ctx, bytes.data(), bytes.size()) != 1) throw CryptoError::fromOpenSsl("digest update");
}

// Leaves the context finished: it needs digestInit before it can take more bytes.
Data digestFinal(EVP_MD_CTX* ctx, DigestAlgorithm algorithm) {
    Data out(Digest::size(algorithm));
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx, out.data(), &length) != 1) throw CryptoError::fromOpenSsl("digest final");
    out.resize(length);
    return out;
}

}  // namespace

struct Digest::Context {
    detail::MdCtxPtr ctx = digestNewContext();
};

Digest::Digest(Algorithm algorithm) : algorithm_(algorithm), context_(std::make_unique<Context>()) {
    digestInit(context_->ctx.get(), algorithm_);
}

Digest::~Digest() = default;
// A moved-from Digest has no context left, so it may only be destroyed or assigned to.
Digest::Digest(Digest&&) noexcept = default;
Digest& Digest::operator=(Digest&&) noexcept = default;

// How the input is split does not matter: updating with "ab" and then "c" gives the digest of
// "abc". Returning the object lets calls be chained.
Digest& Digest::update(ByteView bytes) {
    digestUpdate(context_->ctx.get(), bytes);
    return *this;
}

Data Digest::finish() {
    Data out = digestFinal(context_->ctx.get(), algorithm_);
    // Makes the object ready for the next message; without it a following update would hit a
    // finished context.
    digestInit(context_->ctx.get(), algorithm_);
    return out;
}

// Does the same as the other finish without allocating a result. The caller's buffer must hold
// size(algorithm) bytes, for example 32 for SHA-256.
void Digest::finish(std::uint8_t* out) {
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context_->ctx.get(), out, &length) != 1) throw CryptoError::fromOpenSsl("digest final");
    digestInit(context_->ctx.get(), algorithm_);
}

std::size_t Digest::size(Algorithm algorithm) {
    switch (algorithm) {
        case Algorithm::MD5: return 16;
        case Algorithm::SHA1: return 20;
        case Algorithm::SHA256: return 32;
    }
    // Only for a value outside the enumerators.
    return 0;
}

Data digest(DigestAlgorithm algorithm, ByteView bytes) {
    // One context per thread, initialised afresh for each message.
    thread_local detail::MdCtxPtr ctx = digestNewContext();
    // Starting afresh also discards what an earlier call on this thread left behind if it threw
    // midway.
    digestInit(ctx.get(), algorithm);
    digestUpdate(ctx.get(), bytes);
    return digestFinal(ctx.get(), algorithm);
}

Data md5(ByteView bytes) { return digest(DigestAlgorithm::MD5, bytes); }
// The text overloads hash the characters alone, without a terminator: "abc" is three bytes.
Data md5(std::string_view text) { return digest(DigestAlgorithm::MD5, bytesOf(text)); }
Data sha1(ByteView bytes) { return digest(DigestAlgorithm::SHA1, bytes); }
Data sha1(std::string_view text) { return digest(DigestAlgorithm::SHA1, bytesOf(text)); }
Data sha256(ByteView bytes) { return digest(DigestAlgorithm::SHA256, bytes); }
Data sha256(std::string_view text) { return digest(DigestAlgorithm::SHA256, bytesOf(text)); }

// Computes the HMAC in one call with a new context each time; only the fetched algorithm is shared
// between calls. The result is as long as the digest, 20 bytes for SHA-1.
Data hmac(DigestAlgorithm algorithm, ByteView key, ByteView bytes) {
    static EVP_MAC* const mac = [] {
        EVP_MAC* fetched = EVP_MAC_fetch(nullptr, OSSL_MAC_NAME_HMAC, nullptr);
        if (!fetched) throw CryptoError::fromOpenSsl("fetching HMAC");
        return fetched;
    }();
    detail::MacCtxPtr ctx(EVP_MAC_CTX_new(mac));
    if (!ctx) throw CryptoError::fromOpenSsl("HMAC context");
    // The digest is chosen by name through a parameter list that must finish with the end marker.
    // A length of 0 makes OpenSSL measure the string itself.
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, const_cast<char*>(detail::digestName(algorithm)), 0),
        OSSL_PARAM_construct_end(),
    };
    // A zero-length key is legal HMAC; OpenSSL wants a non-null pointer for it.
    static const unsigned char emptyKey = 0;
    const unsigned char* keyBytes = key.empty() ? &emptyKey : key.data();
    if (EVP_MAC_init(ctx.get(), keyBytes, key.size(), params) != 1) throw CryptoError::fromOpenSsl("HMAC init");
    if (EVP_MAC_update(ctx.get(), bytes.data(), bytes.size()) != 1) throw CryptoError::fromOpenSsl("HMAC update");
    Data out(Digest::size(algorithm));
    std::size_t length = 0;
    if (EVP_MAC_final(ctx.get(), out.data(), &length, out.size()) != 1) throw CryptoError::fromOpenSsl("HMAC final");
    out.resize(length);
    return out;
}

}  // namespace platform::security
