#include "src/diagnostics/logs/DiagnosticsCryptProcessor.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/security/Random.h"
#include "src/diagnostics/logs/CryptUtil.h"
#include "src/diagnostics/logs/DiagnosticsSettings.h"
#include "src/foundation/kxcpplib/Base64.h"

namespace {

constexpr std::size_t kIvSize = 16;
constexpr std::size_t kMarkerSize = 4;
constexpr char kOpen[] = "{\"KXCL\":\"";
constexpr char kClose[] = "\"}";

// Version, type, [key length, wrapped key], vector length, vector, cipher length, cipher.
std::size_t packetSize(bool carryKey, std::size_t wrappedSize, std::size_t plainSize) {
    return 2 + (carryKey ? 4 + wrappedSize : 0) + 4 + kIvSize + 8 +
           platform::security::AesCbcEncryptor::encryptedSize(plainSize + kMarkerSize);
}

std::uint8_t* putBigEndian(std::uint8_t* out, std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) *out++ = static_cast<std::uint8_t>((value >> (8 * i)) & 0xff);
    return out;
}

}  // namespace

// The thread that makes keys ahead of need. It starts with the processor and fills the pool up to
// its size, then sleeps until half of it was taken: waking a sleeping thread costs
// about as much as a wrap, so it is woken once per half pool rather than once per key. A key that
// cannot be made stops it (the caller then makes its own and reports the failure).
class DiagnosticsCryptProcessor::KeySupply {
public:
    KeySupply(platform::security::RsaPublicKey publicKey, std::size_t size)
        : publicKey_(std::move(publicKey)), size_(size), thread_([this] { run(); }) {}
    ~KeySupply() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    KeySupply(const KeySupply&) = delete;
    KeySupply& operator=(const KeySupply&) = delete;

    // A prepared key, or none when the pool is empty; never waits for one.
    std::optional<WrappedKey> take() {
        std::optional<WrappedKey> key;
        bool wake = false;
        {
            std::lock_guard lock(mutex_);
            if (!ready_.empty()) {
                key = std::move(ready_.front());
                ready_.pop_front();
            }
            wake = sleeping_ && lowOnKeys();
        }
        if (wake) changed_.notify_one();
        return key;
    }

private:
    bool lowOnKeys() const { return ready_.size() <= size_ / 2; }

    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            while (!stopping_ && ready_.size() < size_) {
                lock.unlock();
                std::optional<WrappedKey> key = makeKey(publicKey_);
                lock.lock();
                if (!key) return;
                ready_.push_back(std::move(*key));
            }
            sleeping_ = true;
            changed_.wait(lock, [this] { return stopping_ || lowOnKeys(); });
            sleeping_ = false;
            if (stopping_) return;
        }
    }

    const platform::security::RsaPublicKey publicKey_;
    const std::size_t size_;
    std::mutex mutex_;  // guards every field below
    std::condition_variable changed_;
    std::deque<WrappedKey> ready_;
    bool sleeping_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

DiagnosticsCryptProcessor::DiagnosticsCryptProcessor(std::size_t preparedKeys) {
    if (!CryptUtil::getSecKeyRef("diagnosticsPubKey", "crt", publicKey_)) return;
    if (preparedKeys > 0) supply_ = std::make_unique<KeySupply>(*publicKey_, preparedKeys);
}

DiagnosticsCryptProcessor::~DiagnosticsCryptProcessor() = default;

std::optional<DiagnosticsCryptProcessor::WrappedKey> DiagnosticsCryptProcessor::makeKey(
    const platform::security::RsaPublicKey& publicKey) {
    platform::Data aesKey;
    WrappedKey key;
    try {
        aesKey = platform::security::randomBytes(16);
        if (CryptUtil::encryptRSA(aesKey, publicKey, key.wrapped))
            key.encryptor = std::make_unique<platform::security::AesCbcEncryptor>(platform::security::ByteView(aesKey));
    } catch (const std::exception&) {
        key.encryptor.reset();
    }
    // Only the key schedule keeps the key.
    if (!aesKey.empty()) OPENSSL_cleanse(aesKey.data(), aesKey.size());
    if (!key.encryptor) return std::nullopt;
    return key;
}

bool DiagnosticsCryptProcessor::generateAesKey() {
    encryptor_.reset();
    wrappedKey_.clear();
    keyFailed_ = true;
    if (!publicKey_) return false;
    std::optional<WrappedKey> key;
    if (supply_) key = supply_->take();
    if (!key) key = makeKey(*publicKey_);
    if (!key) return false;
    wrappedKey_ = std::move(key->wrapped);
    encryptor_ = std::move(key->encryptor);
    keyFailed_ = false;
    return true;
}

bool DiagnosticsCryptProcessor::rotateKey() { return generateAesKey(); }

std::size_t DiagnosticsCryptProcessor::packagedSize(bool carryKey, std::size_t plainSize) const {
    // The wrapped key is always one RSA block.
    const std::size_t wrappedSize = publicKey_ ? publicKey_->size() : 0;
    return sizeof kOpen - 1 + Kestrolan::Base64::encodedLength(packetSize(carryKey, wrappedSize, plainSize)) +
           sizeof kClose - 1;
}

bool DiagnosticsCryptProcessor::encryptAndPackage(bool carryKey, std::string_view plain, std::string& out) {
    if (!encryptor_ && !generateAesKey()) return false;
    constexpr std::size_t kPoolSize = 256 * kIvSize;
    if (ivPoolUsed_ + kIvSize > ivPool_.size()) {
        try {
            ivPool_ = platform::security::randomBytes(kPoolSize);
        } catch (const std::exception&) {
            return false;
        }
        ivPoolUsed_ = 0;
    }
    const std::uint8_t* iv = ivPool_.data() + ivPoolUsed_;
    ivPoolUsed_ += kIvSize;
    const auto marker = DiagnosticsSettings::logEntryMarker();
    const std::size_t cipherSize = platform::security::AesCbcEncryptor::encryptedSize(plain.size() + kMarkerSize);

    // The packet is laid out in place and the entry encrypted straight into it.
    packet_.resize(packetSize(carryKey, wrappedKey_.size(), plain.size()));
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
        return false;
    }

    out.reserve(out.size() + sizeof kOpen - 1 + Kestrolan::Base64::encodedLength(packet_.size()) + sizeof kClose - 1);
    out += kOpen;
    Kestrolan::Base64::encodeAppend(packet_.data(), packet_.size(), out);
    out += kClose;
    return true;
}
