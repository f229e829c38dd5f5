#include "src/upload/cryptwrapper/openssl/X509CertificateOpenSSL.h"

#include <openssl/pem.h>
#include <openssl/rand.h>

#include <vector>

#include "src/upload/cryptwrapper/CryptDiagnostics.h"
#include "src/upload/cryptwrapper/openssl/ASN1Integer.h"
#include "src/upload/cryptwrapper/openssl/ASN1UtcTime.h"
#include "src/upload/cryptwrapper/openssl/BigNumber.h"
#include "src/upload/cryptwrapper/openssl/GlobalResourceManagerOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/HashAlgorithmOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/MemoryBio.h"
#include "src/upload/cryptwrapper/openssl/RSAPrivateKeyOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/RSAPublicKeyOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/X509ExceptionOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/X509ExtensionOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/X509NameOpenSSL.h"

namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL {

using RSA::OpenSSL::RSAPrivateKeyOpenSSL;
using RSA::OpenSSL::RSAPublicKeyOpenSSL;

namespace {
const X509NameOpenSSL& nativeName(const X509Name& name) { return dynamic_cast<const X509NameOpenSSL&>(name); }
}  // namespace

X509CertificateOpenSSL::X509CertificateOpenSSL(const PEMFormattedString& pem) {
    if (pem.value.size() > kMaxPemLength) throw X509Exception("Cert string exceeds max sanity value");
    {
        const MemoryBio bio(pem.value, "Error creating certificateBio");
        mCertificate = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr);
    }
    if (!mCertificate) throw X509ExceptionOpenSSL("Error reading certificate");
}

X509CertificateOpenSSL::X509CertificateOpenSSL(::X509* certificate) : mCertificate(certificate) {
    if (!mCertificate) throw X509Exception("Attempt to initialize with null mCertificate pointer");
}

X509CertificateOpenSSL::~X509CertificateOpenSSL() { X509_free(mCertificate); }

void X509CertificateOpenSSL::setVersion(long version) {
    if (X509_set_version(mCertificate, version) != 1) throw X509ExceptionOpenSSL("Could not set version");
}

void X509CertificateOpenSSL::setSubjectName(const X509Name& name) {
    if (X509_set_subject_name(mCertificate, nativeName(name).mX509_NAME) != 1)
        throw X509ExceptionOpenSSL("Could not set subject name");
}

std::shared_ptr<X509Name> X509CertificateOpenSSL::getSubjectName() const {
    X509_NAME* name = X509_get_subject_name(mCertificate);
    if (!name) throw X509ExceptionOpenSSL("Could not read subject name from certificate");
    return std::make_shared<X509NameOpenSSL>(name, false);
}

void X509CertificateOpenSSL::setIssuerName(const X509Name& name) {
    if (X509_set_issuer_name(mCertificate, nativeName(name).mX509_NAME) != 1)
        throw X509ExceptionOpenSSL("Could not set issuer name");
}

std::shared_ptr<X509Name> X509CertificateOpenSSL::getIssuerName() const {
    X509_NAME* name = X509_get_issuer_name(mCertificate);
    if (!name) throw X509ExceptionOpenSSL("Could not read issuer name from certificate");
    return std::make_shared<X509NameOpenSSL>(name, false);
}

void X509CertificateOpenSSL::setPublicKey(const RSA::RSAPublicKey& key) {
    if (X509_set_pubkey(mCertificate, dynamic_cast<const RSAPublicKeyOpenSSL&>(key).getEVP_PKEY()) != 1)
        throw X509ExceptionOpenSSL("Could not set public key");
}

std::shared_ptr<RSA::RSAPublicKey> X509CertificateOpenSSL::getRSAPublicKey() const {
    return std::make_shared<RSAPublicKeyOpenSSL>(X509_get_pubkey(mCertificate));
}

