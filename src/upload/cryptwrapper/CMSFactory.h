#pragma once

#include <memory>

#include "src/upload/cryptwrapper/CryptTypes.h"

namespace KestrolanLP::security::cryptwrapper::X509 {
class X509Certificate;
}
namespace KestrolanLP::security::cryptwrapper::RSA {
class RSAPrivateKey;
}

namespace KestrolanLP::security::cryptwrapper::CMS {

class CMSSignedData;

class Factory {
public:
    // Signs the content of the file (embedded, binary) with the certificate and key. The digest is
    // SHA-1 whatever `hash` says (see docs/upload.md).
    static std::shared_ptr<CMSSignedData> createCMSSignedData(const X509::X509Certificate& certificate,
                                                              const RSA::RSAPrivateKey& key,
                                                              const FilePathString& contentFile, HashAlgorithm hash);
};

}  // namespace KestrolanLP::security::cryptwrapper::CMS
