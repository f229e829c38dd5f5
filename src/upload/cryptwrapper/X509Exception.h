#pragma once

#include "src/upload/cryptwrapper/CryptException.h"

namespace KestrolanLP::security::cryptwrapper::X509 {

// A failed precondition of the wrapper itself: "Crypt: X509: " followed by the message.
class X509Exception : public CryptException {
public:
    explicit X509Exception(const std::string& message);
};

}  // namespace KestrolanLP::security::cryptwrapper::X509
