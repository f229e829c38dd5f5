/*
 * Makes the RSA keys, certificates and certificate chains that upload tests work with, and reads
 * and writes their files. Each key pair is generated once and then reused, while certificates are
 * built fresh from a CertificateSpec on every call. issueChain() goes further: it has the test
 * authority issue a leaf for a key, wraps leaf and CA in a JSON reply, and sends that text through
 * the production response parser, so the chain a test holds has come through the same path as a
 * real answer.
 */
#include "tests/upload/CryptTestSupport.h"

#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <ctime>
#include <fstream>
#include <sstream>

#include "src/upload/TarvoWidebandTransportCertChain.h"
#include "src/upload/TarvoWidebandTransportCertResponse.h"
#include "src/upload/cryptwrapper/RSAFactory.h"
#include "src/upload/cryptwrapper/RSAKeyPair.h"
#include "src/upload/cryptwrapper/RSAPrivateKey.h"
#include "src/upload/cryptwrapper/RSAPublicKey.h"
#include "src/upload/cryptwrapper/X509Extension.h"
#include "src/upload/cryptwrapper/X509Factory.h"
#include "src/upload/cryptwrapper/X509Name.h"
#include "src/upload/cryptwrapper/openssl/RSAPublicKeyOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/X509CertificateOpenSSL.h"
#include "testing/gateway/MicrosessionAuthority.h"
#include <json/json.h>

namespace upload_test {

// The function-local static generates the pair at the first call, once even if several threads
// arrive together; later calls share the same object.
std::shared_ptr<cw::RSA::RSAKeyPair> sharedKeyPair() {
    static const auto pair = cw::RSA::Factory::createRSAKeyPair(2048);
    return pair;
}

// Has a static of its own, so this pair differs from sharedKeyPair()'s and is just as stable
// between calls.
std::shared_ptr<cw::RSA::RSAKeyPair> otherKeyPair() {
    static const auto pair = cw::RSA::Factory::createRSAKeyPair(2048);
    return pair;
}

// The two issuer arguments act separately: issuer supplies only the issuer name, issuerKey only
// the signature. Passing one without the other gives a certificate whose issuer name and signing
// key do not belong together.
std::shared_ptr<cw::X509::X509Certificate> makeCertificate(const CertificateSpec& spec,
                                                           const std::shared_ptr<cw::RSA::RSAKeyPair>& subject,
                                                           const std::shared_ptr<cw::X509::X509Certificate>& issuer,
                                                           const std::shared_ptr<cw::RSA::RSAKeyPair>& issuerKey) {
    auto certificate = std::make_shared<cw::X509::OpenSSL::X509CertificateOpenSSL>(X509_new());
    const long now = static_cast<long>(std::time(nullptr));
    // X.509 counts versions from zero, so 2 means v3, the version that allows extensions.
    certificate->setVersion(2);
    certificate->generateAndAssignSerialNumber(64);
    // Zero selects the default, so a spec cannot ask for the epoch itself. With now = 1000000 the
    // default validity runs from 996400 to 1086400.
    certificate->setValidityNotBefore(spec.notBefore ? spec.notBefore : now - 3600);
    certificate->setValidityNotAfter(spec.notAfter ? spec.notAfter : now + 86400);
    auto name = cw::X509::Factory::createX509Name(true);
    name->addCommonNameEntry(spec.commonName);
    certificate->setSubjectName(*name);
    certificate->setIssuerName(issuer ? *issuer->getSubjectName() : *name);
    certificate->setPublicKey(*subject->getRSAPublicKey());
    if (spec.ca) {
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        // Only the subject is set in the context; basic constraints are built from the text alone
        // and need no issuer.
        X509V3_set_ctx(&context, nullptr, certificate->getX509(), nullptr, nullptr, 0);
        X509_EXTENSION* basic = X509V3_EXT_conf_nid(nullptr, &context, NID_basic_constraints, "critical,CA:TRUE");
        // The -1 appends at the end. X509_add_ext stores a copy, so the original still has to be
        // freed here.
        X509_add_ext(certificate->getX509(), basic, -1);
        X509_EXTENSION_free(basic);
    }
    for (const auto& [oid, value] : spec.extensions)
        certificate->addExtension(*cw::X509::Factory::createX509Extension(cw::OIDString{oid}, value, false, true));
    for (const auto& [oid, value] : spec.criticalExtensions)
        certificate->addExtension(*cw::X509::Factory::createX509Extension(cw::OIDString{oid}, value, true, true));
    // Signing comes last because the signature covers every field and extension set above; a
    // change made after it would leave the signature invalid.
    certificate->sign(*(issuerKey ? issuerKey : subject)->getRSAPrivateKey(), cw::HashAlgorithm::SHA256);
    return certificate;
}

std::string pemOf(const cw::X509::X509Certificate& certificate) {
    std::string pem;
    certificate.emitPEMOutput(pem);
    return pem;
}

// A file that cannot be opened gives an empty string, the same result as an empty file.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

// The temporary stream closes at the end of the statement, so the bytes are written out before the
// function returns. Earlier contents are replaced.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::shared_ptr<TarvoWidebandTransportCertChain> issueChain(testgateway::MicrosessionAuthority& authority,
                                                            const std::shared_ptr<cw::RSA::RSAKeyPair>& keyPair,
                                                            const std::string& microsessionName,
                                                            const std::string& appId) {
    // The cast is unchecked and relies on the factory's keys being the OpenSSL kind.
    EVP_PKEY* key = std::static_pointer_cast<cw::RSA::OpenSSL::RSAPublicKeyOpenSSL>(keyPair->getRSAPublicKey())->getEVP_PKEY();
    unsigned char* der = nullptr;
    // With der null, i2d_PUBKEY allocates the buffer itself. The bytes are copied into keyDer
    // before OPENSSL_free releases it.
    const int length = i2d_PUBKEY(key, &der);
    const std::string keyDer(reinterpret_cast<const char*>(der), static_cast<std::size_t>(length));
    OPENSSL_free(der);
    const auto& oids = authority.oids();
    const std::string leaf = authority.issue("4242", keyDer,
                                             {{oids.microsessionName, microsessionName},
                                              {oids.deviceId, "IPHON_X-TEST"},
                                              {oids.subscriberUuid, "4242"},
                                              {oids.applicationId, appId}},
                                             {}, {});
    Json::Value reply(Json::objectValue);
    // Indexing creates the missing keys, and list refers into reply, so the two appends below fill
    // reply itself. Each append returns the new element, which lets the contents be set in place.
    Json::Value& list = reply["CertificateResponseMessageFullChain"]["certificates"];
    list.append(Json::Value(Json::objectValue))["certificateContents"] = leaf;
    list.append(Json::Value(Json::objectValue))["certificateContents"] = authority.caCertificatePem();
    const std::string text = Json::writeString(Json::StreamWriterBuilder(), reply);
    return TarvoWidebandTransportCertResponse::generateCertChainWithData({text.begin(), text.end()});
}

}  // namespace upload_test
