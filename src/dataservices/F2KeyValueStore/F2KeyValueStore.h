#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

class F2KeyValueStoreDelegate;
class KXATarvoPrefManager;

namespace Tarvo::Key {
class Store;
}

// The signed-in user's typed key-value store of named contexts. Each context holds a dictionary
// of values (platform::Value: a closed set of types, so what other devices send can never name
// a class to build) and may be marked server-synced: its whole content is then mirrored in the
// synced preference "F2KVS-<device kind>.<context>" (not device-specific; "iPhone" or "iPad"),
// so that it reaches the user's other devices of the same kind. See docs/keyvaluestore.md.
//
// The contexts live in "KeyValueStore.sqlite" in the preferred document folder, encrypted under
// the key store's key "F2KeyValueStore", and in memory. Context names may come from server
// preferences: they only ever reach SQL as bound values and never a path.
//
// Observers (F2KeyValueStoreDelegate, held weakly) hear `keyValueChangedLocally` after every
// write on this device (on the writer's thread), `keyValueUpdated` on the main thread when
// another device's version of a context arrives (never for this device's own mirror writes),
// and `keyValueConflict` on the preferences' thread. Thread-safe; never calls out under a lock
// of its own, except that mirror writes to the preference manager are serialised.
class F2KeyValueStore : public std::enable_shared_from_this<F2KeyValueStore> {
public:
    static constexpr const char* kFileName = "KeyValueStore.sqlite";
    static constexpr const char* kKeyName = "F2KeyValueStore";
    // Every mirror's name contains it; the store observes the preferences by this substring.
    static constexpr const char* kMirrorMarker = "F2KVS";
    // Mirrors written by older versions, shared by every kind of device.
    static constexpr const char* kLegacyMirrorPrefix = "F2KVS.";

    // Opens (or makes) the store under the key store's key; the device kind is read from the
    // platform's device idiom now. A file the key does not open (another user's leftover, a lost
    // key store, a damaged file) is replaced by an empty one. Throws the key store's KXException
    // while it is locked, CryptoException/DatabaseAccessException when no file can be opened.
    static std::shared_ptr<F2KeyValueStore> create(const std::shared_ptr<Tarvo::Key::Store>& keyStore);

    struct Passkey;
    struct Impl;
    F2KeyValueStore(const Passkey&, std::shared_ptr<Impl> impl);
    ~F2KeyValueStore();
    F2KeyValueStore(const F2KeyValueStore&) = delete;
    F2KeyValueStore& operator=(const F2KeyValueStore&) = delete;

    // Connects the store to the user's synced preferences (held weakly): observes every
    // preference whose name contains "F2KVS" and, once the preferences are loaded, brings the
    // server-synced contexts in line: local changes not mirrored yet are sent, otherwise the
    // server's version of each mirrored context (this kind's, else the older shared mirror) is
    // taken, and mirrors of contexts this device does not have yet are taken as new contexts.
    void hookupTarvoPref(const std::shared_ptr<KXATarvoPrefManager>& prefManager);
    // Takes every context that only an older shared mirror ("F2KVS." + name) holds into the
    // store as a server-synced context and mirrors it under this kind's name. The older mirror is
    // left for older devices. Safe at every start; nothing without hooked-up, loaded preferences.
    void migrateOldPreferences();

    // Closes every open store and deletes the file (and SQLite's companion files); errors are
    // ignored. The log-off wipe.
    static void wipeData();
    // This store's form of `wipeData`: closes it first (reads then give nothing, writes are
    // dropped), then wipes.
    void wipe();
    bool isOpen() const;

    // Reading. A missing context or key gives null/none, 0, 0.0, false or the default; so does a
    // stored value that has no such reading (a dictionary read as an integer).
    platform::Value objectForKey(const std::string& key, const std::string& context) const;
    std::optional<std::string> stringForKey(const std::string& key, const std::string& context) const;
    std::optional<platform::Value::Array> arrayForKey(const std::string& key, const std::string& context) const;
    std::int32_t integerForKey(const std::string& key, const std::string& context) const;
    std::int32_t integerForKey(const std::string& key, const std::string& context, std::int32_t orDefault) const;
    float floatForKey(const std::string& key, const std::string& context) const;
    double doubleForKey(const std::string& key, const std::string& context) const;
    bool boolForKey(const std::string& key, const std::string& context) const;
    bool boolForKey(const std::string& key, const std::string& context, bool orDefault) const;
    // A copy of the context's dictionary; a missing context is made (empty) and stored at once.
    platform::Value contextWithName(const std::string& name);
    bool contextIsServerSynced(const std::string& name) const;

    // Writing. Stores the value under the key (a null value removes the key), making the context
    // when missing, and saves; a server-synced context is then mirrored (with `force`, the mirror
    // write overrides whatever the server holds, a pending conflict included); then the context's
    // observers hear `keyValueChangedLocally`. `force` never changes the local save.
    void setObject(const platform::Value& value, const std::string& key, const std::string& context,
                   bool force = false);
    void setInteger(std::int32_t value, const std::string& key, const std::string& context);
    void setFloat(float value, const std::string& key, const std::string& context);
    void setDouble(double value, const std::string& key, const std::string& context);
    void setBool(bool value, const std::string& key, const std::string& context);
    // Writes the value as `setObject` does only when the key has no value yet.
    void setDefault(const platform::Value& value, const std::string& key, const std::string& context);
    // Replaces the context's whole content (keys absent from the dictionary are gone), saves,
    // mirrors when server-synced and tells the observers `keyValueChangedLocally`. Throws
    // KXInvalidArgumentException when `dictionary` is no dictionary.
    void updateContext(const std::string& name, const platform::Value& dictionary);
    // Marks the context (made when missing) as mirrored or local only; saves only on a change.
    // When it becomes mirrored and the preferences are loaded, the server's version is taken if
    // there is one, else a non-empty local content is mirrored.
    void setContextToBeServerSynced(const std::string& name, bool synced);
    // Deletes the local context and, when it was server-synced, its mirror preference. A missing
    // context is ignored.
    void removeContext(const std::string& name);

    void addObserver(const std::shared_ptr<F2KeyValueStoreDelegate>& observer, const std::string& context);
    // From every context.
    void removeObserver(const std::shared_ptr<F2KeyValueStoreDelegate>& observer);

    // "iPhone" or "iPad".
    const std::string& deviceKind() const;
    // "F2KVS-<device kind>.<name>"
    std::string mirrorPreferenceName(const std::string& name) const;
    // Where the store's file is.
    static std::string databasePath();

    // The text form of a context's content, as stored and mirrored: JSON in which data, dates
    // and non-finite reals are tagged objects (see docs/keyvaluestore.md). Deterministic.
    static std::string encodeContent(const platform::Value& dictionary);
    // The content of such a text; none unless it is well-formed and its root a dictionary.
    static std::optional<platform::Value> decodeContent(std::string_view text);

private:
    std::shared_ptr<Impl> impl_;
};

struct F2KeyValueStore::Passkey {
private:
    Passkey() = default;
    friend class F2KeyValueStore;
};
