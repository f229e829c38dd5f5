#include "src/upload/cryptwrapper/CMSFactory.h"

#include "src/upload/cryptwrapper/openssl/CMSSignedDataOpenSSL.h"

namespace KestrolanLP::security::cryptwrapper::CMS {

std::shared_ptr<CMSSignedData> Factory::createCMSSignedData(const X509::X509Certificate& certificate,
                                                            const RSA::RSAPrivateKey& key,
                                                            const FilePathString& contentFile, HashAlgorithm hash) {
    return std::make_shared<OpenSSL::CMSSignedDataOpenSSL>(certificate, key, contentFile, hash);
}

}  // namespace KestrolanLP::security::cryptwrapper::CMS
