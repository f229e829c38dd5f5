#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace platform::security {

// Read-only bytes handed to the cryptographic calls. `platform::Data` converts to it on its own;
// text goes through `bytesOf`.
using ByteView = std::span<const std::uint8_t>;

inline ByteView bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace platform::security
