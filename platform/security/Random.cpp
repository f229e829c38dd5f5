/*
 * Fills buffers from RAND_bytes in chunks that fit its int count; both public functions go through
 * the same loop.
 */
#include "platform/security/Random.h"

#include <climits>
#include <cstring>

#include <openssl/rand.h>

#include "platform/security/CryptoError.h"

namespace platform::security {

namespace {

// For n = INT_MAX + 5 the loop asks for INT_MAX bytes and then 5. For n = 0 it does nothing, so
// randomBytes(0) is an empty result and not an error.
void randomFill(std::uint8_t* out, std::size_t n) {
    while (n > 0) {
        // RAND_bytes takes an int count.
        const std::size_t chunk = n < static_cast<std::size_t>(INT_MAX) ? n : static_cast<std::size_t>(INT_MAX);
        if (RAND_bytes(out, static_cast<int>(chunk)) != 1) throw CryptoError::fromOpenSsl("random bytes");
        out += chunk;
        n -= chunk;
    }
}

}  // namespace

Data randomBytes(std::size_t n) {
    Data bytes(n);
    randomFill(bytes.data(), n);
    return bytes;
}

std::uint32_t randomUInt32() {
    std::uint8_t bytes[sizeof(std::uint32_t)];
    randomFill(bytes, sizeof bytes);
    std::uint32_t value;
    // memcpy avoids alignment and aliasing trouble, and byte order does not matter for random
    // bits.
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

}  // namespace platform::security
