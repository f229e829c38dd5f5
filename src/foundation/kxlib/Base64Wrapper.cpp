#include "src/foundation/kxlib/Base64Wrapper.h"

#include "src/foundation/kxcpplib/Base64.h"

std::string Base64Wrapper::stringByEncodingBytes(const void* bytes, std::size_t length) {
    if (length == 0) return {};
    return Kestrolan::Base64::encode(static_cast<const unsigned char*>(bytes), length);
}
