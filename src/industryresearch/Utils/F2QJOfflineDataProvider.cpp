/*
 * Stores reply texts in a key-value database, each wrapped in an archived entry, and unwraps them
 * on reading. One lock covers the whole of each read and store, so the switch for offline data
 * cannot change in the middle of a fetch.
 */
#include "src/industryresearch/Utils/F2QJOfflineDataProvider.h"

#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/foundation/kxlib/F2Utils.h"
#include "src/industryresearch/Utils/F2QJOfflineDataEntry.h"

std::shared_ptr<F2QJOfflineDataProvider> F2QJOfflineDataProvider::create(std::shared_ptr<F2KeyValueDatabase> database) {
    return std::make_shared<F2QJOfflineDataProvider>(std::move(database));
}

F2QJOfflineDataProvider::F2QJOfflineDataProvider(std::shared_ptr<F2KeyValueDatabase> database)
    : database_(std::move(database)) {}

std::optional<std::string> F2QJOfflineDataProvider::fetchStringValueForKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    if (!shouldReturnOfflineData_ || !database_) return std::nullopt;
    const auto data = database_->dataForKey(key);
    if (!data) return std::nullopt;
    const auto archive = F2Utils::objectFromEncodedData(data);
    F2QJOfflineDataEntry entry;
    // An entry that cannot be decoded looks the same to the caller as one that was never stored.
    if (!archive || !entry.initWithArchivedValue(*archive)) return std::nullopt;
    return entry.dataAsString;
}

// The offline switch is not consulted here: replies are still stored while reading is turned off,
// and can be fetched once it is on again.
void F2QJOfflineDataProvider::storeStringValue(const std::string& text, const std::string& key, double seconds) {
    std::lock_guard lock(mutex_);
    if (!database_) return;
    F2QJOfflineDataEntry entry;
    entry.dataAsString = text;
    database_->storeData(F2Utils::encodedDataFromObject(entry), key, seconds);
}

bool F2QJOfflineDataProvider::shouldReturnOfflineData() const {
    std::lock_guard lock(mutex_);
    return shouldReturnOfflineData_;
}

void F2QJOfflineDataProvider::setShouldReturnOfflineData(bool value) {
    std::lock_guard lock(mutex_);
    shouldReturnOfflineData_ = value;
}
