#pragma once

#include <memory>

namespace KestrolanLP::security::cryptwrapper::RSA {

class RSAKeyPair;

class Factory {
public:
    // Generates a new pair (public exponent 65537); blocks the calling thread.
    static std::shared_ptr<RSAKeyPair> createRSAKeyPair(int bits);
};

}  // namespace KestrolanLP::security::cryptwrapper::RSA
