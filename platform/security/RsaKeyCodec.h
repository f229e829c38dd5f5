#pragma once

// Reading and writing RSA keys, shared by RsaPublicKey and RsaPrivateKey.

#include <memory>
#include <string>
#include <string_view>

#include <openssl/bio.h>
#include <openssl/evp.h>

#include "platform/security/ByteView.h"

namespace platform::security::detail {

enum class RsaKeyPart { Public, Private };
enum class RsaKeyEncoding { PEM, DER };

// Decodes an RSA key (any structure OpenSSL knows for it); throws CryptoError naming `what`.
std::shared_ptr<EVP_PKEY> decodeRsaKey(ByteView input, RsaKeyEncoding encoding, RsaKeyPart part,
                                       std::string_view passphrase, const char* what);
// Throws CryptoError unless `key` is an RSA key (and not, say, RSA-PSS or EC).
void requireRsaKey(const EVP_PKEY* key, const char* what);
// What a memory BIO holds, as text.
std::string rsaBioText(BIO* bio);

}  // namespace platform::security::detail
