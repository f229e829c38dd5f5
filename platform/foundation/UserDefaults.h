#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform {

// The application's small settings store: values by key, persisted as a property list.
//
// Lookups consult the values set, then the registered defaults (which are never written).
// Changes are written to the file a quarter of a second after a burst of them, as one write (a
// binary property list, mode 0600, replaced atomically: a temporary file renamed over the old one),
// and whatever is still pending when the process exits; a new object on the same path sees them
// once written. Those writes make no folder (the first write into a new one is synchronize's or
// the destructor's). `synchronize` (and the destructor) write at once, flushed to the disk itself, and
// retry a write that failed. After a change that altered the
// stored value, `didChangeNotification` is posted on the default notification center, with no
// object, on the changing thread and outside every lock of this object. Thread-safe.
class UserDefaults {
public:
    static constexpr const char* didChangeNotification = "UserDefaultsDidChange";

    // The defaults of the current device home (Library/Preferences/defaults.plist). One object
    // per home, kept for the life of the process, so a test that switches homes gets fresh ones.
    static UserDefaults& standard();
    // The end of the program: every pending write is made now and the writing thread ends; what
    // changes afterwards is written at exit.
    static void endWriting();

    // Defaults persisted in the property list file `path` (read now when it exists).
    explicit UserDefaults(std::filesystem::path path);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    const std::filesystem::path& path() const;

    // The value for `key`: the one set, else the registered one, else null.
    Value object(std::string_view key) const;
    // Typed reads in the manner of the platform's defaults: `string` gives strings, and numbers
    // in their text; `integer`, `doubleValue` and `boolValue` convert numbers, bools and numeric
    // strings and give 0/false otherwise; the others give nullopt when the type differs.
    std::optional<std::string> string(std::string_view key) const;
    std::int64_t integer(std::string_view key) const;
    double doubleValue(std::string_view key) const;
    bool boolValue(std::string_view key) const;
    std::optional<Data> data(std::string_view key) const;
    std::optional<Value::Array> array(std::string_view key) const;
    std::optional<Value::Dictionary> dictionary(std::string_view key) const;

    // Sets `key`; a null value removes it. Throws std::invalid_argument for a value with a null
    // inside (no property-list form).
    void set(std::string_view key, Value value);
    void remove(std::string_view key);

    // Values used for keys that are not set. Merged key by key into earlier registrations; held
    // in memory only.
    void registerDefaults(const Value::Dictionary& defaults);

    // Writes the file now, flushed to the disk, unless nothing changed since the last flush; true
    // when the disk holds every change.
    bool synchronize();
    // The same flushed write, started now on the writing thread instead of the calling one: for a
    // change that must reach the disk at once but should not hold its caller (the main thread)
    // over the file's and its folder's syncs. A `synchronize` meanwhile writes it itself.
    void synchronizeSoon();

    // The registered defaults overlaid with the values set.
    Value::Dictionary dictionaryRepresentation() const;

private:
public:
    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace platform
