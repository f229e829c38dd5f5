#pragma once

#include <openssl/evp.h>

#include "src/upload/cryptwrapper/RSAPrivateKey.h"

namespace KestrolanLP::security::cryptwrapper::RSA::OpenSSL {

// Takes over one reference to the key; a null handle throws CryptException.
class RSAPrivateKeyOpenSSL : public RSAPrivateKey {
public:
    explicit RSAPrivateKeyOpenSSL(EVP_PKEY* key);
    ~RSAPrivateKeyOpenSSL() override;
    RSAPrivateKeyOpenSSL(const RSAPrivateKeyOpenSSL&) = delete;
    RSAPrivateKeyOpenSSL& operator=(const RSAPrivateKeyOpenSSL&) = delete;

    EVP_PKEY* getEVP_PKEY() const { return key_; }

private:
    EVP_PKEY* key_ = nullptr;
};

}  // namespace KestrolanLP::security::cryptwrapper::RSA::OpenSSL
