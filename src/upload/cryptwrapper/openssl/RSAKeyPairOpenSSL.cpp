#include "src/upload/cryptwrapper/openssl/RSAKeyPairOpenSSL.h"

#include <openssl/rsa.h>

#include "src/upload/cryptwrapper/CryptDiagnostics.h"
#include "src/upload/cryptwrapper/openssl/RSAPrivateKeyOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/RSAPublicKeyOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/X509ExceptionOpenSSL.h"

namespace KestrolanLP::security::cryptwrapper::RSA::OpenSSL {

using X509::OpenSSL::X509ExceptionOpenSSL;

namespace {

// The library calls this as it goes (each prime candidate and test round): answering 0 ends the
// generation with a failure.
int rsaKeyPairProgress(EVP_PKEY_CTX* context) {
    const auto* wanted = static_cast<const std::function<bool()>*>(EVP_PKEY_CTX_get_app_data(context));
    return wanted && *wanted && !(*wanted)() ? 0 : 1;
}

}  // namespace

RSAKeyPairOpenSSL::RSAKeyPairOpenSSL(int bits, std::function<bool()> wanted) {
    cryptProgressLine("RSAKeyPairOpenSSL::init() before RSA_new");
    if (wanted && !wanted()) throw X509ExceptionOpenSSL("RSA key generation abandoned");
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr);
    if (!context) throw X509ExceptionOpenSSL("Error allocating new RSA object");
    if (wanted) {
        EVP_PKEY_CTX_set_app_data(context, &wanted);
        EVP_PKEY_CTX_set_cb(context, rsaKeyPairProgress);
    }
    cryptProgressLine("RSAKeyPairOpenSSL: before RSA_generate_key_ex");
    const bool made = EVP_PKEY_keygen_init(context) == 1 && bits > 0 &&
                      EVP_PKEY_CTX_set_rsa_keygen_bits(context, bits) == 1 && EVP_PKEY_keygen(context, &pair_) == 1;
    EVP_PKEY_CTX_free(context);
    if (!made || !pair_) {
        EVP_PKEY_free(pair_);
        pair_ = nullptr;
        throw X509ExceptionOpenSSL("Error generating new RSA key");
    }
    cryptProgressLine("RSAKeyPairOpenSSL: after RSA_generate_key_ex");
}

RSAKeyPairOpenSSL::~RSAKeyPairOpenSSL() { EVP_PKEY_free(pair_); }

std::shared_ptr<RSAPrivateKey> RSAKeyPairOpenSSL::getRSAPrivateKey() const {
    if (EVP_PKEY_up_ref(pair_) != 1) throw X509ExceptionOpenSSL("EVP_PKEY_set1_RSA failed");
    return std::make_shared<RSAPrivateKeyOpenSSL>(pair_);
}

std::shared_ptr<RSAPublicKey> RSAKeyPairOpenSSL::getRSAPublicKey() const {
    if (EVP_PKEY_up_ref(pair_) != 1) throw X509ExceptionOpenSSL("EVP_PKEY_set1_RSA failed");
    return std::make_shared<RSAPublicKeyOpenSSL>(pair_);
}

}  // namespace KestrolanLP::security::cryptwrapper::RSA::OpenSSL
