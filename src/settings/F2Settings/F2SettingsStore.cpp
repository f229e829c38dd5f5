/*
 * Resolves settings through their descriptions and passes values to and from the user's key-value
 * store. Reads by key first turn the key into a description with descriptionForKey(), and the
 * value reads then meet in objectForSettingDictionary(), whose result the typed reads convert.
 * Writes by key or by description go through write(), which finds the location, marks the context
 * and then runs the setter it was given. The descriptions may come from a file that descriptions()
 * reads on first use, so code that needs them must call that method instead of using descriptions_
 * directly.
 */
#include "src/settings/F2Settings/F2SettingsStore.h"

#include <filesystem>
#include <utility>

#include "platform/app/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStoreContext.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/foundation/logging/KXConsole.h"

using platform::Value;

namespace {

const char* const kSettingsStorePhone = "iPhone";
const char* const kSettingsStorePad = "iPad";

bool settingsStoreIsPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

// Gives none for a missing entry and for one that is not a string, so a number under "Title" reads
// as no title.
std::optional<std::string> settingsStoreText(const Value& description, const char* key) {
    if (const std::string* text = description[key].string()) return *text;
    return std::nullopt;
}

}  // namespace

std::shared_ptr<F2SettingsStore> F2SettingsStore::create(const std::string& descriptionFileName,
                                                         const platform::Bundle& bundle,
                                                         std::shared_ptr<F2KeyValueStore> dataStore) {
    auto store = create(Value(), std::move(dataStore));
    if (const auto path = bundle.pathForResource(descriptionFileName, "plist")) {
        // Only the path is kept here. It is set before the store is handed out because the first
        // call of descriptions() uses up the once-only read, whether or not a file is named.
        store->descriptionFile_ = path->string();
    } else {
        KXLOG_WARN(KXConsoleCategory::FRAMEWORK, "F2SettingsStore: no settings description %s.plist",
                   descriptionFileName);
    }
    return store;
}

std::shared_ptr<F2SettingsStore> F2SettingsStore::settingsStoreWithDescriptionFileName(
    const std::string& descriptionFileName, const platform::Bundle& bundle, std::shared_ptr<F2KeyValueStore> dataStore) {
    return create(descriptionFileName, bundle, std::move(dataStore));
}

std::shared_ptr<F2SettingsStore> F2SettingsStore::create(Value descriptions, std::shared_ptr<F2KeyValueStore> dataStore) {
    return std::make_shared<F2SettingsStore>(std::move(descriptions), std::move(dataStore));
}

// Anything but a dictionary becomes an empty one, so descriptions_ holds a dictionary from
// construction on; the setter and the file read keep to the same rule.
F2SettingsStore::F2SettingsStore(Value descriptions, std::shared_ptr<F2KeyValueStore> dataStore)
    : descriptions_(descriptions.isDictionary() ? std::move(descriptions) : Value(Value::Dictionary())),
      dataStore_(std::move(dataStore)) {}

void F2SettingsStore::setSettingDescriptionDictionaries(Value descriptions) {
    (void)this->descriptions();  // a file not read yet must not replace these later
    descriptions_ = descriptions.isDictionary() ? std::move(descriptions) : Value(Value::Dictionary());
}

const Value& F2SettingsStore::descriptions() const {
    // The flag is spent on the first call even when the file cannot be read, so a failed read is
    // not tried again and the dictionary from the constructor stays in place. A second caller that
    // arrives during the read waits for it.
    std::call_once(descriptionsRead_, [this] {
        if (descriptionFile_.empty()) return;
        const std::filesystem::path path = std::move(descriptionFile_);
        // A moved-from string has no guaranteed content, so it is emptied explicitly.
        descriptionFile_.clear();
        auto read = platform::PropertyList::tryReadFile(path);
        if (read && read->isDictionary()) {
            descriptions_ = std::move(*read);
        } else {
            KXLOG_WARN(KXConsoleCategory::FRAMEWORK, "F2SettingsStore: no settings description %s",
                       path.filename().string());
        }
    });
    return descriptions_;
}

// The result refers into descriptions_, so it must not be kept across
// setSettingDescriptionDictionaries(). An entry that is no dictionary counts as undescribed and
// gives the null value, which the dictionary-based methods accept.
const Value& F2SettingsStore::descriptionForKey(const std::string& key) const {
    const Value& description = descriptions()[key];
    return description.isDictionary() ? description : Value::null();
}

std::optional<F2SettingsStore::Location> F2SettingsStore::locationOf(const Value& description) {
    auto key = settingsStoreText(description, kDataStoreKey);
    auto context = settingsStoreText(description, kDataStoreContextKey);
    if (!key || !context || key->empty() || context->empty()) return std::nullopt;
    return Location{std::move(*key), std::move(*context)};
}

// ---- reads ----

