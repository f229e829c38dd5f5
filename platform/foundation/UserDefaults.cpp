#include "platform/foundation/UserDefaults.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>
#include <vector>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Thread.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Binary: it keeps dates to the microsecond, where the XML form keeps whole seconds. Written
// to a temporary file renamed into place, so that the file is always the previous state or this
// one; private to the device's user.
bool userDefaultsWriteAtomically(const fs::path& path, const Value& contents, bool flushToDisk) {
    try {
        auto bytes = PropertyList::write(contents, PropertyList::Format::Binary);
        if (!FileManager::isDirectory(path.parent_path())) FileManager::createDirectory(path.parent_path());
        return FileManager::writeFileAtomically(path, bytes, fs::perms::owner_read | fs::perms::owner_write,
                                                flushToDisk);
    } catch (const std::exception&) {
        return false;  // a value with no property-list form; nothing is written
    }
}

// Null has no property-list form; a value that holds one anywhere could never be written.
bool userDefaultsHoldsNull(const Value& value) {
    if (value.isNull()) return true;
    if (auto* items = value.arrayPtr()) {
        for (const auto& item : *items) {
            if (userDefaultsHoldsNull(item)) return true;
        }
    } else if (auto* entries = value.dictionaryPtr()) {
        for (const auto& [key, entry] : *entries) {
            if (userDefaultsHoldsNull(entry)) return true;
        }
    }
    return false;
}

// How long after a change its write waits for more changes to come with it.
constexpr auto kUserDefaultsWriteDelay = std::chrono::milliseconds(250);

}  // namespace

struct UserDefaults::Impl : std::enable_shared_from_this<UserDefaults::Impl> {
    explicit Impl(fs::path path) : path(std::move(path)) {}

    const fs::path path;

    mutable std::mutex valuesMutex;  // guards values, registered, generation
    Value::Dictionary values;
    Value::Dictionary registered;
    std::uint64_t generation = 0;  // counts the changes of `values`

    std::mutex fileMutex;  // guards writtenGeneration, flushedGeneration and the file itself
    std::uint64_t writtenGeneration = 0;  // the latest state in the file
    std::uint64_t flushedGeneration = 0;  // the latest state known to be on the disk itself

    Value lookup(std::string_view key) const {
        std::lock_guard lock(valuesMutex);
        if (auto found = values.find(key); found != values.end()) return found->second;
        if (auto found = registered.find(key); found != registered.end()) return found->second;
        return Value();
    }

    // Writes the state of `snapshotGeneration` unless the file holds it or a later one already.
    // Every change is written unflushed (a change costs no disk flush); `synchronize` flushes.
    bool persist(const Value& snapshot, std::uint64_t snapshotGeneration, bool flushToDisk) {
        std::lock_guard lock(fileMutex);
        if (snapshotGeneration <= (flushToDisk ? flushedGeneration : writtenGeneration)) return true;
        if (!userDefaultsWriteAtomically(path, snapshot, flushToDisk)) return false;
        writtenGeneration = std::max(writtenGeneration, snapshotGeneration);
        if (flushToDisk) flushedGeneration = snapshotGeneration;
        return true;
    }

    // Writes the latest state unless the file holds it already (the writer's deferred write),
    // flushed to the disk itself when asked (`synchronizeSoon`).
    void persistLatest(bool flushToDisk = false) {
        Value snapshot;
        std::uint64_t snapshotGeneration = 0;
        {
            std::lock_guard lock(valuesMutex);
            snapshotGeneration = generation;
            {
                std::lock_guard fileLock(fileMutex);
                if (snapshotGeneration <= (flushToDisk ? flushedGeneration : writtenGeneration)) return;
            }
            snapshot = Value(values);
        }
        // A deferred write makes no folder: one that has gone (a home removed) stays gone, and a
        // new one is made by synchronize or at the end of the object. A flushed one (synchronizeSoon)
        // makes the file's folder only inside a folder that is still there.
        std::error_code error;
        const auto folder = path.parent_path();
        if (!fs::is_directory(flushToDisk ? folder.parent_path() : folder, error)) return;
        persist(snapshot, snapshotGeneration, flushToDisk);
    }
    // Applies `change` to the values; when it altered them, asks for the file to be written soon
    // and posts the notification, outside the values' lock.
    template <typename Change>
    void update(Change change) {
        {
            std::lock_guard lock(valuesMutex);
            if (!change(values)) return;
            ++generation;
        }
        scheduleWrite();
        NotificationCenter::defaultCenter().post(didChangeNotification);
    }
    void scheduleWrite();
};

