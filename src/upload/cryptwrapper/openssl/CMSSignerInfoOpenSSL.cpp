#include "src/upload/cryptwrapper/openssl/CMSSignerInfoOpenSSL.h"

#include "src/upload/cryptwrapper/openssl/BigNumber.h"
#include "src/upload/cryptwrapper/openssl/X509ExceptionOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/X509NameOpenSSL.h"

namespace KestrolanLP::security::cryptwrapper::CMS::OpenSSL {

using X509::OpenSSL::X509ExceptionOpenSSL;

CMSSignerInfoOpenSSL::CMSSignerInfoOpenSSL(CMS_SignerInfo* signer, bool owned) : signer_(signer), owned_(owned) {}

std::string CMSSignerInfoOpenSSL::getKeyID() const {
    ASN1_OCTET_STRING* keyId = nullptr;
    X509_NAME* issuer = nullptr;
    ASN1_INTEGER* serial = nullptr;
    if (CMS_SignerInfo_get0_signer_id(signer_, &keyId, &issuer, &serial) != 1)
        throw X509ExceptionOpenSSL("Unable to retrieve signer_id information");
    if (!keyId) return {};
    return std::string(reinterpret_cast<const char*>(ASN1_STRING_get0_data(keyId)),
                       static_cast<std::size_t>(ASN1_STRING_length(keyId)));
}

std::pair<std::shared_ptr<X509::X509Name>, HexEncodedString> CMSSignerInfoOpenSSL::getIssuerAndSerialNumber() const {
    ASN1_OCTET_STRING* keyId = nullptr;
    X509_NAME* issuer = nullptr;
    ASN1_INTEGER* serial = nullptr;
    if (CMS_SignerInfo_get0_signer_id(signer_, &keyId, &issuer, &serial) != 1)
        throw X509ExceptionOpenSSL("Unable to retrieve signer_id information");
    if (!issuer || !serial) return {nullptr, HexEncodedString{}};
    return {std::make_shared<X509::OpenSSL::X509NameOpenSSL>(issuer, false),
            X509::OpenSSL::BigNumber(serial).getHexEncoded()};
}

}  // namespace KestrolanLP::security::cryptwrapper::CMS::OpenSSL
