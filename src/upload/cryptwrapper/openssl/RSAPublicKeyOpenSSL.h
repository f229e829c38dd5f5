#pragma once

#include <openssl/evp.h>

#include "src/upload/cryptwrapper/RSAPublicKey.h"

namespace KestrolanLP::security::cryptwrapper::RSA::OpenSSL {

// Takes over one reference to the key; a null handle throws CryptException.
class RSAPublicKeyOpenSSL : public RSAPublicKey {
public:
    explicit RSAPublicKeyOpenSSL(EVP_PKEY* key);
    ~RSAPublicKeyOpenSSL() override;
    RSAPublicKeyOpenSSL(const RSAPublicKeyOpenSSL&) = delete;
    RSAPublicKeyOpenSSL& operator=(const RSAPublicKeyOpenSSL&) = delete;

    EVP_PKEY* getEVP_PKEY() const { return key_; }

private:
    EVP_PKEY* key_ = nullptr;
};

}  // namespace KestrolanLP::security::cryptwrapper::RSA::OpenSSL
