#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Value types of the crypt wrapper. Each is a type of its own over a string or bytes, so that an
// object identifier, a PEM text, a hex number and a file path cannot be passed for one another.
namespace KestrolanLP::security::cryptwrapper {

template <class Tag>
struct TaggedString {
    std::string value;
    TaggedString() = default;
    explicit TaggedString(std::string text) : value(std::move(text)) {}
    explicit TaggedString(const char* text) : value(text) {}
    bool operator==(const TaggedString&) const = default;
};

struct OIDTag;
struct PEMTag;
struct HexTag;
struct FilePathTag;

using OIDString = TaggedString<OIDTag>;             // dotted-decimal object identifier
using PEMFormattedString = TaggedString<PEMTag>;    // base64 between PEM marker lines
using HexEncodedString = TaggedString<HexTag>;      // non-negative big number, upper-case hex
using FilePathString = TaggedString<FilePathTag>;   // a path of the device's file system
using Plaintext = std::vector<std::uint8_t>;        // the content of a signed envelope

enum class HashAlgorithm : int { SHA1 = 0, SHA256 = 1 };

}  // namespace KestrolanLP::security::cryptwrapper
