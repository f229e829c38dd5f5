#pragma once

#include <functional>
#include <memory>

namespace KestrolanLP::security::cryptwrapper::RSA {

class RSAKeyPair;

class Factory {
public:
    // Generates a new pair (public exponent 65537); blocks the calling thread. `wanted`, when
    // given, is asked between the prime candidates: once it answers false the search stops and
    // the call throws, so a pair nobody will use no longer holds a processor to its end.
    static std::shared_ptr<RSAKeyPair> createRSAKeyPair(int bits, std::function<bool()> wanted = {});
};

}  // namespace KestrolanLP::security::cryptwrapper::RSA
