#pragma once

#include "src/upload/cryptwrapper/CryptException.h"

namespace KestrolanLP::security::cryptwrapper::RSA {

// "Crypt: RSA: " followed by the message.
class RSAException : public CryptException {
public:
    explicit RSAException(const std::string& message);
};

}  // namespace KestrolanLP::security::cryptwrapper::RSA