void X509CertificateOpenSSL::generateAndAssignSerialNumber(unsigned long bits) {
    std::vector<std::uint8_t> bytes(bits / 8);
    if (!bytes.empty() && RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw X509ExceptionOpenSSL("RAND_bytes failed");
    const BigNumber number(bytes);
    const ASN1Integer integer(number);
    if (X509_set_serialNumber(mCertificate, integer.get()) != 1) throw X509ExceptionOpenSSL("Could not set serial number");
}

void X509CertificateOpenSSL::setSerialNumber(const HexEncodedString& serial) {
    const BigNumber number(serial);
    const ASN1Integer integer(number);
    if (X509_set_serialNumber(mCertificate, integer.get()) != 1) throw X509ExceptionOpenSSL("Could not set serial number");
}

HexEncodedString X509CertificateOpenSSL::getSerialNumber() const {
    return BigNumber(X509_get_serialNumber(mCertificate)).getHexEncoded();
}

void X509CertificateOpenSSL::setValidityNotBefore(long seconds) {
    const ASN1UtcTime time(seconds);
    if (X509_set1_notBefore(mCertificate, time.get()) != 1) throw X509ExceptionOpenSSL("Could not set notBefore");
}

long X509CertificateOpenSSL::getValidityNotBefore() const { return ASN1UtcTime::toSeconds(X509_get0_notBefore(mCertificate)); }

void X509CertificateOpenSSL::setValidityNotAfter(long seconds) {
    const ASN1UtcTime time(seconds);
    if (X509_set1_notAfter(mCertificate, time.get()) != 1) throw X509ExceptionOpenSSL("Could not set notAfter");
}

long X509CertificateOpenSSL::getValidityNotAfter() const { return ASN1UtcTime::toSeconds(X509_get0_notAfter(mCertificate)); }

void X509CertificateOpenSSL::addExtension(const X509Extension& extension) {
    if (X509_add_ext(mCertificate, dynamic_cast<const X509ExtensionOpenSSL&>(extension).mX509_EXTENSION, -1) != 1)
        throw X509ExceptionOpenSSL("Could not add extension");
}

std::string X509CertificateOpenSSL::getExtensionByOID(const OIDString& oid) const {
    try {
        const int nid = GlobalResourceManagerOpenSSL::getExtensionNIDForOID(oid);
        cryptProgressLine("X509CertificateOpenSSL::getExtensionByOID oidString[" + oid.value + "] desiredNid[" +
                          std::to_string(nid) + "]");
        const int position = X509_get_ext_by_NID(mCertificate, nid, -1);
        if (position < 0) {
            cryptProgressLine("X509CertificateOpenSSL::getExtensionByOID Desired by NID OID not found[" + oid.value + "]");
            return {};
        }
        X509_EXTENSION* extension = X509_get_ext(mCertificate, position);
        if (!extension) {
            cryptTroubleLine("X509CertificateOpenSSL::getExtensionByOID Desired OID EXTENSION could not be loaded[" +
                             oid.value + "]");
            throw X509ExceptionOpenSSL("getExtensionByOID Desired OID present but could not be loaded");
        }
        const ASN1_OCTET_STRING* data = X509_EXTENSION_get_data(extension);
        if (!data) {
            cryptTroubleLine("X509CertificateOpenSSL::getExtensionByOID Desired OID ASN1_OCTET_STRING value null[" +
                             oid.value + "]");
            throw X509Exception("getExtensionByOID Desired OID present but ASN1_OCTET_STRING value null");
        }
        return std::string(reinterpret_cast<const char*>(ASN1_STRING_get0_data(data)),
                           static_cast<std::size_t>(ASN1_STRING_length(data)));
    } catch (const X509Exception& error) {
        cryptProgressLine("getExtensionByOID[" + oid.value + "] problem: " + error.what());
        throw;
    }
}

void X509CertificateOpenSSL::sign(const RSA::RSAPrivateKey& key, HashAlgorithm hash) {
    const EVP_MD* digest = produceOpenSSLHashAlgorithm(hash);
    if (X509_sign(mCertificate, dynamic_cast<const RSAPrivateKeyOpenSSL&>(key).getEVP_PKEY(), digest) < 1)
        throw X509ExceptionOpenSSL("Could not sign");
}

void X509CertificateOpenSSL::verify(const RSA::RSAPublicKey& key) const {
    if (X509_verify(mCertificate, dynamic_cast<const RSAPublicKeyOpenSSL&>(key).getEVP_PKEY()) != 1)
        throw X509ExceptionOpenSSL("Error verifying certificate - signature invalid");
}

void X509CertificateOpenSSL::verifySelfSignature() const { verify(*getRSAPublicKey()); }

void X509CertificateOpenSSL::emitPEMOutput(std::string& output) const {
    const MemoryBio bio;
    if (PEM_write_bio_X509(bio.get(), mCertificate) != 1) throw X509ExceptionOpenSSL("Error calling PEM_write_bio_X509");
    output = bio.written();
}

}  // namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL
