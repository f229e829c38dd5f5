#pragma once

#include <openssl/evp.h>

#include <functional>

#include "src/upload/cryptwrapper/RSAKeyPair.h"

namespace KestrolanLP::security::cryptwrapper::RSA::OpenSSL {

// A generated RSA pair (public exponent 65537) held as one EVP_PKEY; the keys handed out hold
// references of their own, so either outlives the other.
class RSAKeyPairOpenSSL : public RSAKeyPair {
public:
    // `wanted` (optional) is asked as the generation goes; false abandons it (the constructor throws).
    explicit RSAKeyPairOpenSSL(int bits, std::function<bool()> wanted = {});
    ~RSAKeyPairOpenSSL() override;
    RSAKeyPairOpenSSL(const RSAKeyPairOpenSSL&) = delete;
    RSAKeyPairOpenSSL& operator=(const RSAKeyPairOpenSSL&) = delete;

    std::shared_ptr<RSAPrivateKey> getRSAPrivateKey() const override;
    std::shared_ptr<RSAPublicKey> getRSAPublicKey() const override;

private:
    EVP_PKEY* pair_ = nullptr;
};

}  // namespace KestrolanLP::security::cryptwrapper::RSA::OpenSSL
