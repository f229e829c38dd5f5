/*
 * Reads an RSA public key from the bundle and encrypts buffers with RSA or AES. The platform's
 * functions signal failure by exception, which each method turns into false.
 */
#include "src/diagnostics/logs/CryptUtil.h"

#include <fstream>
#include <iterator>

#include "platform/foundation/Bundle.h"
#include "platform/security/Cipher.h"
#include "src/diagnostics/logs/DiagnosticsConsole.h"

bool CryptUtil::getSecKeyRef(const std::string& name, const std::string& type,
                             std::optional<platform::security::RsaPublicKey>& keyOut) {
    try {
        const auto path = platform::Bundle::main().pathForResource(name, type);
        if (!path) return false;
        std::ifstream in(*path, std::ios::binary);
        if (!in) return false;
        const platform::Data bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.empty()) return false;
        // Assigned only once the certificate has been parsed, so every failure leaves the caller's
        // key as it was.
        keyOut = platform::security::RsaPublicKey::fromCertificate(bytes);
        return true;
    } catch (const std::exception&) {
        diagnosticsConsole("getSecKeyRef: error, can't extract key");
        return false;
    }
}

bool CryptUtil::encryptRSA(const platform::Data& data, const platform::security::RsaPublicKey& key,
                           platform::Data& out) {
    // PKCS#1 v1.5 padding takes at least 11 bytes: a 2048-bit key has 256-byte blocks and accepts
    // up to 245. The first test keeps the unsigned subtraction from wrapping round for a tiny key.
    if (key.size() < 11 || data.size() > key.size() - 11) {
        diagnosticsConsole("encryptRSA: Can't encrypt, too much data");
        return false;
    }
    try {
        out = key.encryptPkcs1(data);
        return true;
    } catch (const std::exception&) {
        out.clear();
        diagnosticsConsole("encryptRSA: Could not encrypt");
        return false;
    }
}

bool CryptUtil::encryptAESWithAlloc(const platform::Data& data, const std::uint8_t* key, const std::uint8_t* iv,
                                    platform::Data& out) {
    // Cleared before the input is read, so `data` and `out` must not be the same object.
    out.clear();
    if (key == nullptr || iv == nullptr) return false;
    try {
        // Bare pointers carry no length, so the caller must guarantee 16 readable bytes behind
        // each.
        out = platform::security::aesCbcEncrypt(platform::security::ByteView(key, 16),
                                                platform::security::ByteView(iv, 16), data);
        return true;
    } catch (const std::exception&) {
        out.clear();
        return false;
    }
}
