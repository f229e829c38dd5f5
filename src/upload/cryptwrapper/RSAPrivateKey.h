#pragma once

namespace KestrolanLP::security::cryptwrapper::RSA {

class RSAPrivateKey {
public:
    virtual ~RSAPrivateKey() = default;
};

}  // namespace KestrolanLP::security::cryptwrapper::RSA
