#include "src/upload/cryptwrapper/openssl/HashAlgorithmOpenSSL.h"

#include "src/upload/cryptwrapper/X509Exception.h"

namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL {

const EVP_MD* produceOpenSSLHashAlgorithm(HashAlgorithm hash) {
    switch (hash) {
    case HashAlgorithm::SHA1: return EVP_sha1();
    case HashAlgorithm::SHA256: return EVP_sha256();
    }
    throw X509Exception("Unsupported HashAlgorithm");
}

}  // namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL
