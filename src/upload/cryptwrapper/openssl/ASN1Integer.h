#pragma once

#include <openssl/asn1.h>

namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL {

class BigNumber;

// Owns one ASN1_INTEGER.
class ASN1Integer {
public:
    ASN1Integer();
    explicit ASN1Integer(const BigNumber& number);
    ~ASN1Integer();
    ASN1Integer(const ASN1Integer&) = delete;
    ASN1Integer& operator=(const ASN1Integer&) = delete;

    ASN1_INTEGER* get() const { return integer_; }

private:
    void init();
    void init(const BigNumber& number);
    ASN1_INTEGER* integer_ = nullptr;
};

}  // namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL
