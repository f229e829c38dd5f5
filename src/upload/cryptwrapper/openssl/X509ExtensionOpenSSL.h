#pragma once

#include <openssl/x509.h>

#include "src/upload/cryptwrapper/X509Extension.h"

namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL {

class X509ExtensionOpenSSL : public X509Extension {
public:
    // A new extension of the object identifier holding `value` as its octets.
    X509ExtensionOpenSSL(const OIDString& oid, const std::string& value, bool critical, bool owned);
    // A wrapper over an existing extension; throws X509Exception on a null handle.
    X509ExtensionOpenSSL(X509_EXTENSION* extension, bool owned);
    ~X509ExtensionOpenSSL() override;
    X509ExtensionOpenSSL(const X509ExtensionOpenSSL&) = delete;
    X509ExtensionOpenSSL& operator=(const X509ExtensionOpenSSL&) = delete;

    OIDString getOID() const override;
    std::string value() const override;
    int getNID() const;

    X509_EXTENSION* mX509_EXTENSION = nullptr;

private:
    bool owned_ = false;
};

}  // namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL
