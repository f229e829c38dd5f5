#include "src/upload/cryptwrapper/openssl/GlobalResourceManagerOpenSSL.h"

#include <openssl/crypto.h>
#include <openssl/objects.h>

#include <mutex>

#include "src/upload/cryptwrapper/openssl/X509ExceptionOpenSSL.h"

namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL {

namespace {
std::mutex oidRegistrationMutex;  // guards the look-up-then-create of object identifiers
}

GlobalResourceManagerOpenSSL::GlobalResourceManagerOpenSSL() {
    const uint64_t options = OPENSSL_INIT_LOAD_CRYPTO_STRINGS | OPENSSL_INIT_ADD_ALL_CIPHERS | OPENSSL_INIT_ADD_ALL_DIGESTS;
    if (OPENSSL_init_crypto(options, nullptr) != 1) throw X509Exception("Unable to allocate GlobalResourceManagerOpenSSL");
}

int GlobalResourceManagerOpenSSL::getExtensionNIDForOID(const OIDString& oid) {
    std::lock_guard lock(oidRegistrationMutex);
    if (const int nid = OBJ_txt2nid(oid.value.c_str()); nid != NID_undef) return nid;
    const int nid = OBJ_create(oid.value.c_str(), oid.value.c_str(), oid.value.c_str());
    if (nid == NID_undef) throw X509ExceptionOpenSSL("Can't create NID");
    return nid;
}

}  // namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL
