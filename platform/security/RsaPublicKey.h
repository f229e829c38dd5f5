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

// An RSA public key. Copies share the one immutable OpenSSL key, which may be used from several
// threads at once. Parsing and encryption failures throw CryptoError.
class RsaPublicKey {
public:
    // PEM "PUBLIC KEY" (SubjectPublicKeyInfo) or "RSA PUBLIC KEY" (PKCS#1).
    static RsaPublicKey fromPem(std::string_view pem);
    // DER SubjectPublicKeyInfo (or a bare PKCS#1 RSAPublicKey).
    static RsaPublicKey fromDer(ByteView der);
    // The subject key of an X.509 certificate, DER or PEM (recognised by its "-----BEGIN").
    static RsaPublicKey fromCertificate(ByteView certificate);

    // RSAES-PKCS1-v1_5; the message may be at most size() - 11 bytes. Randomised: two calls on
    // one message give different results.
    Data encryptPkcs1(ByteView plain) const;
    // RSASSA-PKCS1-v1_5 over the digest of `data`; false when the signature does not match.
    bool verify(DigestAlgorithm digest, ByteView data, ByteView signature) const;

    // The modulus length in bytes (the length of every ciphertext and signature).
    std::size_t size() const;
    Data toDer() const;        // SubjectPublicKeyInfo
    Data toPkcs1Der() const;   // the bare RSAPublicKey (modulus and exponent), as a key's raw bits
    std::string toPem() const;  // "-----BEGIN PUBLIC KEY-----"

    // The underlying OpenSSL key, for the TLS and certificate code of the platform layer.
    evp_pkey_st* native() const { return key_.get(); }
    explicit RsaPublicKey(std::shared_ptr<evp_pkey_st> key);  // must hold an RSA key

private:
    std::shared_ptr<evp_pkey_st> key_;
};

}  // namespace platform::security
