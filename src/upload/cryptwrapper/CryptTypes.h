#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Value types of the crypt wrapper. Each is a type of its own over a string or bytes, so that an
// object identifier, a PEM text, a hex number, a file path and an envelope's content cannot be
// passed for one another (nor any other string or byte vector for them).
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

// The content of a signed envelope.
struct Plaintext {
    std::vector<std::uint8_t> value;
    Plaintext() = default;
    explicit Plaintext(std::vector<std::uint8_t> bytes) : value(std::move(bytes)) {}
    bool operator==(const Plaintext&) const = default;
};

enum class HashAlgorithm : int { SHA1 = 0, SHA256 = 1 };

}  // namespace KestrolanLP::security::cryptwrapper
