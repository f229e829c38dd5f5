#include "platform/foundation/KeyValueObserving.h"

namespace platform {

struct KeyValueObservation::Registry {
    struct Entry {
        std::uint64_t id;
        std::string key;
        std::string keyPath;
        std::shared_ptr<KeyValueObservable::Handler> handler;
    };
    std::mutex entriesMutex;  // guards entries and nextId
    std::vector<Entry> entries;
    std::uint64_t nextId = 1;
};

KeyValueObservation::KeyValueObservation(KeyValueObservation&& other) noexcept
    : registry_(std::move(other.registry_)), id_(other.id_) {
    other.id_ = 0;
}

KeyValueObservation& KeyValueObservation::operator=(KeyValueObservation&& other) noexcept {
    if (this != &other) {
        reset();
        registry_ = std::move(other.registry_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void KeyValueObservation::reset() {
    std::shared_ptr<KeyValueObservable::Handler> released;  // the handler goes after the lock
    if (auto registry = registry_.lock(); registry && id_ != 0) {
        std::lock_guard lock(registry->entriesMutex);
        for (auto entry = registry->entries.begin(); entry != registry->entries.end(); ++entry) {
            if (entry->id == id_) {
                released = std::move(entry->handler);
                registry->entries.erase(entry);
                break;
            }
        }
    }
    registry_.reset();
    id_ = 0;
}

bool KeyValueObservation::isActive() const {
    auto registry = registry_.lock();
    if (!registry || id_ == 0) return false;
    std::lock_guard lock(registry->entriesMutex);
    for (const auto& entry : registry->entries) {
        if (entry.id == id_) return true;
    }
    return false;
}

KeyValueObservable::KeyValueObservable() : registry_(std::make_shared<KeyValueObservation::Registry>()) {}
KeyValueObservable::~KeyValueObservable() = default;

KeyValueObservation KeyValueObservable::observe(const std::string& keyPath, Handler handler, const Value* initialValue) {
    auto shared = std::make_shared<Handler>(std::move(handler));
    std::uint64_t id;
    {
        std::lock_guard lock(registry_->entriesMutex);
        id = registry_->nextId++;
        registry_->entries.push_back({id, keyPath.substr(0, keyPath.find('.')), keyPath, shared});
    }
    if (initialValue && *shared) (*shared)(KeyValueChange{Value(), *initialValue, true});
    return KeyValueObservation(registry_, id);
}

void KeyValueObservable::didChangeValueForKey(const std::string& key, const Value& oldValue, const Value& newValue) {
    if (oldValue == newValue) return;
    didSetValueForKey(key, oldValue, newValue);
}

void KeyValueObservable::didSetValueForKey(const std::string& key, const Value& oldValue, const Value& newValue) {
    std::vector<std::shared_ptr<Handler>> handlers;
    {
        std::lock_guard lock(registry_->entriesMutex);
        for (const auto& entry : registry_->entries) {
            if (entry.key == key) handlers.push_back(entry.handler);
        }
    }
    KeyValueChange change{oldValue, newValue, false};
    for (const auto& handler : handlers) {
        if (*handler) (*handler)(change);
    }
}

std::size_t KeyValueObservable::observerCount(const std::string& key) const {
    std::lock_guard lock(registry_->entriesMutex);
    std::size_t count = 0;
    for (const auto& entry : registry_->entries) count += entry.key == key ? 1 : 0;
    return count;
}

}  // namespace platform
