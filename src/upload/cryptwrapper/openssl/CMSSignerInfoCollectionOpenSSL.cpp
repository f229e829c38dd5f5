#include "src/upload/cryptwrapper/openssl/CMSSignerInfoCollectionOpenSSL.h"

#include "src/upload/cryptwrapper/openssl/CMSSignerInfoOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/X509ExceptionOpenSSL.h"

namespace KestrolanLP::security::cryptwrapper::CMS::OpenSSL {

CMSSignerInfoCollectionOpenSSL::CMSSignerInfoCollectionOpenSSL(STACK_OF(CMS_SignerInfo) * signers, bool owned)
    : signers_(signers), owned_(owned) {
    if (!signers_) throw X509::OpenSSL::X509ExceptionOpenSSL("Passed null signerInfos");
}

unsigned long CMSSignerInfoCollectionOpenSSL::size() const {
    const int count = sk_CMS_SignerInfo_num(signers_);
    if (count < 0) throw X509::X509Exception("Invalid number of signerInfos");
    return static_cast<unsigned long>(count);
}

std::shared_ptr<SignerInfo> CMSSignerInfoCollectionOpenSSL::elementAt(unsigned long index) const {
    if (index >= size()) throw X509::X509Exception("Index requested greater than size");
    return std::make_shared<CMSSignerInfoOpenSSL>(sk_CMS_SignerInfo_value(signers_, static_cast<int>(index)), false);
}

}  // namespace KestrolanLP::security::cryptwrapper::CMS::OpenSSL
