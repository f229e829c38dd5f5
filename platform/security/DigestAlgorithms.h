#pragma once

// The fetched OpenSSL digests behind DigestAlgorithm, shared by the sources of this folder.

#include <openssl/evp.h>

#include "platform/security/Digest.h"

namespace platform::security::detail {

// OpenSSL's name for the algorithm ("SHA1", ...).
const char* digestName(DigestAlgorithm algorithm);
// The algorithm, fetched from the default provider on first use and kept for the process.
const EVP_MD* fetchedDigest(DigestAlgorithm algorithm);

}  // namespace platform::security::detail