namespace {

// Writes changed defaults a short while after a burst of changes, on a thread of its own, so that
// setting ten keys writes the file once; and writes what is still pending when the process exits.
class UserDefaultsWriter {
public:
    static UserDefaultsWriter& shared() {
        static auto* writer = new UserDefaultsWriter();  // never destroyed: runs until the process ends
        return *writer;
    }

    // `flushNow`: the write is due at once and flushed to the disk itself.
    void schedule(const std::shared_ptr<UserDefaults::Impl>& defaults, bool flushNow = false) {
        {
            std::lock_guard lock(mutex_);
            bool due = false;
            for (auto& entry : pending_) {
                if (entry.defaults.lock() != defaults) continue;
                if (flushNow) {
                    entry.due = std::chrono::steady_clock::now();
                    entry.flush = true;
                }
                due = true;  // its write is already due
                break;
            }
            if (!due)
                pending_.push_back({defaults,
                                    flushNow ? std::chrono::steady_clock::now()
                                             : std::chrono::steady_clock::now() + kUserDefaultsWriteDelay,
                                    flushNow});
            if (!started_) {
                started_ = true;
                std::atexit([] { UserDefaultsWriter::shared().writeAllNow(); });
                // Once the thread has ended, what changes later is written at exit.
                if (!ended_) thread_ = std::thread([this] { run(); });
            }
        }
        changed_.notify_one();
    }

    // Writes what is pending and ends the thread (the end of the program).
    void end() {
        std::thread thread;
        {
            std::lock_guard lock(mutex_);
            ended_ = true;
            thread = std::move(thread_);
        }
        changed_.notify_all();
        if (thread.joinable()) thread.join();
        writeAllNow();
    }

    // Writes every pending state now (at exit).
    void writeAllNow() {
        std::vector<Entry> due;
        {
            std::lock_guard lock(mutex_);
            due.swap(pending_);
        }
        for (const auto& entry : due) {
            if (auto defaults = entry.defaults.lock()) defaults->persistLatest(entry.flush);
        }
    }

private:
    struct Entry {
        std::weak_ptr<UserDefaults::Impl> defaults;
        std::chrono::steady_clock::time_point due;
        bool flush = false;  // flushed to the disk itself (synchronizeSoon)
    };

    void run() {
        const Thread::Running running;
        Thread::setName("defaults-writer");
        std::unique_lock lock(mutex_);
        while (!ended_) {
            if (pending_.empty()) {
                changed_.wait(lock);
                continue;
            }
            const auto next = std::min_element(pending_.begin(), pending_.end(),
                                               [](const Entry& a, const Entry& b) { return a.due < b.due; });
            if (const auto due = next->due; std::chrono::steady_clock::now() < due) {
                changed_.wait_until(lock, due);  // the list may change meanwhile: `next` is not kept
                continue;
            }
            auto defaults = next->defaults.lock();
            const bool flush = next->flush;
            pending_.erase(next);
            lock.unlock();
            if (defaults) defaults->persistLatest(flush);
            defaults.reset();
            lock.lock();
        }
    }

    std::mutex mutex_;  // guards pending_, started_, ended_ and thread_
    std::condition_variable changed_;
    std::vector<Entry> pending_;
    bool started_ = false;
    bool ended_ = false;
    std::thread thread_;
};

}  // namespace

void UserDefaults::Impl::scheduleWrite() { UserDefaultsWriter::shared().schedule(shared_from_this()); }

void UserDefaults::synchronizeSoon() { UserDefaultsWriter::shared().schedule(impl_, true); }

void UserDefaults::endWriting() { UserDefaultsWriter::shared().end(); }

