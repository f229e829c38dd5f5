#include "src/foundation/kxcpplib/DataSha1.h"

#include "platform/security/Digest.h"

namespace DataSha1 {

std::vector<std::uint8_t> sha1Hash(const std::uint8_t* bytes, std::size_t length) {
    return platform::security::sha1(platform::security::ByteView(bytes, length));
}

std::vector<std::uint8_t> sha1Hash(const std::vector<std::uint8_t>& bytes) {
    return platform::security::sha1(platform::security::ByteView(bytes));
}

}  // namespace DataSha1
