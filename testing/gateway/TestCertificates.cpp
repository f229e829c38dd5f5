/*
 * Builds a small P-256 certificate authority and a server certificate signed by it with OpenSSL,
 * or reads existing PEM files from disk, and hands the result out as PEM text. The authority has
 * to be made first, because its key signs the server certificate and its subject becomes the
 * issuer name. Certificates, keys and extensions sit in owning pointers and failures surface as
 * std::runtime_error, so a step that throws still releases what those pointers hold. No state is
 * kept between calls; the returned struct carries the outcome.
 */
#include "testing/gateway/TestCertificates.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace testgateway {

namespace {

// Takes the OpenSSL release function as a template argument, so the deleter holds no state and the
// unique_ptr aliases below need no function pointer at construction.
template <typename T, void (*Free)(T*)>
struct CertificatesOpenSslFree {
    void operator()(T* p) const { Free(p); }
};
using CertificatesPkeyPtr = std::unique_ptr<EVP_PKEY, CertificatesOpenSslFree<EVP_PKEY, EVP_PKEY_free>>;
using CertificatesX509Ptr = std::unique_ptr<X509, CertificatesOpenSslFree<X509, X509_free>>;
using CertificatesBioPtr = std::unique_ptr<BIO, CertificatesOpenSslFree<BIO, BIO_free_all>>;
using CertificatesExtPtr = std::unique_ptr<X509_EXTENSION, CertificatesOpenSslFree<X509_EXTENSION, X509_EXTENSION_free>>;

// Being noreturn, it lets callers test a pointer once and then use it without a second branch.
[[noreturn]] void certificatesFail(const std::string& what) {
    throw std::runtime_error("test certificates: " + what);
}

// A new key on each call: generate calls it twice, so authority and server do not share one.
CertificatesPkeyPtr certificatesNewKey() {
    CertificatesPkeyPtr key(EVP_EC_gen("P-256"));
    if (!key) certificatesFail("cannot make an EC P-256 key");
    return key;
}

// The order of calls matters here: "hash" is computed from the public key already set in `cert`,
// and "keyid" is copied from the issuer's subject key identifier, which must exist by then.
void certificatesAddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    CertificatesExtPtr ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value));
    // X509_add_ext stores a copy, so `ext` still frees its own object; -1 appends behind the
    // extensions already there.
    if (!ext || X509_add_ext(cert, ext.get(), -1) != 1) certificatesFail(std::string("cannot add extension ") + value);
}

// Edits the certificate's own name object in place. The -1 arguments mean a zero-terminated value
// and a position at the end; the final 0 starts a new name component.
void certificatesSetName(X509_NAME* name, const std::string& commonName) {
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("Test Gateway"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(commonName.c_str()),
                               -1, -1, 0);
}

// A certificate for `subjectKey`, signed by `issuerKey` (self-signed when `issuer` is null).
CertificatesX509Ptr certificatesMake(EVP_PKEY* subjectKey, const std::string& commonName, X509* issuer,
                                     EVP_PKEY* issuerKey, bool expired = false) {
    CertificatesX509Ptr cert(X509_new());
    if (!cert) certificatesFail("cannot allocate a certificate");
    // X.509 counts versions from zero: 2 means version 3, which extensions need.
    X509_set_version(cert.get(), 2);

    // A random positive 127-bit serial: every run's certificates differ, so a client never
    // mistakes one run's server for another's.
    unsigned char serialBytes[16];
    if (RAND_bytes(serialBytes, sizeof serialBytes) != 1) certificatesFail("no random bytes");
    // With the top bit cleared the number stays within 127 bits: a first byte of 0xf3 becomes
    // 0x73.
    serialBytes[0] &= 0x7f;
    BIGNUM* serial = BN_bin2bn(serialBytes, sizeof serialBytes, nullptr);
    // Writes into the serial object the certificate already owns. The BIGNUM is a plain pointer,
    // so both the failing and the normal path have to free it.
    if (!serial || !BN_to_ASN1_INTEGER(serial, X509_get_serialNumber(cert.get()))) {
        BN_free(serial);
        certificatesFail("cannot set the serial");
    }
    BN_free(serial);

    // Offsets are seconds from now: -172800 to -86400 when expired, otherwise -3600 to +86400. The
    // start an hour back tolerates a client clock that runs a little late.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), expired ? -2 * 24 * 3600 : -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), expired ? -24 * 3600 : 24 * 3600);
    X509_set_pubkey(cert.get(), subjectKey);
    certificatesSetName(X509_get_subject_name(cert.get()), commonName);
    // A self-signed certificate takes its own subject as issuer, so the subject must be filled in
    // before this line.
    X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : X509_get_subject_name(cert.get()));

    X509* issuerCert = issuer ? issuer : cert.get();
    if (!issuer) {
        certificatesAddExtension(cert.get(), issuerCert, NID_basic_constraints, "critical,CA:TRUE");
        certificatesAddExtension(cert.get(), issuerCert, NID_key_usage, "critical,keyCertSign,cRLSign");
        certificatesAddExtension(cert.get(), issuerCert, NID_subject_key_identifier, "hash");
    } else {
        certificatesAddExtension(cert.get(), issuerCert, NID_basic_constraints, "critical,CA:FALSE");
        certificatesAddExtension(cert.get(), issuerCert, NID_key_usage, "critical,digitalSignature,keyAgreement");
        certificatesAddExtension(cert.get(), issuerCert, NID_ext_key_usage, "serverAuth");
        certificatesAddExtension(cert.get(), issuerCert, NID_subject_key_identifier, "hash");
        // "always" turns a missing issuer key identifier into an error; the authority received its
        // identifier in the branch above.
        certificatesAddExtension(cert.get(), issuerCert, NID_authority_key_identifier, "keyid:always");
        const std::string san = "DNS:" + commonName + ",IP:127.0.0.1";
        certificatesAddExtension(cert.get(), issuerCert, NID_subject_alt_name, san.c_str());
    }
    // Signing comes last because the signature covers everything set above; a change after it
    // would invalidate the certificate.
    if (X509_sign(cert.get(), issuerKey, EVP_sha256()) == 0) certificatesFail("cannot sign");
    return cert;
}

