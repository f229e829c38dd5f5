#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// SHA-1 of a byte buffer: frame signatures, login proofs and password hashes.
namespace DataSha1 {

// The 20-byte digest.
std::vector<std::uint8_t> sha1Hash(const std::uint8_t* bytes, std::size_t length);
std::vector<std::uint8_t> sha1Hash(const std::vector<std::uint8_t>& bytes);

}  // namespace DataSha1
