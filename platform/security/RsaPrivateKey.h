#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/security/ByteView.h"
#include "platform/security/Digest.h"

struct evp_pkey_st;

namespace platform::security {

class RsaPublicKey;

// An RSA key pair. Copies share the one OpenSSL key. Failures throw CryptoError.
class RsaPrivateKey {
public:
    // PEM "PRIVATE KEY" (PKCS#8), "RSA PRIVATE KEY" (PKCS#1) or, with a passphrase,
    // "ENCRYPTED PRIVATE KEY".
    static RsaPrivateKey fromPem(std::string_view pem, std::string_view passphrase = {});
    // DER PKCS#8 or PKCS#1.
    static RsaPrivateKey fromDer(ByteView der);
    // A fresh key pair (for tests and the test gateway's certificates).
    static RsaPrivateKey generate(unsigned bits = 2048);

    // Reverses RsaPublicKey::encryptPkcs1.
    Data decryptPkcs1(ByteView cipher) const;
    // RSASSA-PKCS1-v1_5 over the digest of `data`.
    Data sign(DigestAlgorithm digest, ByteView data) const;

    RsaPublicKey publicKey() const;
    std::size_t size() const;  // modulus length in bytes
    // Unencrypted PKCS#8 PEM. The result is a secret: never log it or store it in the clear.
    std::string toPem() const;

    evp_pkey_st* native() const { return key_.get(); }
    explicit RsaPrivateKey(std::shared_ptr<evp_pkey_st> key);  // must hold an RSA private key

private:
    std::shared_ptr<evp_pkey_st> key_;
};

}  // namespace platform::security
