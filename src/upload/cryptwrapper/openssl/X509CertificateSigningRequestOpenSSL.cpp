/*
 * Wraps one OpenSSL certificate signing request, built from nothing or parsed from PEM text, and
 * frees it on destruction. When building, the subject, key and extensions are set first and sign
 * comes last, because the signature covers all three; emitPEMOutput then writes the result. The
 * setters and sign cast their arguments by reference to the OpenSSL variants, so an object of
 * another implementation raises std::bad_cast.
 */
#include "src/upload/cryptwrapper/openssl/X509CertificateSigningRequestOpenSSL.h"

#include <openssl/pem.h>

#include "src/upload/cryptwrapper/CryptDiagnostics.h"
#include "src/upload/cryptwrapper/openssl/GlobalResourceManagerOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/HashAlgorithmOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/MemoryBio.h"
#include "src/upload/cryptwrapper/openssl/RSAPrivateKeyOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/RSAPublicKeyOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/X509ExceptionOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/X509ExtensionCollectionOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/X509ExtensionOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/X509NameOpenSSL.h"

namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL {

using RSA::OpenSSL::RSAPrivateKeyOpenSSL;
using RSA::OpenSSL::RSAPublicKeyOpenSSL;

X509CertificateSigningRequestOpenSSL::X509CertificateSigningRequestOpenSSL() : request_(X509_REQ_new()) {
    if (!request_) throw X509Exception("Unable to allocate X509_REQ_new");
    // Version 1 of the request format is encoded as 0. The destructor doesn't run when a
    // constructor throws, so the failure path frees the request itself.
    if (X509_REQ_set_version(request_, 0) != 1) {
        X509_REQ_free(request_);
        request_ = nullptr;
        throw X509ExceptionOpenSSL("Error setting version on CSR");
    }
}

X509CertificateSigningRequestOpenSSL::X509CertificateSigningRequestOpenSSL(X509_REQ* request) : request_(request) {
    if (!request_) throw X509Exception("Attempt to initialize with null X509_REQ pointer");
}

X509CertificateSigningRequestOpenSSL::~X509CertificateSigningRequestOpenSSL() { X509_REQ_free(request_); }

std::shared_ptr<X509CertificateSigningRequestOpenSSL> X509CertificateSigningRequestOpenSSL::fromPEM(
    const PEMFormattedString& pem) {
    // Exactly 20000 bytes still pass; the check comes before any parsing.
    if (pem.value.size() > 20000) throw X509Exception("CSR string exceeds max sanity value");
    X509_REQ* request = nullptr;
    {
        const MemoryBio bio(pem.value, "Error creating requestBio");
        request = PEM_read_bio_X509_REQ(bio.get(), nullptr, nullptr, nullptr);
    }
    if (!request) throw X509ExceptionOpenSSL("Error reading certificate signing request");
    return std::make_shared<X509CertificateSigningRequestOpenSSL>(request);
}

void X509CertificateSigningRequestOpenSSL::setSubjectName(const X509Name& name) {
    // OpenSSL stores a copy of the name, so later changes to the caller's name don't reach the
    // request.
    if (X509_REQ_set_subject_name(request_, dynamic_cast<const X509NameOpenSSL&>(name).mX509_NAME) != 1)
        throw X509ExceptionOpenSSL("Could not set subject name");
}

std::shared_ptr<X509Name> X509CertificateSigningRequestOpenSSL::getSubjectName() const {
    X509_NAME* subject = X509_REQ_get_subject_name(request_);
    if (!subject) throw X509ExceptionOpenSSL("Could not read subject name from signing request");
    // The false makes the wrapper borrow the request's own name: it must not be used once this
    // request is destroyed or given another subject.
    return std::make_shared<X509NameOpenSSL>(subject, false);
}

void X509CertificateSigningRequestOpenSSL::setRSAPublicKey(const RSA::RSAPublicKey& key) {
    if (X509_REQ_set_pubkey(request_, dynamic_cast<const RSAPublicKeyOpenSSL&>(key).getEVP_PKEY()) != 1)
        throw X509ExceptionOpenSSL("Could not set public key");
}

std::shared_ptr<RSA::RSAPublicKey> X509CertificateSigningRequestOpenSSL::getRSAPublicKey() const {
    return std::make_shared<RSAPublicKeyOpenSSL>(X509_REQ_get_pubkey(request_));
}

void X509CertificateSigningRequestOpenSSL::setExtensions(const X509ExtensionCollection& extensions) {
    const auto& native = dynamic_cast<const X509ExtensionCollectionOpenSSL&>(extensions);
    // The whole stack is encoded into the request here, so extensions added to the collection
    // afterwards aren't included.
    const int result = X509_REQ_add_extensions(request_, native.mExtensions);
    cryptProgressLine("X509CertificateSigningRequestOpenSSL::addExtension X509_REQ_add_extensions returnValue " +
                      std::to_string(result));
    if (result != 1) throw X509ExceptionOpenSSL("Could not set extension");
}

// Returns the raw octets of the first extension with this OID, or an empty string when none has
// it.
std::string X509CertificateSigningRequestOpenSSL::getExtensionByOID(const OIDString& oid) const {
    try {
        const int wanted = GlobalResourceManagerOpenSSL::getExtensionNIDForOID(oid);
        // X509_REQ_get_extensions allocates a new stack, so the collection must own it and its
        // elements. A null result becomes an empty collection, and the search finds nothing.
        X509ExtensionCollectionOpenSSL extensions(X509_REQ_get_extensions(request_), true);
        if (extensions.size() > static_cast<unsigned long>(kMaxExtensions))
            throw X509Exception("Number of extensions exceeds max sanity value");
        for (unsigned long i = 0; i < extensions.size(); ++i) {
            const auto extension = std::static_pointer_cast<X509ExtensionOpenSSL>(extensions.elementAt(i));
            int nid = 0;
            try {
                nid = extension->getNID();
            } catch (const X509Exception& error) {
                cryptProgressLine("X509CertificateSigningRequestOpenSSL::getExtensionByOID getNID failed for oidString[" +
                                  oid.value + "] which has data" + extension->value() + "] with exception: " + error.what());
                // An extension type without a NID can't be the wanted one, so it is skipped
                // instead of ending the search.
                continue;
            }
            if (nid == wanted) return extension->value();
        }
        cryptProgressLine("X509CertificateSigningRequestOpenSSL::getExtensionByOID Desired OID not found[" + oid.value + "]");
        return {};
    } catch (const X509Exception& error) {
        cryptProgressLine("getExtensionByOID[" + oid.value + "] problem: " + error.what());
        throw;
    }
}

void X509CertificateSigningRequestOpenSSL::sign(const RSA::RSAPrivateKey& key, HashAlgorithm hash) {
    const EVP_MD* digest = produceOpenSSLHashAlgorithm(hash);
    // X509_REQ_sign returns the signature's length, such as 256 for a 2048-bit RSA key, and 0 on
    // failure, so success must not be tested as equal to 1.
    if (X509_REQ_sign(request_, dynamic_cast<const RSAPrivateKeyOpenSSL&>(key).getEVP_PKEY(), digest) < 1)
        throw X509ExceptionOpenSSL("Error signing CSR");
}

void X509CertificateSigningRequestOpenSSL::verify() const {
    const auto key = std::static_pointer_cast<RSAPublicKeyOpenSSL>(getRSAPublicKey());
    // A mismatch gives 0 and an error can give a negative value; both throw. Success shows that
    // the signer held the matching private key, not who the signer is.
    if (X509_REQ_verify(request_, key->getEVP_PKEY()) != 1)
        throw X509ExceptionOpenSSL("Error verifying certificate signing request - self-signature invalid");
}

void X509CertificateSigningRequestOpenSSL::emitPEMOutput(std::string& output) const {
    const MemoryBio bio;
    if (PEM_write_bio_X509_REQ(bio.get(), request_) == 0)
        throw X509ExceptionOpenSSL("Error calling PEM_write_bio_X509_REQ");
    // Assigned only after the write has succeeded, so a throw there leaves the caller's string
    // unchanged.
    output = bio.written();
}

}  // namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL
