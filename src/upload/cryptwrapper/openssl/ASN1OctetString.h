#pragma once

#include <openssl/asn1.h>

#include <string>

namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL {

// Owns one ASN1_OCTET_STRING holding every byte given (embedded zero bytes included).
class ASN1OctetString {
public:
    explicit ASN1OctetString(const std::string& bytes);
    ~ASN1OctetString();
    ASN1OctetString(const ASN1OctetString&) = delete;
    ASN1OctetString& operator=(const ASN1OctetString&) = delete;

    ASN1_OCTET_STRING* get() const { return octets_; }

private:
    void init();
    ASN1_OCTET_STRING* octets_ = nullptr;
};

}  // namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL
