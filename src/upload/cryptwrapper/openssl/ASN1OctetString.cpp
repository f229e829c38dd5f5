#include "src/upload/cryptwrapper/openssl/ASN1OctetString.h"

#include "src/upload/cryptwrapper/openssl/X509ExceptionOpenSSL.h"

namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL {

ASN1OctetString::ASN1OctetString(const std::string& bytes) {
    init();
    if (ASN1_OCTET_STRING_set(octets_, reinterpret_cast<const unsigned char*>(bytes.data()),
                              static_cast<int>(bytes.size())) != 1) {
        ASN1_OCTET_STRING_free(octets_);
        octets_ = nullptr;
        throw X509ExceptionOpenSSL("Can't create ASN1_OCTET_STRING");
    }
}

ASN1OctetString::~ASN1OctetString() { ASN1_OCTET_STRING_free(octets_); }

void ASN1OctetString::init() {
    octets_ = ASN1_OCTET_STRING_new();
    if (!octets_) throw X509ExceptionOpenSSL("Can't create ASN1_OCTET_STRING");
}

}  // namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL
