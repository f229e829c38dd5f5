#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/security/ByteView.h"

namespace platform::security {

enum class DigestAlgorithm { MD5, SHA1, SHA256 };

// An incremental message digest. `finish` returns the digest and readies the object for a new
// message, so one object (and its OpenSSL context) serves a stream of messages. Move-only.
class Digest {
public:
    using Algorithm = DigestAlgorithm;

    explicit Digest(Algorithm algorithm);
    ~Digest();
    Digest(Digest&&) noexcept;
    Digest& operator=(Digest&&) noexcept;

    Digest& update(ByteView bytes);
    Digest& update(std::string_view text) { return update(bytesOf(text)); }
    Data finish();
    // The same into `out`, which holds at least size(algorithm()) bytes: nothing is allocated.
    void finish(std::uint8_t* out);

    Algorithm algorithm() const { return algorithm_; }
    // The digest's length in bytes: 16, 20 or 32.
    static std::size_t size(Algorithm algorithm);

private:
    struct Context;
    Algorithm algorithm_;
    std::unique_ptr<Context> context_;
};

// One-shot digests. They reuse one OpenSSL context per thread, so hashing many small messages
// (frame signatures) allocates only the result.
Data md5(ByteView bytes);
Data md5(std::string_view text);
Data sha1(ByteView bytes);
Data sha1(std::string_view text);
Data sha256(ByteView bytes);
Data sha256(std::string_view text);
Data digest(DigestAlgorithm algorithm, ByteView bytes);

// HMAC (RFC 2104) of `bytes` under `key` with the given digest.
Data hmac(DigestAlgorithm algorithm, ByteView key, ByteView bytes);

}  // namespace platform::security
