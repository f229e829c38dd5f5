#pragma once

#include <openssl/evp.h>

#include "src/upload/cryptwrapper/CryptTypes.h"

namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL {

// SHA1 → SHA-1, SHA256 → SHA-256; any other value throws X509Exception "Unsupported HashAlgorithm".
const EVP_MD* produceOpenSSLHashAlgorithm(HashAlgorithm hash);

}  // namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL
