#pragma once

#include <memory>

namespace KestrolanLP::security::cryptwrapper::RSA {

class RSAPublicKey;
class RSAPrivateKey;

// A key pair held in memory only; no operation writes or reads it in any form.
class RSAKeyPair {
public:
    virtual std::shared_ptr<RSAPrivateKey> getRSAPrivateKey() const = 0;
    virtual std::shared_ptr<RSAPublicKey> getRSAPublicKey() const = 0;
    virtual ~RSAKeyPair() = default;
};

}  // namespace KestrolanLP::security::cryptwrapper::RSA
