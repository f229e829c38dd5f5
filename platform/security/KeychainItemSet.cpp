#include "platform/security/KeychainItemSet.h"

#include <cstdint>
#include <stdexcept>

#include <openssl/crypto.h>

namespace platform::security {

namespace {

// Serialized form: version byte, item count, then per item six fields (service, account, access
// group, label, accessibility, data), each a big-endian 32-bit length and its bytes.
constexpr std::uint8_t kKeychainSetVersion = 1;
constexpr std::size_t kKeychainFieldsPerItem = 6;

void keychainPutLength(Data& out, std::size_t n) {
    if (n > UINT32_MAX) throw std::length_error("keychain item field too large");
    const auto v = static_cast<std::uint32_t>(n);
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

template <typename Bytes>
void keychainPutField(Data& out, const Bytes& field) {
    keychainPutLength(out, field.size());
    out.insert(out.end(), field.begin(), field.end());
}

class KeychainSetReader {
public:
    explicit KeychainSetReader(ByteView bytes) : bytes_(bytes) {}

    std::optional<std::uint32_t> length() {
        if (remaining() < 4) return std::nullopt;
        const std::uint8_t* p = bytes_.data() + offset_;
        offset_ += 4;
        return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    }
    std::optional<ByteView> field() {
        auto n = length();
        if (!n || remaining() < *n) return std::nullopt;
        ByteView view = bytes_.subspan(offset_, *n);
        offset_ += *n;
        return view;
    }
    std::optional<std::uint8_t> byte() {
        if (remaining() < 1) return std::nullopt;
        return bytes_[offset_++];
    }
    std::size_t remaining() const { return bytes_.size() - offset_; }

private:
    ByteView bytes_;
    std::size_t offset_ = 0;
};

std::string keychainText(ByteView view) { return std::string(view.begin(), view.end()); }

}  // namespace

KeychainStatus KeychainItemSet::add(const KeychainItem& item) {
    const auto [it, inserted] = items_.try_emplace(Key{item.service, item.account, item.accessGroup}, item);
    (void)it;
    return inserted ? KeychainStatus::Success : KeychainStatus::DuplicateItem;
}

KeychainStatus KeychainItemSet::update(const KeychainQuery& query, const KeychainUpdate& changes) {
    bool found = false;
    for (auto it = query.anyService ? items_.begin() : items_.lower_bound(Key{query.service, {}, {}});
         it != items_.end() && (query.anyService || it->second.service == query.service); ++it) {
        KeychainItem& item = it->second;
        if (!query.matches(item)) continue;
        found = true;
        if (changes.data) item.data = *changes.data;
        if (changes.label) item.label = *changes.label;
        if (changes.accessibility) item.accessibility = *changes.accessibility;
    }
    return found ? KeychainStatus::Success : KeychainStatus::ItemNotFound;
}

std::vector<KeychainItem> KeychainItemSet::search(const KeychainQuery& query) const {
    std::vector<KeychainItem> found;
    for (auto it = query.anyService ? items_.begin() : items_.lower_bound(Key{query.service, {}, {}});
         it != items_.end() && (query.anyService || it->second.service == query.service); ++it) {
        if (query.matches(it->second)) found.push_back(it->second);
    }
    return found;
}

KeychainStatus KeychainItemSet::remove(const KeychainQuery& query) {
    bool found = false;
    for (auto it = query.anyService ? items_.begin() : items_.lower_bound(Key{query.service, {}, {}});
         it != items_.end() && (query.anyService || it->second.service == query.service);) {
        if (query.matches(it->second)) {
            OPENSSL_cleanse(it->second.data.data(), it->second.data.size());
            it = items_.erase(it);
            found = true;
        } else {
            ++it;
        }
    }
    return found ? KeychainStatus::Success : KeychainStatus::ItemNotFound;
}

Data KeychainItemSet::serialize() const {
    std::size_t total = 1 + 4;
    for (const auto& [key, item] : items_) {
        total += 4 * kKeychainFieldsPerItem + item.service.size() + item.account.size() + item.accessGroup.size() +
                 item.label.size() + item.accessibility.size() + item.data.size();
    }
    Data out;
    // Reserved up front so that no reallocation leaves a stray copy of a secret behind.
    out.reserve(total);
    out.push_back(kKeychainSetVersion);
    keychainPutLength(out, items_.size());
    for (const auto& [key, item] : items_) {
        keychainPutField(out, item.service);
        keychainPutField(out, item.account);
        keychainPutField(out, item.accessGroup);
        keychainPutField(out, item.label);
        keychainPutField(out, item.accessibility);
        keychainPutField(out, item.data);
    }
    return out;
}

std::optional<KeychainItemSet> KeychainItemSet::deserialize(ByteView bytes) {
    KeychainSetReader reader(bytes);
    if (reader.byte() != kKeychainSetVersion) return std::nullopt;
    const auto count = reader.length();
    // Every item takes at least its six length words: a larger count is a lie.
    if (!count || *count > reader.remaining() / (4 * kKeychainFieldsPerItem)) return std::nullopt;
    KeychainItemSet set;
    for (std::uint32_t i = 0; i < *count; ++i) {
        ByteView fields[kKeychainFieldsPerItem];
        for (auto& field : fields) {
            auto next = reader.field();
            if (!next) return std::nullopt;
            field = *next;
        }
        KeychainItem item{keychainText(fields[0]), keychainText(fields[1]), keychainText(fields[2]),
                          keychainText(fields[3]), keychainText(fields[4]), Data(fields[5].begin(), fields[5].end())};
        if (set.add(item) != KeychainStatus::Success) return std::nullopt;
    }
    if (reader.remaining() != 0) return std::nullopt;
    return set;
}

}  // namespace platform::security