bool F2SettingsStore::validOSForSettingDictionary(const Value& description) const {
    if (!description.isDictionary()) return true;
    if (const Value* maximum = description.find(kMaximumOSVersionKey)) {
        // The maximum is inclusive: with 12 described, system 12.4 has major version 12 and
        // passes, while 13 fails. Without the entry there is no limit.
        if (maximum->intValue() < F2DeviceSystemMajorVersion()) return false;
    }
    // A missing list admits both device kinds, but an empty list, or an entry that is no array,
    // admits neither. Elements that are not strings are passed over.
    if (const Value* platforms = description.find(kForPlatformsKey)) {
        const char* wanted = settingsStoreIsPad() ? kSettingsStorePad : kSettingsStorePhone;
        const Value::Array* list = platforms->arrayPtr();
        if (!list) return false;
        bool listed = false;
        for (const Value& entry : *list) {
            if (const std::string* name = entry.string(); name && *name == wanted) listed = true;
        }
        if (!listed) return false;
    }
    return true;
}

bool F2SettingsStore::hasValueForSettingDictionary(const Value& description) const {
    const auto location = locationOf(description);
    // Without a data store nothing can be held, so the answer is false even where a read would
    // give a default.
    if (!location || !dataStore_) return false;
    return !dataStore_->objectForKey(location->key, location->context).isNull();
}

// Take a stored 5, "ValueForInvalidOS" 0, "DefaultValue-iPad" 20 and "DefaultValue" 10. Where the
// setting does not apply the result is 0, and the stored 5 is not even looked up; elsewhere it is
// 5. With nothing stored a tablet gets 20 and a phone 10.
Value F2SettingsStore::objectForSettingDictionary(const Value& description) const {
    if (!description.isDictionary()) return Value();
    if (!validOSForSettingDictionary(description)) return description[kValueForInvalidOSKey];
    if (const auto location = locationOf(description); location && dataStore_) {
        Value stored = dataStore_->objectForKey(location->key, location->context);
        // A stored null counts as nothing stored, so the defaults below take over.
        if (!stored.isNull()) return stored;
    }
    if (settingsStoreIsPad()) {
        // Presence decides here, not the value: a described false or 0 for the tablet still wins
        // over "DefaultValue".
        if (const Value* padDefault = description.find(kDefaultValuePadKey)) return *padDefault;
    }
    return description[kDefaultValueKey];
}

std::int32_t F2SettingsStore::integerForSettingDictionary(const Value& description) const {
    return F2KeyValueStoreContext::integerOf(objectForSettingDictionary(description), 0);
}

float F2SettingsStore::floatForSettingDictionary(const Value& description) const {
    return static_cast<float>(doubleForSettingDictionary(description));
}

double F2SettingsStore::doubleForSettingDictionary(const Value& description) const {
    return F2KeyValueStoreContext::doubleOf(objectForSettingDictionary(description), 0);
}

bool F2SettingsStore::boolForSettingDictionary(const Value& description) const {
    return F2KeyValueStoreContext::boolOf(objectForSettingDictionary(description), false);
}

Value F2SettingsStore::enumerationForSettingDictionary(const Value& description) const {
    return objectForSettingDictionary(description);
}

Value F2SettingsStore::objectForSettingKey(const std::string& key) const {
    return objectForSettingDictionary(descriptionForKey(key));
}

std::int32_t F2SettingsStore::integerForSettingKey(const std::string& key) const {
    return integerForSettingDictionary(descriptionForKey(key));
}

float F2SettingsStore::floatForSettingKey(const std::string& key) const {
    return floatForSettingDictionary(descriptionForKey(key));
}

double F2SettingsStore::doubleForSettingKey(const std::string& key) const {
    return doubleForSettingDictionary(descriptionForKey(key));
}

bool F2SettingsStore::boolForSettingKey(const std::string& key) const {
    return boolForSettingDictionary(descriptionForKey(key));
}

Value F2SettingsStore::enumerationForSettingKey(const std::string& key) const {
    return enumerationForSettingDictionary(descriptionForKey(key));
}

bool F2SettingsStore::hasValueForSettingKey(const std::string& key) const {
    return hasValueForSettingDictionary(descriptionForKey(key));
}

bool F2SettingsStore::validOSForSettingKey(const std::string& key) const {
    return validOSForSettingDictionary(descriptionForKey(key));
}

std::optional<std::string> F2SettingsStore::typeOfSettingForKey(const std::string& key) const {
    return settingsStoreText(descriptionForKey(key), kTypeKey);
}

std::optional<std::string> F2SettingsStore::titleOfSettingForKey(const std::string& key) const {
    return settingsStoreText(descriptionForKey(key), kTitleKey);
}

// ---- writes ----

void F2SettingsStore::checkAndMarkStoreForServerSync(const Value& description) {
    // Needs only the context, not "DataStoreKey", so it can also be called on its own for a
    // description that write() would turn down for lack of a key.
    const auto context = settingsStoreText(description, kDataStoreContextKey);
    if (!context || context->empty() || !dataStore_) return;
    // Only a context the description lists with YES stays mirrored: a description without the
    // list turns mirroring off too, whatever the context's owner chose before.
    const Value* contexts = descriptions().find(kContextsToSyncKey);
    // With a list of {"Charts": YES, "Alerts": NO}, a write to "Charts" passes true, and one to
    // "Alerts" or to an unlisted "News" passes false.
    dataStore_->setContextToBeServerSynced(*context, contexts && (*contexts)[*context].boolValue(false));
}

// A returned location also promises that dataStore_ is set, and write() dereferences the pointer
// on the strength of that. `what` serves the warnings alone.
std::optional<F2SettingsStore::Location> F2SettingsStore::writableLocation(const Value& description,
                                                                           const std::string& what) const {
    if (!description.isDictionary()) {
        KXLOG_WARN(KXConsoleCategory::FRAMEWORK, "F2SettingsStore: no description for setting %s; write ignored", what);
        return std::nullopt;
    }
    auto location = locationOf(description);
    if (!location) {
        KXLOG_WARN(KXConsoleCategory::FRAMEWORK,
                   "F2SettingsStore: setting %s has no DataStoreKey and DataStoreContext; write ignored", what);
        return std::nullopt;
    }
    if (!dataStore_) {
        KXLOG_WARN(KXConsoleCategory::FRAMEWORK, "F2SettingsStore: no data store; write of %s ignored", what);
        return std::nullopt;
    }
    return location;
}

// The mark comes before the store call so that the context's sync flag is already up to date when
// the value arrives. `store` runs before write() returns, which is why the setters' lambdas may
// capture their arguments by reference.
void F2SettingsStore::write(const Value& description, const std::string& what,
                            const std::function<void(F2KeyValueStore&, const Location&)>& store) {
    const auto location = writableLocation(description, what);
    if (!location) return;
    checkAndMarkStoreForServerSync(description);
    store(*dataStore_, *location);
}

void F2SettingsStore::setObjectForSettingDictionary(const Value& value, const Value& description) {
    // No setting key is known here, so the warnings name the "DataStoreKey" text, or "(unnamed)"
    // when the description has none.
    write(description, settingsStoreText(description, kDataStoreKey).value_or("(unnamed)"),
          [&](F2KeyValueStore& store, const Location& at) { store.setObject(value, at.key, at.context); });
}

void F2SettingsStore::setFloatForSettingDictionary(float value, const Value& description) {
    write(description, settingsStoreText(description, kDataStoreKey).value_or("(unnamed)"),
          [&](F2KeyValueStore& store, const Location& at) { store.setFloat(value, at.key, at.context); });
}

void F2SettingsStore::setBoolForSettingDictionary(bool value, const Value& description) {
    write(description, settingsStoreText(description, kDataStoreKey).value_or("(unnamed)"),
          [&](F2KeyValueStore& store, const Location& at) { store.setBool(value, at.key, at.context); });
}

void F2SettingsStore::setEnumerationForSettingDictionary(const Value& value, const Value& description) {
    setObjectForSettingDictionary(value, description);
}

void F2SettingsStore::setObjectForSettingKey(const Value& value, const std::string& key) {
    write(descriptionForKey(key), key,
          [&](F2KeyValueStore& store, const Location& at) { store.setObject(value, at.key, at.context); });
}

void F2SettingsStore::setIntegerForSettingKey(std::int32_t value, const std::string& key) {
    write(descriptionForKey(key), key,
          [&](F2KeyValueStore& store, const Location& at) { store.setInteger(value, at.key, at.context); });
}

void F2SettingsStore::setFloatForSettingKey(float value, const std::string& key) {
    write(descriptionForKey(key), key,
          [&](F2KeyValueStore& store, const Location& at) { store.setFloat(value, at.key, at.context); });
}

void F2SettingsStore::setDoubleForSettingKey(double value, const std::string& key) {
    write(descriptionForKey(key), key,
          [&](F2KeyValueStore& store, const Location& at) { store.setDouble(value, at.key, at.context); });
}

void F2SettingsStore::setBoolForSettingKey(bool value, const std::string& key) {
    write(descriptionForKey(key), key,
          [&](F2KeyValueStore& store, const Location& at) { store.setBool(value, at.key, at.context); });
}

void F2SettingsStore::setEnumerationForSettingKey(const Value& value, const std::string& key) {
    setObjectForSettingKey(value, key);
}

// ---- observation ----

void F2SettingsStore::addObserver(const std::shared_ptr<F2KeyValueStoreDelegate>& observer,
                                  const std::string& settingKey) {
    const auto context = settingsStoreText(descriptionForKey(settingKey), kDataStoreContextKey);
    if (!observer || !dataStore_ || !context || context->empty()) return;
    // The registration goes to the key-value store that is set at this moment; setDataStore() does
    // not carry it over to a new one.
    dataStore_->addObserver(observer, *context);
}

void F2SettingsStore::removeObserver(const std::shared_ptr<F2KeyValueStoreDelegate>& observer) {
    // Acts on the current store, so an observer has to be removed before setDataStore() replaces
    // the store it was added to.
    if (observer && dataStore_) dataStore_->removeObserver(observer);
}
