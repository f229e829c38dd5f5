#pragma once

#include <string>

#include "src/upload/cryptwrapper/CryptTypes.h"

namespace KestrolanLP::security::cryptwrapper::X509 {

class X509Extension {
public:
    virtual OIDString getOID() const = 0;
    virtual std::string value() const = 0;  // the value bytes
    virtual ~X509Extension() = default;
};

}  // namespace KestrolanLP::security::cryptwrapper::X509
