#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/foundation/Value.h"

namespace Tarvo::Q::Index {

// The numbers of the index blobs: unsigned LEB128 (seven bits a byte, low first, the high bit set
// on every byte but the last), and byte strings each after its length. The readers advance `at`
// and return false on a blob that ends early or holds a number over 64 bits; they never read past
// the end. Inline: every posting list is coded through them.
class Leb128 {
public:
    static void putNumber(platform::Data& out, std::uint64_t number) {
        while (number >= 0x80) {
            out.push_back(static_cast<std::uint8_t>(number | 0x80));
            number >>= 7;
        }
        out.push_back(static_cast<std::uint8_t>(number));
    }

    static bool getNumber(const platform::Data& in, std::size_t& at, std::uint64_t& number) {
        number = 0;
        for (unsigned shift = 0; at < in.size() && shift < 64; shift += 7) {
            const std::uint8_t byte = in[at++];
            number |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) return true;
        }
        return false;
    }

    static void putBytes(platform::Data& out, const std::string& bytes);
    static bool getBytes(const platform::Data& in, std::size_t& at, std::string& bytes);
};

}  // namespace Tarvo::Q::Index
