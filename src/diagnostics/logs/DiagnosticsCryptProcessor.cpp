#include "src/diagnostics/logs/DiagnosticsCryptProcessor.h"

#include <algorithm>

#include "platform/security/Random.h"
#include "src/diagnostics/logs/CryptUtil.h"
#include "src/diagnostics/logs/DiagnosticsSettings.h"
#include "src/foundation/kxcpplib/Base64.h"

namespace {

std::uint8_t* putBigEndian(std::uint8_t* out, std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) *out++ = static_cast<std::uint8_t>((value >> (8 * i)) & 0xff);
    return out;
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
    encryptor_.reset();
    if (!publicKey_) return false;
    try {
        const platform::Data key = platform::security::randomBytes(aesKey_.size());
        std::copy(key.begin(), key.end(), aesKey_.begin());
    } catch (const std::exception&) {
        return false;
    }
    platform::Data wrapped;
    if (!CryptUtil::encryptRSA(platform::Data(aesKey_.begin(), aesKey_.end()), *publicKey_, wrapped)) return false;
    try {
        encryptor_ = std::make_unique<platform::security::AesCbcEncryptor>(
            platform::security::ByteView(aesKey_.data(), aesKey_.size()));
    } catch (const std::exception&) {
        return false;
    }
    wrappedKey_ = std::move(wrapped);
    return true;
}

bool DiagnosticsCryptProcessor::rotateKey() {
    keyReady_ = generateAesKey();
    return keyReady_;
}

void DiagnosticsCryptProcessor::encryptAndPackage(bool carryKey, std::string_view plain, std::string& out) {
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
    const std::uint8_t* iv = ivPool_.data() + ivPoolUsed_;
    ivPoolUsed_ += kIvSize;
    const auto marker = DiagnosticsSettings::logEntryMarker();
    const std::size_t cipherSize = platform::security::AesCbcEncryptor::encryptedSize(plain.size() + marker.size());
    const std::size_t keySize = carryKey ? 4 + wrappedKey_.size() : 0;
    const std::size_t headerSize = 2 + keySize + 4 + kIvSize + 8;

    // The packet is laid out in place and the entry encrypted straight into it.
    packet_.resize(headerSize + cipherSize);
    std::uint8_t* cursor = packet_.data();
    *cursor++ = CRYPT_BYTE_VERSION;
    *cursor++ = carryKey ? CRYPT_BYTE_TYPE_KEY_AND_LOG : CRYPT_BYTE_TYPE_LOG;
    if (carryKey) {
        cursor = putBigEndian(cursor, wrappedKey_.size(), 4);
        cursor = std::copy(wrappedKey_.begin(), wrappedKey_.end(), cursor);
    }
    cursor = putBigEndian(cursor, kIvSize, 4);
    const std::uint8_t* packetIv = cursor;
    cursor = std::copy(iv, iv + kIvSize, cursor);
    // Used vector bytes are wiped: no vector is ever handed out twice.
    std::fill(ivPool_.begin() + static_cast<std::ptrdiff_t>(ivPoolUsed_ - kIvSize),
              ivPool_.begin() + static_cast<std::ptrdiff_t>(ivPoolUsed_), 0);
    cursor = putBigEndian(cursor, cipherSize, 8);
    try {
        encryptor_->encrypt(platform::security::ByteView(packetIv, kIvSize),
                            platform::security::ByteView(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()),
                            cursor, platform::security::ByteView(marker.data(), marker.size()));
    } catch (const std::exception&) {
        std::fill(packet_.begin(), packet_.end(), 0);
        return;
    }

    static constexpr char kOpen[] = "{\"KXCL\":\"";
    static constexpr char kClose[] = "\"}";
    out.reserve(sizeof kOpen - 1 + Kestrolan::Base64::encodedLength(packet_.size()) + sizeof kClose - 1);
    out += kOpen;
    Kestrolan::Base64::encodeAppend(packet_.data(), packet_.size(), out);
    out += kClose;
}
