#pragma once

#include <openssl/cms.h>

#include "src/upload/cryptwrapper/SignerInfoCollection.h"

namespace KestrolanLP::security::cryptwrapper::CMS::OpenSSL {

// A view into its envelope's signers; frees nothing.
class CMSSignerInfoCollectionOpenSSL : public SignerInfoCollection {
public:
    CMSSignerInfoCollectionOpenSSL(STACK_OF(CMS_SignerInfo) * signers, bool owned);

    unsigned long size() const override;
    std::shared_ptr<SignerInfo> elementAt(unsigned long index) const override;

private:
    STACK_OF(CMS_SignerInfo) * signers_ = nullptr;
    bool owned_ = false;
};

}  // namespace KestrolanLP::security::cryptwrapper::CMS::OpenSSL
