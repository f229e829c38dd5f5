#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/security/RsaPublicKey.h"

// Encryption helpers of the log files: the log service's public key from a certificate of the
// bundle, RSA PKCS#1 v1.5 of a short buffer, AES-128-CBC with PKCS#7 padding. Failures answer
// false (with a console message where one is due); nothing throws.
class CryptUtil {
public:
    CryptUtil() = delete;

    // The public key of the bundle's certificate `name`.`type` (DER or PEM). A missing resource
    // answers false without a message.
    static bool getSecKeyRef(const std::string& name, const std::string& type,
                             std::optional<platform::security::RsaPublicKey>& keyOut);
    // At most size() - 11 bytes; `out` has the key's block size.
    static bool encryptRSA(const platform::Data& data, const platform::security::RsaPublicKey& key,
                           platform::Data& out);
    // `key` and `iv` are 16 bytes each.
    static bool encryptAESWithAlloc(const platform::Data& data, const std::uint8_t* key, const std::uint8_t* iv,
                                    platform::Data& out);
};