UserDefaults& UserDefaults::standard() {
    static std::mutex* standardMutex = new std::mutex();  // guards standardByPath
    static auto* standardByPath = new std::map<fs::path, std::unique_ptr<UserDefaults>>();
    auto path = DeviceHome::current().preferences() / "defaults.plist";
    std::lock_guard lock(*standardMutex);
    auto& defaults = (*standardByPath)[path];
    if (!defaults) defaults = std::make_unique<UserDefaults>(path);
    return *defaults;
}

UserDefaults::UserDefaults(fs::path path) : impl_(std::make_shared<Impl>(fs::absolute(path).lexically_normal())) {
    std::optional<Value> stored;
    try {
        stored = PropertyList::tryReadFile(impl_->path);
    } catch (const std::exception&) {
        // An unreadable file starts empty; the next change replaces it.
    }
    if (stored && stored->isDictionary()) impl_->values = std::move(stored->asDictionary());
}

UserDefaults::~UserDefaults() { synchronize(); }

const fs::path& UserDefaults::path() const { return impl_->path; }

Value UserDefaults::object(std::string_view key) const { return impl_->lookup(key); }

std::optional<std::string> UserDefaults::string(std::string_view key) const {
    auto value = impl_->lookup(key);
    if (value.isString()) return std::move(*value.string());
    if (value.isNumber()) return value.stringValue();
    return std::nullopt;
}

std::int64_t UserDefaults::integer(std::string_view key) const { return impl_->lookup(key).intValue(); }

double UserDefaults::doubleValue(std::string_view key) const { return impl_->lookup(key).doubleValue(); }

bool UserDefaults::boolValue(std::string_view key) const { return impl_->lookup(key).boolValue(); }

std::optional<Data> UserDefaults::data(std::string_view key) const {
    auto value = impl_->lookup(key);
    if (auto* bytes = value.data()) return std::move(*bytes);
    return std::nullopt;
}

std::optional<Value::Array> UserDefaults::array(std::string_view key) const {
    auto value = impl_->lookup(key);
    if (auto* items = value.arrayPtr()) return std::move(*items);
    return std::nullopt;
}

std::optional<Value::Dictionary> UserDefaults::dictionary(std::string_view key) const {
    auto value = impl_->lookup(key);
    if (auto* entries = value.dictionaryPtr()) return std::move(*entries);
    return std::nullopt;
}

void UserDefaults::set(std::string_view key, Value value) {
    if (value.isNull()) {
        remove(key);
        return;
    }
    if (userDefaultsHoldsNull(value)) throw std::invalid_argument("a user default cannot hold a null value");
    impl_->update([&](Value::Dictionary& values) {
        auto found = values.find(key);
        if (found == values.end()) {
            values.emplace(std::string(key), std::move(value));
            return true;
        }
        if (found->second == value) return false;
        found->second = std::move(value);
        return true;
    });
}

void UserDefaults::remove(std::string_view key) {
    impl_->update([&](Value::Dictionary& values) {
        auto found = values.find(key);
        if (found == values.end()) return false;
        values.erase(found);
        return true;
    });
}

void UserDefaults::registerDefaults(const Value::Dictionary& defaults) {
    std::lock_guard lock(impl_->valuesMutex);
    for (const auto& [key, value] : defaults) impl_->registered.insert_or_assign(key, value);
}

bool UserDefaults::synchronize() {
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(impl_->valuesMutex);
        generation = impl_->generation;
    }
    {
        // Nothing changed since the last flush: no copy of the values needed.
        std::lock_guard lock(impl_->fileMutex);
        if (generation <= impl_->flushedGeneration) return true;
    }
    Value snapshot;
    {
        std::lock_guard lock(impl_->valuesMutex);
        generation = impl_->generation;
        snapshot = Value(impl_->values);
    }
    return impl_->persist(snapshot, generation, true);
}

Value::Dictionary UserDefaults::dictionaryRepresentation() const {
    std::lock_guard lock(impl_->valuesMutex);
    Value::Dictionary merged = impl_->registered;
    for (const auto& [key, value] : impl_->values) merged.insert_or_assign(key, value);
    return merged;
}

}  // namespace platform
