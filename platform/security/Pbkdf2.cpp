/*
 * Checks the arguments of a key derivation against the int parameters of OpenSSL, then lets
 * PKCS5_PBKDF2_HMAC fill a buffer of the requested length.
 */
#include "platform/security/Pbkdf2.h"

#include <climits>
#include <stdexcept>

#include <openssl/evp.h>

#include "platform/security/CryptoError.h"
#include "platform/security/DigestAlgorithms.h"

namespace platform::security {

Data pbkdf2Hmac(DigestAlgorithm algorithm, ByteView password, ByteView salt, std::uint32_t iterations,
                std::size_t length) {
    // The checks come before the casts to int below. An iteration count of 3,000,000,000 fits in
    // 32 unsigned bits but is above INT_MAX (2,147,483,647), and would turn negative when cast.
    if (iterations == 0 || iterations > static_cast<std::uint32_t>(INT_MAX)) {
        throw std::invalid_argument("PBKDF2 needs between 1 and INT_MAX iterations");
    }
    if (length == 0 || length > static_cast<std::size_t>(INT_MAX)) {
        throw std::invalid_argument("PBKDF2 needs an output length between 1 and INT_MAX");
    }
    if (password.size() > static_cast<std::size_t>(INT_MAX) || salt.size() > static_cast<std::size_t>(INT_MAX)) {
        throw std::invalid_argument("PBKDF2 input too long");
    }
    // OpenSSL wants non-null pointers even for empty inputs.
    static const unsigned char kPbkdf2Empty = 0;
    const char* passwordBytes =
        password.empty() ? reinterpret_cast<const char*>(&kPbkdf2Empty) : reinterpret_cast<const char*>(password.data());
    const unsigned char* saltBytes = salt.empty() ? &kPbkdf2Empty : salt.data();

    Data out(length);
    // OpenSSL reports success as 1; on failure the buffer is dropped with the exception and no
    // partial output reaches the caller.
    if (PKCS5_PBKDF2_HMAC(passwordBytes, static_cast<int>(password.size()), saltBytes, static_cast<int>(salt.size()),
                          static_cast<int>(iterations), detail::fetchedDigest(algorithm), static_cast<int>(length),
                          out.data()) != 1) {
        throw CryptoError::fromOpenSsl("PBKDF2");
    }
    return out;
}

}  // namespace platform::security
