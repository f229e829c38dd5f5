#include "testing/gateway/MicrosessionAuthority.h"

#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <ctime>
#include <fstream>
#include <mutex>
#include <set>
#include <stdexcept>

namespace testgateway {

namespace {

template <typename T, void (*Free)(T*)>
struct AuthorityFree {
    void operator()(T* p) const { Free(p); }
};
using AuthorityKey = std::unique_ptr<EVP_PKEY, AuthorityFree<EVP_PKEY, EVP_PKEY_free>>;
using AuthorityCert = std::unique_ptr<X509, AuthorityFree<X509, X509_free>>;

[[noreturn]] void authorityFail(const std::string& what) {
    ERR_clear_error();
    throw std::runtime_error("microsession authority: " + what);
}

AuthorityKey authorityNewKey() {
    AuthorityKey key(EVP_EC_gen("P-256"));
    if (!key) authorityFail("cannot make a key");
    return key;
}

void authorityAddV3(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer ? issuer : cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext || X509_add_ext(cert, ext, -1) != 1) authorityFail("cannot add extension");
    X509_EXTENSION_free(ext);
}

std::string authorityPem(X509* cert) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<std::size_t>(length));
    BIO_free(bio);
    return pem;
}

void authoritySerial(X509* cert, std::string* hexOut) {
    unsigned char bytes[8];
    RAND_bytes(bytes, sizeof bytes);
    BIGNUM* number = BN_bin2bn(bytes, sizeof bytes, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(cert));
    if (hexOut) {
        char* hex = BN_bn2hex(number);
        *hexOut = hex;
        OPENSSL_free(hex);
    }
    BN_free(number);
}

AuthorityCert authorityMakeCa(const std::string& commonName, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey) {
    AuthorityCert cert(X509_new());
    X509_set_version(cert.get(), 2);
    authoritySerial(cert.get(), nullptr);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600L * 24 * 365 * 5);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("KestrolanLP Test"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);
    authorityAddV3(cert.get(), issuer, NID_basic_constraints, "critical,CA:TRUE");
    authorityAddV3(cert.get(), issuer, NID_key_usage, "critical,keyCertSign,cRLSign");
    authorityAddV3(cert.get(), issuer, NID_subject_key_identifier, "hash");
    if (X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) <= 0) authorityFail("cannot sign a CA");
    return cert;
}

}  // namespace

struct MicrosessionAuthority::Impl {
    Oids oids;
    AuthorityKey root1Key, root2Key, caKey, strangerKey;
    AuthorityCert root1, root2, ca, stranger;
    mutable std::mutex recordsMutex;  // guards records and used
    std::map<std::string, Issued> records;
    std::set<std::string> used;
};

MicrosessionAuthority::MicrosessionAuthority(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
MicrosessionAuthority::~MicrosessionAuthority() = default;

std::shared_ptr<MicrosessionAuthority> MicrosessionAuthority::create(std::string oidArc) {
    auto impl = std::make_unique<Impl>();
    impl->oids = {oidArc + ".3.1.1", oidArc + ".666.10", oidArc + ".666.20", oidArc + ".666.30"};
    impl->root1Key = authorityNewKey();
    impl->root2Key = authorityNewKey();
    impl->caKey = authorityNewKey();
    impl->strangerKey = authorityNewKey();
    impl->root1 = authorityMakeCa("Test Root One", impl->root1Key.get(), nullptr, nullptr);
    impl->root2 = authorityMakeCa("Test Root Two", impl->root2Key.get(), nullptr, nullptr);
    impl->ca = authorityMakeCa("Test Microsession CA", impl->caKey.get(), impl->root2.get(), impl->root2Key.get());
    impl->stranger = authorityMakeCa("Unknown Microsession CA", impl->strangerKey.get(), nullptr, nullptr);
    return std::make_shared<MicrosessionAuthority>(std::move(impl));
}

const MicrosessionAuthority::Oids& MicrosessionAuthority::oids() const { return impl_->oids; }

std::vector<std::string> MicrosessionAuthority::trustedRootPems() const {
    return {authorityPem(impl_->root1.get()), authorityPem(impl_->root2.get()), authorityPem(impl_->ca.get())};
}

std::string MicrosessionAuthority::caCertificatePem() const { return authorityPem(impl_->ca.get()); }

std::vector<std::string> MicrosessionAuthority::writeTrustedRoots(const std::string& folder) const {
    const char* names[] = {"wideband-root-1.pem", "wideband-root-2.pem", "wideband-microsession-ca.pem"};
    const auto pems = trustedRootPems();
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string path = folder + "/" + names[i];
        std::ofstream(path, std::ios::binary | std::ios::trunc) << pems[i];
        paths.push_back(path);
    }
    return paths;
}