// The memory belongs to the BIO, so the text is copied out before the caller's pointer frees it.
std::string certificatesBioText(BIO* bio) {
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return size > 0 ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

std::string certificatesPem(X509* cert) {
    CertificatesBioPtr bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_X509(bio.get(), cert) != 1) certificatesFail("cannot write a certificate");
    return certificatesBioText(bio.get());
}

// No cipher and no passphrase are given, so the key is written unencrypted.
std::string certificatesKeyPem(EVP_PKEY* key) {
    CertificatesBioPtr bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1) {
        certificatesFail("cannot write a key");
    }
    return certificatesBioText(bio.get());
}

// Binary mode keeps the bytes as they are. The content is not checked for being PEM; an empty file
// gives an empty string.
std::string certificatesReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) certificatesFail("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// `expired` reaches the server certificate alone; the authority stays valid. The authority's key
// is dropped on return, so nothing further can be signed with it.
TestCertificates TestCertificates::generate(const std::string& hostName, bool expired) {
    auto caKey = certificatesNewKey();
    auto caCert = certificatesMake(caKey.get(), "Test Gateway CA", nullptr, caKey.get());
    auto serverKey = certificatesNewKey();
    auto serverCert = certificatesMake(serverKey.get(), hostName, caCert.get(), caKey.get(), expired);

    TestCertificates result;
    result.caCertificatePem = certificatesPem(caCert.get());
    result.certificatePem = certificatesPem(serverCert.get());
    result.privateKeyPem = certificatesKeyPem(serverKey.get());
    return result;
}

// Without a CA file caCertificatePem stays empty, which TestGateway::writeCaFile answers by
// writing the server certificate instead.
TestCertificates TestCertificates::load(const std::string& certificateFile, const std::string& keyFile,
                                        const std::string& caFile) {
    TestCertificates result;
    result.certificatePem = certificatesReadFile(certificateFile);
    result.privateKeyPem = certificatesReadFile(keyFile);
    if (!caFile.empty()) result.caCertificatePem = certificatesReadFile(caFile);
    return result;
}

// Decodes the first certificate in the PEM text, so of a chain the leading one counts. The input
// BIO reads the string in place without copying it.
std::string TestCertificates::certificateBase64() const {
    CertificatesBioPtr in(BIO_new_mem_buf(certificatePem.data(), static_cast<int>(certificatePem.size())));
    if (!in) certificatesFail("cannot read the certificate");
    CertificatesX509Ptr cert(PEM_read_bio_X509(in.get(), nullptr, nullptr, nullptr));
    if (!cert) certificatesFail("the certificate is not PEM");
    unsigned char* der = nullptr;
    // With a null `der`, i2d_X509 allocates the buffer itself; it has to go back through
    // OPENSSL_free.
    const int derLength = i2d_X509(cert.get(), &der);
    if (derLength <= 0) certificatesFail("cannot encode the certificate");
    // Base64 needs four characters for every three bytes begun, plus the terminator
    // EVP_EncodeBlock writes: 400 bytes take 4 * 134 + 1 = 537. The resize below cuts it back to
    // the 536 characters of text.
    std::string base64(4 * ((static_cast<std::size_t>(derLength) + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()), der, derLength);
    OPENSSL_free(der);
    base64.resize(static_cast<std::size_t>(written));
    return base64;
}

}  // namespace testgateway
