#include "src/upload/cryptwrapper/openssl/RSAPublicKeyOpenSSL.h"

#include "src/upload/cryptwrapper/CryptException.h"

namespace KestrolanLP::security::cryptwrapper::RSA::OpenSSL {

RSAPublicKeyOpenSSL::RSAPublicKeyOpenSSL(EVP_PKEY* key) : key_(key) {
    if (!key_) throw CryptException("Attempt to initialize with null pointer");
}

RSAPublicKeyOpenSSL::~RSAPublicKeyOpenSSL() { EVP_PKEY_free(key_); }

}  // namespace KestrolanLP::security::cryptwrapper::RSA::OpenSSL
