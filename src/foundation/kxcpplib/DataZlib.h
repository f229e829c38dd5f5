#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Expansion of zlib streams (header and checksum), as the gateway sends compressed payloads.
// The output is capped: a stream that would expand beyond the cap fails instead of exhausting
// memory. Failures throw KXException: "Unable to initialize inflate stream", "Inflate returned
// error" (corrupt or cut-short stream), or the cap's own message.
class DataZlib {
public:
    static constexpr std::size_t kDefaultMaxInflatedBytes = 64u * 1024u * 1024u;

    // The cap of every `inflate` without an explicit one; process-wide, default 64 MiB.
    static std::size_t maxInflatedBytes();
    static void setMaxInflatedBytes(std::size_t bytes);

    static std::vector<std::uint8_t> inflate(const std::uint8_t* bytes, std::size_t length);
    static std::vector<std::uint8_t> inflate(const std::vector<std::uint8_t>& bytes);
    static std::vector<std::uint8_t> inflate(const std::uint8_t* bytes, std::size_t length, std::size_t maxBytes);
};
