#include "src/diagnostics/logs/DiagnosticsCryptProcessor.h"

#include <algorithm>

#include "platform/security/Random.h"
#include "src/diagnostics/logs/CryptUtil.h"
#include "src/diagnostics/logs/DiagnosticsSettings.h"
#include "src/foundation/kxcpplib/Base64.h"

namespace {

void putBigEndian(std::string& out, std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

DiagnosticsCryptProcessor::DiagnosticsCryptProcessor() {
    if (CryptUtil::getSecKeyRef("diagnosticsPubKey", "crt", publicKey_)) keyReady_ = generateAesKey();
}

DiagnosticsCryptProcessor::~DiagnosticsCryptProcessor() {
    keyReady_ = false;
    std::fill(aesKey_.begin(), aesKey_.end(), 0);
}

bool DiagnosticsCryptProcessor::generateAesKey() {
    keyReady_ = false;
    wrappedKey_.clear();
    if (!publicKey_) return false;
    try {
        const platform::Data key = platform::security::randomBytes(aesKey_.size());
        std::copy(key.begin(), key.end(), aesKey_.begin());
    } catch (const std::exception&) {
        return false;
    }
    platform::Data wrapped;
    if (!CryptUtil::encryptRSA(platform::Data(aesKey_.begin(), aesKey_.end()), *publicKey_, wrapped)) return false;
    wrappedKey_ = std::move(wrapped);
    return true;
}

bool DiagnosticsCryptProcessor::rotateKey() {
    keyReady_ = generateAesKey();
    return keyReady_;
}

void DiagnosticsCryptProcessor::encryptAndPackage(bool carryKey, const std::string& plain, std::string& out) {
    out.clear();
    if (!keyReady_) return;
    constexpr std::size_t kIvSize = 16;
    constexpr std::size_t kPoolSize = 64 * kIvSize;
    if (ivPoolUsed_ + kIvSize > ivPool_.size()) {
        try {
            ivPool_ = platform::security::randomBytes(kPoolSize);
        } catch (const std::exception&) {
            return;
        }
        ivPoolUsed_ = 0;
    }
    const platform::Data iv(ivPool_.begin() + static_cast<std::ptrdiff_t>(ivPoolUsed_),
                            ivPool_.begin() + static_cast<std::ptrdiff_t>(ivPoolUsed_ + kIvSize));
    // Used bytes are wiped: no vector is ever handed out twice.
    std::fill(ivPool_.begin() + static_cast<std::ptrdiff_t>(ivPoolUsed_),
              ivPool_.begin() + static_cast<std::ptrdiff_t>(ivPoolUsed_ + kIvSize), 0);
    ivPoolUsed_ += kIvSize;
    platform::Data input;
    input.reserve(plain.size() + 4);
    input.assign(plain.begin(), plain.end());
    const auto marker = DiagnosticsSettings::logEntryMarker();
    input.insert(input.end(), marker.begin(), marker.end());
    platform::Data cipher;
    if (!CryptUtil::encryptAESWithAlloc(input, aesKey_.data(), iv.data(), cipher)) return;

    std::string packet;
    packet.reserve(2 + (carryKey ? 4 + wrappedKey_.size() : 0) + 4 + 16 + 8 + cipher.size());
    packet.push_back(static_cast<char>(CRYPT_BYTE_VERSION));
    if (carryKey) {
        packet.push_back(static_cast<char>(CRYPT_BYTE_TYPE_KEY_AND_LOG));
        putBigEndian(packet, wrappedKey_.size(), 4);
        packet.append(wrappedKey_.begin(), wrappedKey_.end());
    } else {
        packet.push_back(static_cast<char>(CRYPT_BYTE_TYPE_LOG));
    }
    putBigEndian(packet, iv.size(), 4);
    packet.append(iv.begin(), iv.end());
    putBigEndian(packet, cipher.size(), 8);
    packet.append(cipher.begin(), cipher.end());

    const std::string base64 =
        Kestrolan::Base64::encode(reinterpret_cast<const unsigned char*>(packet.data()), packet.size());
    out.reserve(base64.size() + 11);
    out += "{\"KXCL\":\"";
    out += base64;
    out += "\"}";
}
