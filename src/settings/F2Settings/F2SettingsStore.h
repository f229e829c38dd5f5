#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class F2KeyValueStore;
class F2KeyValueStoreDelegate;

namespace platform {
class Bundle;
}

// Typed access to the settings of one feature area. Each setting is described once in a settings
// description (a property list of the bundle: setting key -> description dictionary, plus
// "_ContextsToSync"); its value lives in a named context of the user's key-value store. The store
// keeps no values of its own, so two stores over one context see each other's writes at once.
//
// A read resolves, in order: "ValueForInvalidOS" when the setting does not apply to the running
// system version or device kind ("MaximumOSVersion", "ForPlatforms"); the stored value; on a
// tablet "DefaultValue-iPad" when described; "DefaultValue". Typed reads convert the resolved
// value as the key-value store does (integers as 32-bit); nothing gives 0, 0.0 or false.
//
// Every write first re-marks the setting's context for server mirroring from "_ContextsToSync"
// (YES turns mirroring on; NO, an unlisted context or a description without "_ContextsToSync"
// turns it off, even where the context's owner had turned it on), then stores the value. A write
// for a setting the description lacks, or whose description names no key or context, is ignored
// with a warning: the key-value store would otherwise be addressed with an empty key or context.
//
// Main thread, as the key-value store's observers expect; no locks of its own beyond the once-only
// read of its description.
class F2SettingsStore : public std::enable_shared_from_this<F2SettingsStore> {
public:
    static constexpr const char* kContextsToSyncKey = "_ContextsToSync";
    static constexpr const char* kDataStoreKey = "DataStoreKey";
    static constexpr const char* kDataStoreContextKey = "DataStoreContext";
    static constexpr const char* kDefaultValueKey = "DefaultValue";
    static constexpr const char* kDefaultValuePadKey = "DefaultValue-iPad";
    static constexpr const char* kValueForInvalidOSKey = "ValueForInvalidOS";
    static constexpr const char* kMaximumOSVersionKey = "MaximumOSVersion";
    static constexpr const char* kForPlatformsKey = "ForPlatforms";
    static constexpr const char* kTypeKey = "Type";
    static constexpr const char* kTitleKey = "Title";

    // Reads "<descriptionFileName>.plist" from the bundle once, at the store's first use: every app
    // makes its store as the user's apps start, on the way to the first screen, and most are not
    // read until their app or the settings are opened. A missing file is reported here, an
    // unreadable one (or one that is no dictionary) at the read; either leaves the store without
    // descriptions: every key then reads as undescribed. The store writes through `dataStore` (the
    // signed-in user's key-value store).
    static std::shared_ptr<F2SettingsStore> create(const std::string& descriptionFileName, const platform::Bundle& bundle,
                                                   std::shared_ptr<F2KeyValueStore> dataStore);
    static std::shared_ptr<F2SettingsStore> settingsStoreWithDescriptionFileName(
        const std::string& descriptionFileName, const platform::Bundle& bundle, std::shared_ptr<F2KeyValueStore> dataStore);
    // Over a description already read (a dictionary; anything else counts as none).
    static std::shared_ptr<F2SettingsStore> create(platform::Value descriptions, std::shared_ptr<F2KeyValueStore> dataStore);

    F2SettingsStore(platform::Value descriptions, std::shared_ptr<F2KeyValueStore> dataStore);
    F2SettingsStore(const F2SettingsStore&) = delete;
    F2SettingsStore& operator=(const F2SettingsStore&) = delete;

    // Reads by setting key. An undescribed key gives null, 0, 0.0 or false.
    platform::Value objectForSettingKey(const std::string& key) const;
    std::int32_t integerForSettingKey(const std::string& key) const;
    float floatForSettingKey(const std::string& key) const;
    double doubleForSettingKey(const std::string& key) const;
    bool boolForSettingKey(const std::string& key) const;
    // The same object as objectForSettingKey (a string, for a choice list's "DataStoreValue").
    platform::Value enumerationForSettingKey(const std::string& key) const;
    // Whether the context holds a value for the setting (defaults do not count; validity is not
    // looked at).
    bool hasValueForSettingKey(const std::string& key) const;
    // Whether the setting applies on the running system version and device kind; an undescribed
    // key applies.
    bool validOSForSettingKey(const std::string& key) const;
    // The description's "Type" and "Title"; none for an undescribed key or a missing entry.
    std::optional<std::string> typeOfSettingForKey(const std::string& key) const;
    std::optional<std::string> titleOfSettingForKey(const std::string& key) const;

    // Reads by a description dictionary the caller holds (the settings screens' rows).
    platform::Value objectForSettingDictionary(const platform::Value& description) const;
    std::int32_t integerForSettingDictionary(const platform::Value& description) const;
    float floatForSettingDictionary(const platform::Value& description) const;
    double doubleForSettingDictionary(const platform::Value& description) const;
    bool boolForSettingDictionary(const platform::Value& description) const;
    platform::Value enumerationForSettingDictionary(const platform::Value& description) const;
    bool hasValueForSettingDictionary(const platform::Value& description) const;
    bool validOSForSettingDictionary(const platform::Value& description) const;

    // Writes by setting key: re-mark the context, then store under "DataStoreKey" in
    // "DataStoreContext". Writes look at neither validity nor defaults.
    void setObjectForSettingKey(const platform::Value& value, const std::string& key);
    void setIntegerForSettingKey(std::int32_t value, const std::string& key);
    void setFloatForSettingKey(float value, const std::string& key);
    void setDoubleForSettingKey(double value, const std::string& key);
    void setBoolForSettingKey(bool value, const std::string& key);
    void setEnumerationForSettingKey(const platform::Value& value, const std::string& key);
    // Writes by description dictionary.
    void setObjectForSettingDictionary(const platform::Value& value, const platform::Value& description);
    void setFloatForSettingDictionary(float value, const platform::Value& description);
    void setBoolForSettingDictionary(bool value, const platform::Value& description);
    void setEnumerationForSettingDictionary(const platform::Value& value, const platform::Value& description);

    // Sets the server-sync flag of the description's context from "_ContextsToSync" (see above).
    void checkAndMarkStoreForServerSync(const platform::Value& description);

    // Registers the observer with the key-value store for the setting's whole context: it hears
    // of every change of any key there (`keyValueChangedLocally`, `keyValueUpdated`). Nothing for
    // an undescribed key.
    void addObserver(const std::shared_ptr<F2KeyValueStoreDelegate>& observer, const std::string& settingKey);
    // From every context of the key-value store.
    void removeObserver(const std::shared_ptr<F2KeyValueStoreDelegate>& observer);

    const platform::Value& settingDescriptionDictionaries() const { return descriptions(); }
    void setSettingDescriptionDictionaries(platform::Value descriptions);
    const std::shared_ptr<F2KeyValueStore>& dataStore() const { return dataStore_; }
    void setDataStore(std::shared_ptr<F2KeyValueStore> dataStore) { dataStore_ = std::move(dataStore); }

private:
    // The descriptions, read from the description file first if the store was made over one.
    const platform::Value& descriptions() const;
    // The description of a setting key; null when undescribed.
    const platform::Value& descriptionForKey(const std::string& key) const;
    // A description's key and context, when it names both (non-empty texts).
    struct Location {
        std::string key;
        std::string context;
    };
    static std::optional<Location> locationOf(const platform::Value& description);
    // The location to write to, or none after logging why the write is ignored.
    std::optional<Location> writableLocation(const platform::Value& description, const std::string& what) const;
    // Re-marks the context and runs `store` with the location; nothing (but a warning) when the
    // description names no location.
    void write(const platform::Value& description, const std::string& what,
               const std::function<void(F2KeyValueStore&, const Location&)>& store);

    // Read by descriptions() on first use when descriptionFile_ names a file (then cleared).
    mutable platform::Value descriptions_;
    mutable std::string descriptionFile_;
    mutable std::once_flag descriptionsRead_;
    std::shared_ptr<F2KeyValueStore> dataStore_;
};