std::string MicrosessionAuthority::issue(const std::string& subjectCommonName, const std::string& requestPublicKeyDer,
                                         const std::vector<std::pair<std::string, std::string>>& extensions,
                                         Issued record, const IssueOptions& options) {
    const unsigned char* keyBytes = reinterpret_cast<const unsigned char*>(requestPublicKeyDer.data());
    AuthorityKey subjectKey(d2i_PUBKEY(nullptr, &keyBytes, static_cast<long>(requestPublicKeyDer.size())));
    if (!subjectKey) authorityFail("unreadable request key");
    AuthorityKey otherKey;
    if (options.anotherKey) otherKey.reset(EVP_RSA_gen(2048));
    X509* issuer = options.unknownAuthority ? impl_->stranger.get() : impl_->ca.get();
    EVP_PKEY* issuerKey = options.unknownAuthority ? impl_->strangerKey.get() : impl_->caKey.get();
    AuthorityCert leaf(X509_new());
    X509_set_version(leaf.get(), 2);
    authoritySerial(leaf.get(), &record.serialHex);
    time_t now = std::time(nullptr);
    X509_time_adj(X509_getm_notBefore(leaf.get()), options.notBeforeOffset, &now);
    X509_time_adj(X509_getm_notAfter(leaf.get()), options.notBeforeOffset + options.lifetime, &now);
    X509_set_pubkey(leaf.get(), otherKey ? otherKey.get() : subjectKey.get());
    X509_NAME* name = X509_get_subject_name(leaf.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(subjectCommonName.c_str()), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("KestrolanLP"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "OU", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("Mobile"), -1, -1, 0);
    X509_set_issuer_name(leaf.get(), X509_get_subject_name(issuer));
    for (const auto& [oid, value] : extensions) {
        ASN1_OBJECT* object = OBJ_txt2obj(oid.c_str(), 1);
        ASN1_OCTET_STRING* octets = ASN1_OCTET_STRING_new();
        ASN1_OCTET_STRING_set(octets, reinterpret_cast<const unsigned char*>(value.data()), static_cast<int>(value.size()));
        X509_EXTENSION* extension = X509_EXTENSION_create_by_OBJ(nullptr, object, 0, octets);
        if (!extension || X509_add_ext(leaf.get(), extension, -1) != 1) authorityFail("cannot copy an extension");
        X509_EXTENSION_free(extension);
        ASN1_OCTET_STRING_free(octets);
        ASN1_OBJECT_free(object);
    }
    if (X509_sign(leaf.get(), issuerKey, EVP_sha256()) <= 0) authorityFail("cannot sign a leaf");
    record.publicKeyDer = requestPublicKeyDer;
    {
        std::lock_guard lock(impl_->recordsMutex);
        impl_->records[record.serialHex] = record;
    }
    return authorityPem(leaf.get());
}

std::optional<MicrosessionAuthority::Issued> MicrosessionAuthority::issued(const std::string& serialHex) const {
    std::lock_guard lock(impl_->recordsMutex);
    const auto it = impl_->records.find(serialHex);
    if (it == impl_->records.end()) return std::nullopt;
    return it->second;
}

std::size_t MicrosessionAuthority::issuedCount() const {
    std::lock_guard lock(impl_->recordsMutex);
    return impl_->records.size();
}

bool MicrosessionAuthority::markUsed(const std::string& serialHex) {
    std::lock_guard lock(impl_->recordsMutex);
    return impl_->used.insert(serialHex).second;
}

bool MicrosessionAuthority::chainsToMicrosessionCa(const std::string& leafDer, std::string& reason) const {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(leafDer.data());
    AuthorityCert leaf(d2i_X509(nullptr, &bytes, static_cast<long>(leafDer.size())));
    if (!leaf) {
        reason = "unreadable signer certificate";
        return false;
    }
    X509_STORE* store = X509_STORE_new();
    X509_STORE_add_cert(store, impl_->root2.get());
    STACK_OF(X509)* untrusted = sk_X509_new_null();
    sk_X509_push(untrusted, impl_->ca.get());
    X509_STORE_CTX* context = X509_STORE_CTX_new();
    X509_STORE_CTX_init(context, store, leaf.get(), untrusted);
    const bool ok = X509_verify_cert(context) == 1;
    if (!ok) reason = X509_verify_cert_error_string(X509_STORE_CTX_get_error(context));
    // Only the microsession CA may issue a signer: a leaf straight under a root is refused.
    if (ok && X509_check_issued(impl_->ca.get(), leaf.get()) != X509_V_OK) {
        reason = "signer not issued by the microsession CA";
        X509_STORE_CTX_free(context);
        sk_X509_free(untrusted);
        X509_STORE_free(store);
        return false;
    }
    X509_STORE_CTX_free(context);
    sk_X509_free(untrusted);
    X509_STORE_free(store);
    ERR_clear_error();
    return ok;
}

}  // namespace testgateway
