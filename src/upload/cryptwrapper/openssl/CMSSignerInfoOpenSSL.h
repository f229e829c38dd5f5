#pragma once

#include <openssl/cms.h>

#include "src/upload/cryptwrapper/SignerInfo.h"

namespace KestrolanLP::security::cryptwrapper::CMS::OpenSSL {

// A view into its envelope; frees nothing.
class CMSSignerInfoOpenSSL : public SignerInfo {
public:
    CMSSignerInfoOpenSSL(CMS_SignerInfo* signer, bool owned);

    std::string getKeyID() const override;
    std::pair<std::shared_ptr<X509::X509Name>, HexEncodedString> getIssuerAndSerialNumber() const override;

    CMS_SignerInfo* get() const { return signer_; }

private:
    CMS_SignerInfo* signer_ = nullptr;
    bool owned_ = false;
};

}  // namespace KestrolanLP::security::cryptwrapper::CMS::OpenSSL
