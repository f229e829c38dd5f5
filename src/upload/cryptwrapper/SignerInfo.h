#pragma once

#include <memory>
#include <string>
#include <utility>

#include "src/upload/cryptwrapper/CryptTypes.h"

namespace KestrolanLP::security::cryptwrapper::X509 {
class X509Name;
}

namespace KestrolanLP::security::cryptwrapper::CMS {

// One signer of an envelope (a view into it).
class SignerInfo {
public:
    virtual std::string getKeyID() const = 0;
    virtual std::pair<std::shared_ptr<X509::X509Name>, HexEncodedString> getIssuerAndSerialNumber() const = 0;
    virtual ~SignerInfo() = default;
};

}  // namespace KestrolanLP::security::cryptwrapper::CMS
