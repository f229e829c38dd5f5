#pragma once

namespace KestrolanLP::security::cryptwrapper::RSA {

class RSAPublicKey {
public:
    virtual ~RSAPublicKey() = default;
};

}  // namespace KestrolanLP::security::cryptwrapper::RSA
