/*
 * Keeps the portfolio options in a dictionary in memory and mirrors it to the key-value store.
 * Reads use the memory copy; a setter changes that copy under the mutex and then writes the whole
 * dictionary out.
 */
#include "src/portfolios/Model/F2PrtSettingsModel.h"

#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"

std::shared_ptr<F2PrtSettingsModel> F2PrtSettingsModel::create(std::shared_ptr<F2KeyValueStore> keyValueStore) {
    return std::make_shared<F2PrtSettingsModel>(std::move(keyValueStore));
}

F2PrtSettingsModel::F2PrtSettingsModel(std::shared_ptr<F2KeyValueStore> keyValueStore) : m_keyValueStore(std::move(keyValueStore)) {
    ensureDefaults();
}

void F2PrtSettingsModel::ensureDefaults() {
    if (!m_keyValueStore) {
        // Without a store (no signed-in user) the defaults hold for this model alone.
        std::lock_guard lock(m_optionsMutex);
        if (!m_data.contains(kDisableAutoRefreshKey)) m_data[kDisableAutoRefreshKey] = platform::Value(false);
        if (!m_data.contains(kHideZeroDataRowsKey)) m_data[kHideZeroDataRowsKey] = platform::Value(true);
        return;
    }
    // The defaults go in before the context is read, so that the dictionary taken below can
    // already contain them.
    m_keyValueStore->setDefault(platform::Value(false), kDisableAutoRefreshKey, kContextName);
    m_keyValueStore->setDefault(platform::Value(true), kHideZeroDataRowsKey, kContextName);
    auto context = m_keyValueStore->contextWithName(kContextName);
    std::lock_guard lock(m_optionsMutex);
    m_data = context.isDictionary() ? std::move(context) : platform::Value::dictionary();
}

bool F2PrtSettingsModel::boolAt(const char* key) const {
    std::lock_guard lock(m_optionsMutex);
    // An absent key reads as false, whatever its default; hideZeroDataRows is true by default only
    // because ensureDefaults puts it in the dictionary.
    const auto* value = m_data.find(key);
    return value && value->boolValue(false);
}

void F2PrtSettingsModel::store(const char* key, bool value) {
    {
        // The inner scope releases the lock before saveChanges, whose call to data() takes the
        // same mutex. std::mutex is not recursive, so holding it there would deadlock.
        std::lock_guard lock(m_optionsMutex);
        m_data[key] = platform::Value(value);
    }
    saveChanges();
}

bool F2PrtSettingsModel::disableAutoRefresh() const { return boolAt(kDisableAutoRefreshKey); }
bool F2PrtSettingsModel::hideZeroDataRows() const { return boolAt(kHideZeroDataRowsKey); }
void F2PrtSettingsModel::setDisableAutoRefresh(bool disable) { store(kDisableAutoRefreshKey, disable); }
void F2PrtSettingsModel::setHideZeroDataRows(bool hide) { store(kHideZeroDataRowsKey, hide); }

platform::Value F2PrtSettingsModel::data() const {
    std::lock_guard lock(m_optionsMutex);
    return m_data;
}

void F2PrtSettingsModel::saveChanges() {
    // Without a store a change lasts only as long as this model.
    if (!m_keyValueStore) return;
    m_keyValueStore->updateContext(kContextName, data());
}
