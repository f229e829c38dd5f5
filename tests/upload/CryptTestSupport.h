#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "src/upload/cryptwrapper/CryptTypes.h"

namespace KestrolanLP::security::cryptwrapper {
namespace RSA {
class RSAKeyPair;
}
namespace X509 {
class X509Certificate;
}
}  // namespace KestrolanLP::security::cryptwrapper

namespace upload_test {

namespace cw = KestrolanLP::security::cryptwrapper;

// One 2048-bit pair per test program (generation is slow under the sanitizers).
std::shared_ptr<cw::RSA::RSAKeyPair> sharedKeyPair();
std::shared_ptr<cw::RSA::RSAKeyPair> otherKeyPair();

struct CertificateSpec {
    std::string commonName = "Test";
    long notBefore = 0;  // 0: an hour ago
    long notAfter = 0;   // 0: a day from now
    bool ca = false;
    std::vector<std::pair<std::string, std::string>> extensions{};  // oid → value, non-critical
    std::vector<std::pair<std::string, std::string>> criticalExtensions{};
};

// A certificate for `subject`'s key, signed by `issuerKey` under `issuer` (self-signed when null).
std::shared_ptr<cw::X509::X509Certificate> makeCertificate(const CertificateSpec& spec,
                                                           const std::shared_ptr<cw::RSA::RSAKeyPair>& subject,
                                                           const std::shared_ptr<cw::X509::X509Certificate>& issuer,
                                                           const std::shared_ptr<cw::RSA::RSAKeyPair>& issuerKey);

std::string pemOf(const cw::X509::X509Certificate& certificate);
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

}  // namespace upload_test

class TarvoWidebandTransportCertChain;
namespace testgateway {
class MicrosessionAuthority;
}

namespace upload_test {

// A chain as the certificate service answers it (leaf for `keyPair`, then the microsession CA).
std::shared_ptr<TarvoWidebandTransportCertChain> issueChain(testgateway::MicrosessionAuthority& authority,
                                                            const std::shared_ptr<cw::RSA::RSAKeyPair>& keyPair,
                                                            const std::string& microsessionName,
                                                            const std::string& appId);

}  // namespace upload_test
