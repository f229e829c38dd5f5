#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/foundation/Value.h"
#include "platform/security/ByteView.h"
#include "platform/security/Digest.h"

namespace platform::security {

// PBKDF2 (RFC 8018) with HMAC over `algorithm`: `length` bytes derived from `password` and
// `salt` in `iterations` rounds. Throws std::invalid_argument when `iterations` or `length` is 0
// or beyond what OpenSSL takes (INT_MAX), CryptoError when OpenSSL fails.
Data pbkdf2Hmac(DigestAlgorithm algorithm, ByteView password, ByteView salt, std::uint32_t iterations,
                std::size_t length);

}  // namespace platform::security
