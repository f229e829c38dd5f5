/*
 * Reads and writes the default ticker-list sort under one key and context, so both functions must
 * keep using the same pair.
 */
#include "src/news/Model/F2NewsAppConstants.h"

#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"

namespace F2NewsAppConstants {

std::string defaultTiclSort(const std::shared_ptr<F2KeyValueStore>& keyValueStore) {
    if (!keyValueStore) return kDefaultTiclSort;
    auto stored = keyValueStore->stringForKey(kTiclSortKey, kNewsKeyValueStoreContext);
    return stored && !stored->empty() ? *stored : std::string(kDefaultTiclSort);
}

void setDefaultTiclSort(const std::shared_ptr<F2KeyValueStore>& keyValueStore, const std::string& sort) {
    // Saving "" acts as a reset, because defaultTiclSort treats an empty stored code as none.
    if (keyValueStore) keyValueStore->setObject(platform::Value(sort), kTiclSortKey, kNewsKeyValueStoreContext);
}

}  // namespace F2NewsAppConstants
