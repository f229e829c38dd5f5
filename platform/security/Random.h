#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/foundation/Value.h"

namespace platform::security {

// Bytes from OpenSSL's cryptographically secure generator; throws CryptoError if it cannot
// deliver (never returns weaker bytes).
Data randomBytes(std::size_t n);
std::uint32_t randomUInt32();

}  // namespace platform::security
