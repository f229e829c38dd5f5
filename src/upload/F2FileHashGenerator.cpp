/*
 * Hashes a buffer with OpenSSL's one-shot digest call and spells the digest out as text, two
 * digits per byte.
 */
#include "src/upload/F2FileHashGenerator.h"

#include <openssl/evp.h>

F2FileHash F2FileHashGenerator::hashWithData(const std::uint8_t* bytes, std::size_t length) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    static const std::uint8_t empty = 0;
    EVP_Digest(bytes ? bytes : &empty, length, digest, &size, EVP_sha256(), nullptr);
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (unsigned i = 0; i < size; ++i) {
        // The high half comes first: the byte 0x3f gives '3', then 'f'.
        text.push_back(digits[digest[i] >> 4]);
        text.push_back(digits[digest[i] & 15]);
    }
    return F2FileHash(std::move(text), "sha256");
}
