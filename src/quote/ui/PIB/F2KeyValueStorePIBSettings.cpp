/*
 * Reads and writes one security's chosen topic ids as an array in a key-value store, using the
 * same key and context both ways. Without a store, reading gives an empty set and writing does
 * nothing.
 */
#include "src/quote/ui/PIB/F2KeyValueStorePIBSettings.h"

#include <utility>

#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"

std::shared_ptr<F2KeyValueStorePIBSettings> F2KeyValueStorePIBSettings::initWithKeyValueStore(
    std::shared_ptr<F2KeyValueStore> store, std::string parseKey) {
    return std::make_shared<F2KeyValueStorePIBSettings>(std::move(store), std::move(parseKey));
}

F2KeyValueStorePIBSettings::F2KeyValueStorePIBSettings(std::shared_ptr<F2KeyValueStore> store, std::string parseKey)
    : store_(std::move(store)), parseKey_(std::move(parseKey)) {}

std::set<std::string> F2KeyValueStorePIBSettings::selectedTopicIDs() const {
    std::set<std::string> ids;
    if (!store_) return ids;
    // Entries that are not strings are skipped, and duplicates collapse in the set.
    if (const auto stored = store_->arrayForKey(key(), kContext))
        for (const auto& id : *stored)
            if (id.isString()) ids.insert(*id.string());
    return ids;
}

void F2KeyValueStorePIBSettings::setSelectedTopicIDs(const std::set<std::string>& ids) {
    if (!store_) return;
    platform::Value array = platform::Value::array();
    // The whole array is replaced, in the set's sorted order. An empty set is stored as an empty
    // array and reads back just like no saved choice.
    for (const auto& id : ids) array.append(platform::Value(id));
    store_->setObject(array, key(), kContext);
}
