/*
 * Writes a byte string after its length, and reads it back only if that many bytes are left.
 */
#include "src/datacore/TarvoQ/Index/Leb128.h"

namespace Tarvo::Q::Index {

void Leb128::putBytes(platform::Data& out, const std::string& bytes) {
    putNumber(out, bytes.size());
    out.insert(out.end(), bytes.begin(), bytes.end());
}

bool Leb128::getBytes(const platform::Data& in, std::size_t& at, std::string& bytes) {
    std::uint64_t size = 0;
    // getNumber leaves `at` no higher than the size, so the subtraction cannot wrap.
    if (!getNumber(in, at, size) || size > in.size() - at) return false;
    bytes.assign(reinterpret_cast<const char*>(in.data() + at), static_cast<std::size_t>(size));
    at += static_cast<std::size_t>(size);
    return true;
}

}  // namespace Tarvo::Q::Index
