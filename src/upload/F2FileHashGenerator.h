#pragma once

#include <cstddef>
#include <cstdint>

#include "src/upload/F2FileHash.h"

// SHA-256 over the whole buffer in one pass: 64 lower-case hexadecimal digits, "sha256".
class F2FileHashGenerator {
public:
    static F2FileHash hashWithData(const std::uint8_t* bytes, std::size_t length);
};
