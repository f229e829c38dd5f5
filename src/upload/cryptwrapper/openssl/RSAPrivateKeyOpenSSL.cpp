#include "src/upload/cryptwrapper/openssl/RSAPrivateKeyOpenSSL.h"

#include "src/upload/cryptwrapper/CryptException.h"

namespace KestrolanLP::security::cryptwrapper::RSA::OpenSSL {

RSAPrivateKeyOpenSSL::RSAPrivateKeyOpenSSL(EVP_PKEY* key) : key_(key) {
    if (!key_) throw CryptException("Attempt to initialize with null pointer");
}

RSAPrivateKeyOpenSSL::~RSAPrivateKeyOpenSSL() { EVP_PKEY_free(key_); }

}  // namespace KestrolanLP::security::cryptwrapper::RSA::OpenSSL
